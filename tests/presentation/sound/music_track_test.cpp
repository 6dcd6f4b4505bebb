// The music's step sequencer: broken tracks are refused with the file, track and key named, notes
// and holds land on their steps, the shipped tracks render clean whole-bar loops that join without
// a click, and the same data, rate and seed give the same samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/native/directory_resources.h"
#include "presentation/sound/music_render.h"
#include "presentation/sound/music_track.h"

using namespace engine;
using game::MusicBook;
using game::MusicTrack;

namespace {

constexpr int kRate = game::kMusicSampleRate;

// Reads the game's own music from its assets folder, so the tests built on it depend on that data.
// A failed load is marked with EXPECT, since gtest's ASSERT returns without a value and cannot
// stand in a function that returns one; the caller goes on and must check the tracks it needs.
MusicBook shippedBook() {
    CapturingLog log;
    DirectoryResources assets(game::assetsFolder(), &log);
    MusicBook book;
    std::vector<DataError> errors;
    EXPECT_TRUE(book.load(assets, errors)) << (errors.empty() ? "" : errors[0].toString());
    return book;
}

// One track named "t" from its body, with whatever faults the reading found.
struct Parsed {
    bool ok = false;
    MusicBook book;
    std::vector<DataError> errors;
    // The track is looked up on each call and not stored, so moving or copying a Parsed leaves no
    // stale pointer inside it. The result is null when the track was refused.
    const MusicTrack* track() const { return book.find("t"); }
};

Parsed parse(const std::string& body) {
    Parsed p;
    p.ok = p.book.parse("music.json", "{\"t\": " + body + "}", p.errors);
    return p;
}

const char* kTone =
    R"({"wave": "sine", "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.8, "release": 0.05}})";

// Both texts are spliced in as raw JSON: notes brings its own quotes or brackets, which lets a
// case pass 4 or a list, and extra must start with a comma. The defaults make one bar of four
// steps, which "A4 . . ." fills exactly.
std::string track(const std::string& notes, const std::string& extra = "", int bars = 1, int steps = 4) {
    return "{\"tempo\": 120, \"stepsPerBar\": " + std::to_string(steps) +
           ", \"bars\": " + std::to_string(bars) + extra + ", \"layers\": {\"a\": {\"instrument\": " + kTone +
           ", \"notes\": " + notes + "}}}";
}

float peakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// The largest step between neighbouring samples, the join of the loop's end to its start included.
float largestStep(const std::vector<float>& s, bool across) {
    float step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    // With across set, the result is the join alone, not the larger of the two, so a caller can
    // compare the join with the steps inside. The buffer must not be empty, as front() and back()
    // need a sample.
    return across ? std::abs(s.front() - s.back()) : step;
}

