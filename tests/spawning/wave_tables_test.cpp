// The wave and cool-down tables as the spawner and the match set-up read them: rows by file order,
// every way a table can be broken reported with its resource, line and element, lookups past the
// end reported instead of read, and the shipped tables in the shape the game needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "core/roster.h"
#include "platform/native/directory_resources.h"
#include "platform/resources.h"
#include "spawning/wave_tables.h"

using namespace engine;
using namespace game;

namespace {

// In-memory tables beside the shipped roster, which says how many rows a cool-down table needs.
struct TableResources : MemoryResources {
    // Copies the shipped roster into memory under its own name, so the cool-down tables can be
    // checked against the real number of fighters. A failed read is recorded as a test failure but
    // does not stop the test, since a constructor cannot use the ASSERT macros, which return a
    // value.
    TableResources() {
        DirectoryResources shipped(assetsFolder(), nullptr);
        std::string roster;
        EXPECT_TRUE(shipped.read(Roster::kResource, roster));
        add(Roster::kResource, roster);
    }
};

// A wave table whose row k (from 1) is on line k + 2: the root on line 1, the list on line 2.
std::vector<std::string> waveRows(int count) {
    std::vector<std::string> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back("<level><id>" + std::to_string(i) + "</id><num>5</num><type>1</type></level>");
    return rows;
}

// Each row takes exactly one line, so a row passed in must hold no line break, or the line numbers
// the tests expect would shift. The root is a parameter so that a test can give a wrong one.
std::string waveXml(const std::vector<std::string>& rows, const std::string& root = "levelcontainer") {
    std::string text = "<" + root + ">\n<levels>\n";
    for (const std::string& r : rows) text += r + "\n";
    return text + "</levels>\n</" + root + ">\n";
}

// Ids run from 0 and times cycle through six values from firstTime: with 4 they go 4 to 9 and
// start over, so fighter 21 gets 4 + 21 % 6 = 7. The row of fighter i is on line i + 3.
std::string skillXml(const std::string& root, int count, int firstTime = 4) {
    std::string text = "<" + root + ">\n<characters>\n";
    for (int i = 0; i < count; ++i)
        text += "<character><id>" + std::to_string(i) + "</id><time>" + std::to_string(firstTime + i % 6) +
                "</time></character>\n";
    return text + "</characters>\n</" + root + ">\n";
}

} // namespace

TEST(WaveTables, RowsCountByFileOrderWhateverTheIdsSay) {
    TableResources res;
    // Ids out of order, comments, a declaration and spaces around numbers: none of it moves a row.
    std::vector<std::string> rows = waveRows(17);
    // The ids contradict the positions on purpose: a lookup by id would find the second row, of
    // type 4, for wave 1, where file order gives 123.
    rows[0] = "<!-- the opening wave --><level><id>9</id><num> 7 </num><type>123</type></level>";
    rows[1] = "<level><type>4</type><id>1</id><num>6</num></level>";
    rows[16] = "<level><id>0</id><num>10</num><type>10</type></level>";
    res.add(WaveEnemyInfo::kResource, "<?xml version=\"1.0\"?>\n" + waveXml(rows));
    WaveEnemyInfo waves(res);
    ASSERT_TRUE(waves.ok()) << waves.error().toString();
    EXPECT_EQ(waves.levels.size(), 17u);
    EXPECT_EQ(waves.GetTypeEnemy(1), 123);
    EXPECT_EQ(waves.GetNumEnemyInWave(1), 7);
    EXPECT_EQ(waves.GetTypeEnemy(2), 4) << "children may come in any order";
    EXPECT_EQ(waves.GetNumEnemyInWave(17), 10);
    // Type 123 is the larger number but stands for kinds 1, 2 and 3, so the highest kind comes
    // from the last row's plain 10.
    EXPECT_EQ(waves.highestKind(), 10);

    // The three cool-down tables share one shape; ids run backwards to show they are not used.
    auto reversedSkills = [](const std::string& root) {
        // The first row has id 21 and time 100, the last id 0 and time 121. A table that went by
        // id would answer 121 for fighter 0 and fail the check below.
        std::string text = "<" + root + "><characters>\n";
        for (int i = 0; i < 22; ++i)
            text += "<character><id>" + std::to_string(21 - i) + "</id><time>" + std::to_string(100 + i) +
                    "</time></character>\n";
        return text + "</characters></" + root + ">";
    };
    res.add(Skill1Info::kResource, reversedSkills("skill1"));
    res.add(Skill2Info::kResource, reversedSkills("skill2"));
    res.add(SkillCenterInfo::kResource, reversedSkills("skillcenter"));
    // The ASSERT leaves only this lambda, so one table that fails to load does not keep the others
    // from being checked; the trace says which one it was.
    auto check = [](game::detail::SkillTimeTable&& table, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(table.ok()) << table.error().toString();
        EXPECT_EQ(table.GetTime(0), 100);
        EXPECT_EQ(table.GetTime(21), 121);
    };
    check(Skill1Info(res), "Skill1");
    check(Skill2Info(res), "Skill2");
    check(SkillCenterInfo(res), "SkillCenter");
}

