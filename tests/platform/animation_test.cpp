// Animation controllers as data and their playback: the event timing rules, the parse errors a data
// slip produces, and base controllers.
#include "platform/animation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/check.h"

namespace engine {
namespace {

// Parses text that must be valid. The expectation is non-fatal because gtest's fatal assertions
// need a function returning void, so callers that index into the states check their number first.
// No base lookup is passed, so a text with a "base" fails here; those cases go through an
// AnimationLibrary.
AnimationController parseOk(const std::string& text, const std::string& name = "test") {
    AnimationController c;
    std::string error;
    EXPECT_TRUE(parseAnimationController(name, text, nullptr, c, error)) << error;
    return c;
}

// The counterpart of parseOk for texts that must be refused. The text is printed when it parses
// after all, since the failure would otherwise not show which case slipped through. The name ends
// up in the message's path: "test" gives "animations/test.json: ".
std::string parseError(const std::string& text, const std::string& name = "test") {
    AnimationController c;
    std::string error;
    EXPECT_FALSE(parseAnimationController(name, text, nullptr, c, error)) << "parsed:\n" << text;
    return error;
}

// Writes down every event as "State:op" and every automatic switch as "->State"; `react` lets a
// case answer an event the way a game object would (stop, or play another state).
struct Watcher : AnimationEventSink {
    std::vector<std::string> log;
    // Filled only while `playback` is set, with one entry per event. Automatic switches add
    // nothing here, so its indexes match those of `log` only as long as no switch was logged.
    std::vector<float> times; // the playback's time while each event ran
    AnimationPlayback* playback = nullptr;
    // Left empty, each event is answered with true and the advance goes on. Returning false asks
    // the playback to stop at that event.
    std::function<bool(const AnimationEvent&)> react;

