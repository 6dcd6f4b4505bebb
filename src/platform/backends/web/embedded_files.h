// The browser build's data, compiled into the wasm by web/embed_files.cmake: every asset and the
// font atlas baked at build time, each as its bytes under the name the game's resources know it by.
#pragma once

#include <cstddef>

namespace engine {

class MemoryResources;

struct EmbeddedFile {
    const char* name; // "scenes/menu.json"
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedFile kEmbeddedFiles[];
extern const unsigned kEmbeddedFileCount;

// Hands every embedded file to `resources`; false when one of the names is refused.
bool addEmbeddedFiles(MemoryResources& resources);

} // namespace engine
