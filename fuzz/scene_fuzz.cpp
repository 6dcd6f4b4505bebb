// The scene files: the bytes are a scene the asset library reads and then checks whole (types,
// fields, paths, templates), with the game's own component types registered, as the load test does.
// The same bytes also stand as the template "t", so a scene that names "template:t" reaches it.
#include "app/common/game_module.h"
#include "platform/resources.h"
#include "platform/scene_data.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const game::GameModule& m = game::gameModule(); m.registerTypes) m.registerTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::text(data, size);
    engine::MemoryResources resources;
    resources.add("scenes/s.json", bytes);
    resources.add("templates/t.json", bytes);
    engine::AssetLibrary assets(resources);
    engine::DataError error;
    const engine::SceneDesc* scene = assets.findScene("s", &error);
    if (!scene) {
        fuzz::requireNamed("the scene reader", error, "scenes/s.json");
        return 0;
    }
    std::vector<engine::DataError> faults;
    assets.checkScene(*scene, faults);
    // A fault may lie in the template the scene named rather than in the scene itself.
    for (const engine::DataError& f : faults)
        fuzz::requireNamed("the scene check", f,
                           f.file.rfind("templates/", 0) == 0 ? "templates/t.json" : "scenes/s.json");
    return 0;
}
