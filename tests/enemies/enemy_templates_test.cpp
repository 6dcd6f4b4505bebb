// Every enemy template the game ships carries what an enemy leans on without checking: a box, a
// kinematic body, an animator whose controller has every state the script plays, a probe and its
// loot. Then the ordinary walker, as shipped, fights a stand-in fighter at a pace a player can read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "enemies/enemy_script.h"
#include "enemies/item_drop.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/abstract_player_controller.h"
#include "player/detector_collision.h"

using namespace engine;
using namespace game;

namespace {

// A template's root components after its base templates: type name to the fields it sets.
using Fields = std::map<std::string, nlohmann::json>;
// Two maps because a component may set no fields at all: such a component appears in types but
// never gets an entry in components, so presence is judged from types and values are read from
// components.
struct Effective {
    std::map<std::string, Fields> components;
    std::map<std::string, const TypeInfo*> types;
};

// Walks the base chain depth first and adds this root's own fields last, so a derived template's
// value overwrites the inherited one while fields it leaves out keep the base's. If a base sets
// health 1 and the derived template sets 3, the result holds 3. A base that can't be found is
// noted in faults and the merge goes on, so the caller can report it beside the other checks.
void collect(AssetLibrary& assets, const ObjectDesc& root, Effective& out, std::vector<std::string>& faults) {
    if (!root.templateName.empty()) {
        DataError e;
        if (const TemplateDesc* base = assets.findTemplate(root.templateName, &e))
            collect(assets, base->root, out, faults);
        else
            faults.push_back(e.toString());
    }
    for (const ComponentDesc& c : root.components) {
        out.types[c.type->name] = c.type;
        for (const auto& [field, value] : c.fields) out.components[c.type->name][field->name] = value;
    }
}

// Matches by isA, so a component of a derived type satisfies a request for its base. With several
// matches the first by type name wins, as the map is sorted; with none the result is nullptr.
const TypeInfo* findA(const Effective& t, const TypeInfo& kind) {
    for (const auto& [name, type] : t.types)
        if (type->isA(kind)) return type;
    return nullptr;
}

// Each test in the file calls this before it looks up or instantiates a template. The first test
// dereferences what the registry returns for these types, so they have to be registered by then.
void registerEnemyTypes() {
    TypeRegistry& r = TypeRegistry::global();
    r.add<EnemyScript>();
    r.add<ItemDrop>();
    r.add<DetectorCollision>();
}

// Checks the templates as data, without instantiating them: the base chain is merged first, so a
// component or field may be inherited. EXPECT is used where later checks can still run, which lets
// one pass report several faults of one template.
TEST(EnemyTemplates, EveryEnemyTemplateHasTheComponentsAndStatesItsScriptNeeds) {
    registerEnemyTypes();
    Harness h;
    AssetLibrary& assets = h.engine().assets();
    TypeRegistry& registry = TypeRegistry::global();
    const TypeInfo& enemyScript = *registry.of<EnemyScript>();
    int enemies = 0;
    for (const std::string& file : h.resources().list("templates", ".json")) {
        // Cuts off 10 characters in front and 5 behind: "templates/enemy_2.json" has 22, so 7
        // remain, "enemy_2".
        const std::string name = file.substr(10, file.size() - 10 - 5); // "templates/" … ".json"
        SCOPED_TRACE(file);
        DataError error;
        const TemplateDesc* t = assets.findTemplate(name, &error);
        if (!t) continue; // the load-everything test reports it
        Effective eff;
        std::vector<std::string> faults;
        collect(assets, t->root, eff, faults);
        for (const std::string& f : faults) ADD_FAILURE() << f;
        const TypeInfo* script = findA(eff, enemyScript);
        // Templates without an EnemyScript or a type derived from it are not held to these rules.
        if (!script) continue;
        ++enemies;

        // Read from the template's own root, since collect merges components but not tags.
        EXPECT_EQ(t->root.tag, "Enemy") << "the fighter's strike and the skills look for this tag";
        for (const char* needed :
             {"BoxCollider2D", "Rigidbody2D", "Animator", "DetectorCollision", "ItemDrop"})
            EXPECT_TRUE(findA(eff, *registry.find(needed))) << "needs a " << needed;
        // If the body or the field is absent, the subscripts create a null value, which differs
        // from "kinematic" and fails the check.
        EXPECT_EQ(eff.components["Rigidbody2D"]["bodyType"], "kinematic")
            << "moved by its script until it dies";

        // Fields are filed under the concrete script type's name, which for a derived kind is not
        // EnemyScript.
        const Fields& enemy = eff.components[script->name];
        std::vector<std::string> attacks;
        if (auto it = enemy.find("attackNames"); it != enemy.end())
            attacks = it->second.get<std::vector<std::string>>();
        EXPECT_FALSE(attacks.empty()) << "attackNames";
        // The count comes first because at() throws on a missing key; an absent hasSkill means
        // false.
        bool hasSkill = enemy.count("hasSkill") && enemy.at("hasSkill").get<bool>();

        const Fields& loot = eff.components["ItemDrop"];
        // Starts far below any sensible threshold so that the first one has nothing to beat.
        float last = -1e9f;
        // The order of this list is the order in which the values must rise. A missing threshold
        // counts as 0, so leaving one out after a positive one fails. Equal neighbours pass: 10,
        // 30, 30, 60 merely leaves a gap of zero between the middle two.
        for (const char* threshold : {"percentLife", "percentMana", "percentCoin", "percentWeapon"}) {
            float v = loot.count(threshold) ? loot.at(threshold).get<float>() : 0.0f;
            EXPECT_GE(v, last) << threshold << ": the thresholds must rise, each chance is a gap between two";
            last = v;
        }

        const std::string controller = eff.components["Animator"]["controller"].get<std::string>();
        const AnimationController* moves = assets.findController(controller, &error);
        // ASSERT, because moves is dereferenced below; a failure ends the test, and later
        // templates go unchecked.
        ASSERT_TRUE(moves) << error.toString();
        std::vector<std::string> needed = {"Running", "Idle", "GetHit", "Dying"};
        // Attack names double as state names in the controller, so each one must exist there.
        needed.insert(needed.end(), attacks.begin(), attacks.end());
        if (hasSkill) needed.push_back("Skill");
        for (const std::string& state : needed)
            EXPECT_GE(moves->findState(state), 0) << "controller " << controller << " has no state " << state;
        // A missing state gives a negative index. The loop above has already reported it, and this
        // guard keeps it from being used as a subscript.
        if (int dying = moves->findState("Dying"); dying >= 0) {
            const auto& events = moves->states[size_t(dying)].events;
            EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const AnimationEvent& e) {
                return e.op == "Remove";
            })) << "\"Dying\" must call Remove, or dead bodies stay for the whole match";
        }
    }
    // Without this the test would pass when the loop found no enemy to check.
    EXPECT_GT(enemies, 0) << "no enemy template under assets/templates/";
}

