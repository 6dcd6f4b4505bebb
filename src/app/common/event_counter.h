// Counts the trace's events by kind on their way to the run's own trace (if any): the summary's
// figures are counted from what happened, never copied from another figure. Without a trace to
// write, only the events raised through Engine::countEvent are counted (the summary's kills).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/trace.h"

namespace game {

class EventCounter : public engine::Trace {
public:
    explicit EventCounter(engine::Trace* forward = nullptr) : forward_(forward) {}
    void write(std::string_view kind, std::string_view line) override {
        tally(kind);
        if (forward_) forward_->write(kind, line);
    }
    // Without a reader of the lines only the counted events come here, and cost a map look-up.
    bool wantsLines() const override { return forward_ && forward_->wantsLines(); }
    void count(const char* kind) override { tally(kind); }
    // How many of that kind came (a name of its own: count(const char*) is the trace's tally).
    int counted(const std::string& kind) const {
        auto it = counts_.find(kind);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    // A kind seen before costs a look-up and no allocation.
    void tally(std::string_view kind) {
        auto it = counts_.find(kind);
        if (it == counts_.end()) it = counts_.emplace(std::string(kind), 0).first;
        ++it->second;
    }
    engine::Trace* forward_;
    std::map<std::string, int, std::less<>> counts_;
};

} // namespace game
