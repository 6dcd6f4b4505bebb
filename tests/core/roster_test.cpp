// The roster: the shipped one agrees with everything else that lists the fighters (the match
// scene's fighter objects and their templates, the menu's pictures, the three cool-down tables);
// a faulty entry is named and only the faulty field falls back; a file that is no roster gives
// no fighters and says so.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/harness.h"
#include "core/roster.h"
#include "platform/resources.h"
#include "platform/scene_data.h"
#include "spawning/wave_tables.h"
#include "support/roster_text.h"

using namespace engine;
using namespace game;

namespace {

// The checks here are EXPECTs because gtest's ASSERT macros need a function returning void. A
// failed read or parse is therefore recorded and the caller still gets a value back, so its own
// at() calls may then throw on a missing key.
nlohmann::json readJson(Resources& resources, const std::string& name) {
    std::string text;
    EXPECT_TRUE(resources.read(name, text)) << name;
    nlohmann::json out;
    DataError error;
    EXPECT_TRUE(parseJsonText(name, text, out, error)) << error.toString();
    return out;
}

// The result points into `list`, so the parsed document must outlive it. Names are compared whole:
// looking for "Fighter1" does not stop at "Fighter10". Null means no match.
const nlohmann::json* objectNamed(const nlohmann::json& list, const std::string& name) {
    for (const nlohmann::json& o : list)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

// The first object of that name at any depth below `list` (a fighter's figure may sit under the
// child that carries its controller).
const nlohmann::json* objectNamedBelow(const nlohmann::json& list, const std::string& name) {
    // This whole level is tried before any child, so a shallow object wins over a deeper one of
    // the same name even when the deeper one's parent is listed first.
    if (const nlohmann::json* o = objectNamed(list, name)) return o;
    for (const nlohmann::json& o : list)
        if (o.contains("children"))
            if (const nlohmann::json* found = objectNamedBelow(o.at("children"), name)) return found;
    return nullptr;
}

// An object without a components list and one whose list lacks the type both give null, so callers
// need a single check.
const nlohmann::json* componentOf(const nlohmann::json& object, const std::string& type) {
    auto components = object.find("components");
    if (components == object.end()) return nullptr;
    for (const nlohmann::json& c : *components)
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The first component of `type` on any root object of a scene.
const nlohmann::json* sceneComponent(const nlohmann::json& scene, const std::string& type) {
    // Children are not searched: a component moved from a root object to a child would no longer
    // be found here.
    for (const nlohmann::json& o : scene.at("objects"))
        if (const nlohmann::json* c = componentOf(o, type)) return c;
    return nullptr;
}

// The roster's count is the yardstick. Every other list is held to that length first, then each id
// is followed through the scene object, its template and its picture, and last through the
// cool-down tables.
TEST(RosterAgreement, TheRosterTheMatchSceneTheMenuAndTheSkillTablesListTheSameFighters) {
    // The harness is never started; it only supplies the shipped resources.
    Harness h;
    Resources& res = h.resources();
    std::vector<DataError> errors;
    const Roster roster = Roster::load(res, errors);
    // Each fault in the shipped roster fails the test under its own text without stopping it, so
    // the comparisons below still report.
    for (const DataError& e : errors) ADD_FAILURE() << e.toString();
    const int count = roster.count();
    // With a count of 0 the loop over the fighters would run no check at all.
    ASSERT_GT(count, 0);

    const nlohmann::json match = readJson(res, "scenes/match.json");
    const nlohmann::json* fighters = objectNamed(match.at("objects"), "Fighters");
    ASSERT_NE(fighters, nullptr) << "the match scene has no Fighters object";
    const nlohmann::json& objects = fighters->at("children");
    EXPECT_EQ(int(objects.size()), count) << "one fighter object per roster entry";
    const nlohmann::json* setUp = sceneComponent(match, "UIController");
    ASSERT_NE(setUp, nullptr);
    const nlohmann::json& characters = setUp->at("characters");
    EXPECT_EQ(int(characters.size()), count) << "UIController.characters";
    for (const auto& [field, value] : setUp->items()) {
        // "ForCharacter" is 12 characters long. Asking for more than 12 demands a prefix and also
        // keeps the unsigned subtraction from wrapping on short names such as "characters" (10),
        // which has its own check above. A new per-fighter list is covered as soon as its name has
        // this ending.
        const bool perFighter = field.size() > 12 && field.substr(field.size() - 12) == "ForCharacter";
        // An empty list is allowed; one that is filled must cover every fighter.
        if (perFighter && !value.empty()) {
            EXPECT_EQ(int(value.size()), count) << "UIController." << field << ": one entry per fighter";
        }
    }

    const nlohmann::json menu = readJson(res, "scenes/menu.json");
    const nlohmann::json* carousel = sceneComponent(menu, "CharacterSystem");
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(int(carousel->at("sprites").size()), count) << "CharacterSystem.sprites";

    for (int id = 0; id < count; ++id) {
        SCOPED_TRACE("fighter " + std::to_string(id) + " (" + roster.name(id) + ")");
        const std::string n = std::to_string(id);
        const nlohmann::json* object = objectNamed(objects, "Fighter" + n);
        ASSERT_NE(object, nullptr) << "no Fighters/Fighter" << n << " in the match scene";
        EXPECT_EQ(object->value("template", ""), "template:fighter_" + n);
        // The size check above does not stop the test, and indexing a const JSON array past its
        // end is undefined, so a short list must skip this line.
        if (id < int(characters.size())) {
            EXPECT_EQ(characters[size_t(id)], "Fighters/Fighter" + n);
        }
        // Its template shows its own picture, so the painters dress it in its own look.
        const nlohmann::json fighter = readJson(res, "templates/fighter_" + n + ".json");
        ASSERT_TRUE(fighter.contains("children"));
        const nlohmann::json* sprite = objectNamedBelow(fighter.at("children"), "Sprite");
        ASSERT_NE(sprite, nullptr);
        const nlohmann::json* renderer = componentOf(*sprite, "Renderer");
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->value("picture", ""), "picture:fighter_" + n);
    }

    // One cool-down row per fighter, in roster order, in each of the three tables.
    auto rowsOf = [&](game::detail::SkillTimeTable&& table, const char* what) {
        SCOPED_TRACE(what);
        // A failed ASSERT leaves only this lambda, so one broken table does not hide the state of
        // the other two.
        ASSERT_TRUE(table.ok()) << table.error().toString();
        ASSERT_EQ(int(table.levels.size()), count);
        // The right number of rows is not enough: row 4 must carry id 4, so two swapped rows fail
        // here. The size check before it keeps the index in range.
        for (int id = 0; id < count; ++id) EXPECT_EQ(table.levels[size_t(id)].id, id) << "row " << id;
    };
    rowsOf(Skill1Info(res), "Skill1.xml");
    rowsOf(Skill2Info(res), "Skill2.xml");
    rowsOf(SkillCenterInfo(res), "SkillCenter.xml");
}

// ---- reading ------------------------------------------------------------------------------------

// Fighter 3's entry is the one under test.
std::string rosterWith(const std::string& entry) { return game::fixtures::rosterWith(entry, 5); }

// Each case spoils one field of fighter 3 in a roster of five. The read must give one error naming
// that field, and the check then tells which values fell back ("Gavrel", 5000, 20, or no look) and
// which were kept.
TEST(RosterReading, AFaultyFieldIsNamedAndOnlyThatFieldFallsBack) {
    struct Case {
        const char* what;
        std::string entry;
        const char* field;
        const char* says;
        std::function<void(const RosterFighter&)> check;
    };
    // Wraps bare fields into an entry with id 3. The fragments put before `look` end in a comma
    // because `look` closes the list: price 700 and grid price 40 become {"id": 3, "price": 700,
    // "gridPrice": 40, "palette": [...], "accessory": "hat"}.
    const auto entry = [](const std::string& fields) { return R"({"id": 3, )" + fields + "}"; };
    const std::string look = R"("palette": ["#8e44ad", "#f5cba7"], "accessory": "hat")";
    // `says` is a part of the expected message, often the fallback it announces. The price
    // 99999999999 lies past a 32-bit int's 2147483647 and must give 5000, not a wrapped or clamped
    // number.
    const Case cases[] = {
        {"no name", entry(R"("price": 700, "gridPrice": 40, )" + look), "name", "is called \"Gavrel\"",
         [](const RosterFighter& f) {
             EXPECT_EQ(f.name, "Gavrel");
             EXPECT_EQ(f.price, 700);
             EXPECT_TRUE(f.hasLook);
         }},
        {"a price in words", entry(R"("name": "Mirela", "price": "cheap", "gridPrice": 40, )" + look),
         "price", "costs 5000",
         [](const RosterFighter& f) {
             EXPECT_EQ(f.name, "Mirela");
             EXPECT_EQ(f.price, 5000);
             EXPECT_EQ(f.gridPrice, 40);
         }},
        {"a negative grid price", entry(R"("name": "Mirela", "price": 700, "gridPrice": -5, )" + look),
         "gridPrice", "costs 20", [](const RosterFighter& f) { EXPECT_EQ(f.gridPrice, 20); }},
        {"a price past the wallet's range",
         entry(R"("name": "Mirela", "price": 99999999999, "gridPrice": 40, )" + look), "price", "costs 5000",
         [](const RosterFighter& f) { EXPECT_EQ(f.price, 5000); }},
        {"a colour that is not #rrggbb",
         entry(
             R"("name": "Mirela", "price": 700, "gridPrice": 40, "palette": ["#8e44ad", "purple"], "accessory": "hat")"),
         "palette", "\"purple\" is not",
         [](const RosterFighter& f) {
             // The look stands or falls as a whole: the valid first colour does not save it, while
             // name and price are untouched.
             EXPECT_FALSE(f.hasLook);
             EXPECT_EQ(f.name, "Mirela");
             EXPECT_EQ(f.price, 700);
         }},
        {"one colour only",
         entry(
             R"("name": "Mirela", "price": 700, "gridPrice": 40, "palette": ["#8e44ad"], "accessory": "hat")"),
         "palette", "two or three", [](const RosterFighter& f) { EXPECT_FALSE(f.hasLook); }},
        {"no accessory",
         entry(R"("name": "Mirela", "price": 700, "gridPrice": 40, "palette": ["#8e44ad", "#f5cba7"])"),
         "accessory", "is missing", [](const RosterFighter& f) { EXPECT_FALSE(f.hasLook); }},
        {"a bad accent", entry(R"("name": "Mirela", "price": 700, "gridPrice": 40, "accent": 7, )" + look),
         "accent", "not \"#rrggbb\"", [](const RosterFighter& f) { EXPECT_FALSE(f.hasLook); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DataError> errors;
        const Roster roster = Roster::read(rosterWith(c.entry), errors);
        // Exactly one error: a fault must not set off a second one, and errors[0] below needs it
        // to exist.
        ASSERT_EQ(errors.size(), 1u);
        const DataError& e = errors[0];
        // The text came from a string, yet the error must still name the file a maintainer would
        // open.
        EXPECT_EQ(e.file, "roster.json");
        EXPECT_NE(e.objectPath.find("fighters[3]"), std::string::npos) << e.toString();
        EXPECT_EQ(e.field, c.field) << e.toString();
        EXPECT_NE(e.message.find(c.says), std::string::npos) << e.toString();
        ASSERT_EQ(roster.count(), 5) << "a faulty entry keeps its fighter";
        ASSERT_NE(roster.fighter(3), nullptr);
        c.check(*roster.fighter(3));
        // The neighbours keep what the file gave them.
        EXPECT_EQ(roster.name(2), "F2");
        EXPECT_EQ(roster.price(4), 100);
        EXPECT_TRUE(roster.fighter(4)->hasLook);
    }
}

// Three entries carry the ids 2, 0 and 0. The count follows the entries, giving places 0 to 2:
// "Cai" takes 2, "Ada" takes 0, the second 0 is refused, and place 1 stays without an entry.
TEST(RosterReading, EntriesTakeThePlaceTheirIdNamesAndAFighterWithoutOneGetsTheFallbacks) {
    std::vector<DataError> errors;
    const Roster roster = Roster::read(R"({"fighters": [
        {"id": 2, "name": "Cai", "price": 30, "gridPrice": 3, "palette": ["#102030", "#f0e0d0"], "accessory": "fan"},
        {"id": 0, "name": "Ada", "price": 10, "gridPrice": 1, "palette": ["#102030", "#f0e0d0"], "accessory": "hat"},
        {"id": 0, "name": "Ada again", "price": 99, "gridPrice": 9, "palette": ["#102030", "#f0e0d0"], "accessory": "hat"}
    ]})",
                                       errors);
    ASSERT_EQ(roster.count(), 3) << "as many fighters as entries";
    EXPECT_EQ(roster.name(0), "Ada");
    EXPECT_EQ(roster.price(0), 10) << "the first entry for an id holds";
    EXPECT_EQ(roster.name(2), "Cai");
    EXPECT_EQ(roster.name(1), "Gavrel");
    EXPECT_EQ(roster.price(1), 5000);
    // A place without an entry still has a fighter object, filled with fallbacks; only ids outside
    // the roster give null.
    EXPECT_FALSE(roster.fighter(1)->hasLook);
    // The order matters to the checks below: the duplicate is reported first, the gap after it.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].toString().find("fighters[2] (Ada again)"), std::string::npos)
        << errors[0].toString();
    // The number in brackets is the position in the file, not the id: "Ada" is the second entry,
    // so index 1.
    EXPECT_NE(errors[0].message.find("already has an entry (fighters[1])"), std::string::npos);
    EXPECT_NE(errors[1].message.find("no entry for fighter 1"), std::string::npos) << errors[1].toString();

    // Outside the roster: the fallbacks, for a negative id too.
    for (int id : {-1, 3, 1000}) {
        // 3 is the first id past the end. The pointer is null, but the getters still answer, so
        // callers of those need no range check.
        EXPECT_EQ(roster.fighter(id), nullptr);
        EXPECT_EQ(roster.name(id), "Gavrel");
        EXPECT_EQ(roster.price(id), 5000);
        EXPECT_EQ(roster.gridPrice(id), 20);
    }
}

// These cases go through load, since only load can meet a missing file. Whatever is wrong with the
// file as a whole, the outcome is the same: no fighters and one error that says so.
TEST(RosterReading, AFileThatIsNoRosterGivesNoFightersAndOneFaultNamingIt) {
    struct Case {
        const char* what;
        const char* text; // null: no roster.json at all
        const char* names;
    };
    // `names` is the part of the error that tells the cases apart; for broken JSON it includes the
    // line, as in "roster.json:1".
    const Case cases[] = {
        {"no file", nullptr, "missing"},
        {"not JSON", "{\"fighters\": [", "roster.json:1"},
        {"no fighters list", R"({"heroes": []})", "fighters"},
        {"a list of something else", R"({"fighters": 3})", "fighters"},
        {"an empty list", R"({"fighters": []})", "at least one fighter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryResources resources;
        // Nothing is added for a null text, which makes the file missing rather than empty.
        if (c.text) resources.add(Roster::kResource, c.text);
        std::vector<DataError> errors;
        const Roster roster = Roster::load(resources, errors);
        EXPECT_EQ(roster.count(), 0);
        ASSERT_EQ(errors.size(), 1u);
        const std::string said = errors[0].toString();
        EXPECT_NE(said.find("roster.json"), std::string::npos) << said;
        EXPECT_NE(said.find(c.names), std::string::npos) << said;
        EXPECT_NE(said.find("no fighters"), std::string::npos) << said;
        // The fault is held in two places: the caller's list and the roster itself.
        EXPECT_EQ(roster.errors().size(), 1u) << "the roster keeps what it said";
    }
}

} // namespace
