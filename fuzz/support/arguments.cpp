/*
 * Cuts raw bytes into arguments and checks whether a refusal message points at a flag among them.
 */
#include "support/arguments.h"

namespace fuzz {

std::vector<std::string> splitArguments(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        const char c = char(data[i]);
        if (c == '\0' || c == '\n')
            args.emplace_back();
        else
            args.back() += c;
    }
    // Only the last empty piece is dropped: "a\n\nb\n" gives "a", "", "b", and no bytes give no
    // arguments.
    if (args.back().empty()) args.pop_back();
    return args;
}

bool namesAnOption(const std::string& message, const std::vector<std::string>& args) {
    if (message.find("unknown") != std::string::npos) return true;
    for (const std::string& a : args)
        if (a.size() > 1 && a[0] == '-' && message.find(a) != std::string::npos) return true;
    return false;
}

} // namespace fuzz
