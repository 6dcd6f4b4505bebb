/*
 * Reads scene, template and controller files by name, keeps the scenes and templates that parsed,
 * and checks them whole on request. A file goes from text to JSON to parseObject, which recurses
 * through the children and stops at the first fault; it neither loads the templates an object
 * names nor judges its field values. That is left to checkObjects, which first expands the roots
 * and their templates into CheckNode trees, then tests fields, animation events and button
 * operations against them, gathering faults instead of stopping. The checks call findTemplate and
 * findController themselves, so checking can read further files.
 */
#include "platform/scene_data.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/game_object.h"
#include "platform/resources.h"

namespace engine {

namespace {
// Leaves `out` untouched on failure, so a bad value never half-overwrites a default. Two numbers
// are accepted and z becomes 0: [4, 5] gives {4, 5, 0}.
bool readVec3(const nlohmann::json& j, Vec3& out, std::string& error) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) {
        error = "expected [x, y] or [x, y, z]";
        return false;
    }
    float v[3] = {0, 0, 0};
    for (size_t i = 0; i < j.size(); ++i) {
        // Finiteness is tested after the narrowing to float, because a number such as 1e39 is fine
        // as a double but infinite as a float.
        if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) {
            error = "expected numbers in [x, y, z], got " + shortJson(j[i]);
            return false;
        }
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2]};
    return true;
}
} // namespace

namespace {
// An entry that is no object is named by where it sits: "the top level", "objects[2]", "children[0]".
DataError notAnObject(const std::string& file, const std::string& parentPath, const std::string& slot,
                      const nlohmann::json& j) {
    return {file, parentPath, slot, "an object must be a JSON object {...}, got " + detail::jsonKind(j)};
}
} // namespace

