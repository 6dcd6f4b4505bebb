// The roster (assets/roster.json): the bytes as the file, through the same read the game's first
// look at the roster makes.
#include "core/roster.h"
#include "platform/resources.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::MemoryResources resources;
    resources.add(game::Roster::kResource, fuzz::text(data, size));
    std::vector<engine::DataError> errors;
    const game::Roster roster = game::Roster::load(resources, errors);
    for (const engine::DataError& e : errors)
        fuzz::requireNamed("the roster reader", e, game::Roster::kResource);
    for (int id = 0; id < roster.count(); ++id) (void)roster.name(id);
    return 0;
}
