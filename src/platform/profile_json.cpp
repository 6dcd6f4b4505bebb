#include "platform/profile_json.h"

#include <algorithm>
#include <climits>

#include "platform/json_text.h"
#include "platform/text.h"

namespace engine {

namespace {
// Where the stored value starts: a refusal of the value as a whole names that line.
int lineOfValue(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    return 1 + int(std::count(text.begin(),
                              first == std::string::npos ? text.end() : text.begin() + long(first), '\n'));
}
} // namespace

std::string profileToJson(const std::map<std::string, int>& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object.dump();
}

bool profileFromJson(const std::string& where, const std::string& text, std::map<std::string, int>& out,
                     std::string& error) {
    nlohmann::json parsed;
    DataError bad;
    // A profile is one flat object: anything nested is damage, and a deep one must not get further.
    if (!parseJsonText(where, text, parsed, bad, {.comments = false, .maxDepth = 1})) {
        error = bad.toString();
        return false;
    }
    if (!parsed.is_object()) {
        error = where + ":" + std::to_string(lineOfValue(text)) + ": a JSON " +
                std::string(parsed.type_name()) + ", not an object of keys";
        return false;
    }
    std::map<std::string, int> values;
    for (const auto& [key, value] : parsed.items()) {
        // The parser keeps a number without a sign as unsigned; either kind must fit 32 bits.
        bool fits = false;
        long long n = 0;
        if (value.is_number_unsigned()) {
            fits = value.get<unsigned long long>() <= (unsigned long long)INT_MAX;
            n = fits ? (long long)value.get<unsigned long long>() : 0;
        } else if (value.is_number_integer()) {
            n = value.get<long long>();
            fits = n >= INT_MIN && n <= INT_MAX;
        }
        if (!fits) {
            error = where + ": key " + quotedText(key) + " holds " + shortJson(value) +
                    ", not a 32-bit whole number";
            return false;
        }
        values[key] = int(n);
    }
    out = std::move(values);
    return true;
}

} // namespace engine