// Fills `out` from one JSON object and calls itself for the children. The first fault ends the
// whole parse with `error` set, and `out` may then be partly filled, so callers drop it. `depth`
// is 0 for a root and grows by one for each level of children.
bool AssetLibrary::parseObject(const nlohmann::json& j, const std::string& file,
                               const std::string& parentPath, int depth, ObjectDesc& out, DataError& error) {
    if (!j.is_object()) {
        error = notAnObject(file, parentPath, "the top level", j);
        return false;
    }
    // The name is taken before the loop because every later message needs the object's path, and
    // JSON keys arrive in sorted order, with "children" and "components" ahead of "name".
    if (j.contains("name") && !j["name"].is_string()) {
        error = {file, parentPath, "name", "expected a text, got " + shortJson(j["name"])};
        return false;
    }
    out.name = j.value("name", std::string());
    // Under parent "Enemy", an object named "Body" gets the path "Enemy/Body". The empty parent
    // path of a root adds no leading slash.
    std::string path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    auto fail = [&](const std::string& field, const std::string& msg) {
        error = {file, path, field, msg};
        return false;
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const nlohmann::json& v = it.value();
        std::string msg;
        if (k == "name") continue;
        if (k == "tag") {
            if (!v.is_string()) return fail(k, "expected a text");
            out.tag = v.get<std::string>();
            // The has-flags record that a key was written, even with a value equal to the default.
            // Without them an explicit "Untagged" could not be told from no tag at all, and an
            // object could not know which of its template's settings to replace.
            out.hasTag = true;
        } else if (k == "active") {
            if (!v.is_boolean()) return fail(k, "expected true or false");
            out.active = v.get<bool>();
            out.hasActive = true;
        } else if (k == "position") {
            if (!readVec3(v, out.position, msg)) return fail(k, msg);
            out.hasPosition = true;
        } else if (k == "rotation") {
            if (!readVec3(v, out.rotation, msg)) return fail(k, msg);
            out.hasRotation = true;
        } else if (k == "scale") {
            if (!readVec3(v, out.scale, msg)) return fail(k, msg);
            // readVec3 fills a missing z with 0, which would flatten the object; a scale of [2, 2]
            // has to mean {2, 2, 1}.
            if (v.size() == 2) out.scale.z = 1;
            out.hasScale = true;
        } else if (k == "template") {
            // rfind with position 0 can match only at the start, so this is a prefix test. The 9
            // below is the length of "template:", which leaves just the name.
            if (!v.is_string() || v.get<std::string>().rfind("template:", 0) != 0)
                return fail(k, "expected \"template:name\"");
            out.templateName = v.get<std::string>().substr(9);
        } else if (k == "components") {
            if (!v.is_array()) return fail(k, "expected a list of components");
            for (size_t i = 0; i < v.size(); ++i) {
                const nlohmann::json& cj = v[i];
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    return fail("components[" + std::to_string(i) + "]", "a component needs \"type\"");
                ComponentDesc cd;
                std::string typeName = cj["type"].get<std::string>();
                // The type must be known before the other keys are read, since each field is
                // looked up in it. An unregistered type fails here, so a stored ComponentDesc has
                // a non-null type.
                cd.type = TypeRegistry::global().find(typeName);
                if (!cd.type)
                    return fail("components[" + std::to_string(i) + "]",
                                "unknown component type \"" + typeName + "\"");
                for (auto f = cj.begin(); f != cj.end(); ++f) {
                    if (f.key() == "type") continue;
                    // "enabled" belongs to the component entry itself and is taken before the
                    // field lookup, so a type's own field of that name would not be reached from
                    // data.
                    if (f.key() == "enabled") {
                        if (!f.value().is_boolean())
                            return fail(typeName + ".enabled", "expected true or false");
                        cd.enabled = f.value().get<bool>();
                        continue;
                    }
                    const FieldInfo* field = cd.type->findField(f.key());
                    if (!field) return fail(typeName + "." + f.key(), "unknown field of " + typeName);
                    // The raw JSON is kept beside its FieldInfo. Whether the value suits the field
                    // is decided later, in checkObjects, when the objects its path may name are
                    // known.
                    cd.fields.emplace_back(field, f.value());
                }
                out.components.push_back(std::move(cd));
            }
        } else if (k == "children") {
            if (!v.is_array()) return fail(k, "expected a list of objects");
            // Tested before recursing, so the limit also bounds the call stack. With a limit of 24
            // the deepest object sits at depth 23, and there an empty list still passes.
            if (!v.empty() && depth + 1 >= kMaxObjectDepth)
                return fail(k, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            for (size_t i = 0; i < v.size(); ++i) {
                // parseObject would refuse this entry too, but would call it "the top level";
                // testing here lets the message give the index, such as "children[0]".
                if (!v[i].is_object())
                    return error = notAnObject(file, path, "children[" + std::to_string(i) + "]", v[i]),
                           false;
                ObjectDesc child;
                // The child has already written its own path and field into `error`, so it is
                // passed up unchanged.
                if (!parseObject(v[i], file, path, depth + 1, child, error)) return false;
                out.children.push_back(std::move(child));
            }
        } else {
            // Unknown keys are refused rather than skipped, so a misspelt "postion" is reported
            // instead of leaving the object at its default place.
            return fail(k, "unknown key (expected name, tag, active, position, rotation, scale, template, "
                           "components or children)");
        }
    }
    return true;
}

// Only a template that parsed is stored. A failed one is read again on the next call, so a
// corrected file is picked up. The map holds unique_ptrs, so returned pointers stay valid as more
// templates are added; the library owns them.
const TemplateDesc* AssetLibrary::findTemplate(const std::string& name, DataError* error) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second.get();
    DataError e;
    std::string file = "templates/" + name + ".json";
    std::string text;
    nlohmann::json j;
    auto t = std::make_unique<TemplateDesc>();
    t->name = name;
    t->file = file;
    // Checked before the read, so a name containing ".." is never turned into a path for the
    // resources. Each branch of this chain that fails leaves its reason in `e`.
    if (name.empty() || name.find("..") != std::string::npos) {
        e = {file, "", "", "not a template name"};
    } else if (!resources_.read(file, text)) {
        e = {file, "", "", "no such template"};
    } else if (parseJsonText(file, text, j, e) && parseObject(j, file, "", 0, t->root, e)) {
        return (templates_[name] = std::move(t)).get();
    }
    if (error) *error = e;
    return nullptr;
}

// Says only that a template is cached or its file can be read. It does not parse the file, so
// findTemplate may still fail for a name accepted here.
bool AssetLibrary::templateExists(const std::string& name) {
    if (templates_.count(name)) return true;
    std::string text;
    return !name.empty() && name.find("..") == std::string::npos &&
           resources_.read("templates/" + name + ".json", text);
}

