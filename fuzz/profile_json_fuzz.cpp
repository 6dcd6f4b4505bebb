// The browser's stored profile: the JSON value kept under the page's storage key, read as the
// browser store reads it. A profile that is read and written back reads back the same.
#include <cstdio>
#include <cstdlib>

#include "platform/profile_json.h"
#include "platform/text.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string where = engine::quotedText("one-finger-fighter/profile");
    std::map<std::string, int> values;
    std::string error;
    if (!engine::profileFromJson(where, fuzz::text(data, size), values, error)) {
        const bool place = fuzz::namesLine(error, where) || error.find("key ") != std::string::npos;
        fuzz::requireNamed("the browser profile reader", error, where, place);
        return 0;
    }
    std::map<std::string, int> again;
    if (!engine::profileFromJson(where, engine::profileToJson(values), again, error) || again != values) {
        std::fprintf(stderr, "a written profile does not read back: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