    bool onEvent(const std::string& stateName, const AnimationEvent& event) override {
        // The entry goes in before `react` runs, so a reaction can tell from log.size() which
        // event it is answering. The cases that stop at a chosen entry rely on this order.
        log.push_back(stateName + ":" + event.op);
        if (playback) times.push_back(playback->time());
        return react ? react(event) : true;
    }
    // Called for a switch made through "next". A change made by play() is not reported, which the
    // play-inside-an-event case checks.
    void onStateChanged(const std::string& stateName) override { log.push_back("->" + stateName); }
};

using Log = std::vector<std::string>;

// Collects failed checks instead of printing them, for as long as it lives.
struct CheckRecorder {
    // Declared before `previous` because members are built in declaration order: the handler
    // installed by the next initialiser writes to this vector, which must exist by then.
    std::vector<std::string> messages;
    // Installing the handler and remembering the one it replaces is a single step. The lambda
    // holds `this`, so the recorder has to stay at one address.
    CheckHandler previous =
        setCheckHandler([this](const char*, int, const std::string& m) { messages.push_back(m); });
    // Declaring the copy constructor below takes away the implicit default constructor, so it is
    // asked for here. Copies are ruled out because a copy's destructor would put the old handler
    // back while the first recorder was still in use.
    CheckRecorder() = default;
    CheckRecorder(const CheckRecorder&) = delete;
    CheckRecorder& operator=(const CheckRecorder&) = delete;
    // The body runs before the members are destroyed, so no failed check can reach `messages`
    // after it is gone.
    ~CheckRecorder() { setCheckHandler(previous); }
};

// Steps `total` seconds in steps of `step` (the last one shorter), as a frame loop would.
void run(AnimationPlayback& p, Watcher& w, double total, double step) {
    // Time is summed in double and narrowed to float per step, so thousands of small steps drift
    // little. The 1e-9 margin keeps a rounding remainder from becoming one more tiny step. For 2.8
    // s in steps of 0.37 this makes seven full steps (2.59 s) and a last one of 0.21 s.
    double done = 0;
    while (total - done > 1e-9) {
        const double dt = std::min(step, total - done);
        p.advance(static_cast<float>(dt), w);
        done += dt;
    }
}

// ---- parsing ------------------------------------------------------------------------------------

TEST(AnimationControllerParse, ReadsStatesEventsAndPoseKeys) {
    // "Attack1" is written first and points forward to "Idle", so this also covers a "next" whose
    // target has not been read yet, and an "entry" that is not state 0. "Idle" leaves out most
    // fields to show their defaults.
    const AnimationController c = parseOk(R"({
        // comments are allowed: these files are written by hand
        "entry": "Idle",
        "states": {
            "Attack1": { "length": 0.5, "loop": false, "next": "Idle", "speed": 1.5,
                         "events": [ { "time": 0.2, "op": "CastAttack", "arg": 1 } ],
                         "pose": [ { "time": 0, "keys": { "arm": 30, "lean": 5 } },
                                   { "time": 0.2, "keys": { "arm": -60 } } ] },
            "Idle":    { "length": 1.2, "loop": true }
        }
    })");
    ASSERT_EQ(c.states.size(), 2u);
    EXPECT_EQ(c.states[0].name, "Attack1") << "states keep the order they were written in";
    EXPECT_EQ(c.entry, 1);
    const AnimationState& attack = c.states[0];
    EXPECT_FLOAT_EQ(attack.length, 0.5f);
    EXPECT_FALSE(attack.loop);
    EXPECT_FLOAT_EQ(attack.speed, 1.5f);
    EXPECT_EQ(attack.nextIndex, 1);
    ASSERT_EQ(attack.events.size(), 1u);
    EXPECT_EQ(attack.events[0].op, "CastAttack");
    EXPECT_EQ(attack.events[0].arg, AnimArg(1));
    // Halfway between the keys at 0 (30) and 0.2 (-60), which gives 30 - 90 / 2 = -15. "lean" is
    // missing from the second key, so its one value of 5 holds for the rest of the clip.
    EXPECT_FLOAT_EQ(poseValue(attack, "arm", 0.1f), -15.0f);
    EXPECT_FLOAT_EQ(poseValue(attack, "lean", 0.4f), 5.0f);
    EXPECT_TRUE(c.states[1].loop);
    EXPECT_FLOAT_EQ(c.states[1].speed, 1.0f);
    // -1 stands for no following state, as opposed to 0, which is a valid index.
    EXPECT_EQ(c.states[1].nextIndex, -1);
}

// The kind of an argument has to survive as well as its value: true must not turn into 1, nor 3
// into 3.0, because the comparison below tells the kinds apart. A missing "arg" and an explicit
// null both read as std::monostate.
TEST(AnimationControllerParse, KeepsEachKindOfEventArgument) {
    struct Case {
        const char* json; // the event's "arg" field, or "" for none
        AnimArg expected;
    };
    const Case cases[] = {
        {"", std::monostate{}},     {R"(, "arg": null)", std::monostate{}},
        {R"(, "arg": 3)", 3},       {R"(, "arg": -2)", -2},
        {R"(, "arg": 1.5)", 1.5f},  {R"(, "arg": "right")", std::string("right")},
        {R"(, "arg": true)", true}, {R"(, "arg": false)", false},
    };
    for (const Case& k : cases) {
        // The argument's fragment brings its own leading comma, so the empty fragment of the first
        // case still leaves valid JSON.
        const std::string text =
            std::string(R"({"states": {"A": {"length": 1, "events": [{"time": 0.5, "op": "Go")") + k.json +
            "}]}}}";
        const AnimationController c = parseOk(text);
        ASSERT_EQ(c.states.size(), 1u) << k.json;
        // at() throws when the event was dropped, which gtest reports as a failure; operator[] on
        // an empty vector would be undefined.
        EXPECT_EQ(c.states[0].events.at(0).arg, k.expected) << k.json;
    }
}

// "Zed" comes first in the text but last in the alphabet, so a parser that kept its states in a
// sorted map would start in "Alpha" and fail here.
TEST(AnimationControllerParse, EntryDefaultsToTheFirstStateWritten) {
    const AnimationController c = parseOk(R"({"states": {"Zed": {"length": 1}, "Alpha": {"length": 1}}})");
    EXPECT_EQ(c.states[c.entry].name, "Zed");
}

TEST(AnimationControllerParse, ErrorsNameTheFileTheStateAndTheField) {
    struct Case {
        const char* what;
        const char* json;
        const char* message; // what the error must say: where, and what was expected
    };
    const Case cases[] = {
        {"malformed JSON with its line", "{\n \"states\": {\n  \"Idle\": { \"length\": 1 }\n  \"Run\": {}\n}",
         "animations/test.json: malformed JSON: parse error at line 4"},
        {"not an object", "[1, 2]", "animations/test.json: the top level must be an object"},
        {"no states", "{}", "\"states\" is missing"},
        {"empty states", R"({"states": {}})", "\"states\" is empty"},
        {"unknown top field", R"({"entyr": "Idle", "states": {"Idle": {"length": 1}}})",
         "animations/test.json: unknown field \"entyr\" (expected one of: base, remove, entry, states)"},
        {"unknown state field", R"({"states": {"Idle": {"lenght": 1}}})",
         "state \"Idle\": unknown field \"lenght\" (expected one of: length, loop, next, speed, events, "
         "pose)"},
        {"unknown event field",
         R"({"states": {"A": {"length": 1, "events": [{"time": 0, "op": "X", "args": 1}]}}})",
         "state \"A\": event 0: unknown field \"args\""},
        {"missing length", R"({"states": {"Idle": {"loop": true}}})",
         "state \"Idle\": \"length\" is missing"},
        {"zero length", R"({"states": {"Idle": {"length": 0}}})",
         "state \"Idle\": \"length\" must be a number > 0, got 0"},
        {"length as text", R"({"states": {"Idle": {"length": "1"}}})",
         "\"length\" must be a number > 0, got \"1\""},
        {"zero speed", R"({"states": {"Idle": {"length": 1, "speed": 0}}})",
         "\"speed\" must be a number > 0, got 0"},
        {"loop as number", R"({"states": {"Idle": {"length": 1, "loop": 1}}})",
         "\"loop\" must be true or false"},
        {"next names no state",
         R"({"states": {"Idle": {"length": 1}, "Attack1": {"length": 1, "next": "Idel"}}})",
         "state \"Attack1\": \"next\" names \"Idel\", which is not a state here (states: Idle, Attack1)"},
        {"next on a loop", R"({"states": {"Idle": {"length": 1, "loop": true, "next": "Idle"}}})",
         "state \"Idle\": \"next\" is set on a looping state"},
        {"entry names no state", R"({"entry": "Idel", "states": {"Idle": {"length": 1}}})",
         "\"entry\" names \"Idel\", which is not a state here (states: Idle)"},
        {"event before the clip",
         R"({"states": {"A": {"length": 1, "events": [{"time": -0.1, "op": "X"}]}}})",
         "state \"A\": event 0: \"time\" -0.1 is before the clip's start 0"},
        {"event without op", R"({"states": {"A": {"length": 1, "events": [{"time": 0.5}]}}})",
         "event 0: \"op\" must name an operation"},
        {"event arg a list",
         R"({"states": {"A": {"length": 1, "events": [{"time": 0, "op": "X", "arg": [1]}]}}})",
         "event 0: \"arg\" must be null, a number, a string or a bool, got [1]"},
        {"event arg too big",
         R"({"states": {"A": {"length": 1, "events": [{"time": 0, "op": "X", "arg": 3000000000}]}}})",
         "\"arg\" 3000000000 does not fit a 32-bit whole number"},
        {"pose key beyond the clip",
         R"({"states": {"A": {"length": 1, "pose": [{"time": 2, "keys": {"arm": 1}}]}}})",
         "state \"A\": pose 0: \"time\" 2 is beyond the clip length 1"},
        {"pose value as text",
         R"({"states": {"A": {"length": 1, "pose": [{"time": 0, "keys": {"arm": "up"}}]}}})",
         "pose 0: \"keys\".\"arm\" must be a number, got \"up\""},
        {"a state copied without renaming", R"({"states": {"Idle": {"length": 1}, "Idle": {"length": 2}}})",
         "key \"Idle\" appears twice in \"states\""},
        {"remove without a base", R"({"remove": ["Idle"], "states": {"Idle": {"length": 1}}})",
         "\"remove\" is set but there is no \"base\""},
        {"base without a lookup", R"({"base": "other", "states": {"Idle": {"length": 1}}})",
         "\"base\" \"other\" cannot be looked up"},
        {"base is itself", R"({"base": "test"})", "\"base\" names this controller itself"},
    };
    for (const Case& k : cases) {
        const std::string error = parseError(k.json);
        // The table's messages are fragments and may sit anywhere in the error. The check after
        // this one is stricter: rfind with position 0 matches at the very start only, so every
        // error must open with the file's path.
        EXPECT_NE(error.find(k.message), std::string::npos) << k.what << "\n  got: " << error;
        EXPECT_EQ(error.rfind("animations/test.json: ", 0), 0u) << k.what << ": " << error;
    }
}

// Compares the whole message rather than a fragment, so its order is fixed too: file, state,
// event, field, the value found and the limit it broke. The name "fighter_0" shows that the path
// follows the controller's name.
TEST(AnimationControllerParse, EventBeyondTheClipReadsAsAFixableMessage) {
    EXPECT_EQ(
        parseError(R"({"states": {"Idle": {"length": 1, "loop": true},
                 "Attack1": {"length": 0.5, "next": "Idle",
                             "events": [{"time": 0.8, "op": "CastAttack", "arg": 1}]}}})",
                   "fighter_0"),
        "animations/fighter_0.json: state \"Attack1\": event 0: \"time\" 0.8 is beyond the clip length 0.5");
}

