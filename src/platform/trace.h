// The run's trace: one JSON line per event, {"t":<unscaled s>,"f":<frame>,"ev":<kind>, ...}. Event
// names and their field names are a public contract (see the README): add new ones, never rename.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Trace {
public:
    virtual ~Trace() = default;
    // One line of JSON text (no newline) of the event `kind`. Both views last only for the call.
    virtual void write(std::string_view kind, std::string_view line) = 0;
    // False when nobody reads the lines: the engine then builds none (see Engine::tracing).
    virtual bool wantsLines() const { return true; }
    // An event that happened without a line built for it (see Engine::countEvent).
    virtual void count(const char* /*kind*/) {}
};

// Writes a line's text into buffers kept from line to line, so that a line allocates nothing once
// the buffers have grown to the longest line. The text is byte for byte what nlohmann's dump()
// makes of the same line: "t", "f" and "ev" first, then the fields in the order of their keys
// (the order of the std::map the fields were once built in), numbers and escapes as nlohmann
// writes them.
class TraceLineText {
public:
    // Room for the lines of every frame from the start: a line that outgrows it is rare (a
    // snapshot, a long log line) and the room then stays.
    TraceLineText();
    void begin(double unscaledTime, uint64_t frame, std::string_view kind);
    void text(const char* key, std::string_view value);
    // `object`'s names from its root down, joined by '/' (GameObject::path without the string).
    void path(const char* key, const GameObject& object);
    void number(const char* key, double value);
    void integer(const char* key, long long value);
    void flag(const char* key, bool value);
    // A value already written as JSON.
    void json(const char* key, std::string_view value);
    std::string_view finish();
    std::string_view kind() const { return kind_; }
    // A line is being written into this one now (between begin and finish).
    bool open() const { return open_; }

private:
    void startField(const char* key);
    void endField();
    void appendPath(const GameObject& object);
    struct Field {
        const char* key;
        size_t begin, end;
    };
    std::string kind_;
    std::string values_; // each field's `"key":value`, in the order they came
    std::vector<Field> fields_;
    std::string line_;
    bool open_ = false;
};

// One line being written: each call adds a field, the line goes to the trace when this ends (at
// the end of the statement that made it). Made by Engine::traceLine; does nothing when nobody
// reads the trace. A line begun while another is still open (a field's value that traces) gets a
// text of its own.
class TraceLine {
public:
    TraceLine() = default;
    TraceLine(TraceLineText& kept, Trace& sink, double unscaledTime, uint64_t frame, std::string_view kind);
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;
    ~TraceLine();
    TraceLine& text(const char* key, std::string_view value) {
        if (text_) text_->text(key, value);
        return *this;
    }
    TraceLine& path(const char* key, const GameObject& object) {
        if (text_) text_->path(key, object);
        return *this;
    }
    TraceLine& number(const char* key, double value) {
        if (text_) text_->number(key, value);
        return *this;
    }
    TraceLine& integer(const char* key, long long value) {
        if (text_) text_->integer(key, value);
        return *this;
    }
    TraceLine& flag(const char* key, bool value) {
        if (text_) text_->flag(key, value);
        return *this;
    }
    TraceLine& json(const char* key, std::string_view value) {
        if (text_) text_->json(key, value);
        return *this;
    }

private:
    std::unique_ptr<TraceLineText> own_;
    TraceLineText* text_ = nullptr;
    Trace* sink_ = nullptr;
};

// Keeps every line in memory (tests) and optionally writes them to a stream as JSON lines.
class JsonLinesTrace : public Trace {
public:
    explicit JsonLinesTrace(std::ostream* out = nullptr, bool keep = true) : out_(out), keep_(keep) {}
    void write(std::string_view kind, std::string_view line) override;
    bool wantsLines() const override { return out_ || keep_; }
    const std::vector<nlohmann::ordered_json>& lines() const { return lines_; }
    std::vector<nlohmann::ordered_json> ofKind(const std::string& kind) const;
    // A stable hash of everything written (FNV-1a over the lines, each with its newline).
    uint64_t hash() const { return hash_; }

private:
    std::ostream* out_;
    bool keep_;
    std::vector<nlohmann::ordered_json> lines_;
    uint64_t hash_ = 1469598103934665603ull;
};

} // namespace engine
