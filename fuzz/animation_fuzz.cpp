// The animation controllers: the bytes are the controller "c", found through the asset library as
// the animator finds its controller. The shipped base "fighter_base" is there too (as the bytes
// again), and "c" may name itself as its base: a cycle must be refused, not followed.
#include "platform/resources.h"
#include "platform/scene_data.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::text(data, size);
    engine::MemoryResources resources;
    resources.add("animations/c.json", bytes);
    resources.add("animations/fighter_base.json", bytes);
    engine::AssetLibrary assets(resources);
    engine::DataError error;
    if (assets.findController("c", &error)) return 0;
    // The controller reader words its places itself: a line ("at line 4"), or a state, field or
    // key by its quoted name.
    const bool place = fuzz::namesLine(error.file, "animations/c.json") ||
                       error.message.find(" line ") != std::string::npos ||
                       error.message.find('"') != std::string::npos;
    fuzz::requireNamed("the controller reader", error.toString(), "animations/", place);
    return 0;
}
