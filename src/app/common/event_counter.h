// Counts the trace's events by kind on their way to the run's own trace (if any): the summary's
// figures are counted from what happened, never copied from another figure. Without a trace to
// write, only the events raised through Engine::countEvent are counted (the summary's kills).
#pragma once

#include <map>
#include <string>

#include "platform/trace.h"

namespace game {

class EventCounter : public engine::Trace {
public:
    explicit EventCounter(engine::Trace* forward = nullptr) : forward_(forward) {}
    void write(const nlohmann::ordered_json& line) override {
        if (auto kind = line.find("ev"); kind != line.end() && kind->is_string())
            ++counts_[kind->get<std::string>()];
        if (forward_) forward_->write(line);
    }
    // Without a reader of the lines only the counted events come here, and cost a map look-up.
    bool wantsLines() const override { return forward_ && forward_->wantsLines(); }
    void count(const char* kind) override { ++counts_[kind]; }
    // How many of that kind came (a name of its own: count(const char*) is the trace's tally).
    int counted(const std::string& kind) const {
        auto it = counts_.find(kind);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    engine::Trace* forward_;
    std::map<std::string, int> counts_;
};

} // namespace game
