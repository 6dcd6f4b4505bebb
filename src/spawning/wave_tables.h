// The wave table and the fighters' cool-down tables, read afresh from XML text resources when a
// match starts. Rows count by their order in the file; the ids are for the person editing it.
// Reads never throw: a table that cannot be read, or a lookup past its last row, leaves ok() false
// with one error naming the resource, the line and the element, and lookups then answer 0.
//
//     WaveEnemyInfo waves(resources);
//     if (!waves.ok()) log(waves.error().toString());
//     int kinds = waves.GetTypeEnemy(3); // 1..10 one kind, 12 kinds 2 and 1, 123 kinds 3, 2 and 1
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/xml.h"

namespace engine {
class Resources;
}

namespace game {

// One wave of the table.
struct Level {
    int id = 0;   // the wave's number, for the reader of the file
    int num = 0;  // enemies in the wave
    int type = 0; // 1..10: one kind; 11..999 with digits 1..9: two or three kinds, one per digit
};

// <levelcontainer><levels><level><id/><num/><type/></level>...</levels></levelcontainer>
struct LevelContainer {
    std::vector<Level> levels;
    // Returns no rows when the resource is missing or not a wave table of at least 17 rows.
    static LevelContainer Load(engine::Resources& resources, const std::string& name,
                               engine::XmlError& error);
};

// True for 1..10, and for 11..999 when no digit is 0 (a 0 digit would name no kind).
bool IsEnemyTypeCode(int type);

class WaveEnemyInfo {
public:
    static constexpr const char* kResource = "tables/WaveEnemyInfo.xml";
    // Waves up to this one take their size and kinds from the table; later ones are drawn.
    static constexpr int kTableWaves = 17;

    explicit WaveEnemyInfo(engine::Resources& resources);

    std::vector<Level> levels;

    // Waves are numbered from 1: row level - 1.
    int GetTypeEnemy(int level);
    int GetNumEnemyInWave(int level);

    bool ok() const { return !error_.failed(); }
    const engine::XmlError& error() const { return error_; }
    // The highest enemy kind any row names (0 for an empty table): the spawner needs a template
    // for each kind up to it.
    int highestKind() const;

private:
    const Level* row(int level);
    engine::XmlError error_;
};

namespace detail {
struct SkillTimeRow {
    int id = 0;   // the fighter's index, for the reader of the file
    int time = 0; // the cool-down in whole seconds
};

// What the three cool-down tables share: one row per fighter of the roster, in roster order.
class SkillTimeTable {
public:
    std::vector<SkillTimeRow> levels;
    // Fighters are numbered from 0: row id.
    int GetTime(int id);
    bool ok() const { return !error_.failed(); }
    const engine::XmlError& error() const { return error_; }

protected:
    // `load` reads the rows, recording any fault into the table's error.
    SkillTimeTable(const char* resource,
                   const std::function<std::vector<SkillTimeRow>(engine::XmlError&)>& load);

private:
    std::string resource_;
    engine::XmlError error_;
};

// <root><characters><character><id/><time/></character>...</characters></root>, one row per
// fighter of the roster (assets/roster.json).
std::vector<SkillTimeRow> LoadSkillTimes(engine::Resources& resources, const std::string& name,
                                         const char* rootElement, engine::XmlError& error);
} // namespace detail

// The directional skill buttons' cool-downs (the first button).
class Skill1Info : public detail::SkillTimeTable {
public:
    using SkillTime = detail::SkillTimeRow;
    struct Skill1Container {
        std::vector<SkillTime> skill1s;
        static Skill1Container Load(engine::Resources& resources, const std::string& name,
                                    engine::XmlError& error);
    };
    static constexpr const char* kResource = "tables/Skill1.xml";
    explicit Skill1Info(engine::Resources& resources);
};

// The directional skill buttons' cool-downs (the second button).
class Skill2Info : public detail::SkillTimeTable {
public:
    using SkillTime = detail::SkillTimeRow;
    struct Skill2Container {
        std::vector<SkillTime> skill2s;
        static Skill2Container Load(engine::Resources& resources, const std::string& name,
                                    engine::XmlError& error);
    };
    static constexpr const char* kResource = "tables/Skill2.xml";
    explicit Skill2Info(engine::Resources& resources);
};

// The centre skill's cool-downs.
class SkillCenterInfo : public detail::SkillTimeTable {
public:
    using SkillTime = detail::SkillTimeRow;
    struct SkillCenterContainer {
        std::vector<SkillTime> skillCenters;
        static SkillCenterContainer Load(engine::Resources& resources, const std::string& name,
                                         engine::XmlError& error);
    };
    static constexpr const char* kResource = "tables/SkillCenter.xml";
    explicit SkillCenterInfo(engine::Resources& resources);
};

} // namespace game
