/*
 * Carries one run of the game from its options to an exit code, without a window. The arguments,
 * the script and the profile's starting values are checked first, and only then are output files
 * opened, so the order of calls in runHeadless matters. A Harness then owns the engine, and
 * RunLoop drives it one fixed step at a time, feeding script actions and bot presses into the
 * input before each step. Helpers that can fail fill a shared error string and return false, and
 * runHeadless turns that into a message and a code. The summary comes after the loop, and data
 * errors met along the way still change the exit code.
 */
#include "app/common/headless_runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/client/attract_mode.h"
#include "app/common/harness.h"
#include "app/common/monkey_bot.h"
#include "app/common/run_checks.h"
#include "app/common/script.h"
#include "platform/native/sqlite_store.h"
#include "platform/text.h"

namespace game {

using namespace engine;

namespace {
constexpr double kDefaultSeconds = 10;       // a run with nothing else to end it
constexpr double kAutoplayMaxSeconds = 3600; // a bot match that never ends is cut here
// Rounding can put a recorded time just past its own frame: with a frame of 1/60 s, 0.0166667 is
// written as 0.016667, about 3e-7 too late. This slack keeps such an action in the frame it was
// recorded in.
constexpr double kAtTolerance = 1e-6;        // recorded times are written to the microsecond

constexpr int kRunEnded = 0, kEngineOrDataError = 1, kBadArguments = 2;

// --help and --list-scenarios answer without a run.
bool answeredAtOnce(const RunOptions& o, const GameModule& module, std::ostream& out) {
    if (o.help) out << runUsage();
    // When both flags are given, help wins and the list is left out.
    if (o.listScenarios && !o.help)
        for (const Scenario& s : module.scenarios) out << s.name << "\t" << s.description << "\n";
    return o.help || o.listScenarios;
}

// No script is not an error: the list stays empty and the run goes on.
bool readScript(const RunOptions& o, std::vector<ScriptAction>& script, std::string& error) {
    if (o.script.empty()) return true;
    std::ifstream in(o.script, std::ios::binary);
    // The comma operator sets the message and then returns false; the other helpers here use the
    // same form.
    if (!in) return error = "--script: cannot read " + quotedText(o.script), false;
    std::ostringstream text;
    // An empty file sets the fail bit on text, which does no harm: text.str() is still the empty
    // string that goes to the parser.
    text << in.rdbuf();
    return parseScript(o.script, text.str(), script, error);
}

// What the run's profile holds before its first frame: the file's values (none for a file not
// made yet, which is left unmade until the run is sure to go ahead), then --set and --fighter.
bool startingValues(const RunOptions& o, std::unique_ptr<StoreBackend>& backend, Log& log,
                    std::map<std::string, int>& values, std::string& error) {
    std::error_code ec;
    // The error_code overload keeps exists from throwing; a path that cannot be examined counts as
    // not there.
    if (!o.profile.empty() && std::filesystem::exists(o.profile, ec)) {
        backend = openSqliteBackend(o.profile, log);
        if (!backend)
            return error = "--profile: no profile can be opened at " + quotedText(o.profile) +
                           " (see the line above)",
                   false;
        std::string why;
        // A failed load does not refuse the run. Clearing drops whatever was read before the
        // failure, so the bot check does not work from half a profile.
        if (!backend->load(values, why)) values.clear(); // the store says so itself when the run opens it
    }
    // Later writes win: the file's value gives way to --set, and --set currentId=2 with --fighter
    // 3 ends as 3. startGame applies them in the same order, so the check and the run agree.
    for (const auto& [key, value] : o.sets) values[key] = value;
    if (o.fighter) values["currentId"] = *o.fighter;
    return true;
}

// Opens the profile that startingValues left alone because its file did not exist. A backend
// already opened there is kept, not opened a second time.
bool openProfile(const RunOptions& o, std::unique_ptr<StoreBackend>& backend, Log& log, std::string& error) {
    if (o.profile.empty() || backend) return true;
    backend = openSqliteBackend(o.profile, log);
    if (!backend)
        return error = "--profile: no profile can be opened at " + quotedText(o.profile) +
                       " (see the line above)",
               false;
    return true;
}

// The run's files, opened (and truncated) only once every check has passed.
struct Outputs {
    // The pointers below may point at these two members, so an Outputs must stay where it is, and
    // outlive the Harness, once openOutputs has filled it.
    std::ofstream traceFile, recordFile;
    std::ostream* trace = nullptr;
    std::ostream* record = nullptr;
};

bool openOutputs(const RunOptions& o, std::ostream& out, Outputs& files, std::string& error) {
    // A dash sends the trace to the caller's stream, which the summary also uses. Without --trace
    // the pointer stays null.
    if (o.trace == "-") {
        files.trace = &out;
    } else if (!o.trace.empty()) {
        files.traceFile.open(o.trace, std::ios::binary | std::ios::trunc);
        if (!files.traceFile) return error = "--trace: cannot write " + quotedText(o.trace), false;
        files.trace = &files.traceFile;
    }
    if (!o.record.empty()) {
        files.recordFile.open(o.record, std::ios::binary | std::ios::trunc);
        if (!files.recordFile) return error = "--record: cannot write " + quotedText(o.record), false;
        files.record = &files.recordFile;
    }
    return true;
}

// Takes over the profile backend, which is null when no --profile was given; the trace stream is
// only borrowed.
HarnessConfig harnessConfig(const RunOptions& o, std::ostream* trace, std::unique_ptr<StoreBackend> profile) {
    HarnessConfig config;
    config.seed = o.seed;
    config.nowMillis = o.nowMillis;
    config.traceOut = trace;
    config.keepTrace = false;
    config.keepSounds = false; // a run's sounds are its trace's lines; a list would only grow
    config.ads.fill = o.ads.fill;
    config.ads.delay = o.ads.delay;
    config.ads.fail = o.ads.fail;
    config.storeBackend = std::move(profile);
    return config;
}

bool startGame(Harness& h, const RunOptions& o, std::ostream& err) {
    // The map built by startingValues served only the bot check, so the values are set again in
    // the run's own store. This comes before the start so that the first scene already finds them.
    for (const auto& [key, value] : o.sets) h.store().setInt(key, value);
    if (o.fighter) h.store().setInt("currentId", *o.fighter);
    std::string error;
    const bool started = o.scenario.empty() ? h.start(o.scene) : h.startScenario(o.scenario, error);
    if (started) return true;
    // A scenario can explain its failure through error, while a plain scene start has only the
    // engine's data errors, so both are printed.
    for (const DataError& d : h.engine().dataErrors()) err << d.toString() << "\n";
    if (!error.empty()) err << error << "\n";
    return false;
}

// The monkey takes precedence over the module's own bot when both are asked for. Null means that
// nobody plays but the script.
std::unique_ptr<Bot> makeBot(const RunOptions& o, const GameModule& module, Engine& e) {
    if (o.monkey) return std::make_unique<MonkeyBot>(o.seed);
    return o.autoplay && module.makeBot ? module.makeBot(e) : nullptr;
}

// Frame after frame until the time is up, the script or the game quits, or the bot's match ends:
// the script's actions and the bot's presses go into the frame they are due in (and into the
// recording), snapshots are taken after it.
class RunLoop {
public:
    // An explicit --seconds beats both defaults. The bot is built here from e_, so e_ has to stay
    // declared before bot_.
    RunLoop(Harness& h, const RunOptions& o, const GameModule& module,
            const std::vector<ScriptAction>& script, std::ostream* record, std::ostream& out)
        : h_(h), e_(h.engine()), o_(o), module_(module), script_(script), record_(record), out_(out),
          bot_(makeBot(o, module, e_)),
          limit_(o.seconds ? *o.seconds : (o.autoplay ? kAutoplayMaxSeconds : kDefaultSeconds)),
          // With the bot, a line per wave tells how the match goes (not when the trace owns stdout).
          progress_(o.autoplay && module.progressLine && module.waveNumber && o.trace != "-") {}