TEST(AnimationControllerParse, FailedParseLeavesTheOutputAlone) {
    // The output starts with a good controller so that a partial write would show: had the failed
    // parse cleared it or added "Run", the size or the name below would differ.
    AnimationController c = parseOk(R"({"states": {"Idle": {"length": 1}}})");
    std::string error;
    EXPECT_FALSE(
        parseAnimationController("test", R"({"states": {"Run": {"length": -1}}})", nullptr, c, error));
    ASSERT_EQ(c.states.size(), 1u);
    EXPECT_EQ(c.states[0].name, "Idle");
}

// ---- base controllers ---------------------------------------------------------------------------

// Files by name, as assets/animations would hand them over.
struct Files {
    // The library reads this map when a controller is asked for, not when it is built, so a test
    // may fill, change or clear it at any time before a get().
    std::map<std::string, std::string> text;
    // The loader holds `this`, so a Files has to stay where it was built; tests keep one as a
    // local and assign to `text` instead of replacing the whole struct. Returning false means the
    // file does not exist, and the library words the error.
    AnimationLibrary library{[this](const std::string& name, std::string& out) {
        auto it = text.find(name);
        if (it == text.end()) return false;
        out = it->second;
        return true;
    }};
};

// The links here drive the cases below: "Hit" leads to "Attack1", which leads to "Idle", the
// entry. Removing one of those breaks something that refers to it, while "Walk" and "Taunt" can go
// without harm. In the order written, "Attack1" is state 2 and "Hit" is state 3.
const char* kFighterBase = R"({
    "entry": "Idle",
    "states": {
        "Idle":    { "length": 1, "loop": true },
        "Walk":    { "length": 0.8, "loop": true },
        "Attack1": { "length": 0.5, "next": "Idle", "events": [ { "time": 0.2, "op": "CastAttack" } ] },
        "Hit":     { "length": 0.3, "next": "Attack1" },
        "Taunt":   { "length": 2 }
    }
})";

