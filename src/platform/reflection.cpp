/*
 * Looks up reflected types and their members by name, and turns JSON and loosely typed arguments
 * into the values that fields and operations take. Member lookups climb from a type through its
 * bases. The JSON readers return false with a reason in error, which says what was wrong but not
 * in which field or file. The argument converters return false without a reason, and reportBadArg
 * can put such a refusal in the log.
 */
#include "platform/reflection.h"

#include <cmath>
#include <cstdio>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text.h"

namespace engine {

std::string describeArg(const Arg& arg) {
    // The numbers follow the order of the alternatives in Arg. Reordering them there without
    // changing this switch would make std::get throw.
    switch (arg.index()) {
    case 0: return "nothing";
    case 1: return std::get<bool>(arg) ? "true" : "false";
    case 2: return std::to_string(std::get<int>(arg));
    case 3: {
        char buf[32];
        // Prints the short form: 0.5 as "0.5", but 2.0 as "2", just like an int.
        std::snprintf(buf, sizeof buf, "%g", double(std::get<float>(arg)));
        return buf;
    }
    case 4: return quotedText(std::get<std::string>(arg));
    default: {
        GameObject* o = std::get<Ref<GameObject>>(arg).get();
        return o ? "object " + o->path() : "a destroyed object";
    }
    }
}

Arg argFromJson(const nlohmann::json& j) {
    if (j.is_boolean()) return j.get<bool>();
    // The range is tested in 64 bits before narrowing. 3000000000 does not fit an int and falls
    // through to the float below, as does 2.0, which JSON parsing keeps as a floating number.
    if (j.is_number_integer() && j.get<long long>() >= INT_MIN && j.get<long long>() <= INT_MAX)
        return int(j.get<long long>());
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    // Null, lists and objects all end up as "nothing", which the converters below read as a zero
    // or empty value.
    return std::monostate{};
}

// A type counts as being itself. Types are compared by address, so this relies on there being one
// TypeInfo for each type.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// Starts at the type itself, so a field declared again in a derived type hides the base's one. The
// result points into the type's own list. findOp and findRoutine search the same way.
const FieldInfo* TypeInfo::findField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::findOp(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

const RoutineInfo* TypeInfo::findRoutine(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const RoutineInfo& r : t->routines)
            if (r.name == n) return &r;
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    // Built on the first call, so it is ready even for code that runs while other globals are
    // still being initialised.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

// The registry keeps ownership; the list holds plain pointers to its entries.
std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

namespace detail {
bool readPrefixedName(const nlohmann::json& j, const char* prefix, std::string& out, std::string& error) {
    // Null and, further down, empty text both mean "no name": they succeed and clear out. A
    // refusal leaves out as it was.
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_string()) {
        error = std::string("expected \"") + prefix + "name\", got " + jsonKind(j);
        return false;
    }
    const std::string s = j.get<std::string>();
    if (s.empty()) {
        out.clear();
        return true;
    }
    const std::string p = prefix;
    // With the prefix "clip:", "clip:run" gives "run", while "run" lacks the prefix and "clip:"
    // has no name after it, so both are refused.
    if (s.compare(0, p.size(), p) != 0 || s.size() == p.size()) {
        error = "expected \"" + p + "name\", got \"" + s + "\"";
        return false;
    }
    out = s.substr(p.size());
    return true;
}

// out needs room for maxCount floats, and maxCount may be 3 at most, the number of names here.
// Components not given keep the caller's values, so defaults belong in out beforehand. A failure
// part way leaves the earlier components already written.
bool readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, std::string& error) {
    static const char* names[] = {"x", "y", "z"};
    if (j.is_array()) {
        if (int(j.size()) < minCount || int(j.size()) > maxCount) {
            error = "expected a list of " + std::to_string(minCount) +
                    (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers";
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            // Tested as a float, because a number such as 1e39 is valid JSON but becomes infinite
            // in that type.
            if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) {
                error = "item " + std::to_string(i) + " must be a number, got " + j[i].dump();
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        // Here minCount plays no part: {"y": 2} sets only the second component and {} sets none.
        // With maxCount 2, a "z" is refused as unexpected.
        for (auto it = j.begin(); it != j.end(); ++it) {
            int idx = -1;
            for (int i = 0; i < maxCount; ++i)
                if (it.key() == names[i]) idx = i;
            if (idx < 0 || !it.value().is_number() || !std::isfinite(it.value().get<float>())) {
                error = "unexpected \"" + it.key() + "\" in a vector";
                return false;
            }
            out[idx] = it.value().get<float>();
        }
        return true;
    }
    error = "expected a vector, got " + jsonKind(j);
    return false;
}

bool readPathText(const nlohmann::json& j, std::string& path, bool& isNull, std::string& error) {
    path.clear();
    // Null is reported apart from the text, because an empty string is handed on as a path like
    // any other.
    isNull = j.is_null();
    if (isNull) return true;
    if (!j.is_string()) {
        error = "expected an object path, got " + jsonKind(j);
        return false;
    }
    path = j.get<std::string>();
    return true;
}

bool readColor(const nlohmann::json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // Seven characters are "#" and three pairs of digits; nine add a pair for alpha, which
        // otherwise stays at 1.
        if (s.size() == 7 || s.size() == 9) {
            float v[4] = {1, 1, 1, 1};
            bool ok = s[0] == '#';
            // i runs over 1, 3, 5, 7, so i / 2 picks components 0 to 3. "#ff8000" gives 1, 128 /
            // 255 (about 0.502), 0 and alpha 1.
            for (size_t i = 1; ok && i < s.size(); i += 2) {
                int hi = hex(s[i]), lo = hex(s[i + 1]);
                ok = hi >= 0 && lo >= 0;
                if (ok) v[i / 2] = float(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {v[0], v[1], v[2], v[3]};
                return true;
            }
        }
        error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"";
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // A list of three leaves alpha at 1.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) {
                error = "colour components must be numbers from 0 to 1";
                return false;
            }
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    error = "expected a colour [r, g, b, a] or \"#rrggbb\", got " + jsonKind(j);
    return false;
}
} // namespace detail

bool FieldCodec<Ref<GameObject>>::read(const nlohmann::json& j, Ref<GameObject>& out, FieldContext& ctx,
                                       std::string& error) {
    std::string path;
    bool isNull = false;
    if (!detail::readPathText(j, path, isNull, error)) return false;
    if (isNull) {
        out = nullptr;
        return true;
    }
    // While checking, only the object's existence is asked and out is left alone. Otherwise the
    // path is resolved into out, which ends up null if nothing is found.
    if (ctx.checking) {
        if (ctx.objectExists(path, nullptr)) return true;
    } else if ((out = ctx.resolveObject(path))) {
        return true;
    }
    error = "no object at path \"" + path + "\"";
    return false;
}

// "Nothing" counts as 0. Floats are rounded, halves away from zero, so 2.5 gives 3 and -2.5 gives
// -3 where a plain cast would cut to 2 and -2. Text is refused, even if it spells a number, and
// out stays untouched.
bool argToInt(const Arg& a, int& out) {
    if (auto* i = std::get_if<int>(&a)) return out = *i, true;
    if (auto* f = std::get_if<float>(&a)) return out = int(std::lround(*f)), true;
    if (auto* b = std::get_if<bool>(&a)) return out = *b ? 1 : 0, true;
    if (std::holds_alternative<std::monostate>(a)) return out = 0, true;
    return false;
}
// Unlike argToInt, this refuses a bool.
bool argToFloat(const Arg& a, float& out) {
    if (auto* i = std::get_if<int>(&a)) return out = float(*i), true;
    if (auto* f = std::get_if<float>(&a)) return out = *f, true;
    if (std::holds_alternative<std::monostate>(a)) return out = 0, true;
    return false;
}
// Any int but 0 is true; a float is refused.
bool argToBool(const Arg& a, bool& out) {
    if (auto* b = std::get_if<bool>(&a)) return out = *b, true;
    if (auto* i = std::get_if<int>(&a)) return out = *i != 0, true;
    if (std::holds_alternative<std::monostate>(a)) return out = false, true;
    return false;
}
// Numbers and bools are not turned into text; only a string or "nothing" passes.
bool argToString(const Arg& a, std::string& out) {
    if (auto* s = std::get_if<std::string>(&a)) return out = *s, true;
    if (std::holds_alternative<std::monostate>(a)) return out.clear(), true;
    return false;
}
// The handle is passed on without asking whether its object still lives, so the receiver may find
// it null.
bool argToObject(const Arg& a, Ref<GameObject>& out) {
    if (auto* r = std::get_if<Ref<GameObject>>(&a)) return out = *r, true;
    if (std::holds_alternative<std::monostate>(a)) return out = nullptr, true;
    return false;
}

// This only writes the log line. Its text says the call was skipped, so the caller has to do the
// skipping.
void reportBadArg(const Component& c, const std::string& op, const Arg& a, const char* expected) {
    c.engine().log(c.gameObject().path() + ": " + c.type().name + "." + op + " takes " + expected + ", got " +
                   describeArg(a) + "; the call was skipped");
}

} // namespace engine
