/*
 * Turns the roster's JSON text into fighters indexed by id, collecting faults as it goes instead
 * of stopping at the first. read() makes one slot per entry, lets placeOf choose the slot from the
 * entry's id, has an EntryReader fill the fields, and then gives fallbacks to the slots nobody
 * claimed. load() builds a new roster on each call and reports to its caller, while shared() keeps
 * the first one it manages to read. The getters answer with the fallbacks for an id outside the
 * list.
 */
#include "core/roster.h"

#include <climits>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/scene_data.h"

namespace game {

using engine::Color;
using engine::DataError;
using nlohmann::json;

namespace {

Color hex(uint32_t rgb) {
    // Each byte is scaled to 0..1: 0xff8000 splits into 255, 128 and 0, which gives 1.0, about
    // 0.502 and 0.
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            1};
}

// "#rrggbb" -> opaque colour; false for anything else.
bool parseHexColor(const std::string& text, Color& out) {
    // Exactly '#' and six digits: the short form "#fff" and an eight-digit form with alpha both
    // fail here.
    if (text.size() != 7 || text[0] != '#') return false;
    uint32_t v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return false;
        // Each digit moves the earlier ones up four bits: "1a" gives 1, then 1 * 16 + 10 = 26. Six
        // digits fill 24 bits, so the value can't overflow.
        v = v * 16 + uint32_t(d);
    }
    // Written only after all six digits have passed, so a failed parse leaves the caller's colour
    // as it was.
    out = hex(v);
    return true;
}

// A whole number from lo to hi, whatever way the JSON library holds it.
bool wholeNumber(const json& v, long long lo, long long hi, long long& out) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        // Checked before the cast, because a larger value doesn't fit a long long and could come
        // out negative.
        if (u > (unsigned long long)LLONG_MAX) return false;
        out = (long long)u;
    } else if (v.is_number_integer()) {
        out = v.get<long long>();
    } else {
        // Floating-point numbers end up here even when they are whole, so 5.0 is refused just like
        // the text "5".
        return false;
    }
    return out >= lo && out <= hi;
}

// The index is the entry's position in the file, which may differ from its id. The name is added
// only when it is a text, so a broken entry still gets a usable path.
std::string entryPath(size_t index, const json& entry) {
    std::string path = "fighters[" + std::to_string(index) + "]";
    if (entry.is_object()) {
        auto name = entry.find("name");
        if (name != entry.end() && name->is_string()) path += " (" + name->get<std::string>() + ")";
    }
    return path;
}

// One entry's fields, each read on its own: a fault in one leaves the others as the file says.
class EntryReader {
public:
    // Keeps references to the entry and the fault list, so both must outlive the reader; read()
    // makes a new reader for each entry inside its loop.
    EntryReader(const json& entry, std::string path, std::vector<DataError>& errors)
        : entry_(entry), path_(std::move(path)), errors_(errors) {}

    void fault(const char* field, const std::string& message) {
        errors_.push_back({Roster::kResource, path_, field, message});
    }

    void name(RosterFighter& f) {
        auto it = entry_.find("name");
        if (it != entry_.end() && it->is_string() && !it->get<std::string>().empty()) {
            f.name = it->get<std::string>();
            return;
        }
        f.name = Roster::kFallbackName;
        fault("name", "must be a non-empty text; fighter " + std::to_string(f.id) + " is called \"" +
                          Roster::kFallbackName + "\"");
    }

    // Zero is a valid price. A missing, negative, fractional or quoted value, or one above
    // INT_MAX, gives the fallback and a fault.
    void price(const char* field, int fallback, int& out, int id) {
        long long v = 0;
        auto it = entry_.find(field);
        if (it != entry_.end() && wholeNumber(*it, 0, INT_MAX, v)) {
            out = int(v);
            return;
        }
        out = fallback;
        // dump() runs only when the field was found, since the end iterator must not be
        // dereferenced.
        fault(field, std::string(it == entry_.end() ? "is missing" : it->dump() + " is not") +
                         " a whole number of coins from 0; fighter " + std::to_string(id) + " costs " +
                         std::to_string(fallback));
    }

    // Builds the look in a local and hands it over only once palette, accessory and accent have
    // all passed. The first fault returns early, so hasLook stays false and the fighter never gets
    // half a look: a bad accent discards a good palette too.
    void look(RosterFighter& f) {
        const std::string fallback = "; fighter " + std::to_string(f.id) + " gets its default look";
        RosterLook look;
        auto palette = entry_.find("palette");
        if (palette == entry_.end() || !palette->is_array() || palette->size() < 2 || palette->size() > 3)
            return fault("palette", "must be two or three colours \"#rrggbb\"" + fallback);
        for (size_t c = 0; c < palette->size(); ++c) {
            const json& v = (*palette)[c];
            Color colour;
            if (!v.is_string() || !parseHexColor(v.get<std::string>(), colour))
                return fault("palette", "colour " + std::to_string(c) + " " + v.dump() +
                                            " is not \"#rrggbb\"" + fallback);
            look.palette.push_back(colour);
        }
        auto accessory = entry_.find("accessory");
        if (accessory == entry_.end() || !accessory->is_string() || accessory->get<std::string>().empty())
            return fault("accessory",
                         std::string(accessory == entry_.end() ? "is missing" : accessory->dump()) +
                             ": must name what the fighter wears" + fallback);
        look.accessory = accessory->get<std::string>();
        // The accent is optional, so leaving it out is no fault; one that is present but malformed
        // still rejects the whole look.
        if (auto accent = entry_.find("accent"); accent != entry_.end()) {
            if (!accent->is_string() || !parseHexColor(accent->get<std::string>(), look.accent))
                return fault("accent", accent->dump() + " is not \"#rrggbb\"" + fallback);
            look.hasAccent = true;
        }
        f.look = std::move(look);
        f.hasLook = true;
    }

private:
    const json& entry_;
    std::string path_;
    std::vector<DataError>& errors_;
};