TEST(AnimationControllerBase, OverridesWholesaleRemovesAndAppends) {
    Files files;
    files.text["fighter_base"] = kFighterBase;
    // Covers the four things a derived file can do to a state: keep it ("Idle"), drop it ("Walk"),
    // replace it ("Attack1") and add one ("Attack2"). It sets no "entry", and its "Attack1" leaves
    // out "next" to show that the base's value is not merged in.
    files.text["fighter_3"] = R"({
        "base": "fighter_base",
        "remove": ["Walk"],
        "states": {
            "Attack1": { "length": 0.3, "events": [ { "time": 0.1, "op": "Throw" } ] },
            "Attack2": { "length": 0.6, "next": "Attack1" }
        }
    })";
    std::string error;
    const AnimationController* c = files.library.get("fighter_3", error);
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(c->base, "fighter_base");
    std::vector<std::string> names;
    for (const AnimationState& s : c->states) {
        names.push_back(s.name);
    }
    // A replaced state keeps its place in the base's order and new states go to the end. "Attack1"
    // therefore moves from index 2 to 1 once "Walk" is gone.
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Attack1", "Hit", "Taunt", "Attack2"}));
    EXPECT_EQ(c->states[c->entry].name, "Idle") << "the base's entry carries over";

    const AnimationState& attack = c->states[c->findState("Attack1")];
    EXPECT_FLOAT_EQ(attack.length, 0.3f);
    ASSERT_EQ(attack.events.size(), 1u) << "a replaced state keeps nothing of the base's";
    EXPECT_EQ(attack.events[0].op, "Throw");
    EXPECT_EQ(attack.nextIndex, -1);
    // Removing Walk moved every later state down one: inherited links must follow by name.
    EXPECT_EQ(c->states[c->findState("Hit")].nextIndex, c->findState("Attack1"));
    // A link written in the derived file resolves against the merged list, so "Attack2" reaches
    // the replaced "Attack1".
    EXPECT_EQ(c->states[c->findState("Attack2")].nextIndex, c->findState("Attack1"));

    // Asked for after the derived controller was built, so changes made to the shared base during
    // the merge would show. "Hit" must still point to index 2 here, although its copy in
    // "fighter_3" points to 1.
    const AnimationController* base = files.library.get("fighter_base", error);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->states.size(), 5u) << "the base itself is untouched";
    EXPECT_EQ(base->states[base->findState("Hit")].nextIndex, base->findState("Attack1"));
}

TEST(AnimationControllerBase, ChainsThroughSeveralBasesAndParsesEachOnce) {
    Files files;
    // Three levels, each giving something that the leaf must end up with: "Fall" from "grand", the
    // 2-second "Idle" and the entry from "middle", and "Jump" from the leaf itself, whose "next"
    // names a state two levels up.
    files.text["grand"] = R"({"states": {"Idle": {"length": 1, "loop": true}, "Fall": {"length": 1}}})";
    files.text["middle"] =
        R"({"base": "grand", "entry": "Fall", "states": {"Idle": {"length": 2, "loop": true}}})";
    files.text["leaf"] = R"({"base": "middle", "states": {"Jump": {"length": 0.5, "next": "Fall"}}})";
    std::string error;
    const AnimationController* leaf = files.library.get("leaf", error);
    ASSERT_NE(leaf, nullptr) << error;
    ASSERT_EQ(leaf->states.size(), 3u);
    // The length of 2 comes from "middle", which wins over the 1 in "grand"; the state still sits
    // at index 0, where "grand" put it.
    EXPECT_FLOAT_EQ(leaf->states[0].length, 2.0f);
    EXPECT_EQ(leaf->states[leaf->entry].name, "Fall");
    // Compares pointers, not contents: the same object has to come back, so callers can hold on to
    // it while further controllers are loaded.
    EXPECT_EQ(files.library.get("middle", error), files.library.get("middle", error));
    files.text.clear(); // everything it needs is kept already
    EXPECT_EQ(files.library.get("leaf", error), leaf);
}

TEST(AnimationControllerBase, ErrorsNameTheControllerThatIsWrong) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> text; // "top" is the one asked for
        const char* message;
    };
    // Errors nest along the chain: each controller on the way puts its own path in front, and the
    // last part names the file that is wrong. To lose the base's entry, "Attack1" and "Hit" are
    // removed along with "Idle"; otherwise their broken links would be a second mistake in the
    // same file. With everything removed the entry is lost as well, yet the message must say that
    // no states are left.
    const Case cases[] = {
        {"base cycle",
         {{"top", R"({"base": "b", "states": {}})"},
          {"b", R"({"base": "top", "states": {"X": {"length": 1}}})"}},
         "animations/top.json: base \"b\": animations/b.json: base \"top\": base cycle: top -> b -> top"},
        {"missing base",
         {{"top", R"({"base": "fighter_bas"})"}},
         "animations/top.json: base \"fighter_bas\": animations/fighter_bas.json was not found"},
        {"bad base file",
         {{"top", R"({"base": "b"})"}, {"b", R"({"states": {"X": {"length": 1, "sped": 2}}})"}},
         "animations/top.json: base \"b\": animations/b.json: state \"X\": unknown field \"sped\""},
        {"remove names no state",
         {{"top", R"({"base": "fighter_base", "remove": ["Tuant"]})"}},
         "\"remove\" names \"Tuant\", which base \"fighter_base\" does not have"},
        {"removed and defined",
         {{"top", R"({"base": "fighter_base", "remove": ["Taunt"],
                                             "states": {"Taunt": {"length": 1}}})"}},
         "state \"Taunt\" is both removed and defined"},
        {"inherited next names a removed state",
         {{"top", R"({"base": "fighter_base", "remove": ["Attack1"]})"}},
         "animations/top.json: state \"Hit\" (from base \"fighter_base\"): \"next\" names \"Attack1\", which "
         "\"remove\" drops"},
        {"base's entry removed",
         {{"top", R"({"base": "fighter_base", "remove": ["Idle", "Attack1", "Hit"]})"}},
         "base \"fighter_base\" starts in \"Idle\", which \"remove\" drops; set \"entry\""},
        {"everything removed",
         {{"top", R"({"base": "fighter_base", "remove": ["Idle", "Walk", "Attack1", "Hit", "Taunt"]})"}},
         "no states are left"},
    };
    for (const Case& k : cases) {
        // A fresh library for each case, so no controller kept from the case before can answer for
        // "top".
        Files files;
        // The assignment replaces the whole map, so the shared base has to be added after it.
        files.text = k.text;
        files.text["fighter_base"] = kFighterBase;
        std::string error;
        EXPECT_EQ(files.library.get("top", error), nullptr) << k.what;
        EXPECT_NE(error.find(k.message), std::string::npos) << k.what << "\n  got: " << error;
        // A failed load is not kept, so fixing the file and asking again works.
        files.text["top"] = R"({"states": {"Idle": {"length": 1}}})";
        // The same library is asked again with a valid "top". The new text has no base, so this
        // passes even where the base's own file is still broken.
        EXPECT_NE(files.library.get("top", error), nullptr) << k.what << ": " << error;
    }
}

