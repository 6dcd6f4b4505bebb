// The sound catalogue (assets/sounds.json): the bytes as the file, read as the game reads it at start.
#include "platform/resources.h"
#include "presentation/sound/sound_catalogue.h"
#include "presentation/sound/sound_synth.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::MemoryResources resources;
    resources.add(game::SoundCatalogue::kResource, fuzz::text(data, size));
    game::SoundCatalogue catalogue;
    std::vector<engine::DataError> errors;
    catalogue.load(resources, errors);
    // What was accepted is what the desktop synthesises at start: a low rate keeps each run quick
    // while a clip too long to make still shows as a huge allocation.
    (void)game::synthesiseClips(catalogue, 1000);
    for (const engine::DataError& e : errors)
        fuzz::requireNamed("the sound catalogue", e, game::SoundCatalogue::kResource);
    return 0;
}
