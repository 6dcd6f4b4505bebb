/*
 * Loops over the compiled-in table and folds each add's answer into one result.
 */
#include "platform/backends/web/embedded_files.h"

#include <string>

#include "platform/resources.h"

namespace engine {

bool addEmbeddedFiles(MemoryResources& resources) {
    bool all = true;
    for (unsigned i = 0; i < kEmbeddedFileCount; ++i) {
        const EmbeddedFile& f = kEmbeddedFiles[i];
        // add comes before &&, so one refusal doesn't skip later files.
        all = resources.add(f.name, std::string(reinterpret_cast<const char*>(f.data), f.size)) && all;
    }
    return all;
}

} // namespace engine