// ---- pose ---------------------------------------------------------------------------------------

TEST(AnimationPose, InterpolatesHoldsAndFallsBack) {
    // Keys are written out of time order on purpose. Sorted, they run 0.2, 0.5, 0.5, 0.8, and the
    // two at 0.5 must keep their file order, so that "leg" jumps from 1 to 9 and not back.
    const AnimationController c = parseOk(R"({"states": {"A": {"length": 1, "pose": [
        {"time": 0.8, "keys": {"arm": 100}},
        {"time": 0.2, "keys": {"arm": 0, "lean": 4}},
        {"time": 0.5, "keys": {"arm": 30, "leg": 1}},
        {"time": 0.5, "keys": {"leg": 9}}
    ]}}})");
    const AnimationState& s = c.states[0];
    struct Case {
        const char* key;
        float time;
        float expected;
        const char* why;
    };
    // Each value looks only at the keys that set it. For "arm" those are 0.2 (0), 0.5 (30) and 0.8
    // (100): at 0.35 it is halfway from 0 to 30, so 15, and at 0.65 halfway from 30 to 100, so 65.
    // The jump is read on both sides but not at exactly 0.5.
    const Case cases[] = {
        {"arm", 0.0f, 0.0f, "before the first key: hold it"},
        {"arm", 0.35f, 15.0f, "between keys written out of order"},
        {"arm", 0.65f, 65.0f, "between the later keys"},
        {"arm", 1.0f, 100.0f, "after the last key: hold it"},
        {"lean", 0.9f, 4.0f, "set by one key only"},
        {"leg", 0.4f, 1.0f, "before a jump (two keys at one time)"},
        {"leg", 0.6f, 9.0f, "after a jump"},
        {"tail", 0.5f, -7.0f, "never set: the fallback"},
    };
    for (const Case& k : cases) {
        // The fallback of -7 is no other row's expected value, so a row that wrongly fell back
        // would fail. This matters most for "arm" at 0, where a fallback of 0 would look right.
        EXPECT_NEAR(poseValue(s, k.key, k.time, -7.0f), k.expected, 1e-4f)
            << k.key << " at " << k.time << ": " << k.why;
    }
}

// ---- playback -----------------------------------------------------------------------------------

// A swing that settles into a looping idle: events at a clip's start, middle and end, a state at
// another speed, and two automatic switches.
const char* kSwing = R"({
    "entry": "Swing",
    "states": {
        "Swing":  { "length": 0.5, "next": "Settle", "events": [
                      { "time": 0.5, "op": "recover" }, { "time": 0, "op": "wind" },
                      { "time": 0.25, "op": "strike" } ] },
        "Settle": { "length": 0.25, "speed": 2, "next": "Idle",
                    "events": [ { "time": 0.125, "op": "settled" } ] },
        "Idle":   { "length": 1, "loop": true, "events": [
                      { "time": 0, "op": "start" }, { "time": 0.5, "op": "mid" },
                      { "time": 1, "op": "end" } ] }
    }
})";

TEST(AnimationPlayback, SmallStepsAndOneBigStepFireTheSameEvents) {
    const AnimationController c = parseOk(kSwing);
    // Swing takes 0.5 s, Settle 0.125 s (at double speed), then Idle loops from 0.625 s; 2.8 s ends
    // 0.175 s into Idle's third pass.
    const Log expected = {"Swing:wind", "Swing:strike", "Swing:recover", "->Settle", "Settle:settled",
                          "->Idle",     "Idle:start",   "Idle:mid",      "Idle:end", "Idle:start",
                          "Idle:mid",   "Idle:end",     "Idle:start"};
    // The list mixes one step over everything, steps that are exact in binary (1/64) and so land
    // right on the clip ends, and steps such as 1/60 and 0.1 that miss them by rounding. 0.7
    // crosses the whole of "Settle" in one step.
    for (double step : {2.8, 1.0 / 60, 1.0 / 64, 0.1, 0.37, 0.7, 0.001}) {
        AnimationPlayback p(c);
        Watcher w;
        run(p, w, 2.8, step);
        EXPECT_EQ(w.log, expected) << "step " << step;
        EXPECT_TRUE(p.isInState("Idle"));
        // The tolerance allows for float error summed over as many as 2800 steps.
        EXPECT_NEAR(p.time(), 0.175f, 1e-3f) << "step " << step;
        // Counts the wraps of the current state alone. normalizedTime() adds the part of the pass
        // under way: 2 + 0.175 / 1 = 2.175.
        EXPECT_EQ(p.loops(), 2);
        EXPECT_NEAR(p.normalizedTime(), 2.175f, 1e-3f);
    }
}

