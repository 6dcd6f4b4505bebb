#include "app/common/headless_runner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/common/harness.h"
#include "app/common/script.h"
#include "platform/native/sqlite_store.h"

namespace game {

using namespace engine;

namespace {
constexpr double kDefaultSeconds = 10;      // a run with nothing else to end it
constexpr double kAutoplayMaxSeconds = 3600; // a bot match that never ends is cut here
constexpr double kAtTolerance = 1e-6;        // recorded times are written to the microsecond

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
} // namespace

int runHeadless(const RunOptions& o, std::ostream& out, std::ostream& err) {
    const GameModule& module = gameModule();
    if (o.help) {
        out << runUsage();
        return 0;
    }
    if (o.listScenarios) {
        for (const Scenario& s : module.scenarios) out << s.name << "\t" << s.description << "\n";
        return 0;
    }

    std::vector<ScriptAction> script;
    if (!o.script.empty()) {
        std::string text, error;
        if (!readFile(o.script, text)) {
            err << "--script: cannot read \"" << o.script << "\"\n";
            return 2;
        }
        if (!parseScript(o.script, text, script, error)) {
            err << error << "\n";
            return 2;
        }
    }
    if (!o.scenario.empty() && !module.findScenario(o.scenario)) {
        err << "--scenario: no scenario named \"" << o.scenario << "\" (--list-scenarios lists them)\n";
        return 2;
    }
    if (o.autoplay && !module.makeBot)
        err << "--autoplay: this build has no bot yet; the run goes on without one\n";

    std::ofstream traceFile;
    std::ostream* traceOut = nullptr;
    if (o.trace == "-") {
        traceOut = &out;
    } else if (!o.trace.empty()) {
        traceFile.open(o.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            err << "--trace: cannot write \"" << o.trace << "\"\n";
            return 2;
        }
        traceOut = &traceFile;
    }
    std::ofstream recordFile;
    if (!o.record.empty()) {
        recordFile.open(o.record, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            err << "--record: cannot write \"" << o.record << "\"\n";
            return 2;
        }
    }

    HarnessConfig config;
    config.seed = o.seed;
    config.nowMillis = o.nowMillis;
    config.traceOut = traceOut;
    config.keepTrace = false;
    config.ads.fill = o.ads.fill;
    config.ads.delay = o.ads.delay;
    config.ads.fail = o.ads.fail;
    StderrLog stderrLog;
    if (!o.profile.empty()) {
        config.storeBackend = openSqliteBackend(o.profile, stderrLog);
        if (!config.storeBackend) {
            err << "--profile: no profile can be opened at \"" << o.profile << "\" (see the line above)\n";
            return 1;
        }
    }
    Harness h(std::move(config));
    Engine& e = h.engine();

    for (const auto& [key, value] : o.sets) h.store().setInt(key, value);
    if (o.fighter) h.store().setInt("currentId", *o.fighter);

    bool started = true;
    std::string error;
    if (!o.scenario.empty())
        started = h.startScenario(o.scenario, error);
    else
        started = h.start(o.scene);
    if (!started) {
        for (const DataError& d : e.dataErrors()) err << d.toString() << "\n";
        if (!error.empty()) err << error << "\n";
        return 1;
    }

    std::unique_ptr<Bot> bot = o.autoplay && module.makeBot ? module.makeBot(e) : nullptr;
    double limit = o.seconds ? *o.seconds : (o.autoplay ? kAutoplayMaxSeconds : kDefaultSeconds);
    size_t next = 0;
    bool quit = false;
    auto record = [&](const ScriptAction& a) {
        if (recordFile) recordFile << a.toJson().dump() << "\n";
    };

    std::vector<std::string> dumpsAfterFrame;
    // With the bot, a line per wave tells how the match goes (not when the trace owns stdout).
    const bool progress = o.autoplay && module.progressLine && module.waveNumber && o.trace != "-";
    int lastWave = 0;
    while (!quit && !e.quitRequested()) {
        // The frame about to run ends at this unscaled time; actions due by then act in it.
        double frameTime = double(e.time.frameCount + 1) * Harness::kFrameSeconds;
        if (frameTime > limit + kAtTolerance) break;
        dumpsAfterFrame.clear();
        for (; next < script.size() && script[next].at <= frameTime + kAtTolerance && !quit; ++next) {
            ScriptAction a = script[next];
            a.at = frameTime;
            record(a);
            const std::string where = o.script + ":" + std::to_string(a.line) + ": ";
            switch (a.kind) {
            case ScriptAction::Kind::Tap:
                h.tap(a.x, a.y);
                break;
            case ScriptAction::Kind::Key:
                h.key(a.key);
                break;
            case ScriptAction::Kind::Focus:
                h.setFocus(a.focus);
                break;
            case ScriptAction::Kind::Click:
                h.atNextFrameStart([&h, &e, a, where] {
                    if (!h.click(a.object)) e.log(where + "nothing to click at \"" + a.object + "\"");
                });
                break;
            case ScriptAction::Kind::Call:
                h.atNextFrameStart([&h, &e, a, where] {
                    if (!h.call(a.object, a.op, argFromJson(a.arg)))
                        e.log(where + "no receiver of \"" + a.op + "\" at \"" + a.object + "\"");
                });
                break;
            case ScriptAction::Kind::Dump:
                dumpsAfterFrame.push_back(a.label); // after the frame, so it shows the frame's result
                break;
            case ScriptAction::Kind::Quit:
                quit = true;
                break;
            }
        }
        if (quit) break;
        if (bot) {
            // What the bot presses goes into the recording like script input.
            Input before = e.input;
            bot->think(e);
            if (e.input.pointerDown() && !before.pointerDown()) {
                ScriptAction a;
                a.at = frameTime;
                a.kind = ScriptAction::Kind::Tap;
                a.x = e.input.pointerPosition().x;
                a.y = float(e.input.screenHeight()) - e.input.pointerPosition().y;
                record(a);
            }
            for (int k = 0; k < kKeyCount; ++k)
                if (e.input.keyDown(Key(k)) && !before.keyDown(Key(k))) {
                    ScriptAction a;
                    a.at = frameTime;
                    a.kind = ScriptAction::Kind::Key;
                    a.key = Key(k);
                    record(a);
                }
        }
        h.step();
        for (const std::string& label : dumpsAfterFrame) h.traceSnapshot(label);
        if (progress && module.waveNumber(e) != lastWave) {
            lastWave = module.waveNumber(e);
            if (lastWave > 0) out << module.progressLine(e) << "\n";
        }
        if (bot && module.finished && module.finished(e)) break;
    }

    if (!o.dump.empty()) {
        std::ofstream dump(o.dump, std::ios::binary | std::ios::trunc);
        if (!dump) {
            err << "--dump: cannot write \"" << o.dump << "\"\n";
            return 2;
        }
        dump << h.snapshot().dump(2) << "\n";
    }

    if (progress && lastWave > 0) out << module.progressLine(e) << "\n";
    nlohmann::ordered_json summary;
    summary["seed"] = o.seed;
    summary["frames"] = e.time.frameCount;
    summary["seconds"] = std::round(e.time.unscaledTime * 1000.0) / 1000.0;
    summary["scene"] = e.currentScene();
    if (module.summarize) module.summarize(e, summary);
    h.stopTracing();
    if (traceFile) traceFile.flush();
    out << summary.dump() << "\n";

    if (!e.dataErrors().empty()) {
        for (const DataError& d : e.dataErrors()) err << d.toString() << "\n";
        return 1;
    }
    return 0;
}

} // namespace game