TEST(WaveTables, TypeCodesNameKindsOneToTenOrMixesOfDigitsOneToNine) {
    struct Case {
        int type;
        bool valid;
    };
    // The cases sit on both sides of each limit: 10 is a kind of its own while 20 and 110 fail on
    // their 0 digit, a repeated digit as in 11 is allowed, and four digits are too many even
    // without a 0, as in 1111.
    const Case cases[] = {{1, true},    {10, true},   {11, true},  {19, true},    {20, false},
                          {0, false},   {-12, false}, {99, true},  {100, false},  {101, false},
                          {110, false}, {123, true},  {999, true}, {1000, false}, {1111, false}};
    for (const Case& c : cases) EXPECT_EQ(IsEnemyTypeCode(c.type), c.valid) << c.type;
}

TEST(WaveTables, ABrokenTableIsRefusedWithItsResourceLineAndElement) {
    auto rowsWith = [](int index, const std::string& row, int count = 17) {
        std::vector<std::string> rows = waveRows(count);
        rows[size_t(index)] = row;
        return waveXml(rows);
    };
    struct Case {
        const char* what;
        const char* resource; // null: the resource is not there at all
        std::string text;
        // 0 means that the error names no line, as for a resource that cannot be read; the
        // expected prefix then leaves the line out.
        int line;
        std::string error; // how XmlError prints it, after the resource and line
    };
    const std::string wave = WaveEnemyInfo::kResource;
    // Where a text breaks more than one rule, the case also fixes which fault is reported: the two
    // empty lists hold too few rows as well, yet the second list is what the error must name.
    const Case cases[] = {
        {"missing", nullptr, "", 0, "cannot read the resource"},
        {"malformed", WaveEnemyInfo::kResource,
         rowsWith(4, "<level><id>5</id><num>5</nm><type>1</type></level>"), 7, "malformed XML"},
        {"wrong root", WaveEnemyInfo::kResource, waveXml(waveRows(17), "wavecontainer"), 1,
         "<wavecontainer>: the root element must be <levelcontainer>, got <wavecontainer>"},
        {"two lists", WaveEnemyInfo::kResource,
         "<levelcontainer>\n<levels></levels>\n<levels></levels>\n</levelcontainer>", 3,
         "<levels>: a second <levels>; the table holds one list"},
        {"a row short of a child", WaveEnemyInfo::kResource,
         rowsWith(3, "<level><id>4</id><num>5</num></level>"), 6, "<level>: missing child element <type>"},
        {"a misspelt child", WaveEnemyInfo::kResource,
         rowsWith(3, "<level><id>4</id><nun>5</nun><type>1</type></level>"), 6,
         "<level>: unknown child element <nun>"},
        {"a row with two sizes", WaveEnemyInfo::kResource,
         rowsWith(3, "<level><id>4</id><num>5</num><num>6</num><type>1</type></level>"), 6,
         "<num>: a second <num> in one <level>"},
        {"a non-number", WaveEnemyInfo::kResource,
         rowsWith(2, "<level><id>3</id><num>five</num><type>1</type></level>"), 5,
         "<num>: must be an integer from 1 to 2147483647, got \"five\""},
        {"beyond 32 bits", WaveEnemyInfo::kResource,
         rowsWith(1, "<level><id>2</id><num>5</num><type>4294967296</type></level>"), 4,
         "<type>: must be an integer from -2147483648 to 2147483647, got \"4294967296\""},
        {"an empty wave", WaveEnemyInfo::kResource,
         rowsWith(5, "<level><id>6</id><num>0</num><type>1</type></level>"), 8,
         "<num>: must be an integer from 1 to 2147483647, got \"0\""},
        {"a 0 digit", WaveEnemyInfo::kResource,
         rowsWith(11, "<level><id>12</id><num>5</num><type>20</type></level>"), 14,
         "<type>: must be an enemy kind from 1 to 10, or two or three kinds from 1 to 9 written as digits "
         "(12, 123), got 20"},
        {"too few rows", WaveEnemyInfo::kResource, waveXml(waveRows(16)), 2,
         "<levels>: holds 16 <level> rows; waves 1 to 17 are read from the table, so it needs at least 17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableResources res;
        // With no resource added, the loader finds only the roster, which is the missing case.
        if (c.resource) res.add(c.resource, c.text);
        WaveEnemyInfo waves(res);
        ASSERT_FALSE(waves.ok());
        const std::string where = wave + (c.line ? ":" + std::to_string(c.line) : "") + ": ";
        // The message must start with the place, such as "tables/WaveEnemyInfo.xml:7: ", while the
        // expected text may stand anywhere in it, so a case can give just a part of the message.
        EXPECT_EQ(waves.error().toString().substr(0, where.size()), where);
        EXPECT_NE(waves.error().toString().find(c.error), std::string::npos) << waves.error().toString();
        EXPECT_TRUE(waves.levels.empty()) << "a broken table gives no rows to play from";
        // Looking up a row in a refused table answers 0. It must not replace the load error
        // either, which is why the same text is searched for again after this call.
        EXPECT_EQ(waves.GetTypeEnemy(1), 0);
        EXPECT_NE(waves.error().toString().find(c.error), std::string::npos) << "the first fault is kept";
    }
}

TEST(WaveTables, ACoolDownTableNeedsOneRowPerFighterUnderItsOwnRoot) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"one fighter short", skillXml("skill1", 21),
         "tables/Skill1.xml:2: <characters>: holds 21 <character> rows; it needs one per fighter, 22"},
        {"one fighter too many", skillXml("skill1", 23),
         "tables/Skill1.xml:2: <characters>: holds 23 <character> rows; it needs one per fighter, 22"},
        {"another table's root", skillXml("skill2", 22),
         "tables/Skill1.xml:1: <skill2>: the root element must be <skill1>, got <skill2>"},
        {"a negative cool-down", skillXml("skill1", 22, -6),
         "tables/Skill1.xml:3: <time>: must be an integer from 0 to 2147483647, got \"-6\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableResources res;
        res.add(Skill1Info::kResource, c.text);
        Skill1Info table(res);
        EXPECT_FALSE(table.ok());
        EXPECT_EQ(table.error().toString(), c.error);
        EXPECT_EQ(table.GetTime(0), 0);
    }
}

