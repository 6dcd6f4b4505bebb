/*
 * Builds each event's JSON line as text and hands it to a trace. begin() writes the leading
 * members straight into line_, the field calls append their pieces to values_ and record the
 * offsets, and finish() sorts those records and copies the pieces across. TraceLine runs this
 * sequence from its constructor to its destructor, which passes the result to write().
 * JsonLinesTrace hashes the line and, depending on its settings, streams it and keeps it parsed.
 */
#include "platform/trace.h"

#include <charconv>
#include <cmath>

#include "platform/game_object.h"

namespace engine {

namespace {

// Valid UTF-8 as nlohmann's decoder accepts it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra;
        // These bounds apply to the first continuation byte only, and four lead bytes narrow them.
        // E0 80 80 is an overlong form and fails because 80 is below A0; ED A0 80 would be the
        // surrogate U+D800 and fails because A0 is above 9F.
        unsigned char low = 0x80, high = 0xBF;
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else
            return false;
        // A sequence cut off by the end of the text is invalid; checking it here also keeps s[i +
        // k] below within bounds.
        if (i + extra >= s.size() && extra > 0) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if (d < (k == 1 ? low : 0x80) || d > (k == 1 ? high : 0xBF)) return false;
        }
        i += extra + 1;
    }
    return true;
}

// nlohmann's escapes with ensure_ascii off: the two-letter ones, \u00xx in lower case for the
// other control characters, everything else as it is.
void appendQuoted(std::string& out, std::string_view s) {
    // dump() with its default strict handler throws on invalid UTF-8, so such text leaves by
    // exception.
    if (!isValidUtf8(s)) {
        // What nlohmann itself does with it (it refuses, as every line did before this writer).
        out += nlohmann::json(std::string(s)).dump();
        return;
    }
    out += '"';
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c <= 0x1F) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void appendNumber(std::string& out, double value) {
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    // nlohmann's own shortest form (with its ".0" and exponent rules), so the bytes stay its bytes.
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

template <class Integer> void appendInteger(std::string& out, Integer value) {
    // A 64-bit integer needs at most 20 characters, sign included, so the conversion always fits.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace

TraceLineText::TraceLineText() {
    kind_.reserve(32);
    values_.reserve(512);
    line_.reserve(512);
    fields_.reserve(16);
}

void TraceLineText::begin(double unscaledTime, uint64_t frame, std::string_view kind) {
    open_ = true;
    // Copied, because the destructor of TraceLine still needs the kind after the caller's view may
    // be gone.
    kind_.assign(kind);
    values_.clear();
    fields_.clear();
    line_.clear();
    line_ += "{\"t\":";
    appendNumber(line_, unscaledTime);
    line_ += ",\"f\":";
    appendInteger(line_, frame);
    line_ += ",\"ev\":";
    appendQuoted(line_, kind);
}

void TraceLineText::startField(const char* key) {
    // Offsets rather than pointers, since values_ may move as it grows. The key is kept as a bare
    // pointer, so its text must live until finish(). The end is filled in by endField(), which
    // closes the latest field, so fields cannot nest.
    fields_.push_back({key, values_.size(), 0});
    appendQuoted(values_, key);
    values_ += ':';
}

void TraceLineText::endField() { fields_.back().end = values_.size(); }

void TraceLineText::text(const char* key, std::string_view value) {
    startField(key);
    appendQuoted(values_, value);
    endField();
}

void TraceLineText::appendPath(const GameObject& object) {
    // Recursing before appending puts the root first: c under b under a gives a/b/c.
    if (const GameObject* parent = object.parent()) {
        appendPath(*parent);
        values_ += '/';
    }
    values_ += object.name;
}

void TraceLineText::path(const char* key, const GameObject& object) {
    startField(key);
    const size_t start = values_.size();
    appendPath(object);
    // Quoted in place: the names are written first, then escaped like any text. A name that needs
    // no escape (every shipped one) costs no second copy.
    std::string_view names(values_.data() + start, values_.size() - start);
    bool plain = isValidUtf8(names);
    for (char c : names)
        if (static_cast<unsigned char>(c) <= 0x1F || c == '"' || c == '\\') plain = false;
    if (plain) {
        values_.insert(values_.begin() + long(start), '"');
        values_ += '"';
    } else {
        // `names` looks into values_, which is about to be cut back and rewritten, so the text
        // needs a copy of its own.
        std::string raw(names);
        values_.resize(start);
        appendQuoted(values_, raw);
    }
    endField();
}

void TraceLineText::number(const char* key, double value) {
    startField(key);
    appendNumber(values_, value);
    endField();
}

void TraceLineText::integer(const char* key, long long value) {
    startField(key);
    appendInteger(values_, value);
    endField();
}

void TraceLineText::flag(const char* key, bool value) {
    startField(key);
    values_ += value ? "true" : "false";
    endField();
}

void TraceLineText::json(const char* key, std::string_view value) {
    startField(key);
    // Goes in unchecked and unescaped: it must be one complete JSON value or the whole line stops
    // being JSON.
    values_ += value;
    endField();
}

// Fields given as b, a, b sort to a, b, b, and the second b is skipped. Equal keys never swap,
// which is what leaves the first value in front. The returned view points into line_ and holds
// until the next begin().
std::string_view TraceLineText::finish() {
    // Few fields a line: an insertion sort, stable, with no scratch buffer.
    for (size_t i = 1; i < fields_.size(); ++i)
        for (size_t j = i; j > 0 && std::string_view(fields_[j].key) < std::string_view(fields_[j - 1].key);
             --j)
            std::swap(fields_[j], fields_[j - 1]);
    for (size_t i = 0; i < fields_.size(); ++i) {
        // A key given twice keeps its first value, as building the fields' object did.
        if (i > 0 && std::string_view(fields_[i].key) == fields_[i - 1].key) continue;
        line_ += ',';
        line_.append(values_, fields_[i].begin, fields_[i].end - fields_[i].begin);
    }
    line_ += '}';
    open_ = false;
    return line_;
}

TraceLine::TraceLine(TraceLineText& kept, Trace& sink, double unscaledTime, uint64_t frame,
                     std::string_view kind)
    : sink_(&sink) {
    // Calling begin() on a text that is still open would wipe the outer line's half-written
    // fields.
    if (kept.open()) own_ = std::make_unique<TraceLineText>();
    text_ = own_ ? own_.get() : &kept;
    text_->begin(unscaledTime, frame, kind);
}

TraceLine::~TraceLine() {
    // A default-made line has no text and writes nothing. The two arguments may be evaluated in
    // either order, because finish() leaves kind_ alone.
    if (text_) sink_->write(text_->kind(), text_->finish());
}

void JsonLinesTrace::write(std::string_view, std::string_view line) {
    for (unsigned char ch : line) {
        hash_ ^= ch;
        hash_ *= 1099511628211ull;
    }
    // The line arrives without its newline, so it is hashed separately; it makes the lines "ab",
    // "c" differ from "a", "bc". The hash is updated whether or not lines are streamed or kept.
    hash_ ^= '\n';
    hash_ *= 1099511628211ull;
    if (out_) {
        out_->write(line.data(), std::streamsize(line.size()));
        out_->put('\n');
    }
    // ordered_json keeps the members in the order they were written, where plain json would sort
    // them by key.
    if (keep_) lines_.push_back(nlohmann::ordered_json::parse(line));
}

std::vector<nlohmann::ordered_json> JsonLinesTrace::ofKind(const std::string& kind) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& l : lines_)
        if (l.value("ev", "") == kind) out.push_back(l);
    return out;
}

} // namespace engine