// Works as findTemplate does, caching successes only. One bad object rejects the whole scene, so
// callers never get a scene with some of its roots left out.
const SceneDesc* AssetLibrary::findScene(const std::string& name, DataError* error) {
    auto it = scenes_.find(name);
    if (it != scenes_.end()) return it->second.get();
    DataError e;
    std::string file = "scenes/" + name + ".json";
    std::string text;
    nlohmann::json j;
    auto s = std::make_unique<SceneDesc>();
    s->file = file;
    if (!resources_.read(file, text)) {
        e = {file, "", "", "no such scene"};
    } else if (parseJsonText(file, text, j, e)) {
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
            e = {file, "", "objects", "a scene is {\"objects\": [ ... ]}"};
        } else {
            bool ok = true;
            const nlohmann::json& objects = j["objects"];
            for (size_t i = 0; i < objects.size(); ++i) {
                if (!objects[i].is_object()) {
                    ok = false;
                    e = notAnObject(file, "", "objects[" + std::to_string(i) + "]", objects[i]);
                    break;
                }
                ObjectDesc d;
                if (!(ok = parseObject(objects[i], file, "", 0, d, e))) break;
                s->roots.push_back(std::move(d));
            }
            if (ok) return (scenes_[name] = std::move(s)).get();
        }
    }
    if (error) *error = e;
    return nullptr;
}

namespace {
// The controller reader's messages open with the file they are about (a base's, perhaps) and its
// line where there is one: that is the error's file, not a second copy of it in the message.
DataError controllerError(const std::string& file, const std::string& message) {
    // The search is for a colon followed by a space, so the colon before a line number does not
    // match: "animations/a.json:12: bad key" splits into the file "animations/a.json:12" and the
    // message "bad key". Text not starting with "animations/" (11 characters) is kept whole under
    // the file asked for.
    const size_t colon = message.find(": ");
    if (colon == std::string::npos || message.compare(0, 11, "animations/") != 0)
        return {file, "", "", message};
    return {message.substr(0, colon), "", "", message.substr(colon + 2)};
}
} // namespace

const AnimationController* AssetLibrary::findController(const std::string& name, DataError* error) {
    // Made on first use. The reader keeps `this`, so the AssetLibrary must stay at the same
    // address once a controller has been asked for.
    if (!animations_)
        animations_ = std::make_unique<AnimationLibrary>([this](const std::string& n, std::string& text) {
            return n.find("..") == std::string::npos && resources_.read("animations/" + n + ".json", text);
        });
    std::string msg;
    const AnimationController* c = animations_->get(name, msg);
    if (!c && error) *error = controllerError("animations/" + name + ".json", msg);
    return c;
}

// ---- checking data whole ----