// Counts the blows it takes.
class TemplateFighter : public AbstractPlayerController {
    GAME_COMPONENT(TemplateFighter)
public:
    int blows = 0;
    using AbstractPlayerController::Die;
    // Only counts, so the fighter stands through any number of blows. Overriding one Die would
    // hide the base's other overloads; the using declaration keeps them visible.
    void Die(const std::string&) override { ++blows; }
};
void TemplateFighter::describe(TypeBuilder<TemplateFighter>& t) { t.base<AbstractPlayerController>(); }

TEST(EnemyTemplates, TheWalkerWindsUpBeforeItsBlowAndGoesAfterItsDeath) {
    registerEnemyTypes();
    TypeRegistry::global().add<TemplateFighter>();
    Harness h;
    ASSERT_TRUE(h.start(0));
    GameObject* fighter = h.engine().createObject("Fighter");
    fighter->tag = "Player";
    auto* box = fighter->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->layer = Layer::Fighter; // the enemies' probes look on this layer only
    box->size = {0.8f, 1.8f};
    auto* blows = fighter->AddComponent<TemplateFighter>();
    // Position, half turn and side belong together: the walker starts at x 5 on the right and
    // faces left.
    GameObject* o = h.engine().instantiate(TemplateRef{"enemy_walker"}, {5, 0, 0}, {0, 180, 0});
    ASSERT_TRUE(o);
    h.engine().sendMessage(*o, "SetSide", std::string("right"));
    auto* e = o->GetComponent<EnemyScript>();
    // Taken while the object is alive, because o and e are raw pointers and can't tell whether it
    // has since been removed; this reference can.
    Ref<GameObject> body(o);

    ASSERT_TRUE(h.stepUntil([&] { return e->isAttacking; }, 5));
    const double swing = h.engine().time.time;
    ASSERT_TRUE(h.stepUntil([&] { return blows->blows == 1; }, 2));
    // Engine time from the first step that shows isAttacking to the step that lands the blow: 2.0
    // and 2.4 give 0.4, inside the allowed 0.3 to 0.5.
    const double windUp = h.engine().time.time - swing;
    EXPECT_GE(windUp, 0.3) << "too quick for a player to see coming";
    EXPECT_LE(windUp, 0.5);

    e->Die();
    EXPECT_TRUE(e->isDie) << "the walker dies to one blow";
    h.stepSeconds(2.5); // the dying animation, then time_remove
    EXPECT_FALSE(body);
    // Data errors gathered by the engine during the run don't stop it, so they are turned into
    // failures here.
    for (const DataError& d : h.engine().dataErrors()) ADD_FAILURE() << d.toString();
}

} // namespace