TEST(WaveTables, ALookupPastTheLastRowIsReportedNotRead) {
    TableResources res;
    res.add(WaveEnemyInfo::kResource, waveXml(waveRows(17)));
    res.add(SkillCenterInfo::kResource, skillXml("skillcenter", 22));
    struct Case {
        const char* what;
        // Gets both tables so that all cases share one signature; each lookup uses one of them and
        // ofWaves says which.
        std::function<int(WaveEnemyInfo&, SkillCenterInfo&)> lookup;
        bool ofWaves; // which table the lookup went to
        std::string error;
    };
    // Waves count from 1 and fighters from 0, so 17 rows end at wave 17 but 22 rows end at fighter
    // 21. Each table is tried just past its end and just before its start.
    const Case cases[] = {
        {"wave 18", [](WaveEnemyInfo& w, SkillCenterInfo&) { return w.GetTypeEnemy(18); }, true,
         "tables/WaveEnemyInfo.xml: <level>: no row for wave 18: the table ends at wave 17"},
        {"wave 0", [](WaveEnemyInfo& w, SkillCenterInfo&) { return w.GetNumEnemyInWave(0); }, true,
         "tables/WaveEnemyInfo.xml: <level>: no row for wave 0: the table ends at wave 17"},
        {"fighter 22", [](WaveEnemyInfo&, SkillCenterInfo& s) { return s.GetTime(22); }, false,
         "tables/SkillCenter.xml: <character>: no row for fighter 22: the table ends at fighter 21"},
        {"fighter -1", [](WaveEnemyInfo&, SkillCenterInfo& s) { return s.GetTime(-1); }, false,
         "tables/SkillCenter.xml: <character>: no row for fighter -1: the table ends at fighter 21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each case, because a table keeps its first error and would carry it into
        // the next case.
        WaveEnemyInfo waves(res);
        SkillCenterInfo centre(res);
        ASSERT_TRUE(waves.ok() && centre.ok());
        EXPECT_EQ(c.lookup(waves, centre), 0);
        // Reads the error afresh at each call, so the same check can be made again after more
        // lookups.
        auto error = [&] { return c.ofWaves ? waves.error().toString() : centre.error().toString(); };
        EXPECT_EQ(error(), c.error);
        // Has to come before the lookups of row 40 below, which go past the end of both tables.
        EXPECT_EQ(c.ofWaves ? centre.ok() : waves.ok(), true) << "the other table is untouched";
        // Rows that exist still answer, and a later bad lookup does not hide the first.
        EXPECT_EQ(waves.GetTypeEnemy(17), 1);
        EXPECT_EQ(centre.GetTime(21), 7);
        waves.GetTypeEnemy(40);
        centre.GetTime(40);
        EXPECT_EQ(error(), c.error);
    }
}

// The game's own tables: the shapes above, and waves that teach one kind at a time before mixing.
TEST(WaveTables, TheShippedTablesLoadAndIntroduceKindsOneAtATime) {
    // Declared before the resources that hold its address, so it is destroyed after them.
    CapturingLog log;
    DirectoryResources res(assetsFolder(), &log);
    WaveEnemyInfo waves(res);
    ASSERT_TRUE(waves.ok()) << waves.error().toString();
    ASSERT_GE(waves.levels.size(), 17u);

    EXPECT_EQ(waves.GetTypeEnemy(1), 1) << "the match opens with the plain walker";
    // Holds the kinds met alone so far, while digitsSeen is the length of the latest mix, or 1
    // before the first mix.
    std::set<int> known;
    int digitsSeen = 1;
    for (int wave = 1; wave <= 17; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave));
        const int num = waves.GetNumEnemyInWave(wave);
        EXPECT_GE(num, 5);
        EXPECT_LE(num, 10);
        if (wave > 1) {
            EXPECT_GE(num, waves.GetNumEnemyInWave(wave - 1)) << "waves never shrink";
        }
        const int type = waves.GetTypeEnemy(wave);
        // Kind 10 counts as a single kind although it has two digits. Once a mix has set
        // digitsSeen to 2 or 3, a single kind fails here.
        if (type <= 10) {
            EXPECT_EQ(digitsSeen, 1) << "single kinds all come before any mix";
            // A kind may come back in later waves, but a new one must be the next number: after 1
            // and 2 only 3 will do.
            if (!known.count(type)) {
                EXPECT_EQ(type, int(known.size()) + 1) << "new kinds come in order";
            }
            known.insert(type);
            continue;
        }
        const int digits = type < 100 ? 2 : 3;
        EXPECT_GE(digits, digitsSeen) << "pairs come before threes";
        digitsSeen = digits;
        // Takes the digits from the right, so 123 is checked as 3, 2 and 1.
        for (int rest = type; rest > 0; rest /= 10)
            EXPECT_TRUE(known.count(rest % 10)) << "a mix uses kinds met on their own first: " << type;
    }
    EXPECT_GE(known.size(), 9u) << "every kind the later waves draw (1 to 9) is met on its own first";

    // Both bounds are inclusive. The set keeps each time once, so its size is the number of
    // different cool-downs among the 22 fighters.
    auto expectTimes = [](game::detail::SkillTimeTable&& table, int low, int high, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(table.ok()) << table.error().toString();
        std::set<int> distinct;
        for (int id = 0; id < 22; ++id) {
            EXPECT_GE(table.GetTime(id), low) << "fighter " << id;
            EXPECT_LE(table.GetTime(id), high) << "fighter " << id;
            distinct.insert(table.GetTime(id));
        }
        EXPECT_GE(distinct.size(), 4u) << "fighters differ";
    };
    expectTimes(Skill1Info(res), 4, 9, "Skill1");
    expectTimes(Skill2Info(res), 4, 9, "Skill2");
    expectTimes(SkillCenterInfo(res), 12, 25, "SkillCenter");
}
