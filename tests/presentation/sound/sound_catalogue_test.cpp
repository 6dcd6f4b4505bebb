// The clip catalogue: the file the game ships covers every clip the manager and the skills' looks
// name, a broken file says where, and the names it gives make data naming an unknown clip fail to
// load.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/native/directory_resources.h"
#include "presentation/sound/sound_catalogue.h"
#include "presentation/sound_manager.h"
#include "skills/bolt_looks.h"
#include "skills/fast_move_look.h"
#include "skills/strike_looks.h"

using namespace engine;
using game::SoundCatalogue;

namespace {

std::string allErrors(const std::vector<DataError>& errors) {
    std::string s;
    for (const DataError& e : errors) s += e.toString() + "\n";
    return s;
}

TEST(SoundCatalogue, TheShippedFileNamesExactlyTheManagersClips) {
    CapturingLog log;
    DirectoryResources assets(game::assetsFolder(), &log);
    SoundCatalogue cat;
    std::vector<DataError> errors;
    ASSERT_TRUE(cat.load(assets, errors)) << allErrors(errors);
    std::set<std::string> fields;
    // The wanted names come from the manager's registered fields of kind "clip", not from a list
    // kept here. The count below is checked before the looks are added, so a new field needs both
    // a clip in the file and a new number there.
    for (const FieldInfo& f : TypeRegistry::global().add<game::SoundManager>().fields)
        if (f.kind == "clip") fields.insert(f.name);
    ASSERT_EQ(fields.size(), 37u);
    // Beside the manager's clips, the looks' own, each played by name.
    int bolts = 0;
    // The call writes the number of looks into its argument and returns the first of an array,
    // which is why the count is declared ahead. A look that shares a clip with the manager or
    // another look adds nothing, as the set keeps each name once.
    const game::BoltLook* bolt = game::boltLooks(bolts);
    for (int i = 0; i < bolts; ++i) fields.insert(std::string(bolt[i].clip));
    int dashes = 0;
    const game::FastMoveLookInfo* dash = game::fastMoveLooks(dashes);
    for (int i = 0; i < dashes; ++i) fields.insert(std::string(dash[i].whoosh));
    int strikes = 0;
    const game::StrikeLook* strike = game::strikeLooks(strikes);
    for (int i = 0; i < strikes; ++i) fields.insert(strike[i].clip);
    std::vector<std::string> names = cat.names();
    // Sets are compared for equality, so the check works both ways: a name without a clip fails,
    // and so does a clip that nothing names.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), fields);
    for (const std::string& n : names) EXPECT_GT(cat.length(n), 0) << n;
    // An unknown name gives 0, which no loaded clip can have, since a length must be positive.
    EXPECT_EQ(cat.length("no such clip"), 0);
}

TEST(SoundCatalogue, ABrokenFileNamesTheFileTheClipAndTheFault) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> expected; // parts of the one error
    };
    // Each text holds a single fault, since exactly one error is allowed per case. The misspelt
    // "lenght" therefore stands beside a valid length, or the missing length would be a second
    // error. In the bad JSON the colon is missing on the third line, hence sounds.json:3.
    const Case cases[] = {
        {"bad JSON",
         "{\n  \"hit1\": {\"length\": 0.2},\n  \"hit2\": {\"length\" 0.2}\n}",
         {"sounds.json:3", "not valid JSON"}},
        // These two used to name no place in the file.
        {"not an object", "[1, 2]", {"sounds.json: the top level: expected an object of clips by name"}},
        {"an empty name", R"({"": {"length": 0.2}})", {"sounds.json: clip \"\": a clip with an empty name"}},
        {"clip not an object", R"({"hit1": 0.2})", {"sounds.json", "clip \"hit1\"", "expected an object"}},
        {"missing length",
         R"({"hit1": {"description": "a punch"}})",
         {"sounds.json", "clip \"hit1\": length", "missing"}},
        {"zero length", R"({"hit1": {"length": 0}})", {"clip \"hit1\": length", "positive"}},
        {"negative length", R"({"hit1": {"length": -0.5}})", {"clip \"hit1\": length", "positive"}},
        // Every clip is synthesised at start: these used to stall it or end it (a vector too large).
        {"a length of days", R"({"hit1": {"length": 100000}})", {"clip \"hit1\": length", "up to 30"}},
        {"a length past any memory", R"({"hit1": {"length": 1e30}})", {"clip \"hit1\": length", "up to 30"}},
        {"length as text",
         R"({"hit1": {"length": "short"}})",
         {"clip \"hit1\": length", "expected a number"}},
        {"unknown key",
         R"({"hit1": {"length": 0.2, "lenght": 0.2}})",
         {"clip \"hit1\": lenght", "unknown key"}},
        {"unknown wave", R"({"hit1": {"length": 0.2, "wave": "sin"}})", {"clip \"hit1\": wave", "\"sin\""}},
        {"bad pitch", R"({"hit1": {"length": 0.2, "pitch": [100]}})", {"clip \"hit1\": pitch", "[100]"}},
        {"noise out of range",
         R"({"hit1": {"length": 0.2, "noise": 1.5}})",
         {"clip \"hit1\": noise", "0 to 1"}},
        {"sustain out of range",
         R"({"hit1": {"length": 0.2, "envelope": {"sustain": 2}}})",
         {"clip \"hit1\": envelope.sustain", "0 to 1"}},
        {"unknown envelope key",
         R"({"hit1": {"length": 0.2, "envelope": {"hold": 0.1}}})",
         {"clip \"hit1\": envelope.hold", "unknown key"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryResources res;
        res.add("sounds.json", c.text);
        SoundCatalogue cat;
        std::vector<DataError> errors;
        EXPECT_FALSE(cat.load(res, errors));
        ASSERT_EQ(errors.size(), 1u) << allErrors(errors);
        for (const std::string& part : c.expected)
            EXPECT_NE(errors[0].toString().find(part), std::string::npos)
                << errors[0].toString() << " lacks " << part;
    }
}

TEST(SoundCatalogue, OneBadClipSilencesOnlyThatClip) {
    MemoryResources res;
    res.add("sounds.json", R"({
        // comments are allowed
        "hit1": {"length": 0.2, "wave": "noise", "pitch": [180, 60], "noise": 0.7,
                 "envelope": {"attack": 0.002, "decay": 0.06, "sustain": 0.2, "release": 0.1}},
        "hit2": {"length": 0},
        "coin": {"length": 0.35, "pitch": 988}
    })");
    SoundCatalogue cat;
    std::vector<DataError> errors;
    EXPECT_FALSE(cat.load(res, errors));
    EXPECT_EQ(errors.size(), 1u) << allErrors(errors);
    // names() comes sorted, not in file order: coin stands last in the file and first here.
    EXPECT_EQ(cat.names(), (std::vector<std::string>{"coin", "hit1"}));
    EXPECT_FLOAT_EQ(cat.length("hit1"), 0.2f);
    // A single pitch number sets the end of the sweep as well, so the clip needs no pair such as
    // hit1's [180, 60].
    EXPECT_FLOAT_EQ(cat.find("coin")->pitchTo, 988);
    EXPECT_FLOAT_EQ(cat.find("hit1")->sustain, 0.2f);
}

