// The typed half of reflection: how a field reads its JSON value, how an operation takes its
// argument, and the TypeBuilder that each component's describe() fills. Included by reflection.h.
#pragma once

#include <climits>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/check.h"
#include "platform/routine.h"

namespace engine {

class Collider2D;
struct Collision2D;

// What a field needs from the loader: paths resolved to objects, names checked against catalogues.
struct FieldContext {
    virtual ~FieldContext() = default;
    // Instantiation: the object at `path` (relative to the scene or template root), or null.
    virtual Ref<GameObject> resolveObject(const std::string& path) = 0;
    // The codec for Ref<C> casts the result down to C without a test, so whatever comes back
    // non-null must really be of `type` or derived from it.
    virtual Ref<Component> resolveComponent(const std::string& path, const TypeInfo& type) = 0;
    // Checking: does the path name an object (with a component of `type`, when given)?
    virtual bool objectExists(const std::string& path, const TypeInfo* type) = 0;
    // The codecs ask the three catalogue checks with the bare name, without its "template:",
    // "picture:" or "clip:" prefix, and skip them when the name is empty.
    virtual bool templateExists(const std::string& name) = 0;
    virtual bool pictureExists(const std::string& name) = 0;
    virtual bool clipExists(const std::string& name) = 0;
    // True while checking data without building it (no objects exist to resolve).
    bool checking = false;
};

namespace detail {
// Names a value's kind with its article, so the text fits straight after "got" in a message.
// Whatever is none of the tested kinds falls through to "an object".
inline std::string jsonKind(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a bool";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a text";
    if (j.is_array()) return "a list";
    return "an object";
}
// Success may leave `out` empty, which the reference codecs take to mean "none".
bool readPrefixedName(const nlohmann::json& j, const char* prefix, std::string& out, std::string& error);
// `out` must have room for maxCount floats. Callers zero it first, so a component the list may
// leave out still has a defined value.
bool readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, std::string& error);
// A path field's text: false with `error` unless it is a text or null (then `isNull`). An empty
// text is a path too: inside a template it names the template's root.
bool readPathText(const nlohmann::json& j, std::string& path, bool& isNull, std::string& error);
bool readColor(const nlohmann::json& j, Color& out, std::string& error);
} // namespace detail

// The contract shared by the codecs: read() returns true with `out` filled, or false with `error`
// saying what was expected. `kind` is the short type name used in messages.
template <> struct FieldCodec<int> {
    static constexpr const char* kind = "int";
    static bool read(const nlohmann::json& j, int& out, FieldContext&, std::string& error) {
        // A number written with a fraction part still counts when that part is zero: 3.0 passes,
        // 3.5 does not.
        if (!j.is_number() || (j.is_number_float() && std::floor(j.get<double>()) != j.get<double>())) {
            error = "expected a whole number, got " + detail::jsonKind(j);
            return false;
        }
        // The range is tested as a double, which holds every 32-bit integer exactly, and before
        // the conversion below. 3000000000 or 1e300 is whole and gets this far, but casting it
        // first would wrap or be undefined.
        double v = j.get<double>();
        if (v < INT_MIN || v > INT_MAX) {
            error = "expected a 32-bit whole number, got " + j.dump();
            return false;
        }
        // Going through long long handles both ways the JSON library stores a number, so 3 and 3.0
        // both give 3.
        out = int(j.get<long long>());
        return true;
    }
};

// Data writes an enum as its number, not its enumerator's name: 2 becomes E(2). Any 32-bit whole
// number is accepted, with the same messages as an int field.
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "int";
    static bool read(const nlohmann::json& j, E& out, FieldContext& ctx, std::string& error) {
        int v = 0;
        // Reading into a local first leaves `out` as it was when the value is refused.
        if (!FieldCodec<int>::read(j, v, ctx, error)) return false;
        out = E(v);
        return true;
    }
};