TEST(MusicTrack, BrokenTracksAreRefusedNamingFileTrackAndKey) {
    struct Case {
        const char* what;
        std::string body;
        const char* field;   // in the first error
        const char* message; // a piece of it
    };
    // Several bodies hold more than one fault, and the expected error fixes which is reported
    // first. With "tempo": "fast" the empty layers are a fault too, yet tempo must come first; in
    // the nine-layer case each layer is a bare 1, so the count has to be reported before anything
    // about the layers themselves.
    const Case cases[] = {
        {"not an object", "[1, 2]", "track \"t\"", "expected an object"},
        {"no layers", R"({"tempo": 120, "stepsPerBar": 4, "bars": 1})", "track \"t\": layers", "missing"},
        {"tempo a text", R"({"tempo": "fast", "stepsPerBar": 4, "bars": 1, "layers": {}})",
         "track \"t\": tempo", "from 30 to 300"},
        {"tempo far too high", R"({"tempo": 9000, "stepsPerBar": 4, "bars": 1, "layers": {}})",
         "track \"t\": tempo", "from 30 to 300"},
        {"bars a fraction", R"({"tempo": 120, "stepsPerBar": 4, "bars": 1.5, "layers": {}})",
         "track \"t\": bars", "whole number"},
        {"bars a slip of zeros", R"({"tempo": 120, "stepsPerBar": 4, "bars": 1000, "layers": {}})",
         "track \"t\": bars", "from 1 to 64"},
        {"no layer at all", R"({"tempo": 120, "stepsPerBar": 4, "bars": 1, "layers": {}})",
         "track \"t\": layers", "at least one"},
        {"loop not a bool", track("\"A4 . . .\"", ", \"loop\": 1"), "track \"t\": loop", "true or false"},
        {"unknown track key", track("\"A4 . . .\"", ", \"swing\": 0.2"), "track \"t\": swing", "unknown key"},
        {"no such note", track("\"A4 . H4 .\""), "track \"t\": layers.a.notes", "step 3: \"H4\" is no note"},
        {"a note past octave 8", track("\"A9 . . .\""), "track \"t\": layers.a.notes", "is no note"},
        {"a broken chord", track("\"A4+ . . .\""), "track \"t\": layers.a.notes", "is no note"},
        {"pattern does not divide the bars", track("\"A4 . .\""), "track \"t\": layers.a.notes",
         "has 3 steps; the pattern repeats over the 4 steps"},
        {"notes a number", track("4"), "track \"t\": layers.a.notes", "a text of steps"},
        {"notes a list holding a number", track("[\"A4 .\", 3]"), "track \"t\": layers.a.notes",
         "a text of steps"},
        {"unknown wave",
         R"({"tempo": 120, "stepsPerBar": 4, "bars": 1, "layers": {"a": {"instrument": {"wave": "organ"}, "notes": "A4 . . ."}}})",
         "track \"t\": layers.a.instrument.wave", "one of sine"},
        {"gain above 1",
         R"({"tempo": 120, "stepsPerBar": 4, "bars": 1, "layers": {"a": {"gain": 2, "instrument": {}, "notes": "A4 . . ."}}})",
         "track \"t\": layers.a.gain", "from 0 to 1"},
        {"sustain above full",
         R"({"tempo": 120, "stepsPerBar": 4, "bars": 1, "layers": {"a": {"instrument": {"envelope": {"sustain": 3}}, "notes": "A4 . . ."}}})",
         "track \"t\": layers.a.instrument.envelope.sustain", "from 0 to 1"},
        {"layer without an instrument",
         R"({"tempo": 120, "stepsPerBar": 4, "bars": 1, "layers": {"a": {"notes": "A4"}}})",
         "track \"t\": layers.a.instrument", "missing"},
        {"nine layers",
         R"({"tempo": 120, "stepsPerBar": 4, "bars": 1, "layers": {"a":1,"b":1,"c":1,"d":1,"e":1,"f":1,"g":1,"h":1,"i":1}})",
         "track \"t\": layers", "at most 8"},
        {"a level naming no layer",
         track("\"A4 . . .\"", ", \"levels\": [{\"fromWave\": 1, \"layers\": [\"drums\"]}]"),
         "track \"t\": levels[0].layers", "\"drums\" is not a layer"},
        {"levels not from wave 1",
         track("\"A4 . . .\"", ", \"levels\": [{\"fromWave\": 3, \"layers\": [\"a\"]}]"),
         "track \"t\": levels[0].fromWave", "starts at wave 1"},
        {"levels going down",
         track("\"A4 . . .\"", ", \"levels\": [{\"fromWave\": 1, \"layers\": []}, {\"fromWave\": 5, "
                               "\"layers\": []}, {\"fromWave\": 4, "
                               "\"layers\": [\"a\"]}]"),
         "track \"t\": levels[2].fromWave", "levels go up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parsed p = parse(c.body);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.track(), nullptr) << "half a track would play out of step";
        ASSERT_FALSE(p.errors.empty());
        EXPECT_EQ(p.errors[0].file, "music.json");
        EXPECT_EQ(p.errors[0].field, c.field);
        EXPECT_NE(p.errors[0].message.find(c.message), std::string::npos) << p.errors[0].message;
    }
}

TEST(MusicTrack, AFileThatIsNoJsonOrOneBrokenTrackKeepsTheRest) {
    MusicBook book;
    std::vector<DataError> errors;
    EXPECT_FALSE(book.parse("music.json", "{\"t\": ", errors));
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: more may follow the name.
    EXPECT_EQ(errors[0].file.rfind("music.json", 0), 0u) << errors[0].file;

    errors.clear();
    EXPECT_FALSE(book.parse("music.json", "{\"good\": " + track("\"A4 . . .\"") + ", \"bad\": {}}", errors));
    EXPECT_NE(book.find("good"), nullptr);
    EXPECT_EQ(book.find("bad"), nullptr);

    // load is given no file name, so with nothing in the resources the name in the error has to
    // come from load itself.
    MemoryResources none;
    errors.clear();
    EXPECT_FALSE(MusicBook().load(none, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "music.json");
}

TEST(MusicTrack, NotesHoldsAndChordsLandOnTheirSteps) {
    // Two bars of four steps; the two-step pattern repeats four times.
    Parsed p = parse(track("[\"A4+C#5\", \"-\"]", "", 2, 4));
    ASSERT_TRUE(p.ok) << p.errors[0].toString();
    const MusicTrack& t = *p.track();
    ASSERT_EQ(t.layers[0].notes.size(), 4u);
    // The list's two texts join into the pattern "A4+C#5 -". Copy i starts at step 2 * i, so at 0,
    // 2, 4 and 6; the hold stretches each chord to two steps, and a chord is one note with two
    // frequencies.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t.layers[0].notes[i].step, int(2 * i));
        EXPECT_EQ(t.layers[0].notes[i].steps, 2);
        ASSERT_EQ(t.layers[0].notes[i].hz.size(), 2u);
    }
    // Frequencies keep the order of the text, so C#5 is second. It lies four semitones above A4:
    // 440 * 2^(4/12) is 554.37.
    EXPECT_NEAR(t.layers[0].notes[0].hz[1], 554.37f, 0.01f);
    EXPECT_DOUBLE_EQ(t.stepSeconds(), 0.5); // four beats a bar at 120 a minute, four steps a bar

    // A hold after a rest holds nothing.
    Parsed rest = parse(track("\"A4 . - A4\""));
    ASSERT_TRUE(rest.ok);
    // Four steps leave two notes: the rest ends the first A4 after one step, and the hold after it
    // neither lengthens that note nor starts a new one.
    ASSERT_EQ(rest.track()->layers[0].notes.size(), 2u);
    EXPECT_EQ(rest.track()->layers[0].notes[0].steps, 1);

    struct Note {
        const char* name;
        float hz; // 0: not a note
    };
    for (const Note& n :
         {Note{"A4", 440}, Note{"C4", 261.63f}, Note{"F#3", 185.0f}, Note{"Bb2", 116.54f}, Note{"C0", 16.35f},
          Note{"B8", 7902.13f}, Note{"A", 0}, Note{"a4", 0}, Note{"A#b4", 0}, Note{"A-1", 0}, Note{"", 0}}) {
        SCOPED_TRACE(n.name);
        float hz = 0;
        EXPECT_EQ(game::noteFrequency(n.name, hz), n.hz > 0);
        if (n.hz > 0) {
            EXPECT_NEAR(hz, n.hz, 0.01f);
        }
    }
}

TEST(MusicTrack, LevelsPickTheLastOneAWaveHasReached) {
    Parsed p =
        parse(track("\"A4 . . .\"", ", \"levels\": [{\"fromWave\": 1, \"layers\": []}, {\"fromWave\": 4, "
                                    "\"layers\": [\"a\"]}]"));
    ASSERT_TRUE(p.ok) << (p.errors.empty() ? "" : p.errors[0].toString());
    // Wave 0 lies below the first level's fromWave and still gets that level, not null. Wave 3
    // stays on it because the next starts at 4, and the last level has no upper end, so wave 400
    // is still on it.
    for (int wave : {0, 1, 3}) EXPECT_EQ(p.track()->levelFor(wave)->fromWave, 1) << wave;
    for (int wave : {4, 5, 400}) EXPECT_EQ(p.track()->levelFor(wave)->fromWave, 4) << wave;
}

TEST(MusicRender, ShippedTracksAreCleanLoopsOfWholeBars) {
    MusicBook book = shippedBook();
    for (const char* name : {"menu", "match", "boss", "sting"}) ASSERT_NE(book.find(name), nullptr) << name;
    // Walks each track that renderMusic returns, not just the four named above, so a newly shipped
    // one is checked as well.
    for (const engine::MusicPcm& pcm : game::renderMusic(book, kRate)) {
        SCOPED_TRACE(pcm.track);
        const MusicTrack& t = *book.find(pcm.track);
        ASSERT_EQ(pcm.layers.size(), t.layers.size());
        EXPECT_EQ(pcm.loop, t.loop);
        EXPECT_EQ(pcm.sampleRate, kRate);
        // A bar is four beats, so 240 / tempo is its length in seconds: at 120 a bar lasts 2 s, or
        // 2 * kRate samples. Rounding happens once, on the whole length, so it does not add up
        // over the bars.
        const size_t bars = size_t(std::lround(t.bars * 240.0 / t.tempo * kRate));
        // Every layer at full volume together must not clip: the backend would flatten the peaks.
        std::vector<float> all(pcm.layers[0].size());
        // Dividing by 32767 takes the 16-bit samples back to the -1 to 1 range before they are
        // summed. The sum has the first layer's length, and the second bound keeps a shorter layer
        // from being read past its end.
        for (const std::vector<int16_t>& layer : pcm.layers)
            for (size_t i = 0; i < all.size() && i < layer.size(); ++i) all[i] += layer[i] / 32767.0f;
        EXPECT_LT(peakOf(all), 1.0f) << "the whole mix at full volume";
        for (size_t i = 0; i < t.layers.size(); ++i) {
            SCOPED_TRACE(t.layers[i].name);
            // Rendered again as floats, because a 16-bit step is about 3e-5, too coarse for the
            // 1e-6 allowance on the join.
            std::vector<float> s = game::renderLayer(t, i, kRate);
            if (t.loop)
                EXPECT_EQ(s.size(), bars) << "a loop is its bars, to the sample";
            else
                EXPECT_GT(s.size(), bars) << "a sting rings out past its bars";
            EXPECT_NEAR(peakOf(s), 0.9f * t.layers[i].gain, 1e-3f)
                << "the layer's gain sets its loudest moment";
            ASSERT_EQ(pcm.layers[i].size(), s.size());
            if (t.loop) {
                // The join of the end to the start is no bigger a step than the music takes anyway.
                EXPECT_LE(largestStep(s, true), largestStep(s, false) + 1e-6f);
            } else {
                EXPECT_LT(std::abs(s.back()), 1e-3f) << "a sting ends at rest";
            }
        }
    }
}

TEST(MusicRender, ANoteRingingPastTheLoopsEndGoesOnAtItsStart) {
    // One bar: a long note on the last step, the rest silent.
    const std::string body =
        R"({"tempo": 120, "stepsPerBar": 4, "bars": 1, "loop": LOOP, "layers": {"a": {"instrument": {"wave": "sine",
           "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "release": 0.4}}, "notes": ". . . A4"}}})";
    // At 120 a step lasts 0.5 s, so the note starts at 1.5 s, is released at 2 s, where the bar
    // ends, and rings until 2.4 s. Looped, those last 0.4 s are laid over the start; played once,
    // they lengthen the buffer.
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        std::string b = body;
        // The search is case-sensitive, so it passes over the key "loop" and hits the bare LOOP,
        // whose four letters give way to a JSON boolean.
        b.replace(b.find("LOOP"), 4, loop ? "true" : "false");
        Parsed p = parse(b);
        ASSERT_TRUE(p.ok) << p.errors[0].toString();
        std::vector<float> s = game::renderLayer(*p.track(), 0, kRate);
        const size_t start = kRate / 5; // the tail's first 0.2 s
        if (loop) {
            EXPECT_EQ(s.size(), size_t(2 * kRate));
            EXPECT_GT(peakOf(s, 0, start), 0.2f) << "the tail goes on at the loop's start";
        } else {
            EXPECT_EQ(s.size(), size_t(2.4 * kRate) + 1);
            EXPECT_EQ(peakOf(s, 0, start), 0.0f) << "played once, the start stays silent";
        }
    }
}

