// Scenes and templates as data: what they build, and what a slip in them says.
#include "support/engine_fixture.h"

#include "platform/game_object.h"
#include "platform/physics_components.h"

using namespace engine;
using namespace testing_support;

namespace {

// Has one field for each kind of value the data tests convert: references to an object and to a
// component, a template and a clip name, a list, a vector and a color.
class Holder : public Component {
    GAME_COMPONENT(Holder)
public:
    Ref<GameObject> target;
    Ref<Watcher> watcher;
    TemplateRef spawn;
    ClipRef clip;
    std::vector<int> numbers;
    Vec3 where;
    Color tint;
};

void Holder::describe(TypeBuilder<Holder>& t) {
    // These texts are the keys a scene may use. A key that is not registered here is reported, as
    // the "taget" case below shows.
    t.base<Component>()
        .field("target", &Holder::target)
        .field("watcher", &Holder::watcher)
        .field("spawn", &Holder::spawn)
        .field("clip", &Holder::clip)
        .field("numbers", &Holder::numbers)
        .field("where", &Holder::where)
        .field("tint", &Holder::tint);
}

struct SceneDataTest : EngineFixture {
    SceneDataTest() {
        TypeRegistry::global().add<Holder>();
        // The paths in the Holder name "Body", which stands further down in the same text, so they
        // can only be resolved once the children are known. The target is the object itself; the
        // watcher is the Watcher component found on it.
        resources.add("templates/enemy.json", R"({
            // a template: its paths start at its own root
            "name": "Enemy", "tag": "Enemy",
            "components": [{"type": "Holder", "target": "Body", "watcher": "Body"}],
            "children": [{"name": "Body", "components": [{"type": "Watcher"}, {"type": "BoxCollider2D", "size": [1, 2]}]}]
        })");
        eng->registerScene(0, "s");
    }
    // Loads the text as scene 0 and returns the first data error, or an empty string when the load
    // succeeds without one. The templates added in the constructor stay available after reset(),
    // but the scene number has to be registered again.
    std::string loadError(const std::string& sceneText) {
        resources.add("scenes/s.json", sceneText);
        reset();
        eng->registerScene(0, "s");
        // Both conditions count: a load that returns true but leaves data errors is still a
        // failure here.
        if (eng->loadSceneNow(0) && eng->dataErrors().empty()) return "";
        return eng->dataErrors().front().toString();
    }
};