TEST(SoundCatalogue, AMissingFileIsNamed) {
    MemoryResources res;
    SoundCatalogue cat;
    std::vector<DataError> errors;
    EXPECT_FALSE(cat.load(res, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "sounds.json");
}

TEST(SoundCatalogue, ItsNamesAndLengthsGovernTheGame) {
    TypeRegistry::global().add<game::SoundManager>();
    MemoryResources res;
    // The scene asks for hit1, which this catalogue has, and coin, which it lacks, so that one
    // start shows both a refused name and a clip that plays.
    res.add("sounds.json", R"({"hit1": {"length": 0.75}, "switchSound": {"length": 0.1}})");
    res.add("scenes/menu.json", R"({"objects": [{"name": "SoundManager", "components": [
        {"type": "SoundManager", "hit1": "clip:hit1", "coin": "clip:coin"}]}]})");
    SoundCatalogue cat;
    std::vector<DataError> errors;
    ASSERT_TRUE(cat.load(res, errors)) << allErrors(errors);

    game::HarnessConfig config;
    // The harness gets a bare pointer to the resources, and the lambda below refers to the
    // catalogue. Both are declared before the harness and so outlive it.
    config.resources = &res;
    game::Harness h(std::move(config));
    // Set before start, whose result below depends on these names: coin is missing from them.
    h.engine().assets().catalogue.clips = cat.names();
    h.audio().lengths = [&cat](const std::string& clip) { return cat.length(clip); };
    h.engine().registerScene(0, "menu");
    EXPECT_FALSE(h.start(0));
    std::string found = allErrors(h.engine().dataErrors());
    EXPECT_NE(found.find("coin"), std::string::npos) << found;
    EXPECT_NE(found.find("no sound clip named \"coin\""), std::string::npos) << found;

    // The clip it knows lives as long as the catalogue says.
    ASSERT_NE(game::SoundManager::Instance.get(), nullptr);
    // start failed over coin, yet the scene's manager exists and can play the clip that is known.
    game::SoundManager::Instance->MakeHit1Sound();
    // The object is looked up again on each call, so no pointer is kept to one that may be gone; a
    // missing object and an inactive one both count as finished.
    auto oneShotAlive = [&h] {
        engine::GameObject* o = h.find("One shot audio");
        return o && o->activeSelf();
    };
    // hit1 lasts 0.75 s in this catalogue: after 0.7 s it must still be there, and after 0.8 s in
    // all it must not.
    h.stepSeconds(0.7);
    EXPECT_TRUE(oneShotAlive());
    h.stepSeconds(0.1);
    EXPECT_FALSE(oneShotAlive());
}

} // namespace
