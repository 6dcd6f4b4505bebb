// Templates and scenes as data. A scene file lists root objects; a template file is one root object.
//
//   { "name": "Enemy", "tag": "Enemy", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 180, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "EnemyScript", "health": 2, "target": "Body/Hitbox" } ],
//     "children": [ ... ] }
//
// An object may instead start from a template ("template": "template:enemy_walker"): its own name,
// tag, active flag and transform replace the template's, a component entry whose type the template
// already has sets fields on that component, and any other entry adds a component. Field values
// that name other objects are paths from the scene root, or, inside a template, from the template's
// root ("" is the root itself). Errors name the file, the object path and the field.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/data_error.h"
#include "platform/json_text.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace engine {

class Resources;

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    std::vector<std::pair<const FieldInfo*, nlohmann::json>> fields;
    bool enabled = true;
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position, rotation, scale{1, 1, 1};
    std::string templateName; // the template this object starts from, if any
    bool hasTag = false, hasActive = false, hasPosition = false, hasRotation = false, hasScale = false;
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
};

struct SceneDesc {
    std::string file;
    std::vector<ObjectDesc> roots;
};

struct TemplateDesc {
    std::string name;
    std::string file;
    ObjectDesc root;
};

// Names of procedural pictures and sound clips that data may use; empty means "accept any".
struct NameCatalogue {
    std::vector<std::string> pictures;
    std::vector<std::string> clips;
};

// Loads and caches every kind of data file from the resources, by name.
class AssetLibrary {
public:
    explicit AssetLibrary(Resources& resources) : resources_(resources) {}

    // "enemy_walker" → assets/templates/enemy_walker.json
    const TemplateDesc* findTemplate(const std::string& name, DataError* error = nullptr);
    // "match" → assets/scenes/match.json
    const SceneDesc* findScene(const std::string& name, DataError* error = nullptr);
    // "fighter_base" → assets/animations/fighter_base.json
    const AnimationController* findController(const std::string& name, DataError* error = nullptr);

    bool templateExists(const std::string& name);
    NameCatalogue catalogue;
    bool pictureKnown(const std::string& name) const { return known(catalogue.pictures, name); }
    bool clipKnown(const std::string& name) const { return known(catalogue.clips, name); }
    Resources& resources() { return resources_; }

    // Checks a scene or template whole: types, fields, paths, template names, and that every
    // animation event names an operation of a component on the animated object. Every fault found
    // is appended to `errors`.
    void checkScene(const SceneDesc& scene, std::vector<DataError>& errors);
    void checkTemplate(const TemplateDesc& t, std::vector<DataError>& errors);

private:
    static bool known(const std::vector<std::string>& names, const std::string& name) {
        return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
    }
    bool parseObject(const nlohmann::json& j, const std::string& file, const std::string& path, int depth,
                     ObjectDesc& out, DataError& error);
    void checkObjects(const std::string& file, const std::vector<const ObjectDesc*>& roots, bool isTemplate,
                      std::vector<DataError>& errors);
    Resources& resources_;
    std::map<std::string, std::unique_ptr<TemplateDesc>> templates_;
    std::map<std::string, std::unique_ptr<SceneDesc>> scenes_;
    std::unique_ptr<AnimationLibrary> animations_;
};

// Objects inside objects ("children"): real scenes use four levels.
constexpr int kMaxObjectDepth = 24;

} // namespace engine