    void run() {
        while (!quit_ && !e_.quitRequested()) {
            // The frame about to run ends at this unscaled time; actions due by then act in it.
            const double frameTime = double(e_.time.frameCount + 1) * Harness::kFrameSeconds;
            // The frame ending exactly at the limit still runs. With frames of 1/60 s and a limit
            // of 10, frame 600 ends at 10 and is stepped, while the next would end near 10.017 and
            // stops the loop.
            if (frameTime > limit_ + kAtTolerance) break;
            playScriptActions(frameTime);
            // A script's quit takes effect before the step, so the frame it is due in is not
            // simulated.
            if (quit_) break;
            letBotThink(frameTime);
            // Runs once the script and the bot have put in their presses, and before the step uses
            // them up.
            attract_.beforeFrame(e_);
            h_.step();
            for (const std::string& label : dumpsAfterFrame_) h_.traceSnapshot(label);
            reportNewWave();
            if (o_.autoplay && bot_ && module_.finished && module_.finished(e_)) break;
        }
        // The last progress line is printed again with the final state, but only if some wave was
        // ever reported.
        if (progress_ && lastWave_ > 0) out_ << module_.progressLine(e_) << "\n";
    }

private:
    void record(const ScriptAction& a) {
        if (record_) *record_ << a.toJson().dump() << "\n";
    }

