#include "platform/trace.h"

namespace engine {

void JsonLinesTrace::write(const nlohmann::ordered_json& line) {
    std::string text = line.dump();
    for (unsigned char ch : text) {
        hash_ ^= ch;
        hash_ *= 1099511628211ull;
    }
    hash_ ^= '\n';
    hash_ *= 1099511628211ull;
    if (out_) *out_ << text << '\n';
    if (keep_) lines_.push_back(line);
}

std::vector<nlohmann::ordered_json> JsonLinesTrace::ofKind(const std::string& kind) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& l : lines_)
        if (l.value("ev", "") == kind) out.push_back(l);
    return out;
}

} // namespace engine
