// The XML tables (the waves and the three cool-down tables): the bytes go in as each table's file,
// read by the same constructors the game's managers use.
#include "platform/resources.h"
#include "platform/xml.h"
#include "spawning/wave_tables.h"
#include "support/fuzz_check.h"

namespace {

// An empty line 0 would be a fault in the file as a whole: only an unreadable resource may say so.
void requireNamed(const char* what, const engine::XmlError& error, const char* file) {
    if (!error.failed()) return;
    fuzz::requireNamed(what, error.toString(), file, error.line > 0 || !error.element.empty());
}

template <class Table> void readAs(const std::string& bytes) {
    engine::MemoryResources resources;
    resources.add(Table::kResource, bytes);
    Table table(resources);
    requireNamed(Table::kResource, table.error(), Table::kResource);
    if (table.ok()) (void)table.levels.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::text(data, size);
    readAs<game::WaveEnemyInfo>(bytes);
    readAs<game::Skill1Info>(bytes);
    readAs<game::Skill2Info>(bytes);
    readAs<game::SkillCenterInfo>(bytes);
    return 0;
}
