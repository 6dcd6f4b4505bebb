// What must hold in every game_headless trace, whatever was played: read line by line, it names
// each line that breaks a promise. The soak and the monkey check every run's trace with it.
//   wallet     the wallet, the run's coins and every stock (items, weapons) never below 0
//   health     the fighter's health within 0 and its maximum
//   death      each enemy dies once (`kill` by its `id`)
//   score      each kill scores one point, in its frame, and nothing else scores (from 0 after a
//              scene load, a `scoreReset` or a game over)
//   objects    what outlives a scene load (`sceneObjects` `kept`) is the same at every load after
//              the first: the objects living across scenes do not pile up
//   routines   no routine left running on a destroyed object (`routineLeft`)
//   stuck      the monkey always found its way back to the menu (`monkey` `stuck`)
//   trace      every line is JSON and the run ended with its summary
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct TraceViolation {
    int line = 0;      // 1-based; the line after the last for what is missing at the end
    std::string check; // one of the names above
    std::string message;
    std::string toString() const;
};

class TraceInvariants {
public:
    void read(const std::string& text);
    // What the end of the trace shows (a kill not yet scored, no summary), then every finding.
    std::vector<TraceViolation> finish();

private:
    void readEvent(const nlohmann::json& ev);
    void readSummary(const nlohmann::json& summary);
    void checkNotNegative(const nlohmann::json& ev, const char* field, const char* what);
    void checkHealth(const nlohmann::json& ev, long long lowest, long long highest);
    void checkKill(const nlohmann::json& ev);
    void checkScore(const nlohmann::json& ev);
    void checkStore(const nlohmann::json& ev);
    void checkSceneObjects(const nlohmann::json& ev);
    void closeFrame(int64_t frame);
    void fail(const char* check, const std::string& message);

    int line_ = 0;
    int64_t frame_ = -1;
    long long maxHealth_ = -1;    // from `fighterHealth`; -1 before a fighter is made
    std::set<long long> deadIds_; // every enemy that died
    int unscoredKills_ = 0;       // kills of this frame still waiting for their point
    long long score_ = 0;         // since the last scene load
    int sceneLoads_ = 0;
    long long keptBaseline_ = -1; // what outlived the second scene load
    bool summary_ = false;
    std::vector<TraceViolation> found_;
};

// The whole of a trace.
std::vector<TraceViolation> checkTrace(std::istream& in);

} // namespace game
