// Turns scene and template data into objects: builds every object first, then reads the fields
// (so paths can name any object of the same file), then the caller puts the roots into the world.
#pragma once

#include <string>
#include <vector>

#include "platform/scene_data.h"

namespace engine {

class Engine;
class GameObject;
class Component;

class SceneBuilder {
public:
    explicit SceneBuilder(Engine& engine) : engine_(engine) {}

    // Ready for another build, keeping the room its lists grew to (the engine builds every
    // template through one builder, so a warm instantiate allocates none of it).
    void reset();

    std::vector<GameObject*> buildScene(const SceneDesc& scene);
    GameObject* buildTemplate(const TemplateDesc& t, GameObject* parent);
    // Reads every field; false when any failed (the failures are in errors(), the rest applied).
    bool applyFields();
    const std::vector<DataError>& errors() const { return errors_; }

private:
    // Where the paths of one file resolve: a scene's roots, or a template's root.
    struct PathScope {
        std::vector<GameObject*> roots; // a scene's
        GameObject* templateRoot = nullptr;
        bool isTemplate = false;
        const std::string* file = nullptr; // the description's own, which outlives the build
    };
    struct FieldJob {
        Component* component;
        const ComponentDesc* desc;
        size_t scope;
        std::string objectPath;
    };
    GameObject* build(const ObjectDesc& d, GameObject* parent, size_t scope, const std::string& file);
    // The components and children `d` gives an object already made. Under a template's copy
    // (`overTemplate`), a component of a type the object has sets that one's fields, and a child
    // without a template of its own named as one of the object's children sets that child's, so a
    // scene can reach into a template's children as it does into its root.
    void fill(const ObjectDesc& d, GameObject* obj, size_t scope, const std::string& file, bool overTemplate);
    GameObject* resolve(const PathScope& scope, const std::string& path) const;

    Engine& engine_;
    std::vector<PathScope> scopes_;
    std::vector<FieldJob> jobs_;
    std::vector<DataError> errors_;
    int depth_ = 0;       // templates inside templates
    int objectDepth_ = 0; // objects inside objects, counted through templates too
};

} // namespace engine
