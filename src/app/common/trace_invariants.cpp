/*
 * Replays a game trace line by line and collects what breaks the game's rules, without stopping at
 * the first finding. checkTrace feeds each line to read, which sends events to readEvent and the
 * closing line to readSummary; readEvent passes each kind of event to its check. The checks share
 * a little running state: the current frame, the fighter's maximum health, the dead, the score and
 * the kills still owed a point. Lines must therefore come in the order they were written, and
 * finish must come last, as it reports what is missing at the end and hands over the findings.
 */
#include "app/common/trace_invariants.h"

#include "core/profile_keys.h"

namespace game {

using nlohmann::json;

namespace {

// Fields that count something the player owns: none may go below zero.
struct OwnedCount {
    const char* event;
    const char* field;
    const char* what;
};
// An event may have several rows, one for each field: "coins" is checked for both the run's coins
// and the wallet.
constexpr OwnedCount kOwnedCounts[] = {
    {"coins", "run", "the run's coins"},   {"coins", "wallet", "the wallet"},
    {"sale", "wallet", "the wallet"},      {"saleRefused", "wallet", "the wallet"},
    {"itemUsed", "left", "an item stock"}, {"throw", "left", "the weapons"},
};

// Profile keys that hold the wallet and the stocks.
constexpr const char* kOwnedKeys[] = {profile::kCoin, profile::kItem, profile::kNumItemHealth,
                                      profile::kNumItemMana};

// Also guards the lookups that follow it: operator[] on a const json must not be given a missing
// key. A float such as 3.0 does not count as an integer.
bool isInteger(const json& ev, const char* field) {
    auto it = ev.find(field);
    return it != ev.end() && it->is_number_integer();
}

} // namespace

std::string TraceViolation::toString() const {
    return "line " + std::to_string(line) + ": " + check + ": " + message;
}

// Stamps the finding with the line being read. It returns nothing, so a check can write `return
// fail(...)` to report and leave at once.
void TraceInvariants::fail(const char* check, const std::string& message) {
    found_.push_back({line_, check, message});
}

void TraceInvariants::read(const std::string& text) {
    // Counted before the empty-line exit, so reported numbers match the file.
    ++line_;
    if (text.empty()) return;
    // With exceptions off, broken text gives a discarded value, which is not an object and so
    // fails the next test.
    json value = json::parse(text, nullptr, false);
    if (!value.is_object()) return fail("trace", "not a JSON object");
    if (summary_) fail("trace", "a line after the summary");
    if (value.contains("ev"))
        readEvent(value);
    else if (value.contains("seed") && value.contains("frames"))
        readSummary(value);
    else
        fail("trace", "neither an event (\"ev\") nor the summary");
}

void TraceInvariants::readEvent(const json& ev) {
    const int64_t frame = ev.value("f", int64_t(-1));
    // A new frame number settles the previous frame's kills before this event is looked at.
    if (frame != frame_) closeFrame(frame);
    const std::string kind = ev.value("ev", "");
    for (const OwnedCount& c : kOwnedCounts)
        if (kind == c.event) checkNotNegative(ev, c.field, c.what);
    if (kind == "fighterHealth") {
        // Each new fighter replaces the range for the hits and heals after it. With a maximum of
        // 3, a hit must leave 0 to 2 and a heal 1 to 3.
        maxHealth_ = ev.value("max", -1LL);
        if (maxHealth_ < 1) fail("health", "a fighter made with a maximum health below 1");
        checkHealth(ev, 1, maxHealth_);
    } else if (kind == "playerHit") {
        checkHealth(ev, 0, maxHealth_ - 1); // a blow always costs a point
    } else if (kind == "heal") {
        checkHealth(ev, 1, maxHealth_);
    } else if (kind == "kill") {
        checkKill(ev);
    } else if (kind == "score") {
        checkScore(ev);
    } else if (kind == "store") {
        checkStore(ev);
    } else if (kind == "scene" || kind == "scoreReset") {
        // Just the score restarts; kills waiting for a point stay owed until their frame closes.
        score_ = 0;
    } else if (kind == "state" && ev.value("to", "") == "GameOver") {
        score_ = 0; // the game-over panel has taken the score
    } else if (kind == "sceneObjects") {
        checkSceneObjects(ev);
    } else if (kind == "monkey" && ev.value("what", "") == "stuck") {
        fail("stuck", "no way back to the menu from " + ev.value("screen", "?"));
    } else if (kind == "routineLeft") {
        fail("routines", "routine \"" + ev.value("routine", "") + "\" still ran on destroyed \"" +
                             ev.value("object", "") + "\"");
    }
}

void TraceInvariants::checkNotNegative(const json& ev, const char* field, const char* what) {
    if (!isInteger(ev, field)) return fail("wallet", std::string("\"") + field + "\" is not a whole number");
    if (ev[field].get<long long>() < 0)
        fail("wallet", std::string(what) + " went below zero (" + ev[field].dump() + ")");
}

void TraceInvariants::checkHealth(const json& ev, long long lowest, long long highest) {
    // Without a fighter the maximum is still -1, and a range built from it would mean nothing.
    if (maxHealth_ < 0) return fail("health", "health changed before any fighter was made");
    if (!isInteger(ev, "health")) return fail("health", "\"health\" is not a whole number");
    const long long health = ev["health"].get<long long>();
    if (health < lowest || health > highest)
        fail("health", "health " + std::to_string(health) + " outside " + std::to_string(lowest) + " to " +
                           std::to_string(highest));
}

void TraceInvariants::checkKill(const json& ev) {
    // Counted before the id is examined, so a kill with a missing or repeated id still expects its
    // point.
    ++unscoredKills_;
    if (!isInteger(ev, "id")) return fail("death", "a kill without the enemy's id");
    // insert tells whether the id was new. The set is not emptied between scenes, so ids must be
    // unique over the whole trace.
    if (!deadIds_.insert(ev["id"].get<long long>()).second)
        fail("death", "enemy " + ev["id"].dump() + " (" + ev.value("name", "") + ") died again");
}

void TraceInvariants::checkScore(const json& ev) {
    // Each point uses up one kill, so the kill has to come before its score within the frame.
    if (unscoredKills_ == 0)
        fail("score", "a point scored without a kill in its frame");
    else
        --unscoredKills_;
    const long long score = ev.value("score", -1LL);
    if (score != score_ + 1)
        fail("score", "score went from " + std::to_string(score_) + " to " + std::to_string(score));
    // Takes the reported score even when it was wrong, so one jump is one finding: after 3 to 7,
    // an 8 is right again.
    score_ = score;
}

void TraceInvariants::checkStore(const json& ev) {
    const std::string key = ev.value("key", "");
    for (const char* owned : kOwnedKeys) {
        if (key != owned) continue;
        checkNotNegative(ev, "value", ("stored " + key).c_str());
        const profile::ProfileKey* row = profile::findProfileKey(key);
        // checkNotNegative may have just reported a value that is no integer and returned here, so
        // the type is tested again before reading it.
        if (row && isInteger(ev, "value") && ev["value"].get<long long>() > row->max)
            fail("wallet",
                 "stored " + key + " " + ev["value"].dump() + " above its most, " + std::to_string(row->max));
    }
}

void TraceInvariants::checkSceneObjects(const json& ev) {
    const long long kept = ev.value("kept", -1LL);
    // The first load makes the managers that live across scenes; the second finds them all.
    if (++sceneLoads_ == 2) keptBaseline_ = kept;
    if (sceneLoads_ > 2 && kept != keptBaseline_)
        fail("objects", std::to_string(kept) + " objects outlived the load of scene " +
                            std::to_string(ev.value("n", -1)) + ", " + std::to_string(keptBaseline_) +
                            " at the first");
}

void TraceInvariants::closeFrame(int64_t frame) {
    // Two kills and one score leave one owed. The finding carries the line that ended the frame,
    // not the line of the kill.
    if (unscoredKills_ > 0) fail("score", std::to_string(unscoredKills_) + " kill(s) scored nothing");
    unscoredKills_ = 0;
    frame_ = frame;
}

void TraceInvariants::readSummary(const json&) {
    // The last frame has no later event to close it, so the summary does.
    closeFrame(-1);
    summary_ = true;
}

std::vector<TraceViolation> TraceInvariants::finish() {
    // Moves one past the last line, the number given to findings about the end. If a summary came
    // last, the frame is already settled and closing it again adds nothing.
    ++line_;
    closeFrame(-1);
    if (!summary_) fail("trace", "no summary line: the run did not end");
    // Moves the findings out, so call this once and then drop the object.
    return std::move(found_);
}

std::vector<TraceViolation> checkTrace(std::istream& in) {
    TraceInvariants check;
    std::string text;
    while (std::getline(in, text)) check.read(text);
    return check.finish();
}

} // namespace game
