// The fighters of the game as assets/roster.json lists them: each one's id, name, prices and look.
// It is the one list of fighters: how many there are, what the menus call them and charge for
// them, and the colours and accessory the painters dress them in all come from here.
//
//     const Roster& roster = Roster::shared(resources); // read once, kept for the run
//     for (int id = 0; id < roster.count(); ++id) label(roster.name(id), roster.price(id));
//
// Reading never throws and never drops a fighter for a fault in its entry: the fault is named
// (file, entry, field) and that fighter keeps its place with the fallback name and price and no
// look of its own (the painters then give it their default look).
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {
class Engine;
class Resources;
struct DataError;
} // namespace engine

namespace game {

// What a fighter wears, as the roster says it; the painters decide what each accessory looks like
// and report a name they have no drawing for.
struct RosterLook {
    std::vector<engine::Color> palette; // two or three colours: body, then face or trim, then legs
    std::string accessory;              // "scarf", "crown" ...
    bool hasAccent = false;
    engine::Color accent; // the accessory's own colour, when the roster gives one
};

struct RosterFighter {
    int id = 0;
    std::string name;
    int price = 0;        // what the roster carousel charges to unlock it
    int gridPrice = 0;    // what the selection grid charges
    bool hasLook = false; // false: its entry was faulty, the painters draw their default look
    RosterLook look;
};

class Roster {
public:
    static constexpr const char* kResource = "roster.json";
    // What the menus show and charge for an id outside the roster.
    static constexpr const char* kFallbackName = "Gavrel";
    static constexpr int kFallbackPrice = 5000;
    static constexpr int kFallbackGridPrice = 20;

    // The roster's text read into fighters; each fault is appended to `errors`, named by the file,
    // the entry ("fighters[3] (Sirvin)") and the field.
    static Roster read(const std::string& text, std::vector<engine::DataError>& errors);
    // read() on the resource, or an empty roster and one error when it is missing.
    static Roster load(engine::Resources& resources, std::vector<engine::DataError>& errors);

    // The roster this run plays with: read from `resources` the first time it is asked for, then
    // kept (every engine of a run reads the same assets). Until a readable file is found it is
    // empty and asked for again. The faults of that first reading stay in errors().
    static const Roster& shared(engine::Resources& resources);
    // shared() on the engine's resources (an empty roster for an engine without any).
    static const Roster& of(engine::Engine& engine);

    // Fighters are numbered 0 to count() - 1, in the file's order of ids.
    int count() const { return int(fighters_.size()); }
    bool contains(int id) const { return id >= 0 && id < count(); }
    // Null for an id outside the roster.
    const RosterFighter* fighter(int id) const { return contains(id) ? &fighters_[size_t(id)] : nullptr; }
    std::string name(int id) const;
    int price(int id) const;
    int gridPrice(int id) const;

    const std::vector<engine::DataError>& errors() const { return errors_; }

private:
    std::vector<RosterFighter> fighters_;
    std::vector<engine::DataError> errors_;
};

} // namespace game