TEST(MusicRender, TheSameDataRateAndSeedGiveTheSameSamples) {
    MusicBook book = shippedBook();
    const MusicTrack& match = *book.find("match");
    // The seed checks need one layer with noise and one without: hats must change with the seed,
    // and bass must not.
    const size_t hats = size_t(match.layerIndex("hats")), bass = size_t(match.layerIndex("bass"));
    EXPECT_EQ(game::renderLayer(match, hats, kRate), game::renderLayer(match, hats, kRate));
    EXPECT_NE(game::renderLayer(match, hats, kRate), game::renderLayer(match, hats, kRate, 7))
        << "the seed makes the noise";
    EXPECT_EQ(game::renderLayer(match, bass, kRate), game::renderLayer(match, bass, kRate, 7))
        << "and nothing else";

    // Made a few notes at a time, as in a browser, and the menu first: the same samples.
    std::vector<engine::MusicPcm> whole = game::renderMusic(book, kRate);
    game::MusicRenderer pieces(book, kRate, {"menu"});
    std::vector<engine::MusicPcm> made;
    int calls = 0;
    // renderSome tells whether work is left. Finished tracks are collected after each call, the
    // last one included, so the tracks completed by the call that returns false are not lost.
    for (bool more = true; more; ++calls) {
        more = pieces.renderSome(3);
        for (engine::MusicPcm& t : pieces.takeFinished()) made.push_back(std::move(t));
    }
    // Shows that the work really was cut up; a renderer that did it all in one call would still
    // pass the comparison below.
    EXPECT_GT(calls, 100);
    ASSERT_EQ(made.size(), whole.size());
    EXPECT_EQ(made[0].track, "menu");
    for (const engine::MusicPcm& t : made) {
        auto same = std::find_if(whole.begin(), whole.end(),
                                 [&](const engine::MusicPcm& w) { return w.track == t.track; });
        ASSERT_NE(same, whole.end());
        EXPECT_EQ(t.layers, same->layers) << t.track;
    }
}

} // namespace