    void playScriptActions(double frameTime) {
        // Labels belong to one frame; left in place, they would be dumped again after each later
        // frame.
        dumpsAfterFrame_.clear();
        // Stops at the first action that is not due yet, so an action listed behind a later one
        // waits for it. next_ only moves forward, and each action is played at most once.
        for (; next_ < script_.size() && script_[next_].at <= frameTime + kAtTolerance && !quit_; ++next_) {
            ScriptAction a = script_[next_];
            // The recording gets the time of the frame the action really ran in, not the time the
            // script asked for, so a replay lands on the same frame.
            a.at = frameTime;
            record(a);
            act(a);
        }
    }

    void act(const ScriptAction& a) {
        // Names the script and its line, as in "play.txt:12: ", for messages logged after this
        // call has returned.
        const std::string where = o_.script + ":" + std::to_string(a.line) + ": ";
        Harness& h = h_;
        Engine& e = e_;
        switch (a.kind) {
        case ScriptAction::Kind::Tap: h.tap(a.x, a.y); break;
        case ScriptAction::Kind::Key: h.key(a.key); break;
        case ScriptAction::Kind::Focus: h.setFocus(a.focus); break;
        case ScriptAction::Kind::Click:
            // The click itself waits for the start of the frame, after attract_.beforeFrame has
            // run, so the press is noted now.
            attract_.notePress();
            // The callback runs after act has returned, so the action and its prefix are captured
            // by value. The harness and engine are reached through local references, which keeps
            // this out of the capture: a callback still pending does not depend on the RunLoop.
            h.atNextFrameStart([&h, &e, a, where] {
                if (!h.click(a.object)) e.log(where + "nothing to click at " + quotedText(a.object));
            });
            break;
        case ScriptAction::Kind::Call:
            attract_.notePress();
            h.atNextFrameStart([&h, &e, a, where] {
                if (!h.call(a.object, a.op, argFromJson(a.arg)))
                    e.log(where + "no receiver of " + quotedText(a.op) + " at " + quotedText(a.object));
            });
            break;
        case ScriptAction::Kind::Dump:
            dumpsAfterFrame_.push_back(a.label); // after the frame, so it shows the frame's result
            break;
        case ScriptAction::Kind::Quit: quit_ = true; break;
        case ScriptAction::Kind::Pad:
            for (PadButton b : a.pads) h.pad(b);
            break;
        }
    }

    // What the bot presses goes into the recording like script input.
    void letBotThink(double frameTime) {
        if (!bot_) return;
        // A copy taken before the bot thinks lets the comparisons below pick out its own presses;
        // what the script pressed in this frame is already recorded.
        const Input before = e_.input;
        bot_->think(e_);
        if (e_.input.pointerDown() && !before.pointerDown()) {
            ScriptAction a;
            a.at = frameTime;
            a.kind = ScriptAction::Kind::Tap;
            a.x = e_.input.pointerPosition().x;
            // Script taps count y from the top and the pointer position counts it from the bottom.
            // On a screen 720 high, a pointer at y 200 is recorded as 520.
            a.y = float(e_.input.screenHeight()) - e_.input.pointerPosition().y;
            record(a);
        }
        for (int k = 0; k < kKeyCount; ++k)
            if (e_.input.keyDown(Key(k)) && !before.keyDown(Key(k))) {
                ScriptAction a;
                a.at = frameTime;
                a.kind = ScriptAction::Kind::Key;
                a.key = Key(k);
                record(a);
            }
        // Buttons pressed in one frame share one action. Presses are compared rather than held
        // buttons, because the monkey releases a button within the same think.
        ScriptAction pads;
        pads.at = frameTime;
        pads.kind = ScriptAction::Kind::Pad;
        for (int b = 0; b < kPadButtonCount; ++b)
            if (e_.input.padPressed(PadButton(b)) && !before.padPressed(PadButton(b)))
                pads.pads.push_back(PadButton(b));
        if (!pads.pads.empty()) record(pads);
    }