namespace {
// The shape of a file once its templates are expanded: names, component types, field values.
struct CheckNode {
    std::string name;
    // Borrowed from the scene or template descriptions, which must outlive the node. A template's
    // entries come before those of the object using it, so one type can appear twice, with the
    // overriding entry last.
    std::vector<const ComponentDesc*> components;
    std::vector<CheckNode> children;
};

// Answers a field's questions about paths and names from the expanded trees, with no live objects
// needed. `roots` must be complete before the first question, since a path may name any object of
// the file.
struct CheckContext : FieldContext {
    AssetLibrary* assets;
    const std::vector<CheckNode>* roots;
    bool isTemplate;
    // Walks a path one name at a time and returns null when a step is missing. In a scene the
    // first part names a root. In a template the walk starts at the root, whose own name is not
    // written: "Body/Hitbox" means its child Body, then Hitbox. Among equal names the first is
    // taken, with no second try if the rest fails below it.
    const CheckNode* findNode(const std::string& path) const {
        std::vector<std::string> parts;
        size_t start = 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string part =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // Empty parts and "." are dropped, so "Body//Hitbox/" and "./Body/Hitbox" reach the
            // same node. An empty path leaves no parts, which means the root in a template and
            // nothing in a scene.
            if (!part.empty() && part != ".") parts.push_back(part);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        const CheckNode* cur = nullptr;
        size_t i = 0;
        if (isTemplate) {
            cur = &(*roots)[0];
        } else {
            if (parts.empty()) return nullptr;
            for (const CheckNode& r : *roots)
                if (r.name == parts[0]) {
                    cur = &r;
                    break;
                }
            i = 1;
        }
        for (; cur && i < parts.size(); ++i) {
            const CheckNode* next = nullptr;
            for (const CheckNode& c : cur->children)
                if (c.name == parts[i]) {
                    next = &c;
                    break;
                }
            cur = next;
        }
        return cur;
    }
    // No objects exist while data is being checked, so both resolvers give null; existence is
    // answered by objectExists.
    Ref<GameObject> resolveObject(const std::string&) override { return nullptr; }
    Ref<Component> resolveComponent(const std::string&, const TypeInfo&) override { return nullptr; }
    bool objectExists(const std::string& path, const TypeInfo* type) override {
        const CheckNode* n = findNode(path);
        if (!n) return false;
        if (!type) return true;
        // A null `type` accepts any object. Otherwise one component must be of that type or
        // derived from it.
        for (const ComponentDesc* c : n->components)
            if (c->type->isA(*type)) return true;
        return false;
    }
    bool templateExists(const std::string& name) override { return assets->templateExists(name); }
    bool pictureExists(const std::string& name) override { return assets->pictureKnown(name); }
    bool clipExists(const std::string& name) override { return assets->clipKnown(name); }
};

// Lays the template's content down first, then adds what `d` itself gives. Faults are recorded
// against the file and path that used the template, and expansion goes on. `depth` counts
// templates inside templates, not children.
void expand(AssetLibrary& assets, const ObjectDesc& d, CheckNode& out, int depth, const std::string& file,
            const std::string& path, std::vector<DataError>& errors) {
    out.name = d.name;
    if (!d.templateName.empty()) {
        DataError e;
        // A template that contains itself would recurse for ever; the count stops it at 16.
        // Children pass `depth` on unchanged, so a loop through a template's child is caught as
        // well.
        const TemplateDesc* t = depth < 16 ? assets.findTemplate(d.templateName, &e) : nullptr;
        if (!t) {
            if (depth >= 16)
                e = {file, path, "template", "templates nest deeper than 16: is one inside itself?"};
            errors.push_back({file, path, "template", e.toString()});
        } else {
            expand(assets, t->root, out, depth + 1, file, path, errors);
            // The inner call has set the name of the template's root. An object's own name wins
            // over it, and an unnamed object keeps the template's.
            if (!d.name.empty()) out.name = d.name;
        }
    }
    for (const ComponentDesc& c : d.components) out.components.push_back(&c);
    for (const ObjectDesc& c : d.children) {
        // As the builder does: over a template's copy, a plain child named as one of its children
        // adds to that child.
        CheckNode* into = nullptr;
        if (!d.templateName.empty() && c.templateName.empty())
            for (CheckNode& n : out.children)
                if (n.name == c.name) into = &n;
        if (!into) {
            // The pointer is taken after the insertion, which may move the whole list. It then
            // stays good through the call below, which grows only that child's own list.
            out.children.emplace_back();
            into = &out.children.back();
        }
        expand(assets, c, *into, depth, file, path + "/" + c.name, errors);
    }
}
} // namespace

