/*
 * Turns scene and template descriptions into live objects in two passes. The first creates objects
 * and components, laying an instance's overrides over what its template made, and queues a job for
 * each component description. The second, applyFields, reads the field values once the objects
 * exist, so a path can name an object built later than the one referring to it. Each job remembers
 * the scope its paths are resolved in. Jobs and scopes point into the descriptions, which must
 * therefore stay alive and in place until applyFields has run.
 */
#include "platform/scene_builder.h"

#include "platform/engine.h"

namespace engine {

namespace {
constexpr int kMaxTemplateDepth = 16;
// Each file is already held to kMaxObjectDepth; this bounds a chain of templates as a whole, so a
// description made in code is held to it too.
constexpr int kMaxBuildDepth = 4 * kMaxObjectDepth;

// Counts one level for the life of a build() call.
struct DepthStep {
    int& depth;
    explicit DepthStep(int& d) : depth(++d) {}
    ~DepthStep() { --depth; }
};

struct BuildContext : FieldContext {
    const SceneBuilder* builder;
    std::function<GameObject*(const std::string&)> find;
    AssetLibrary* assets;
    Ref<GameObject> resolveObject(const std::string& path) override { return find(path); }
    Ref<Component> resolveComponent(const std::string& path, const TypeInfo& type) override {
        GameObject* o = find(path);
        return o ? o->getComponent(type) : nullptr;
    }
    bool objectExists(const std::string&, const TypeInfo*) override { return false; }
    bool templateExists(const std::string& name) override { return assets->templateExists(name); }
    bool pictureExists(const std::string& name) override { return assets->pictureKnown(name); }
    bool clipExists(const std::string& name) override { return assets->clipKnown(name); }
};
} // namespace

void SceneBuilder::reset() {
    scopes_.clear();
    jobs_.clear();
    errors_.clear();
    depth_ = 0;
    objectDepth_ = 0;
}

std::vector<GameObject*> SceneBuilder::buildScene(const SceneDesc& scene) {
    scopes_.push_back({{}, nullptr, false, &scene.file});
    // Kept as an index because nested templates append their own scopes while this one is being
    // built.
    size_t scope = scopes_.size() - 1;
    std::vector<GameObject*> roots;
    for (const ObjectDesc& d : scene.roots) {
        GameObject* o = build(d, nullptr, scope, scene.file);
        if (o) roots.push_back(o);
    }
    scopes_[scope].roots = roots;
    return roots;
}

GameObject* SceneBuilder::buildTemplate(const TemplateDesc& t, GameObject* parent) {
    scopes_.push_back({{}, nullptr, true, &t.file});
    size_t scope = scopes_.size() - 1;
    GameObject* root = build(t.root, parent, scope, t.file);
    if (root) {
        // When the root is itself an instance of another template, the inner call has already set
        // that name and this one replaces it.
        root->templateName_ = t.name;
        scopes_[scope].templateRoot = root;
    }
    return root;
}

GameObject* SceneBuilder::build(const ObjectDesc& d, GameObject* parent, size_t scope,
                                const std::string& file) {
    // A template instance uses two levels while its template is built: one here and one for the
    // template's root, built inside this call.
    DepthStep level(objectDepth_);
    if (objectDepth_ > kMaxBuildDepth) {
        errors_.push_back({file, (parent ? parent->path() + "/" : "") + d.name, "children",
                           "objects nest deeper than " + std::to_string(kMaxBuildDepth) +
                               " levels (templates counted in); the rest is left out"});
        return nullptr;
    }
    GameObject* obj = nullptr;
    if (!d.templateName.empty()) {
        // Counts the templates being expanded at this moment, not those built in total, so
        // siblings don't add up. Each way out below has to undo the step. Without the limit a
        // template containing itself would recurse until the object depth limit stopped it.
        if (++depth_ > kMaxTemplateDepth) {
            errors_.push_back(
                {file, d.name, "template", "templates nest deeper than 16: is one inside itself?"});
            --depth_;
            return nullptr;
        }
        DataError err;
        const TemplateDesc* t = engine_.assets().findTemplate(d.templateName, &err);
        if (!t) {
            errors_.push_back(err);
            --depth_;
            return nullptr;
        }
        // The template's own jobs are queued in here, ahead of those fill() adds for this
        // instance. Fields are applied in that order, so the instance's values win.
        obj = buildTemplate(*t, parent);
        --depth_;
        if (!obj) return nullptr;
        if (!d.name.empty()) obj->name = d.name;
        if (d.hasTag) obj->tag = d.tag;
        if (d.hasActive) obj->activeSelf_ = d.active;
        if (d.hasPosition) obj->transform.localPosition_ = d.position;
        if (d.hasRotation) obj->transform.localEuler_ = d.rotation;
        if (d.hasScale) obj->transform.localScale_ = d.scale;
    } else {
        // A plain object has no earlier values to keep, so everything is copied without asking the
        // has flags.
        obj = engine_.newObject(d.name, parent);
        obj->tag = d.tag;
        obj->activeSelf_ = d.active;
        obj->transform.localPosition_ = d.position;
        obj->transform.localEuler_ = d.rotation;
        obj->transform.localScale_ = d.scale;
    }
    fill(d, obj, scope, file, !d.templateName.empty());
    return obj;
}

void SceneBuilder::fill(const ObjectDesc& d, GameObject* obj, size_t scope, const std::string& file,
                        bool overTemplate) {
    for (const ComponentDesc& cd : d.components) {
        Component* c = nullptr;
        // Only the exact type matches, not a derived one. The loop runs on after a match, so among
        // several components of one type the last is overridden.
        if (overTemplate)
            for (auto& existing : obj->components_)
                if (existing->type_ == cd.type) c = existing.get();
        if (!c) {
            if (!cd.type->create) {
                errors_.push_back({file, obj->path(), "type", cd.type->name + " is abstract"});
                continue;
            }
            c = engine_.attach(*obj, cd.type->create(), *cd.type);
        }
        // There is no has flag for this one: an override always replaces the template component's
        // enabled state.
        c->enabled_ = cd.enabled;
        // The scope is that of the description being laid over, so paths in an override are looked
        // up from the outer scene or template, not inside the instance.
        jobs_.push_back({c, &cd, scope, obj->path()});
    }
    for (const ObjectDesc& child : d.children) {
        GameObject* existing = nullptr;
        // A child that names a template is always built as a new object, even if the template
        // already has a child of that name.
        if (overTemplate && child.templateName.empty())
            for (GameObject* c : obj->children_)
                if (c->name == child.name) {
                    existing = c;
                    break;
                }
        if (!existing) {
            build(child, obj, scope, file);
            continue;
        }
        // This branch goes down through fill() instead of build(), so it must count its own level
        // for the builds beneath it.
        DepthStep level(objectDepth_);
        if (child.hasTag) existing->tag = child.tag;
        if (child.hasActive) existing->activeSelf_ = child.active;
        if (child.hasPosition) existing->transform.localPosition_ = child.position;
        if (child.hasRotation) existing->transform.localEuler_ = child.rotation;
        if (child.hasScale) existing->transform.localScale_ = child.scale;
        fill(child, existing, scope, file, true);
    }
}

// Template paths start below the template's root, while scene paths begin with a root's name:
// "Map/Gate/Door" picks the root "Map" and searches it for "Gate/Door". If roots share a name, a
// longer path tries each in turn, but a bare name returns the first.
GameObject* SceneBuilder::resolve(const PathScope& scope, const std::string& path) const {
    if (scope.isTemplate) return scope.templateRoot ? scope.templateRoot->find(path) : nullptr;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : scope.roots) {
        if (r->name != first) continue;
        if (slash == std::string::npos) return r;
        if (GameObject* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

bool SceneBuilder::applyFields() {
    bool ok = true;
    for (const FieldJob& job : jobs_) {
        BuildContext ctx;
        ctx.builder = this;
        ctx.assets = &engine_.assets();
        const PathScope& scope = scopes_[job.scope];
        ctx.find = [this, &scope](const std::string& p) { return resolve(scope, p); };
        for (const auto& [field, value] : job.desc->fields) {
            std::string error;
            // A failed field is recorded and the rest are still read, so one run reports every bad
            // value.
            if (!field->read(*job.component, value, ctx, error)) {
                errors_.push_back(
                    {*scope.file, job.objectPath, job.desc->type->name + "." + field->name, error});
                ok = false;
            }
        }
    }
    jobs_.clear();
    // Errors left by the building pass count too, so a missing template gives false even if all
    // fields were read.
    return ok && errors_.empty();
}

} // namespace engine