TEST_F(SceneDataTest, ASceneResolvesPathsAndTemplatesAndOverrides) {
    // Boss overrides parts of its template. Its Holder entry meets the Holder already on the
    // template's root, so numbers and tint are set there while target and watcher keep their
    // template values. The root has no Watcher, so that entry adds one.
    EXPECT_EQ(loadError(R"({"objects": [
        {"name": "UI", "children": [{"name": "Panel", "components": [{"type": "Watcher"}]}]},
        {"name": "Boss", "template": "template:enemy", "position": [3, 0], "tag": "Boss",
         "components": [{"type": "Holder", "numbers": [1, 2, 3], "tint": "#ff000080"},
                        {"type": "Watcher", "label": "added"}]},
        {"name": "Ref", "components": [{"type": "Holder", "target": "UI/Panel", "watcher": "UI/Panel",
                                        "spawn": "template:enemy", "clip": "clip:hit1", "where": [1, 2, 3]}]}
    ]})"),
              "");
    GameObject* boss = eng->find("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->tag, "Boss");
    EXPECT_FLOAT_EQ(boss->transform.position().x, 3);
    auto* h = boss->GetComponent<Holder>();
    EXPECT_EQ(h->target.get(), eng->find("Boss/Body")) << "a template's own path, from its root";
    EXPECT_EQ(h->watcher.get(), eng->find("Boss/Body")->GetComponent<Watcher>());
    EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_FLOAT_EQ(h->tint.a, 128.0f / 255.0f);
    EXPECT_NE(boss->GetComponent<Watcher>(), nullptr);
    auto* r = eng->find("Ref")->GetComponent<Holder>();
    EXPECT_EQ(r->target.get(), eng->find("UI/Panel"));
    // The reference keeps the bare name: the "template:" prefix is needed in the data but is not
    // stored. The clip below works the same way.
    EXPECT_EQ(r->spawn.name, "enemy");
    EXPECT_EQ(r->clip.name, "hit1");
    EXPECT_EQ(r->where, Vec3(1, 2, 3));

    // Spawns from the reference that was read out of the scene, at a given position and rotation,
    // while Boss, made from the same template, still exists. That makes it possible to see whether
    // target leads to the copy's own Body or to Boss's.
    GameObject* copy = eng->instantiate(r->spawn, {7, 1, 0}, {0, 180, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Holder>()->target.get(), copy->find("Body"))
        << "each copy points into itself";
    EXPECT_EQ(copy->templateName(), "enemy");
    EXPECT_FLOAT_EQ(copy->transform.eulerAngles().y, 180);
    EXPECT_EQ(trace.ofKind("spawn").back()["template"], "enemy");
}

// A scene reaches into a template's child as it does into its root: a plain child named as one of
// the template's sets that child's components and values (a controller that sits on a child gets
// its scene settings), while a child of another name, or one made from a template, is added.
TEST_F(SceneDataTest, ASceneChildNamedAsATemplatesChildSetsThatChild) {
    // The first Body is a plain child and matches the template's Body by name, so it sets that
    // one. Extra matches nothing and is added. The second Body names a template, so it is added as
    // well despite its matching name.
    EXPECT_EQ(loadError(R"({"objects": [
        {"name": "UI", "children": [{"name": "Panel"}]},
        {"name": "Boss", "template": "template:enemy", "children": [
            {"name": "Body", "tag": "Player", "position": [0, 2],
             "components": [{"type": "Watcher", "label": "set"}, {"type": "Holder", "target": "UI/Panel"}]},
            {"name": "Extra"},
            {"name": "Body", "template": "template:enemy"}]}
    ]})"),
              "");
    GameObject* boss = eng->find("Boss");
    ASSERT_NE(boss, nullptr);
    int bodies = 0;
    for (GameObject* c : boss->children()) bodies += c->name == "Body";
    EXPECT_EQ(bodies, 2) << "the template's Body, set by the scene, and the copy of a template";
    // The template's own children come before those the scene adds, so the front one is the Body
    // that was set in place.
    GameObject* body = boss->children().front();
    ASSERT_EQ(body->name, "Body");
    EXPECT_EQ(body->tag, "Player");
    // The scene's position for a child is relative to its parent, so the local position is
    // compared.
    EXPECT_FLOAT_EQ(body->transform.localPosition().y, 2);
    EXPECT_EQ(body->GetComponents<Watcher>().size(), 1u) << "the template's Watcher was set, not doubled";
    EXPECT_EQ(body->GetComponent<Watcher>()->label, "set");
    // The template's Body has no Holder, so this one was added by the scene, next to the Watcher
    // that was only set.
    ASSERT_NE(body->GetComponent<Holder>(), nullptr);
    EXPECT_EQ(body->GetComponent<Holder>()->target.get(), eng->find("UI/Panel"))
        << "a path of the scene's own";
    EXPECT_NE(boss->find("Extra"), nullptr);
}

TEST_F(SceneDataTest, SlipsInDataNameTheFileTheObjectAndTheField) {
    struct Case {
        const char* scene;
        // Only part of the message has to match, so a case may leave out the file name and start
        // at the object or the field.
        const char* says;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Wacher"}]}]})",
         R"(scenes/s.json: object "A": components[0]: unknown component type "Wacher")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "taget": "B"}]}]})",
         R"(scenes/s.json: object "A": Holder.taget: unknown field of Holder)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "Nowhere/B"}]}]})",
         R"(scenes/s.json: object "A": Holder.target: no object at path "Nowhere/B")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "watcher": "A"}]}]})",
         R"(Holder.watcher: no Watcher on an object at path "A")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "numbers": [1, "two"]}]}]})",
         R"(Holder.numbers: item 1: expected a whole number, got a text)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "spawn": "template:ghost"}]}]})",
         R"(Holder.spawn: no template "ghost" under assets/templates/)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "clip": "hit1"}]}]})",
         R"(Holder.clip: expected "clip:name", got "hit1")"},
        {R"({"objects": [{"name": "A", "position": [1]}]})",
         R"(object "A": position: expected [x, y] or [x, y, z])"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", R"(object "A": colour: unknown key)"},
        {"{\"objects\": [\n{\"name\": \"A\",,}\n]}", "scenes/s.json:2: not valid JSON"},
        {R"({"things": []})", R"(scenes/s.json: objects: a scene is {"objects": [ ... ]})"},
        // An entry that is no object used to name no place at all.
        {R"({"objects": [{"name": "A"}, 5]})",
         "scenes/s.json: objects[1]: an object must be a JSON object {...}, got a number"},
        {R"({"objects": [{"name": "A", "children": [{}, []]}]})",
         R"(scenes/s.json: object "A": children[1]: an object must)"},
        {R"({"objects": [{"name": "A", "template": "template:ghost"}]})",
         "templates/ghost.json: no such template"},
    };
    for (const Case& c : cases) {
        // Each case replaces scenes/s.json and resets, so the message comes from this case and not
        // from an earlier one.
        std::string said = loadError(c.scene);
        EXPECT_NE(said.find(c.says), std::string::npos) << "said: " << said << "\nwanted: " << c.says;
    }
}

