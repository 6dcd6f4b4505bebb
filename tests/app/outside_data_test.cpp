// Every reader of outside data (scenes, templates, animation controllers, the sound catalogue, the
// roster, the XML tables, the browser's stored profile, script lines) against the two kinds of input
// that used to end the program: nesting far deeper than any real file (the stack overflowed) and a
// value of the wrong type or past a number's range (the JSON library's exception escaped). Each must
// come back as a data error naming the file and the place.
#include <gtest/gtest.h>

#include <functional>

#include "app/common/script.h"
#include "core/roster.h"
#include "platform/animation.h"
#include "platform/profile_json.h"
#include "platform/resources.h"
#include "platform/scene_data.h"
#include "platform/xml.h"
#include "presentation/draw/figure_looks.h"
#include "presentation/sound/sound_catalogue.h"
#include "spawning/wave_tables.h"

namespace {

using engine::DataError;

// Levels of nesting in the runaway inputs, far past the 20 that the last test expects to be read.
constexpr int kDeep = 20000;

// Joins n copies of piece. The size is reserved first, as the deep inputs repeat their pieces
// 20000 times.
std::string repeated(const std::string& piece, int n) {
    std::string out;
    out.reserve(piece.size() * size_t(n));
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

// [[[[ ... ]]]] as the value of something a reader expects to be shallow.
std::string deepList() { return repeated("[", kDeep) + repeated("]", kDeep); }

// A scene or template whose object tree is kDeep levels deep: the builder's own recursion.
std::string deepObject() {
    // Each level opens an object and its list of children, so the JSON nests two deep per object:
    // about 40000 levels for 20000 objects. The closing "]}" is repeated as often as the opening,
    // which leaves the text well formed, with depth as its only fault.
    return repeated(R"({"name": "a", "children": [)", kDeep) + R"({"name": "end"})" + repeated("]}", kDeep);
}

// Each reader as the game calls it: the text in, the first fault out ("" when it accepted the text).
using Reader = std::function<std::string(const std::string& text)>;

// Readers that collect errors in a list are reduced to their first one. An empty list becomes "",
// the sign for accepted text that the adapters below share.
std::string first(const std::vector<DataError>& errors) {
    return errors.empty() ? "" : errors.front().toString();
}

// The text is stored under the path that the library looks up for the name "s", so the message can
// be checked for "scenes/s.json". A null result means refusal, and only then is the error read.
std::string readScene(const std::string& text) {
    engine::MemoryResources res;
    res.add("scenes/s.json", text);
    engine::AssetLibrary lib(res);
    DataError e;
    return lib.findScene("s", &e) ? "" : e.toString();
}

// The same path through the library as readScene, but for a template, whose root is the object
// itself and not a list of objects.
std::string readTemplate(const std::string& text) {
    engine::MemoryResources res;
    res.add("templates/t.json", text);
    engine::AssetLibrary lib(res);
    DataError e;
    return lib.findTemplate("t", &e) ? "" : e.toString();
}

// The parser is given only the name "c", yet the cases expect "animations/c.json" in its message:
// the controller's reader builds the file name itself.
std::string readController(const std::string& text) {
    engine::AnimationController c;
    std::string error;
    return engine::parseAnimationController("c", text, nullptr, c, error) ? "" : error;
}

// Calls parse directly with the catalogue's own resource name, since no file is loaded here and
// the error still has to name one.
std::string readSounds(const std::string& text) {
    game::SoundCatalogue catalogue;
    std::vector<DataError> errors;
    catalogue.parse(game::SoundCatalogue::kResource, text, errors);
    return first(errors);
}

// Only the errors matter, so the roster that read returns is dropped.
std::string readRoster(const std::string& text) {
    std::vector<DataError> errors;
    game::Roster::read(text, errors);
    return first(errors);
}

// The loaded times are dropped as well. This reader reports through an XmlError, which has to be
// asked whether it failed.
std::string readSkillTable(const std::string& text) {
    engine::MemoryResources res;
    res.add("tables/Skill1.xml", text);
    engine::XmlError error;
    game::detail::LoadSkillTimes(res, "tables/Skill1.xml", "root", error);
    return error.failed() ? error.toString() : "";
}

// The quotes are part of the name passed in, as this source is a stored key and not a file. The
// cases therefore look for the name with its quotes.
std::string readProfile(const std::string& text) {
    std::map<std::string, int> values;
    std::string error;
    return engine::profileFromJson("\"one-finger-fighter/profile\"", text, values, error) ? "" : error;
}

std::string readScript(const std::string& text) {
    std::vector<game::ScriptAction> actions;
    std::string error;
    return game::parseScript("play.jsonl", "{\"at\": 0, \"quit\": true}\n" + text, actions, error) ? ""
                                                                                                   : error;
}

// One bad input, the reader it goes to, and the pieces its message must contain. The pieces are
// searched for separately, so the wording between them is free to change.
struct Case {
    const char* what;
    Reader read;
    std::string text;
    std::vector<std::string> named; // the file and the place, each somewhere in the message
};

std::vector<Case> cases() {
    // The deep list sits inside an otherwise valid call, so the argument's nesting is the only
    // thing to refuse.
    const std::string deepArg =
        R"({"at": 1, "call": {"object": "Player", "op": "UseSkill", "arg": )" + deepList() + "}}";
    // Two kinds of oversized number are used on purpose. 1e400 is past a double, so the JSON
    // parser itself refuses it and the message carries a line. 1e39 fits a double but not a float,
    // whose limit is about 3.4e38, so it parses and must be caught where the field is read, which
    // names the object, clip or key. Inputs with a line break before the fault expect ":2", which
    // shows that lines are really counted.
    return {
        {"scene: objects inside objects",
         readScene,
         R"({"objects": [)" + deepObject() + "]}",
         {"scenes/s.json:1", "nested deeper"}},
        {"scene: a list nested in a field",
         readScene,
         R"({"objects": [{"name": "a", "position": )" + deepList() + "}]}",
         {"scenes/s.json:1", "nested deeper"}},
        {"scene: a name that is a number",
         readScene,
         R"({"objects": [{"name": 5}]})",
         {"scenes/s.json", "name", "expected a text"}},
        {"scene: 1e400",
         readScene,
         R"({"objects": [{"name": "a", "position": [1e400, 0]}]})",
         {"scenes/s.json:1", "number overflow"}},
        {"scene: a float past its range",
         readScene,
         "{\"objects\": [\n{\"name\": \"a\", \"position\": [1e39, 0]}]}",
         {"scenes/s.json", "object \"a\"", "position"}},
        {"scene: objects 30 levels deep, shallow JSON otherwise",
         readScene,
         R"({"objects": [)" + repeated(R"({"name": "a", "children": [)", 30) + "{}" + repeated("]}", 30) +
             "]}",
         {"scenes/s.json", "a/a/a", "children", "objects nest deeper than"}},
        {"template: objects inside objects",
         readTemplate,
         deepObject(),
         {"templates/t.json:1", "nested deeper"}},
        {"template: a tag that is a list",
         readTemplate,
         R"({"name": "T", "tag": ["x"]})",
         {"templates/t.json", "object \"T\"", "tag"}},
        {"template: 1e400",
         readTemplate,
         "{\"name\": \"T\",\n \"scale\": [1e400, 1]}",
         {"templates/t.json:2", "number overflow"}},
        {"controller: a deep state",
         readController,
         R"({"states": {"Idle": )" + deepList() + "}}",
         {"animations/c.json:1", "nested deeper"}},
        {"controller: a length that is a text",
         readController,
         R"({"states": {"Idle": {"length": "long"}}})",
         {"animations/c.json", "state \"Idle\"", "\"length\""}},
        {"controller: 1e400",
         readController,
         "{\"states\": {\n\"Idle\": {\"length\": 1e400}}}",
         {"animations/c.json:2", "number overflow"}},
        {"sounds: a deep clip",
         readSounds,
         R"({"hit": )" + deepList() + "}",
         {"sounds.json:1", "nested deeper"}},
        {"sounds: a length past a float",
         readSounds,
         R"({"hit": {"length": 1e39}})",
         {"sounds.json", "clip \"hit\": length", "out of range"}},
        {"sounds: pitch as text",
         readSounds,
         R"({"hit": {"length": 0.1, "pitch": "high"}})",
         {"sounds.json", "clip \"hit\": pitch"}},
        {"sounds: 1e400",
         readSounds,
         "{\n\"hit\": {\"length\": 1e400}}",
         {"sounds.json:2", "number overflow"}},
        {"roster: a deep entry",
         readRoster,
         R"({"fighters": [)" + deepList() + "]}",
         {"roster.json:1", "nested deeper"}},
        {"roster: a name that is a number",
         readRoster,
         R"({"fighters": [{"id": 0, "name": 5, "palette": ["#112233", "#445566"], "accessory": "cap"}]})",
         {"roster.json", "fighters[0]", "name"}},
        {"roster: 1e400",
         readRoster,
         R"({"fighters": [{"id": 1e400}]})",
         {"roster.json:1", "number overflow"}},
        {"XML table: elements inside elements",
         readSkillTable,
         "<root>\n<characters>" + repeated("<character>", kDeep) + repeated("</character>", kDeep) +
             "</characters></root>",
         {"tables/Skill1.xml:2", "<character>", "nest deeper"}},
        {"XML table: a time past an int",
         readSkillTable,
         "<root><characters>\n<character><id>0</id><time>99999999999999999999</time></character></"
         "characters></root>",
         {"tables/Skill1.xml:2", "time"}},
        {"profile: nested",
         readProfile,
         R"({"Coin": )" + deepList() + "}",
         {"\"one-finger-fighter/profile\":1", "nested deeper"}},
        {"profile: a wallet that is a text",
         readProfile,
         R"({"Coin": "500"})",
         {"\"one-finger-fighter/profile\"", "key \"Coin\""}},
        {"profile: 1e400",
         readProfile,
         R"({"Coin": 1e400})",
         {"\"one-finger-fighter/profile\":1", "number overflow"}},
        {"script: a deep argument", readScript, deepArg, {"play.jsonl:2", "nested deeper"}},
        {"script: at 1e400",
         readScript,
         R"({"at": 1e400, "quit": true})",
         {"play.jsonl:2", "number overflow"}},
        {"script: a tap past a float",
         readScript,
         R"({"at": 1, "tap": [1e39, 5]})",
         {"play.jsonl:2", "\"tap\""}},
        {"script: an argument past a float",
         readScript,
         R"({"at": 1, "call": {"object": "Player", "op": "UseSkill", "arg": -1e39}})",
         {"play.jsonl:2", "\"arg\""}},
    };
}

// Runs every row through its reader. A stack overflow would end the whole program rather than fail
// one case, so merely reaching the end is part of the proof.
TEST(OutsideData, EveryReaderRefusesRunawayNestingAndBadNumbersNamingFileAndPlace) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        std::string message;
        // The assignment sits inside the macro so that an exception escaping the reader fails
        // here, under the row's name, and message stays in scope for the checks below.
        ASSERT_NO_THROW(message = c.read(c.text));
        ASSERT_FALSE(message.empty()) << "the reader accepted it";
        // Expectations rather than assertions: one run shows every missing piece, each with the
        // full message.
        for (const std::string& piece : c.named) EXPECT_NE(message.find(piece), std::string::npos) << message;
    }
}

// The bound must leave every shape that real data has alone: the same readers take modest nesting.
TEST(OutsideData, NestingWithinTheBoundIsStillRead) {
    // Twenty named objects around an empty one make 21 levels of objects and 43 of JSON, and must
    // load. The table's 30-level scene has 31 and 63, and must be refused for its objects, not its
    // JSON. Together they hold the object limit between those depths and the JSON limit at 63 or
    // more, so changing either bound has to respect both tests.
    const std::string twenty = R"({"objects": [)" + repeated(R"({"name": "a", "children": [)", 20) + "{}" +
                               repeated("]}", 20) + "]}";
    EXPECT_EQ(readScene(twenty), "");
    // Shallow, well-typed values pass, so the refusals above come from the faults and not from the
    // way the adapters call the readers.
    EXPECT_EQ(readProfile(R"({"Coin": 12, "0": 1})"), "");
    // The same call as in the script cases, with an argument that fits a float.
    EXPECT_EQ(readScript(R"({"at": 1, "call": {"object": "Player", "op": "UseSkill", "arg": 2.5}})"), "");
}

} // namespace
