// Reflection for components: each type registers, once, its name, its base, its scene settings
// (fields), its named operations (zero or one argument) and its named routines. Scene data, animation
// events, sendMessage and startRoutine-by-name all go through this table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.h"
#include "platform/ref.h"

namespace engine {

class Component;
class GameObject;
class Routine;
struct FieldContext;

// The argument of a named operation or animation event.
using Arg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;
std::string describeArg(const Arg& arg);
Arg argFromJson(const nlohmann::json& j); // null, bool, number, string; anything else is monostate

// Names of things made elsewhere: a template file, a procedural picture, a sound clip.
struct TemplateRef {
    std::string name; // "enemy_walker" for "template:enemy_walker"; empty for none
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};
struct PictureRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const PictureRef&) const = default;
};
struct ClipRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const ClipRef&) const = default;
};

struct TypeInfo;

struct FieldInfo {
    std::string name;
    std::string kind; // "int", "float", "object ref", "list of clip", ... (for messages)
    // Reads a JSON value into the field of `c`; on failure fills `error` with what was expected.
    std::function<bool(Component& c, const nlohmann::json& value, FieldContext& ctx, std::string& error)>
        read;
    // Checks a JSON value without a component (the load-everything test and data validation).
    std::function<bool(const nlohmann::json& value, FieldContext& ctx, std::string& error)> check;
};

struct OpInfo {
    std::string name;
    std::function<void(Component& c, const Arg& arg)> call; // logs and skips a wrong argument
    bool takesArg = false;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component& c, const Arg& arg)> make;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<RoutineInfo> routines;
    // Which contact hooks the type (or a base below Component) overrides, found when it is
    // registered: the engine hands contacts only to components that hear them.
    struct ContactHooks {
        bool triggerEnter = false, triggerStay = false, triggerExit = false, collisionEnter = false;
        bool becameInvisible = false; // OnBecameInvisible: the visibility pass looks at its renderers
    } hears;
    // Which per-frame steps the type overrides, found the same way: each step walks only the
    // components that take it.
    struct FrameSteps {
        bool update = false, fixedUpdate = false, lateUpdate = false;
    } steps;

    bool isA(const TypeInfo& other) const;
    // Lookups walk from this type to its bases; the most derived registration wins.
    const FieldInfo* findField(const std::string& n) const;
    const OpInfo* findOp(const std::string& n) const;
    const RoutineInfo* findRoutine(const std::string& n) const;
};

template <class T, class Enable = void> struct FieldCodec; // specialised in reflection_builder.h

template <class T> class TypeBuilder;

class TypeRegistry {
public:
    static TypeRegistry& global();
    const TypeInfo* find(const std::string& name) const;
    std::vector<const TypeInfo*> all() const;

    // Registers T (and, first, any base it names). Calling it again for T is harmless.
    template <class T> const TypeInfo& add();
    template <class T> const TypeInfo* of() const {
        auto it = byCppType_.find(cppTypeKey<T>());
        return it == byCppType_.end() ? nullptr : it->second;
    }

private:
    template <class T> static const void* cppTypeKey() {
        static const char key = 0;
        return &key;
    }
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<const void*, TypeInfo*> byCppType_;
};

// Declares a component type's name and its describe(); put it in the class body.
#define GAME_COMPONENT(Type)                                                                                 \
public:                                                                                                      \
    static constexpr const char* typeName = #Type;                                                           \
    static void describe(::engine::TypeBuilder<Type>& t);                                                    \
                                                                                                             \
private:

} // namespace engine

#include "platform/reflection_builder.h"