TEST(AnimationPlayback, LoopWrapInsideOneStepFiresTheOldPassThenTheNew) {
    const AnimationController c = parseOk(R"({"states": {"Run": {"length": 1, "loop": true, "events": [
        {"time": 0.05, "op": "early"}, {"time": 0.95, "op": "late"}]}}})");
    AnimationPlayback p(c);
    Watcher w;
    p.advance(0.9f, w);
    EXPECT_EQ(w.log, (Log{"Run:early"}));
    // Goes from 0.9 to 1.1: "late" at 0.95 belongs to the old pass and "early" at 0.05 to the new
    // one. Comparing event times with the wrapped time of 0.1 alone would lose "late".
    p.advance(0.2f, w);
    EXPECT_EQ(w.log, (Log{"Run:early", "Run:late", "Run:early"}));
    EXPECT_NEAR(p.time(), 0.1f, 1e-5f);
    EXPECT_NEAR(p.normalizedTime(), 1.1f, 1e-5f);
}

TEST(AnimationPlayback, OneStepOverManyEventsFiresThemInTimeOrderAtTheirTimes) {
    const AnimationController c = parseOk(R"({"states": {"Combo": {"length": 0.5, "events": [
        {"time": 0.3, "op": "c"}, {"time": 0.1, "op": "a"},
        {"time": 0.3, "op": "d"}, {"time": 0.2, "op": "b"}]}}})");
    AnimationPlayback p(c);
    Watcher w;
    // Lets the watcher record where the playback stands while each event runs.
    w.playback = &p;
    p.advance(0.45f, w);
    EXPECT_EQ(w.log, (Log{"Combo:a", "Combo:b", "Combo:c", "Combo:d"})) << "equal times keep file order";
    // Exact comparison is intended: during an event the clock reads that event's own time, not the
    // end of the step (0.45) nor a sum that rounding could have moved.
    EXPECT_EQ(w.times, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.3f}));
    EXPECT_FLOAT_EQ(p.time(), 0.45f);
}

TEST(AnimationPlayback, EventsAtZeroAndAtLengthFireOncePerPass) {
    const AnimationController c = parseOk(R"({"states": {"Loop": {"length": 1, "loop": true, "events": [
        {"time": 1, "op": "end"}, {"time": 0, "op": "start"}]}}})");
    // Steps of 0.25, 0.5 and 1 land exactly on the wrap, where a start and an end meet.
    for (double step : {0.25, 0.5, 1.0, 0.3, 1.0 / 60, 3.5}) {
        AnimationPlayback p(c);
        Watcher w;
        run(p, w, 3.5, step);
        // At a wrap the old pass's end fires before the new pass's start, although both fall at
        // one moment and the file lists "end" first. 3.5 s holds three full passes and half of a
        // fourth, so "start" comes once more than "end".
        EXPECT_EQ(w.log, (Log{"Loop:start", "Loop:end", "Loop:start", "Loop:end", "Loop:start", "Loop:end",
                              "Loop:start"}))
            << "step " << step;
    }
}

TEST(AnimationPlayback, EventAtZeroFiresOnTheFirstAdvanceAfterEachEntry) {
    const AnimationController c = parseOk(R"({"states": {"Hit": {"length": 0.5, "events": [
        {"time": 0, "op": "flash"}]}}})");
    AnimationPlayback p(c);
    Watcher w;
    // Even a step of no length fires what waits at time 0. The second one must not, so the
    // playback has to remember that this event was already passed; the clock reads 0 both times.
    p.advance(0, w);
    p.advance(0, w);
    p.advance(0.1f, w);
    EXPECT_EQ(w.log, (Log{"Hit:flash"})) << "entering the state, not each advance, starts a pass";
    EXPECT_TRUE(p.play("Hit")) << "playing the same state restarts it";
    EXPECT_FLOAT_EQ(p.time(), 0);
    p.advance(0.1f, w);
    EXPECT_EQ(w.log, (Log{"Hit:flash", "Hit:flash"}));
}

TEST(AnimationPlayback, NextCarriesTheLeftoverTimeAndTheLastStateStops) {
    const AnimationController c = parseOk(R"({"states": {
        "A": {"length": 0.25, "next": "B", "events": [{"time": 0.25, "op": "a"}]},
        "B": {"length": 0.25, "speed": 0.5, "next": "C",
              "events": [{"time": 0.1, "op": "b1"}, {"time": 0.2, "op": "b2"}]},
        "C": {"length": 0.25, "events": [{"time": 0, "op": "c0"}, {"time": 0.25, "op": "c1"}]}}})");
    AnimationPlayback p(c);
    Watcher w;
    // "b2" at 0.2 is still ahead, since only 0.125 of the clip has played.
    p.advance(0.5f, w); // 0.25 s of A, then 0.25 s of B at half speed: 0.125 clip seconds
    EXPECT_EQ(w.log, (Log{"A:a", "->B", "B:b1"}));
    EXPECT_TRUE(p.isInState("B"));
    EXPECT_NEAR(p.time(), 0.125f, 1e-6f);

    // Far more time than is left: B finishes, C plays through, and the rest is dropped because C
    // neither loops nor names a next state. The clock stays at C's length.
    p.advance(10, w);
    EXPECT_EQ(w.log, (Log{"A:a", "->B", "B:b1", "B:b2", "->C", "C:c0", "C:c1"}));
    EXPECT_TRUE(p.isInState("C"));
    EXPECT_TRUE(p.isFinished());
    EXPECT_FLOAT_EQ(p.time(), 0.25f);
    EXPECT_FLOAT_EQ(p.normalizedTime(), 1.0f);
    p.advance(1, w);
    EXPECT_EQ(w.log.size(), 7u) << "a stopped state fires nothing more";

    // A second playback over the same controller, which holds no playback state of its own. A's
    // end falls exactly on the end of the step; the switch must happen in this advance, and B
    // fires nothing because its first event is at 0.1.
    AnimationPlayback exact(c);
    Watcher w2;
    exact.advance(0.25f, w2);
    EXPECT_EQ(w2.log, (Log{"A:a", "->B"})) << "reaching the end exactly is reaching it";
    EXPECT_TRUE(exact.isInState("B"));
}