// The place an entry takes: its id, when it is a whole number inside the list and not taken yet.
int placeOf(const json& entry, EntryReader& reader, const std::vector<int>& entryOf) {
    const int count = int(entryOf.size());
    if (!entry.is_object()) {
        reader.fault("", "must be an object with id, name, price, gridPrice, palette and accessory");
        return -1;
    }
    long long id = -1;
    auto it = entry.find("id");
    // The number of entries sets the upper bound, so ids must run from 0 without gaps: with four
    // entries, 0 to 3 pass and 4 is refused.
    if (it == entry.end() || !wholeNumber(*it, 0, count - 1, id)) {
        reader.fault("id", (it == entry.end() ? std::string("is missing") : it->dump() + " is not") +
                               " a fighter number from 0 to " + std::to_string(count - 1) +
                               " (one per entry); this entry is ignored");
        return -1;
    }
    // -1 marks a free place; otherwise the slot holds the index of the entry that took it. The
    // first entry in file order wins.
    if (entryOf[size_t(id)] >= 0) {
        reader.fault("id", "fighter " + std::to_string(id) + " already has an entry (fighters[" +
                               std::to_string(entryOf[size_t(id)]) + "]); this one is ignored");
        return -1;
    }
    return int(id);
}

} // namespace

Roster Roster::read(const std::string& text, std::vector<DataError>& errors) {
    Roster roster;
    // Faults gather in the roster itself and are copied to the caller's list at the end, so
    // errors() holds this reading's alone even when the caller's list already had some.
    std::vector<DataError>& faults = roster.errors_;
    json root;
    DataError parseError;
    // When the text parses, a root that is not an object makes the list end(), and the tests after
    // it stop there without dereferencing it.
    if (!engine::parseJsonText(kResource, text, root, parseError)) {
        parseError.message += "; the game has no fighters";
        faults.push_back(parseError);
    } else if (auto list = root.is_object() ? root.find("fighters") : root.end();
               list == root.end() || !list->is_array() || list->empty()) {
        faults.push_back({kResource, "", "fighters",
                          "must be a list of at least one fighter entry; the game has no fighters"});
    } else {
        // As many fighters as entries, each in the place its id names.
        std::vector<int> entryOf(list->size(), -1);
        roster.fighters_.resize(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            EntryReader reader(entry, entryPath(i, entry), faults);
            const int id = placeOf(entry, reader, entryOf);
            // A refused entry fills no slot, so the loop below covers the gap. With ids 0, 1, 1
            // the third entry is reported as a duplicate, and fighter 2 then gets the fallbacks
            // and a fault of its own.
            if (id < 0) continue;
            entryOf[size_t(id)] = int(i);
            RosterFighter& f = roster.fighters_[size_t(id)];
            f.id = id;
            reader.name(f);
            reader.price("price", kFallbackPrice, f.price, id);
            reader.price("gridPrice", kFallbackGridPrice, f.gridPrice, id);
            reader.look(f);
        }
        for (size_t id = 0; id < entryOf.size(); ++id) {
            if (entryOf[id] >= 0) continue;
            RosterFighter& f = roster.fighters_[id];
            // The slot's number becomes its id, so every fighter's id equals its index, which the
            // getters rely on.
            f = {int(id), kFallbackName, kFallbackPrice, kFallbackGridPrice, false, {}};
            faults.push_back({kResource, "", "fighters",
                              "no entry for fighter " + std::to_string(id) + "; it is called \"" +
                                  kFallbackName + "\", costs " + std::to_string(kFallbackPrice) +
                                  " and gets its default look"});
        }
    }
    errors.insert(errors.end(), faults.begin(), faults.end());
    return roster;
}

Roster Roster::load(engine::Resources& resources, std::vector<DataError>& errors) {
    std::string text;
    if (resources.read(kResource, text)) return read(text, errors);
    Roster empty;
    empty.errors_.push_back({kResource, "", "", "missing or unreadable; the game has no fighters"});
    errors.push_back(empty.errors_.back());
    return empty;
}

const Roster& Roster::shared(engine::Resources& resources) {
    // Once set, it is never replaced, so a reference returned from it stays good for the rest of
    // the run. Text that was read but had faults is kept as well; only a failed read is tried
    // again.
    static std::unique_ptr<Roster> kept;
    static Roster none;
    if (kept) return *kept;
    std::string text;
    if (!resources.read(kResource, text)) {
        // Starting from an empty roster each time keeps repeated failures at one error instead of
        // a growing list.
        none = Roster{};
        none.errors_.push_back({kResource, "", "", "missing or unreadable; the game has no fighters"});
        return none;
    }
    // This list is dropped on return; the roster carries its own copy of the same faults.
    std::vector<DataError> errors;
    kept = std::make_unique<Roster>(read(text, errors));
    return *kept;
}

const Roster& Roster::of(engine::Engine& engine) {
    static const Roster none;
    engine::Resources* resources = engine.services().resources;
    return resources ? shared(*resources) : none;
}

std::string Roster::name(int id) const { return contains(id) ? fighters_[size_t(id)].name : kFallbackName; }

int Roster::price(int id) const { return contains(id) ? fighters_[size_t(id)].price : kFallbackPrice; }

int Roster::gridPrice(int id) const {
    return contains(id) ? fighters_[size_t(id)].gridPrice : kFallbackGridPrice;
}

} // namespace game
