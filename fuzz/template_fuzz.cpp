// The template files: the bytes are the template "t", read and checked whole as the load test does,
// with the game's component types registered. A template may name itself ("template:t").
#include "app/common/game_module.h"
#include "platform/resources.h"
#include "platform/scene_data.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const game::GameModule& m = game::gameModule(); m.registerTypes) m.registerTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::MemoryResources resources;
    resources.add("templates/t.json", fuzz::text(data, size));
    engine::AssetLibrary assets(resources);
    engine::DataError error;
    const engine::TemplateDesc* t = assets.findTemplate("t", &error);
    if (!t) {
        fuzz::requireNamed("the template reader", error, "templates/t.json");
        return 0;
    }
    std::vector<engine::DataError> faults;
    assets.checkTemplate(*t, faults);
    for (const engine::DataError& f : faults) fuzz::requireNamed("the template check", f, "templates/t.json");
    return 0;
}