TEST_F(SceneDataTest, ATemplateThatIsNoObjectNamesTheTopLevel) {
    // The comment in front of the list is accepted, so the error is about the list itself. With
    // neither an object name nor an index to give, the message calls the place the top level.
    resources.add("templates/list.json", "// a list by mistake\n[{\"name\": \"A\"}]");
    DataError error;
    EXPECT_EQ(eng->assets().findTemplate("list", &error), nullptr);
    EXPECT_EQ(error.toString(),
              "templates/list.json: the top level: an object must be a JSON object {...}, got a list");
}

// The controller reader names its file itself; the error it comes back in used to name it again.
TEST_F(SceneDataTest, ABrokenControllerNamesItsFileOnceAndThePlace) {
    const struct {
        const char* text;
        const char* place;
    } cases[] = {
        {"{\n \"states\": {\n  \"Idle\": {\"length\": \"long\"}}}", "state \"Idle\""},
        {"{\n \"states\": {,}}", "parse error at line 2"},
        {"", "parse error at line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases share the name "bad", so each gets its own resources and library and cannot
        // see the text of the one before.
        MemoryResources res;
        res.add("animations/bad.json", c.text);
        AssetLibrary assets(res);
        DataError error;
        EXPECT_EQ(assets.findController("bad", &error), nullptr);
        const std::string said = error.toString();
        // The first and the last occurrence are the same, so the name does not appear twice. This
        // would also hold if it were absent, which the next check rules out: rfind with position 0
        // matches only at the very start.
        EXPECT_EQ(said.rfind("animations/bad.json"), said.find("animations/bad.json")) << said;
        EXPECT_EQ(said.rfind("animations/bad.json", 0), 0u) << said;
        EXPECT_NE(said.find(c.place), std::string::npos) << said;
    }
}

TEST_F(SceneDataTest, CheckingFindsBadPathsAndAnimationEventsWithoutBuilding) {
    // The event names "Hiit", an op that neither the Watcher nor the Animator on the Anim object
    // has.
    resources.add("animations/a.json",
                  R"({"states": {"S": {"length": 1, "events": [{"time": 0.5, "op": "Hiit"}]}}})");
    // Two references here are good and must stay silent: Anim does have a Watcher, and Boss/Body
    // exists only inside the template, so the check has to look into templates to find it.
    resources.add("scenes/c.json", R"({"objects": [
        {"name": "Anim", "components": [{"type": "Watcher"}, {"type": "Animator", "controller": "a"}]},
        {"name": "H", "components": [{"type": "Holder", "target": "Anim/Missing", "watcher": "Anim"}]},
        {"name": "Boss", "template": "template:enemy"},
        {"name": "I", "components": [{"type": "Holder", "watcher": "Boss/Body"}]}]})");
    DataError e;
    // Reads the description by its name, with no registered scene number and no objects made.
    const SceneDesc* scene = eng->assets().findScene("c", &e);
    ASSERT_NE(scene, nullptr) << e.toString();
    std::vector<DataError> errors;
    eng->assets().checkScene(*scene, errors);
    // Exactly two, so the good references raised nothing. The path error comes first although its
    // object stands after Anim in the scene; the event error follows it.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].toString().find("no object at path \"Anim/Missing\""), std::string::npos);
    EXPECT_NE(errors[1].toString().find("sends \"Hiit\", which no component of this object has"),
              std::string::npos);
}

} // namespace
