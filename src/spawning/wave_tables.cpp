/*
 * Turns the wave table and the three cool-down tables from XML into vectors of rows and answers
 * lookups by position in them. The loads share one path: readRows checks the shape of the
 * document, readInt takes the numbers out of each row, and the loader compares the row count with
 * what the game needs. A fault ends the load with no rows, and its error stays in the table
 * object. Lookups outside the rows record into that same error unless it already holds one, so
 * callers check ok() before they use a number.
 */
#include "spawning/wave_tables.h"

#include <algorithm>
#include <climits>

#include "core/roster.h"

namespace game {

using engine::XmlError;
using engine::XmlNode;

namespace {

// The rows of root > list > row, or none (with the error) when the document has another shape.
// Unknown elements are refused rather than skipped: a misspelt <levle> would otherwise drop a wave
// without a word.
std::vector<XmlNode> readRows(engine::XmlDocument& doc, const char* rootName, const char* listName,
                              const char* rowName, XmlError& err) {
    XmlNode root = doc.root();
    if (root.name() != rootName) {
        root.fail(err, std::string("the root element must be <") + rootName + ">, got <" + root.name() + ">");
        return {};
    }
    // Checked before the list is looked up, so a misspelt list element is reported under its own
    // name and not as a missing one.
    if (!root.rejectUnknown({listName}, err)) return {};
    std::vector<XmlNode> lists = root.children(listName);
    if (lists.empty()) {
        root.fail(err, std::string("missing child element <") + listName + ">");
        return {};
    }
    if (lists.size() > 1) {
        lists[1].fail(err, std::string("a second <") + listName + ">; the table holds one list");
        return {};
    }
    // A list without rows passes here and comes back empty with no error. Callers therefore tell
    // failure by err, not by emptiness, and their own row count check catches the empty list.
    if (!lists[0].rejectUnknown({rowName}, err)) return {};
    return lists[0].children(rowName);
}

// Returns 0 with err set when the element appears twice. That 0 can look like a real value, so
// callers must test err before they keep the row.
int readInt(XmlNode row, const char* name, XmlError& err, int min = INT_MIN) {
    std::vector<XmlNode> found = row.children(name);
    if (found.size() > 1) {
        found[1].fail(err, std::string("a second <") + name + "> in one <" + row.name() + ">");
        return 0;
    }
    return row.childText(name).requiredInt(err, min, INT_MAX);
}

void recordOnce(XmlError& err, const std::string& resource, const char* element, const std::string& message) {
    if (err.failed()) return; // the first fault is the one to fix; later ones often follow from it
    err.resource = resource;
    // A failed lookup belongs to no place in the file; the spawner's report leaves the line out
    // when it is 0.
    err.line = 0;
    err.element = element;
    err.message = message;
}

} // namespace

// 10 is the one code with a 0 digit, because it is a kind of its own: 20 and 105 are refused, 11
// and 123 pass. The range test must come before the digit loop, which would not run at all for 0
// or a negative number and so would accept it.
bool IsEnemyTypeCode(int type) {
    if (type >= 1 && type <= 10) return true;
    if (type < 11 || type > 999) return false;
    for (int rest = type; rest > 0; rest /= 10)
        if (rest % 10 == 0) return false;
    return true;
}

// ---- the wave table -----------------------------------------------------------------------------

LevelContainer LevelContainer::Load(engine::Resources& resources, const std::string& name, XmlError& error) {
    LevelContainer out;
    engine::XmlDocument doc;
    if (!doc.load(resources, name, error)) return out;
    std::vector<XmlNode> rows = readRows(doc, "levelcontainer", "levels", "level", error);
    if (error.failed()) return out;
    for (XmlNode row : rows) {
        // Faults in a row return a fresh container instead of out, so the rows read before it are
        // dropped and no partial table gets through.
        if (!row.rejectUnknown({"id", "num", "type"}, error)) return {};
        Level level;
        level.id = readInt(row, "id", error);
        // At least 1: the spawner would see a wave of 0 as already finished and go straight on to
        // the next.
        level.num = readInt(row, "num", error, 1);
        level.type = readInt(row, "type", error);
        if (error.failed()) return {};
        if (!IsEnemyTypeCode(level.type)) {
            row.child("type").fail(error, "must be an enemy kind from 1 to 10, or two or three kinds from 1 "
                                          "to 9 written as digits (12, 123), got " +
                                              std::to_string(level.type));
            return {};
        }
        out.levels.push_back(level);
    }
    // More rows than needed are accepted. The spawner takes no wave from them, but highestKind
    // still counts their kinds, so they can raise the number of templates it asks for.
    if (int(out.levels.size()) < WaveEnemyInfo::kTableWaves) {
        doc.root().child("levels").fail(error, "holds " + std::to_string(out.levels.size()) +
                                                   " <level> rows; waves 1 to " +
                                                   std::to_string(WaveEnemyInfo::kTableWaves) +
                                                   " are read from the table, so it needs at least " +
                                                   std::to_string(WaveEnemyInfo::kTableWaves));
        return {};
    }
    return out;
}

WaveEnemyInfo::WaveEnemyInfo(engine::Resources& resources) {
    // Assigned in the body because levels is declared before error_: in an initialiser list, Load
    // would write to an error that is not constructed yet.
    levels = LevelContainer::Load(resources, kResource, error_).levels;
}

// Wave 1 is levels[0] and wave 17 is levels[16]. The pointer leads into levels, so it holds only
// while that vector is unchanged. After a failed load every wave ends in the null branch, and
// recordOnce keeps the load's own error.
const Level* WaveEnemyInfo::row(int level) {
    if (level >= 1 && level <= int(levels.size())) return &levels[size_t(level - 1)];
    recordOnce(error_, kResource, "level",
               "no row for wave " + std::to_string(level) +
                   (levels.empty() ? std::string(": the table has no rows")
                                   : ": the table ends at wave " + std::to_string(levels.size())));
    return nullptr;
}

int WaveEnemyInfo::GetTypeEnemy(int level) {
    const Level* l = row(level);
    return l ? l->type : 0;
}

int WaveEnemyInfo::GetNumEnemyInWave(int level) {
    const Level* l = row(level);
    return l ? l->num : 0;
}

int WaveEnemyInfo::highestKind() const {
    int highest = 0;
    for (const Level& l : levels) {
        // Kind 10 has to be taken whole, since its digits would count as 1 and 0. A mixed code is
        // split instead: 293 gives 3, 9, 2 and so raises the result to 9.
        if (l.type <= 10) {
            highest = std::max(highest, l.type);
            continue;
        }
        for (int rest = l.type; rest > 0; rest /= 10) highest = std::max(highest, rest % 10);
    }
    return highest;
}

// ---- the cool-down tables -----------------------------------------------------------------------

namespace detail {

std::vector<SkillTimeRow> LoadSkillTimes(engine::Resources& resources, const std::string& name,
                                         const char* rootElement, XmlError& error) {
    std::vector<SkillTimeRow> out;
    engine::XmlDocument doc;
    if (!doc.load(resources, name, error)) return out;
    std::vector<XmlNode> rows = readRows(doc, rootElement, "characters", "character", error);
    if (error.failed()) return out;
    for (XmlNode row : rows) {
        if (!row.rejectUnknown({"id", "time"}, error)) return {};
        SkillTimeRow r;
        r.id = readInt(row, "id", error);
        // 0 is a valid time, so a 0 from GetTime marks a failure only when ok() is false.
        r.time = readInt(row, "time", error, 0);
        if (error.failed()) return {};
        out.push_back(r);
    }
    const int fighters = Roster::shared(resources).count();
    // The count must match exactly, since GetTime finds a fighter by row position: one row short
    // leaves the last fighter without a time, and one too many means the rows and the roster
    // disagree.
    if (int(out.size()) != fighters) {
        doc.root()
            .child("characters")
            .fail(error, "holds " + std::to_string(out.size()) +
                             " <character> rows; it needs one per fighter, " + std::to_string(fighters));
        return {};
    }
    return out;
}

SkillTimeTable::SkillTimeTable(const char* resource,
                               const std::function<std::vector<SkillTimeRow>(XmlError&)>& load)
    : resource_(resource) {
    // Runs once, during construction, and is not kept, so it may hold references to the
    // constructor's arguments. error_ already exists here for it to fill.
    levels = load(error_);
}

int SkillTimeTable::GetTime(int id) {
    if (id >= 0 && id < int(levels.size())) return levels[size_t(id)].time;
    // The message names the last valid index, size - 1; the empty case is split off because that
    // subtraction would wrap around on an unsigned 0.
    recordOnce(error_, resource_, "character",
               "no row for fighter " + std::to_string(id) +
                   (levels.empty() ? std::string(": the table has no rows")
                                   : ": the table ends at fighter " + std::to_string(levels.size() - 1)));
    return 0;
}

} // namespace detail

namespace {
// The containers differ only in the name of their vector, so the caller passes a pointer to that
// member and the rows are stored through it.
template <class Container, class Rows>
Container loadContainer(engine::Resources& resources, const std::string& name, const char* root,
                        XmlError& error, Rows Container::*list) {
    Container c;
    c.*list = detail::LoadSkillTimes(resources, name, root, error);
    return c;
}
} // namespace

Skill1Info::Skill1Container Skill1Info::Skill1Container::Load(engine::Resources& resources,
                                                              const std::string& name, XmlError& error) {
    return loadContainer(resources, name, "skill1", error, &Skill1Container::skill1s);
}

Skill2Info::Skill2Container Skill2Info::Skill2Container::Load(engine::Resources& resources,
                                                              const std::string& name, XmlError& error) {
    return loadContainer(resources, name, "skill2", error, &Skill2Container::skill2s);
}

SkillCenterInfo::SkillCenterContainer
SkillCenterInfo::SkillCenterContainer::Load(engine::Resources& resources, const std::string& name,
                                            XmlError& error) {
    return loadContainer(resources, name, "skillcenter", error, &SkillCenterContainer::skillCenters);
}

Skill1Info::Skill1Info(engine::Resources& resources)
    : SkillTimeTable(kResource,
                     [&](XmlError& e) { return Skill1Container::Load(resources, kResource, e).skill1s; }) {}

Skill2Info::Skill2Info(engine::Resources& resources)
    : SkillTimeTable(kResource,
                     [&](XmlError& e) { return Skill2Container::Load(resources, kResource, e).skill2s; }) {}

SkillCenterInfo::SkillCenterInfo(engine::Resources& resources)
    : SkillTimeTable(kResource, [&](XmlError& e) {
          return SkillCenterContainer::Load(resources, kResource, e).skillCenters;
      }) {}

} // namespace game