// Expands every root before checking anything, because a field of the first object may name the
// last. All passes append to `errors`, so one run reports as many faults as it can find.
void AssetLibrary::checkObjects(const std::string& file, const std::vector<const ObjectDesc*>& roots,
                                bool isTemplate, std::vector<DataError>& errors) {
    std::vector<CheckNode> nodes(roots.size());
    for (size_t i = 0; i < roots.size(); ++i)
        expand(*this, *roots[i], nodes[i], 0, file, roots[i]->name, errors);
    CheckContext ctx;
    ctx.checking = true;
    ctx.assets = this;
    ctx.roots = &nodes;
    ctx.isTemplate = isTemplate;

    // Fields written in this file (not those inside the templates it uses: those are checked with
    // the template itself, against the template's own paths).
    std::function<void(const ObjectDesc&, const std::string&)> checkFields = [&](const ObjectDesc& d,
                                                                                 const std::string& path) {
        // Walks the descriptions as written, not the expanded nodes, while the paths inside the
        // values are still resolved in the expanded trees. A scene's field may thus point at a
        // child that came from a template.
        for (const ComponentDesc& c : d.components)
            for (const auto& [field, value] : c.fields) {
                std::string error;
                if (!field->check(value, ctx, error))
                    errors.push_back({file, path, c.type->name + "." + field->name, error});
            }
        for (const ObjectDesc& ch : d.children) checkFields(ch, path + "/" + ch.name);
    };
    for (const ObjectDesc* r : roots) checkFields(*r, r->name);

    // Every animation event must name an operation of some component of the animated object.
    std::function<void(const CheckNode&, const std::string&)> checkEvents = [&](const CheckNode& n,
                                                                                const std::string& path) {
        // Uses the expanded nodes, since the Animator may come from a template and the component
        // answering its events from the scene, or the other way round.
        for (const ComponentDesc* c : n.components) {
            if (c->type->name != "Animator") continue;
            std::string controller;
            // The last controller written wins: with "walker" from the template and "boss" from
            // the scene, the list holds them in that order and "boss" is checked.
            for (const ComponentDesc* other : n.components)
                if (other->type->name == "Animator")
                    for (const auto& [field, value] : other->fields)
                        if (field->name == "controller" && value.is_string())
                            controller = value.get<std::string>();
            if (controller.empty()) continue;
            DataError e;
            const AnimationController* ac = findController(controller, &e);
            if (!ac) {
                errors.push_back({file, path, "Animator.controller", e.toString()});
                continue;
            }
            for (const AnimationState& s : ac->states)
                for (const AnimationEvent& ev : s.events) {
                    bool found = false;
                    // One component with the operation is enough; the others need not have it.
                    for (const ComponentDesc* cc : n.components) found = found || cc->type->findOp(ev.op);
                    if (!found)
                        errors.push_back({file, path, "Animator.controller",
                                          "state \"" + s.name + "\" of \"" + controller + "\" sends \"" +
                                              ev.op + "\", which no component of this object has"});
                }
            // The loop above has already looked through all Animator entries of this node, so
            // going on to another would repeat the same messages.
            break;
        }
        for (const CheckNode& ch : n.children) checkEvents(ch, path + "/" + ch.name);
    };
    for (const CheckNode& n : nodes) checkEvents(n, n.name);

    // Every button and switch must name an operation its target has.
    std::function<void(const CheckNode&, const std::string&)> checkButtons = [&](const CheckNode& n,
                                                                                 const std::string& path) {
        for (const ComponentDesc* c : n.components) {
            if (c->type->name != "Button" && c->type->name != "Toggle") continue;
            std::string target, op;
            for (const auto& [field, value] : c->fields) {
                if (field->name == "target" && value.is_string()) target = value.get<std::string>();
                if (field->name == "op" && value.is_string()) op = value.get<std::string>();
            }
            if (op.empty() || target.empty()) continue;
            // Resolved by the same rules as object fields: from the scene's roots, or from the
            // template's root when a template is checked.
            const CheckNode* t = ctx.findNode(target);
            if (!t) continue; // the path check above has said so
            bool found = false;
            for (const ComponentDesc* tc : t->components) found = found || tc->type->findOp(op);
            if (!found)
                errors.push_back({file, path, c->type->name + ".op",
                                  "\"" + op + "\" is not an operation of any component of " + target});
        }
        for (const CheckNode& ch : n.children) checkButtons(ch, path + "/" + ch.name);
    };
    for (const CheckNode& n : nodes) checkButtons(n, n.name);
}

// The pointers borrow from `scene`, which only has to live through this call.
void AssetLibrary::checkScene(const SceneDesc& scene, std::vector<DataError>& errors) {
    std::vector<const ObjectDesc*> roots;
    for (const ObjectDesc& d : scene.roots) roots.push_back(&d);
    checkObjects(scene.file, roots, false, errors);
}

// The single root passed here is what findNode relies on when it starts from the first node.
void AssetLibrary::checkTemplate(const TemplateDesc& t, std::vector<DataError>& errors) {
    checkObjects(t.file, {&t.root}, true, errors);
}

} // namespace engine