TEST(AnimationPlayback, SpeedScalesClipTime) {
    struct Case {
        float speed, dt;
        size_t fired; // of the events at 0.25, 0.5 and 0.75
        float time;
    };
    // Clip time is speed times dt: 2 * 0.3 = 0.6 passes two events. 0.5 * 1 and 1.5 * 0.5 land
    // exactly on an event, which counts as reached. 4 * 10 = 40 runs far past the end and is held
    // at the length of 1.
    const Case cases[] = {
        {2, 0.3f, 2, 0.6f}, {0.5f, 1, 2, 0.5f}, {1.5f, 0.5f, 3, 0.75f}, {4, 0.25f, 3, 1}, {4, 10, 3, 1},
    };
    for (const Case& k : cases) {
        const AnimationController c =
            parseOk(R"({"states": {"A": {"length": 1, "speed": )" + std::to_string(k.speed) + R"(, "events": [
            {"time": 0.25, "op": "x"}, {"time": 0.5, "op": "y"}, {"time": 0.75, "op": "z"}]}}})");
        AnimationPlayback p(c);
        Watcher w;
        p.advance(k.dt, w);
        EXPECT_EQ(w.log.size(), k.fired) << "speed " << k.speed << " dt " << k.dt;
        EXPECT_NEAR(p.time(), k.time, 1e-5f) << "speed " << k.speed << " dt " << k.dt;
    }
}

TEST(AnimationPlayback, SinkReturningFalseStopsAtThatEventAndLosesNothing) {
    const AnimationController c = parseOk(kSwing);
    // The order events come in does not depend on how time is cut up, so a playback stopped at any
    // event and then advanced on must give the same sequence as one that was never stopped.
    AnimationPlayback reference(c);
    // Logs 4 s of the swing without a stop, as the sequence every stopped playback has to
    // reproduce: 16 entries, of which 14 are events and 2 are switches.
    Watcher all;
    for (int i = 0; i < 4; ++i) {
        reference.advance(1.0f, all);
    }
    std::vector<size_t> eventEntries;
    for (size_t i = 0; i < all.log.size(); ++i) {
        // Switches are left out because onStateChanged returns nothing, so a sink has no way to
        // stop there.
        if (all.log[i].rfind("->", 0) != 0) eventEntries.push_back(i);
    }
    for (size_t stopAt : eventEntries) {
        AnimationPlayback p(c);
        Watcher w;
        w.playback = &p;
        // False for exactly one event, the one that brings the log to stopAt + 1 entries; later
        // events find a longer log and go on. Stopping on "recover" is the hardest case: it sits
        // at the clip's end, so the switch to "Settle" is still owed to the next advance.
        w.react = [&](const AnimationEvent&) { return w.log.size() != stopAt + 1; };
        p.advance(4.0f, w);
        ASSERT_EQ(w.log.size(), stopAt + 1) << "nothing after the stop fires in that advance";
        EXPECT_FLOAT_EQ(p.time(), w.times.back()) << "it stays at the event's time";
        // The stop discards the rest of its 4 s, so more time is needed to catch up. The loop ends
        // because "Idle" repeats and keeps adding entries.
        while (w.log.size() < all.log.size()) {
            p.advance(1.0f, w);
        }
        // Whole-second steps can run past the reference's last entry, so the surplus is cut before
        // comparing.
        w.log.resize(all.log.size());
        EXPECT_EQ(w.log, all.log) << "stopped at entry " << stopAt;
    }
}

TEST(AnimationPlayback, PlayInsideAnEventEndsTheAdvanceInTheNewState) {
    // "late" follows the event that calls play(), so it would show up if the old state went on
    // after the switch. "Recoil" has an event at 0 to show that the new state's first event waits
    // for the next advance.
    const char* attack = R"({"entry": "Attack", "states": {
        "Attack": {"length": 0.5, "next": "Idle", "events": [
            {"time": 0.1, "op": "windup"}, {"time": 0.2, "op": "strike"}, {"time": 0.3, "op": "late"}]},
        "Recoil": {"length": 0.4, "next": "Idle", "events": [{"time": 0, "op": "recoil"}]},
        "Idle":   {"length": 1, "loop": true}}})";
    const AnimationController c = parseOk(attack);
    struct Case {
        const char* playFromStrike;
        Log afterFirst, afterSecond; // advance(1), then advance(0.25)
    };
    const Case cases[] = {
        {"Recoil", {"Attack:windup", "Attack:strike"}, {"Attack:windup", "Attack:strike", "Recoil:recoil"}},
        {"Attack", // a restart: each event once per pass, not a loop within one advance
         {"Attack:windup", "Attack:strike"},
         {"Attack:windup", "Attack:strike", "Attack:windup", "Attack:strike"}},
    };
    for (const Case& k : cases) {
        AnimationPlayback p(c);
        Watcher w;
        // Returns true even after play(), so it is the change of state itself that must end the
        // advance, not the sink's answer.
        w.react = [&](const AnimationEvent& e) {
            if (e.op == "strike") {
                EXPECT_TRUE(p.play(k.playFromStrike));
            }
            return w.log.size() < 20; // were the switch ignored, strike would play itself forever
        };
        p.advance(1.0f, w);
        EXPECT_EQ(w.log, k.afterFirst) << k.playFromStrike << ": play() is the caller's change, not reported";
        EXPECT_TRUE(p.isInState(k.playFromStrike));
        // "strike" comes at 0.2 of a 1 s step; the other 0.8 s is dropped. Carrying it over would
        // run through "Recoil" and into "Idle" at once.
        EXPECT_FLOAT_EQ(p.time(), 0) << "no leftover time carries into the new state";
        // Without this the restarted "Attack" would play itself again at its second "strike"; the
        // next advance is meant to just log what fires.
        w.react = nullptr;
        p.advance(0.25f, w);
        EXPECT_EQ(w.log, k.afterSecond) << k.playFromStrike;
    }
}