    void reportNewWave() {
        // Any change counts, not just a rise: a fall from 3 to 0 prints nothing but is remembered,
        // so the next wave 1 is reported again.
        if (!progress_ || module_.waveNumber(e_) == lastWave_) return;
        lastWave_ = module_.waveNumber(e_);
        if (lastWave_ > 0) out_ << module_.progressLine(e_) << "\n";
    }

    Harness& h_;
    Engine& e_;
    const RunOptions& o_;
    const GameModule& module_;
    const std::vector<ScriptAction>& script_;
    std::ostream* record_;
    std::ostream& out_;
    std::unique_ptr<Bot> bot_;
    // Built from module_, which must therefore stay declared above it.
    AttractMode attract_{module_};
    const double limit_;
    const bool progress_;
    size_t next_ = 0;
    bool quit_ = false;
    int lastWave_ = 0;
    std::vector<std::string> dumpsAfterFrame_;
};

// The file is opened only now, after the run, so this can still fail although the path passed its
// check earlier.
bool writeDump(Harness& h, const RunOptions& o, std::string& error) {
    if (o.dump.empty()) return true;
    std::ofstream dump(o.dump, std::ios::binary | std::ios::trunc);
    if (!dump) return error = "--dump: cannot write " + quotedText(o.dump), false;
    dump << h.snapshot().dump(2) << "\n";
    return true;
}

void writeSummary(Harness& h, const RunOptions& o, const GameModule& module, std::ostream& out) {
    Engine& e = h.engine();
    // The ordered type keeps the keys in the order they are added, with the module's own last.
    nlohmann::ordered_json summary;
    summary["seed"] = o.seed;
    summary["frames"] = e.time.frameCount;
    // Rounded to the millisecond: 10.016667 is written as 10.017.
    summary["seconds"] = std::round(e.time.unscaledTime * 1000.0) / 1000.0;
    summary["scene"] = e.currentScene();
    if (module.summarize) module.summarize(e, h.eventCount("kill"), summary);
    out << summary.dump() << "\n";
}

} // namespace

int runHeadless(const RunOptions& o, std::ostream& out, std::ostream& err) {
    const GameModule& module = gameModule();
    if (answeredAtOnce(o, module, out)) return kRunEnded;

    // Everything that can be wrong with the arguments is found before anything is written.
    std::string error;
    std::vector<ScriptAction> script;
    std::unique_ptr<StoreBackend> profile;
    std::map<std::string, int> startValues;
    StderrLog stderrLog;
    // The order matters, and the first failure stops the chain. startingValues fills the map that
    // checkBotCanPlay reads through a store in memory, and openProfile comes last because it may
    // create the file, which a refused run must not do.
    const bool argumentsGood =
        checkRunArguments(o, module, error) && readScript(o, script, error) &&
        startingValues(o, profile, stderrLog, startValues, error) &&
        checkBotCanPlay(o, module, SettingsStore(std::make_unique<MemoryBackend>(startValues)), error) &&
        openProfile(o, profile, stderrLog, error);
    // Declared before the Harness, which writes to the trace through a pointer, so that the
    // streams are destroyed after it.
    Outputs files;
    if (!argumentsGood || !openOutputs(o, out, files, error)) {
        err << error << "\n";
        return kBadArguments;
    }
    if (o.autoplay && !module.makeBot)
        err << "--autoplay: this build has no bot yet; the run goes on without one\n";

    Harness h(harnessConfig(o, files.trace, std::move(profile)));
    if (!startGame(h, o, err)) return kEngineOrDataError;
    RunLoop(h, o, module, script, files.record, out).run();

    // A failed dump does not cost the run its summary or the end of its trace: the result is kept
    // and reported below.
    const bool dumped = writeDump(h, o, error);
    writeSummary(h, o, module, out);
    h.stopTracing();
    // Flushed only after tracing has stopped, so that the last lines reach the file too.
    if (files.traceFile.is_open()) files.traceFile.flush();
    if (!dumped) {
        err << error << "\n";
        return kBadArguments;
    }
    for (const DataError& d : h.engine().dataErrors()) err << d.toString() << "\n";
    return h.engine().dataErrors().empty() ? kRunEnded : kEngineOrDataError;
}

} // namespace game