// Serves float and double alike; a whole number such as 2 is accepted too.
template <class F> struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static constexpr const char* kind = "number";
    static bool read(const nlohmann::json& j, F& out, FieldContext&, std::string& error) {
        if (!j.is_number()) {
            error = "expected a number, got " + detail::jsonKind(j);
            return false;
        }
        // The test is made in the field's own type: 1e39 is a fine double but overflows a float,
        // so a float field refuses it while a double field takes it.
        if (!std::isfinite(j.get<F>())) {
            error = "the number " + j.dump() + " is out of range";
            return false;
        }
        out = j.get<F>();
        return true;
    }
};

template <> struct FieldCodec<bool> {
    static constexpr const char* kind = "bool";
    static bool read(const nlohmann::json& j, bool& out, FieldContext&, std::string& error) {
        // Numbers do not stand in for a bool: 0 and 1 are refused.
        if (!j.is_boolean()) {
            error = "expected true or false, got " + detail::jsonKind(j);
            return false;
        }
        out = j.get<bool>();
        return true;
    }
};

template <> struct FieldCodec<std::string> {
    static constexpr const char* kind = "text";
    static bool read(const nlohmann::json& j, std::string& out, FieldContext&, std::string& error) {
        // Null is refused here; a field meant to be blank is written as "".
        if (!j.is_string()) {
            error = "expected a text, got " + detail::jsonKind(j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
};

template <> struct FieldCodec<Vec2> {
    static constexpr const char* kind = "vector [x, y]";
    static bool read(const nlohmann::json& j, Vec2& out, FieldContext&, std::string& error) {
        float v[2] = {0, 0};
        // Minimum and maximum are both 2, so the list must hold exactly two numbers.
        if (!detail::readFloats(j, v, 2, 2, error)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <> struct FieldCodec<Vec3> {
    static constexpr const char* kind = "vector [x, y, z]";
    static bool read(const nlohmann::json& j, Vec3& out, FieldContext&, std::string& error) {
        float v[3] = {0, 0, 0};
        // Two numbers are enough: [1, 2] gives (1, 2, 0), because z keeps the zero set above.
        if (!detail::readFloats(j, v, 2, 3, error)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

template <> struct FieldCodec<Color> {
    static constexpr const char* kind = "colour";
    static bool read(const nlohmann::json& j, Color& out, FieldContext&, std::string& error) {
        return detail::readColor(j, out, error);
    }
};

template <> struct FieldCodec<TemplateRef> {
    static constexpr const char* kind = "template";
    static bool read(const nlohmann::json& j, TemplateRef& out, FieldContext& ctx, std::string& error) {
        if (!detail::readPrefixedName(j, "template:", out.name, error)) return false;
        // An empty name means no template and passes without a lookup. Other names must exist when
        // the data is read, so a misspelling is reported beside its field instead of surfacing
        // when the template is first used.
        if (!out.name.empty() && !ctx.templateExists(out.name)) {
            error = "no template \"" + out.name + "\" under assets/templates/";
            return false;
        }
        return true;
    }
};

template <> struct FieldCodec<PictureRef> {
    static constexpr const char* kind = "picture";
    static bool read(const nlohmann::json& j, PictureRef& out, FieldContext& ctx, std::string& error) {
        if (!detail::readPrefixedName(j, "picture:", out.name, error)) return false;
        if (!out.name.empty() && !ctx.pictureExists(out.name)) {
            error = "no picture named \"" + out.name + "\"";
            return false;
        }
        return true;
    }
};

template <> struct FieldCodec<ClipRef> {
    static constexpr const char* kind = "clip";
    static bool read(const nlohmann::json& j, ClipRef& out, FieldContext& ctx, std::string& error) {
        if (!detail::readPrefixedName(j, "clip:", out.name, error)) return false;
        if (!out.name.empty() && !ctx.clipExists(out.name)) {
            error = "no sound clip named \"" + out.name + "\"";
            return false;
        }
        return true;
    }
};

// An operation's fixed argument in data: null, a bool, a number or a text.
template <> struct FieldCodec<Arg> {
    static constexpr const char* kind = "argument";
    static bool read(const nlohmann::json& j, Arg& out, FieldContext&, std::string& error) {
        // Lists and objects must be stopped here, since argFromJson would turn them into
        // monostate, the same as a deliberate null.
        if (!j.is_null() && !j.is_boolean() && !j.is_number() && !j.is_string()) {
            error = "expected null, a bool, a number or a text, got " + detail::jsonKind(j);
            return false;
        }
        // Arg holds fractions as float, so a value such as 1e39 would become infinity. The type
        // test comes first because get<float>() throws on a text or null.
        if (j.is_number_float() && !std::isfinite(j.get<float>())) {
            error = "the number " + j.dump() + " is out of range";
            return false;
        }
        out = argFromJson(j);
        return true;
    }
};

template <> struct FieldCodec<Ref<GameObject>> {
    static constexpr const char* kind = "object path";
    // Defined in reflection.cpp, so headers need not see the whole GameObject.
    static bool read(const nlohmann::json& j, Ref<GameObject>& out, FieldContext& ctx, std::string& error);
};

// Turns a path in the data into a reference to the C found there. C must be a complete type
// wherever such a field is described, or the base-class test cannot be made.
template <class C> struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* kind = "component path";
    static bool read(const nlohmann::json& j, Ref<C>& out, FieldContext& ctx, std::string& error) {
        std::string path;
        bool isNull = false;
        if (!detail::readPathText(j, path, isNull, error)) return false;
        // Null in the data clears the reference and counts as success, unlike a path that leads
        // nowhere.
        if (isNull) {
            out = nullptr;
            return true;
        }
        // The type is looked up when a value is read, not when the field is described, so two
        // components can refer to each other whichever registers first. By the time data is read,
        // C must be registered.
        const TypeInfo* type = TypeRegistry::global().of<C>();
        if (!type) {
            error = std::string("component type ") + C::typeName + " is not registered";
            return false;
        }
        // While checking, no object exists to point at, so success just means the path is good and
        // `out` stays as it was.
        if (ctx.checking) {
            if (ctx.objectExists(path, type)) return true;
        } else {
            // The path is resolved for exactly this type, which is what makes the static_cast
            // below valid.
            Ref<Component> c = ctx.resolveComponent(path, *type);
            if (c) {
                out = Ref<C>(static_cast<C*>(c.get()));
                return true;
            }
        }
        // Both a failed check and a failed lookup arrive here, so the two modes report a bad path
        // in the same words.
        error = "no " + type->name + " on an object at path \"" + path + "\"";
        return false;
    }
};

// Reads a list by handing each item to the codec of V, so lists work for whatever V has a codec,
// other lists included.
template <class V> struct FieldCodec<std::vector<V>> {
    // Composed from the item's kind, so a list of ClipRef reads "list of clip". kindOf() prefers
    // this text to the plain `kind` below.
    static inline const std::string kindText = std::string("list of ") + FieldCodec<V>::kind;
    static constexpr const char* kind = "list";
    static bool read(const nlohmann::json& j, std::vector<V>& out, FieldContext& ctx, std::string& error) {
        if (!j.is_array()) {
            error = "expected a list, got " + detail::jsonKind(j);
            return false;
        }
        // Items are gathered aside and moved over at the end, so one bad item leaves the field's
        // old list whole. On success the new list replaces the old one and does not add to it.
        std::vector<V> items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            V v{};
            if (!FieldCodec<V>::read(j[i], v, ctx, error)) {
                // The position is put in front as the error passes outwards, so nested lists give
                // a trail such as "item 2: item 0: expected a number, got null".
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
            items.push_back(std::move(v));
        }
        out = std::move(items);
        return true;
    }
};

// ---- operation arguments ----
bool argToInt(const Arg& a, int& out);
// Like its siblings, returns false when the argument does not convert; callers then drop `out` and
// report.
bool argToFloat(const Arg& a, float& out);
bool argToBool(const Arg& a, bool& out);
bool argToString(const Arg& a, std::string& out);
bool argToObject(const Arg& a, Ref<GameObject>& out);
// Serves operations and routines alike; `expected` is the `kind` of the ArgConvert that refused
// the argument.
void reportBadArg(const Component& c, const std::string& op, const Arg& a, const char* expected);

// Left without a body on purpose of the type check: an operation or routine whose parameter has no
// specialisation below fails to compile where it is registered, instead of failing when it is
// called.
template <class P> struct ArgConvert;
template <> struct ArgConvert<int> {
    static constexpr const char* kind = "a whole number";
    static bool to(const Arg& a, int& o) { return argToInt(a, o); }
};
template <> struct ArgConvert<float> {
    static constexpr const char* kind = "a number";
    static bool to(const Arg& a, float& o) { return argToFloat(a, o); }
};
template <> struct ArgConvert<bool> {
    static constexpr const char* kind = "true or false";
    static bool to(const Arg& a, bool& o) { return argToBool(a, o); }
};
template <> struct ArgConvert<std::string> {
    static constexpr const char* kind = "a text";
    static bool to(const Arg& a, std::string& o) { return argToString(a, o); }
};
template <> struct ArgConvert<Ref<GameObject>> {
    static constexpr const char* kind = "an object";
    static bool to(const Arg& a, Ref<GameObject>& o) { return argToObject(a, o); }
};
// Passes the argument through untouched, the empty one included, so a function taking Arg is
// called whatever was sent.
template <> struct ArgConvert<Arg> {
    static constexpr const char* kind = "anything";
    static bool to(const Arg& a, Arg& o) {
        o = a;
        return true;
    }
};

// Collects one type's registrations while describe() runs. Calls return the builder so they can be
// chained, and entries are stored in the order they are made. The static_asserts turn a member of
// an unrelated class into a compile error.
template <class T> class TypeBuilder {
public:
    TypeBuilder(TypeInfo& info, TypeRegistry& registry) : info_(info), registry_(registry) {}

    template <class B> TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>, "base<B>() must name a base class of this component");
        // Registers the base first when needed, running its describe() to the end. The stored
        // pointer stays good because each TypeInfo is allocated on its own, so growing the
        // registry's maps does not move it.
        info_.base = &registry_.add<B>();
        return *this;
    }

    // `member` may belong to a base C of T, so a component can expose an inherited field under its
    // own registration.
    template <class V, class C> TypeBuilder& field(const char* name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field() must name a member of this component or a base");
        FieldInfo f;
        f.name = name;
        f.kind = kindOf<V>();
        // The lambda keeps just the member pointer and casts `c` to T without a test. The caller
        // must pass a component that is a T, as it is when the field was found through that
        // component's own TypeInfo.
        f.read = [member](Component& c, const nlohmann::json& v, FieldContext& ctx, std::string& err) {
            return FieldCodec<V>::read(v, static_cast<T&>(c).*member, ctx, err);
        };
        // Runs the same codec into a throwaway value, so checking and loading accept the same
        // forms. V must be default-constructible. For component paths, ctx.checking decides
        // whether the path is looked up or resolved.
        f.check = [](const nlohmann::json& v, FieldContext& ctx, std::string& err) {
            V scratch{};
            return FieldCodec<V>::read(v, scratch, ctx, err);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Whatever the function returns is dropped, and an argument sent to it is ignored.
    template <class R, class C> TypeBuilder& op(const char* name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.ops.push_back({name, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }, false});
        return *this;
    }
    // V is the parameter type without const and reference, so a function taking `const
    // std::string&` gets a local std::string that lives until the call returns.
    template <class R, class C, class P> TypeBuilder& op(const char* name, R (C::*fn)(P)) {
        static_assert(std::is_base_of_v<C, T>);
        using V = std::remove_cv_t<std::remove_reference_t<P>>;
        // The lambda keeps its own copy of the name for messages, so it does not depend on how
        // long the caller's text lives.
        std::string opName = name;
        info_.ops.push_back({name,
                             [fn, opName](Component& c, const Arg& a) {
                                 V v{};
                                 // A wrong argument is reported and the function is not called, so
                                 // bad data does not stop the game.
                                 if (!ArgConvert<V>::to(a, v))
                                     return reportBadArg(c, opName, a, ArgConvert<V>::kind);
                                 (static_cast<T&>(c).*fn)(v);
                             },
                             true});
        return *this;
    }
    // For overloaded operations: opWith<int>("Die", &EnemyScript::Die); opNoArg("Die", &EnemyScript::Die).
    template <class P, class C> TypeBuilder& opWith(const char* name, void (C::*fn)(P)) {
        // Naming P explicitly lets the compiler pick one overload; from there it is an ordinary
        // one-argument operation.
        return op(name, fn);
    }
    template <class C> TypeBuilder& opNoArg(const char* name, void (C::*fn)()) { return op(name, fn); }

    template <class C> TypeBuilder& routine(const char* name, Routine (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.routines.push_back(
            {name, [fn](Component& c, const Arg&) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C, class P> TypeBuilder& routine(const char* name, Routine (C::*fn)(P)) {
        static_assert(std::is_base_of_v<C, T>);
        using V = std::remove_cv_t<std::remove_reference_t<P>>;
        std::string rName = name;
        info_.routines.push_back({name, [fn, rName](Component& c, const Arg& a) {
                                      V v{};
                                      // A wrong argument is reported as for an operation, but the
                                      // caller still expects a Routine, so it gets a
                                      // default-constructed one.
                                      if (!ArgConvert<V>::to(a, v)) {
                                          reportBadArg(c, rName, a, ArgConvert<V>::kind);
                                          return Routine();
                                      }
                                      return (static_cast<T&>(c).*fn)(v);
                                  }});
        return *this;
    }

private:
    template <class V> static std::string kindOf() {
        // Codecs that build their text, as the one for lists does, offer kindText; the others have
        // the constant `kind`.
        if constexpr (requires { FieldCodec<V>::kindText; })
            return FieldCodec<V>::kindText;
        else
            return FieldCodec<V>::kind;
    }
    TypeInfo& info_;
    TypeRegistry& registry_;
};

template <class T> const TypeInfo& TypeRegistry::add() {
    // The key is the address of a static that exists once per C++ type, so this finds T itself and
    // not a type that shares its name.
    auto found = byCppType_.find(cppTypeKey<T>());
    if (found != byCppType_.end()) return *found->second;
    // Two C++ types under one name would leave data building whichever came last: keep the first.
    if (const TypeInfo* same = find(T::typeName)) {
        // If execution goes on after the report, T gets the first type's info but is not entered
        // under its own key: of<T>() stays null, and a later add<T>() comes back here.
        checkFailed(__FILE__, __LINE__,
                    std::string("two component types are named ") + T::typeName +
                        "; rename one (the first keeps the name)");
        return *same;
    }
    // Allocated on its own so that `ref`, base pointers and field lookups survive the move into
    // the map below.
    auto info = std::make_unique<TypeInfo>();
    TypeInfo& ref = *info;
    ref.name = T::typeName;
    // An abstract T leaves `create` empty; other types need a default constructor.
    if constexpr (!std::is_abstract_v<T>) ref.create = [] { return std::unique_ptr<Component>(new T()); };
    // &T::Hook names Component's own hook unless T or a base in between overrides it.
    ref.hears.triggerEnter = !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider2D&)>;
    ref.hears.triggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider2D&)>;
    ref.hears.triggerExit = !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider2D&)>;
    ref.hears.collisionEnter =
        !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision2D&)>;
    ref.hears.becameInvisible = !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>;
    // A class that declares Update() gives &T::Update the type void (T::*)(), which differs from
    // Component's, so the step counts even when its body is empty. The hooks must be accessible
    // here and not overloaded, or taking their address does not compile.
    ref.steps.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    ref.steps.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    ref.steps.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    // Both maps are filled before describe() runs, so a describe() that leads back to T finds this
    // entry instead of registering without end.
    byCppType_[cppTypeKey<T>()] = &ref;
    byName_[ref.name] = std::move(info);
    TypeBuilder<T> builder(ref, *this);
    // `info` was moved away above, so the builder works on `ref`. Until describe() returns, the
    // entry can be found but its lists are still filling.
    T::describe(builder);
    return ref;
}

} // namespace engine