namespace {

// What each kind's behaviour waits for from its controller: a state it plays, and the operation
// that state must call (or "" when it only has to exist). A missing event leaves the kind stuck
// in that state for good (a crouch that never launches, a teleport that never comes back).
struct StateNeed {
    const char* state;
    const char* calls;
};
struct KindNeeds {
    const char* templateName;
    // One entry for each awaited call, so a state that must make two is listed twice, as
    // SkillAttack is for enemy_7.
    std::vector<StateNeed> states;
};

} // namespace

// Unlike the first test, this one instantiates each template and takes the controller's name from
// the live Animator. The table is written by hand, so a new kind is covered only once it has a row
// here.
TEST(EnemyTemplates, EveryKindsControllerHasTheStatesAndEventsItsBehaviourWaitsFor) {
    const KindNeeds kinds[] = {
        {"enemy_2", {{"PrepareFastAttack", "FastAttack"}, {"FastAttack", ""}}},
        {"enemy_4", {{"Stop", ""}}},
        {"enemy_6", {{"Emerge", "Appear"}, {"SkillAttack", "FinishSkillAttack"}}},
        {"enemy_7", {{"Emerge", "Appear"}, {"SkillAttack", "FinishSkillAttack"}, {"SkillAttack", "Shoot"}}},
        {"enemy_8",
         {{"Teleport", "Teleport"}, {"Appear", "ChangeTagToAppear"}, {"Appear", "SetNonTeleporting"}}},
        {"enemy_9",
         {{"Running", ""},
          {"Idle", ""},
          {"GetHit", "EndStun"},
          {"Dying", "Remove"},
          {"SkillAttack", "Shoot"}}},
        {"enemy_bomb", {{"Flying", ""}, {"Explosion", "Remove"}}},
        {"boss",
         {{"Skill", "Shoot"},
          {"FastMove", ""},
          {"Teleport", "Teleport"},
          {"Teleport", "Appear"},
          {"TeleportEscape", "TeleportEscape"},
          {"TeleportEscape", "Appear"},
          {"TeleportAttack", "TeleportAttack"},
          {"TeleportAttack", "Appear"}}},
    };
    registerEnemyTypes();
    Harness h;
    AssetLibrary& assets = h.engine().assets();
    for (const KindNeeds& kind : kinds) {
        SCOPED_TRACE(kind.templateName);
        GameObject* o = h.engine().instantiate(TemplateRef{kind.templateName}, {0, 0, 0});
        ASSERT_TRUE(o);
        auto* animator = o->GetComponent<Animator>();
        ASSERT_TRUE(animator);
        DataError error;
        const AnimationController* moves = assets.findController(animator->controller, &error);
        ASSERT_TRUE(moves) << error.toString();
        for (const StateNeed& need : kind.states) {
            const int at = moves->findState(need.state);
            ASSERT_GE(at, 0) << "no state " << need.state;
            // An empty calls string means that the state's existence, just checked, is enough.
            if (!*need.calls) continue;
            const auto& events = moves->states[size_t(at)].events;
            EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                                    [&](const AnimationEvent& e) { return e.op == need.calls; }))
                << need.state << " never calls " << need.calls;
        }
        // Removed before the next kind is created, so the kinds don't share the scene.
        h.engine().destroy(o);
    }
    // The appearing kinds make their entrance first.
    for (const char* appearing : {"enemy_6", "enemy_7"}) {
        DataError error;
        const AnimationController* moves = assets.findController(appearing, &error);
        ASSERT_TRUE(moves) << error.toString();
        // entry is an index into states; comparing the name lets the states be reordered freely.
        // Starting elsewhere would skip the entrance, and with it the Appear call that the table
        // requires of Emerge.
        EXPECT_EQ(moves->states[size_t(moves->entry)].name, "Emerge") << appearing;
    }
}
