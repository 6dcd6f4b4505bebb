// Counts the trace's events by kind on their way to the run's own trace (if any): the summary's
// figures are counted from what happened, never copied from another figure.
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
    int count(const std::string& kind) const {
        auto it = counts_.find(kind);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    engine::Trace* forward_;
    std::map<std::string, int> counts_;
};

} // namespace game
