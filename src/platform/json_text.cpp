/*
 * Checks JSON text before any value is built from it, and turns a fault into a DataError that
 * names a line. checkJsonText() runs the event parser with a DepthGuard, which keeps no values,
 * only the nesting depth and the fault that stopped it. That fault gives a byte offset, and the
 * offset a line number. Both parseJsonText() overloads go through parseInto(), which parses a
 * second time to build the value once the check has passed.
 */
#include "platform/json_text.h"

#include <algorithm>

namespace engine {

// Empty parts are left out along with their separators. File "a.json", object "door", field
// "width" and message "is missing" give: a.json: object "door": width: is missing.
std::string DataError::toString() const {
    std::string s = file.empty() ? std::string("data") : file;
    if (!objectPath.empty()) s += ": object \"" + objectPath + "\"";
    if (!field.empty()) s += ": " + field;
    return s + ": " + message;
}

namespace {

// Follows the parser's events, counting open objects and lists; stops it at the first fault.
class DepthGuard : public nlohmann::json_sax<nlohmann::json> {
public:
    // With a bound of 64, the 64th open level passes and the 65th stops the parse. Closing a level
    // gives it back, so siblings do not add up: [[],[]] never gets past 2.
    explicit DepthGuard(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return open(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& e) override {
        failedAt = position;
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 3: ..." → from "parse error".
        const size_t cut = what.find("] ");
        // Numbers out of range arrive here too, with their own exception text; a message without
        // the bracketed prefix is kept whole.
        reason = cut == std::string::npos ? what : what.substr(cut + 2);
        return false;
    }

    // Where the parser had got to when it stopped (bytes read); used only for the line number.
    size_t failedAt = 0;
    std::string reason; // empty while nothing failed
    bool tooDeep = false;

private:
    bool open() {
        // Returning false from a handler makes sax_parse stop and return false without calling
        // parse_error(), so the reason has to be set here.
        if (++depth_ <= maxDepth_) return true;
        tooDeep = true;
        reason = "nested deeper than " + std::to_string(maxDepth_) +
                 " levels of objects and lists; no real file comes near that";
        return false;
    }
    bool close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    int maxDepth_;
};

size_t lineAt(const std::string& text, size_t byte) {
    return 1 + size_t(std::count(text.begin(), text.begin() + long(std::min(byte, text.size())), '\n'));
}

// The byte where nesting passed the bound: the parser does not tell its position to a handler that
// stops it, so it is found again by counting brackets outside strings.
size_t depthFaultOffset(const std::string& text, int maxDepth) {
    // Plain counting is enough because the parser has already accepted everything before the
    // fault, so brackets pair up and strings are closed there.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (!inString && c == '/' && (next == '/' || next == '*')) { // comments hold no brackets that count
            const size_t end = text.find(next == '/' ? "\n" : "*/", i + 2);
            if (end == std::string::npos) break;
            i = end;
            continue;
        }
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Same comparison as DepthGuard::open(), so both settle on the same bracket.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

template <class Json>
bool parseInto(const std::string& file, const std::string& text, Json& out, DataError& error,
               JsonTextOptions options) {
    // Comments are allowed or refused by the same option in both passes; if they differed, text
    // that passed the check could fail the parse.
    if (!checkJsonText(file, text, error, options)) return false;
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false, options.comments);
    if (parsed.is_discarded()) { // the check above passed, so this is not expected; never throw
        error = {file, "", "", "not valid JSON"};
        return false;
    }
    // Moved only once everything has succeeded, which is what keeps the caller's value intact on
    // failure.
    out = std::move(parsed);
    return true;
}

template <class Json> std::string shortOf(const Json& j, size_t maxChars) {
    // An indent of -1 keeps the dump on one line, and the replace handler swaps invalid UTF-8 for
    // a replacement character where the default would throw.
    std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Lengths are in bytes: with a limit of 40, a dump of 50 becomes its first 37 plus the three
    // dots, while one of exactly 40 stays whole.
    if (s.size() > maxChars) s = s.substr(0, maxChars > 3 ? maxChars - 3 : 0) + "...";
    return s;
}

} // namespace

bool checkJsonText(const std::string& file, const std::string& text, DataError& error,
                   JsonTextOptions options) {
    DepthGuard guard(options.maxDepth);
    const bool ok = nlohmann::json::sax_parse(text, &guard, nlohmann::json::input_format_t::json,
                                              /*strict=*/true, options.comments);
    if (ok && guard.reason.empty()) return true;
    if (guard.reason.empty()) guard.reason = "not valid JSON";
    // failedAt is still 0 after a depth stop, so that case needs its own search for the position.
    const size_t at = guard.tooDeep ? depthFaultOffset(text, options.maxDepth) : guard.failedAt;
    error = {file + ":" + std::to_string(lineAt(text, at)), "", "",
             guard.tooDeep ? guard.reason : "not valid JSON (" + guard.reason + ")"};
    return false;
}

bool parseJsonText(const std::string& file, const std::string& text, nlohmann::json& out, DataError& error,
                   JsonTextOptions options) {
    return parseInto(file, text, out, error, options);
}

bool parseJsonText(const std::string& file, const std::string& text, nlohmann::ordered_json& out,
                   DataError& error, JsonTextOptions options) {
    return parseInto(file, text, out, error, options);
}

std::string shortJson(const nlohmann::json& j, size_t maxChars) { return shortOf(j, maxChars); }
std::string shortJson(const nlohmann::ordered_json& j, size_t maxChars) { return shortOf(j, maxChars); }

} // namespace engine
