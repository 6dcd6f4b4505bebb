// The run's trace: one JSON line per event, {"t":<unscaled s>,"f":<frame>,"ev":<kind>, ...}. Event
// names and their field names are a public contract (see the README): add new ones, never rename.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class Trace {
public:
    virtual ~Trace() = default;
    virtual void write(const nlohmann::ordered_json& line) = 0;
    // False when nobody reads the lines: the engine then builds none (see Engine::tracing).
    virtual bool wantsLines() const { return true; }
    // An event that happened without a line built for it (see Engine::countEvent).
    virtual void count(const char* /*kind*/) {}
};

// Keeps every line in memory (tests) and optionally writes them to a stream as JSON lines.
class JsonLinesTrace : public Trace {
public:
    explicit JsonLinesTrace(std::ostream* out = nullptr, bool keep = true) : out_(out), keep_(keep) {}
    void write(const nlohmann::ordered_json& line) override;
    bool wantsLines() const override { return out_ || keep_; }
    const std::vector<nlohmann::ordered_json>& lines() const { return lines_; }
    std::vector<nlohmann::ordered_json> ofKind(const std::string& kind) const;
    // A stable hash of everything written (FNV-1a over the dumped lines).
    uint64_t hash() const { return hash_; }

private:
    std::ostream* out_;
    bool keep_;
    std::vector<nlohmann::ordered_json> lines_;
    uint64_t hash_ = 1469598103934665603ull;
};

} // namespace engine