TEST(AnimationPlayback, AHugeStepStopsAfterTheCapOfPasses) {
    // At 0.01 s a pass, the step of 1e9 s below would need about 1e11 passes. "Flicker" reaches
    // the cap by looping and "Ping" with "Pong" by switching, so both ways of starting a new pass
    // are bounded.
    const AnimationController c = parseOk(R"({"states": {
        "Flicker": {"length": 0.01, "loop": true, "events": [{"time": 0, "op": "f"}]},
        "Ping": {"length": 0.01, "next": "Pong", "events": [{"time": 0, "op": "ping"}]},
        "Pong": {"length": 0.01, "next": "Ping"}}})");
    struct Case {
        const char* state;
        const char* firstOfNextPass;
    };
    for (const Case& k : {Case{"Flicker", "Flicker:f"}, Case{"Ping", "Ping:ping"}}) {
        const char* state = k.state;
        AnimationPlayback p(c);
        ASSERT_TRUE(p.play(state));
        Watcher w;
        p.advance(1e9f, w);
        size_t events = 0, switches = 0;
        for (const std::string& e : w.log) {
            (e.rfind("->", 0) == 0 ? switches : events)++;
        }
        // Two entries per pass is the most these states can log: "Ping" gives an event and a
        // switch, "Pong" a switch and "Flicker" an event.
        EXPECT_LE(events + switches, size_t(2 * AnimationPlayback::kMaxPassesPerAdvance)) << state;
        EXPECT_GT(events, 1u) << state << ": whole passes within the cap still fire";
        // The time beyond the cap is thrown away rather than saved up, so the next small step does
        // not run into the cap again.
        EXPECT_FLOAT_EQ(p.time(), 0) << state << ": left at the start of a pass";
        const size_t before = w.log.size();
        p.advance(0.001f, w);
        // The event at 0 must not have fired before the capped advance ended, or nothing would be
        // added here. "Ping" also needs an even number of passes: stopping after an odd number
        // would leave it in "Pong", which has no events.
        ASSERT_EQ(w.log.size(), before + 1) << state;
        EXPECT_EQ(w.log.back(), k.firstOfNextPass) << "the pass it was left at plays on";
    }
}

TEST(AnimationPlayback, RefusesBadCallsWithoutChangingAnything) {
    // The failed checks below are expected, so they are collected and counted. The recorder lives
    // until the end of the test and covers every call in it.
    CheckRecorder recorder;
    const std::vector<std::string>& checks = recorder.messages;
    const AnimationController c = parseOk(R"({"states": {"Idle": {"length": 1, "loop": true,
        "events": [{"time": 0.5, "op": "blink"}]}, "Run": {"length": 1}}})");

    AnimationPlayback p(c);
    Watcher w;
    p.advance(0.25f, w);
    EXPECT_FALSE(p.play("Rnu"));
    EXPECT_TRUE(p.isInState("Idle"));
    EXPECT_FALSE(p.isInState("Run"));
    EXPECT_FLOAT_EQ(p.time(), 0.25f);

    // Steps that make no sense as a length of time. Each must be reported once and leave the clock
    // alone; one NaN added to the time would spoil every later comparison.
    for (float bad : {-0.1f, NAN, INFINITY}) {
        p.advance(bad, w);
    }
    // Three messages for three bad steps also shows that play() with an unknown name reported
    // nothing: its false result is the whole answer.
    EXPECT_EQ(checks.size(), 3u);
    EXPECT_FLOAT_EQ(p.time(), 0.25f);

    w.react = [&](const AnimationEvent&) {
        // The nested call is refused with a check and the outer advance carries on. Let through,
        // its 5 s would loop past "blink" again and call itself from inside the event.
        p.advance(5, w); // only play() belongs inside an event
        return true;
    };
    p.advance(0.5f, w);
    EXPECT_EQ(w.log, (Log{"Idle:blink"}));
    // Fatal, because back() on the next line needs a message to exist.
    ASSERT_EQ(checks.size(), 4u);
    EXPECT_NE(checks.back().find("only play()"), std::string::npos) << checks.back();
    // The outer step still completes, 0.25 + 0.5, with nothing of the nested 5 s in it.
    EXPECT_FLOAT_EQ(p.time(), 0.75f);

    // A playback without a controller must answer each call with an empty result: no state, an
    // empty name and time 0, with no state length to divide by.
    AnimationPlayback none;
    EXPECT_FALSE(none.play("Idle"));
    none.advance(1, w);
    EXPECT_EQ(none.state(), nullptr);
    EXPECT_EQ(none.stateName(), "");
    EXPECT_FLOAT_EQ(none.normalizedTime(), 0);
}

} // namespace
} // namespace engine
