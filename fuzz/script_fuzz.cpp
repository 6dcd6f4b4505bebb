// The headless runner's scripts (--script FILE): the bytes as the file's text, through the same
// parse. A script that is read must survive being recorded again (--record writes the actions back
// as lines): the lines read back are the same actions.
#include <cstdio>
#include <cstdlib>

#include "app/common/script.h"
#include "support/fuzz_check.h"

namespace {

constexpr const char* kFile = "play.jsonl";

bool same(const game::ScriptAction& a, const game::ScriptAction& b) { return a.toJson() == b.toJson(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<game::ScriptAction> actions;
    std::string error;
    if (!game::parseScript(kFile, fuzz::text(data, size), actions, error)) {
        fuzz::requireNamed("the script reader", error, kFile, fuzz::namesLine(error, kFile));
        return 0;
    }
    std::string recorded;
    for (const game::ScriptAction& a : actions) recorded += a.toJson().dump() + "\n";
    std::vector<game::ScriptAction> again;
    if (!game::parseScript(kFile, recorded, again, error)) {
        std::fprintf(stderr, "a recorded script is refused: %s\n%s", error.c_str(), recorded.c_str());
        std::abort();
    }
    if (again.size() != actions.size()) std::abort();
    for (size_t i = 0; i < actions.size(); ++i)
        if (!same(actions[i], again[i])) {
            std::fprintf(stderr, "line %zu reads back as another action:\n%s\n%s\n", i,
                         actions[i].toJson().dump().c_str(), again[i].toJson().dump().c_str());
            std::abort();
        }
    return 0;
}
