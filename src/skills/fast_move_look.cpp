/*
 * Keeps a short history of where the fighter stood during a dash and switches the trail's renderer
 * on and off around it. wearFastMoveLook builds the object and hands it a table entry; from then
 * on LateUpdate drives it, turning the dash's isSkillMoving flag into edges: begin when it rises,
 * record while it holds, finish when it drops. The history is a fixed ring, so a dash longer than
 * kSamples frames loses its oldest samples first.
 */
#include "skills/fast_move_look.h"

#include <iterator>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/skill_scripts.h"

namespace game {

namespace {

// One look a line: the fighter that wears it, then its name, picture and whoosh.
// clang-format off
constexpr FastMoveLookInfo kLooks[] = {
    /* 0 Tamsel   */ {"gold_sparks",    "dash_gold_sparks",    "dash_gold_sparks"},
    /* 1 Ulbek    */ {"flame_tongues",  "dash_flame_tongues",  "dash_flame_tongues"},
    /* 2 Morrat   */ {"blade_ghosts",   "dash_blade_ghosts",   "dash_blade_ghosts"},
    /* 3 Sirvin   */ {"star_dust",      "dash_star_dust",      "dash_star_dust"},
    /* 4 Lodrey   */ {"dust_clouds",    "dash_dust_clouds",    "dash_dust_clouds"},
    /* 5 Evarn    */ {"zigzag_bolt",    "dash_zigzag_bolt",    "dash_zigzag_bolt"},
    /* 7 Dunmere  */ {"paper_charms",   "dash_paper_charms",   "dash_paper_charms"},
    /* 8 Yorrel   */ {"clockwork_cogs", "dash_clockwork_cogs", "dash_clockwork_cogs"},
    /* 9 Haskin   */ {"ice_shards",     "dash_ice_shards",     "dash_ice_shards"},
    /* 10 Rovan   */ {"raven_feathers", "dash_raven_feathers", "dash_raven_feathers"},
    /* 14 Illard  */ {"rock_chips",     "dash_rock_chips",     "dash_rock_chips"},
    /* 15 Kestrin */ {"leaf_gust",      "dash_leaf_gust",      "dash_leaf_gust"},
    /* 16 Nadrel  */ {"crimson_claws",  "dash_crimson_claws",  "dash_crimson_claws"},
    /* 17 Jessaly */ {"shield_plates",  "dash_shield_plates",  "dash_shield_plates"},
    /* 18 Pardo   */ {"bell_chimes",    "dash_bell_chimes",    "dash_bell_chimes"},
    /* 19 Mossel  */ {"water_spray",    "dash_water_spray",    "dash_water_spray"},
    /* 20 Orbeck  */ {"chain_drag",     "dash_chain_drag",     "dash_chain_drag"},
    /* 21 Quillan */ {"royal_petals",   "dash_royal_petals",   "dash_royal_petals"},
};
// clang-format on

engine::Vec2 flat(engine::Vec3 v) { return {v.x, v.y}; }

constexpr float kLookWidth = 14, kLookHeight = 4;

} // namespace

// The match is exact, case included. The pointer leads into the static table, so it stays valid
// for the whole run and a component may keep it.
const FastMoveLookInfo* findFastMoveLook(std::string_view name) {
    for (const FastMoveLookInfo& l : kLooks)
        if (l.name == name) return &l;
    return nullptr;
}

// An index into this array is not the fighter's number: the table has no line for 6, so the entry
// marked 7 sits at index 6.
const FastMoveLookInfo* fastMoveLooks(int& count) {
    count = int(std::size(kLooks));
    return kLooks;
}

std::string knownFastMoveLooks() {
    std::string names;
    for (const FastMoveLookInfo& l : kLooks) {
        if (!names.empty()) names += ", ";
        names += l.name;
    }
    return names;
}

// The component keeps a pointer to `look`, not a copy, so pass an entry of the table and not a
// temporary. The picture and clip names are copied into strings of their own.
void wearFastMoveLook(SkillFastMove& dash, const FastMoveLookInfo& look) {
    engine::GameObject* o = dash.engine().createObject("Skill2Look", &dash.gameObject());
    if (!o) return;
    auto* r = o->AddComponent<engine::Renderer>();
    r->picture = engine::PictureRef{std::string(look.picture)};
    // Room for the trail behind a whole dash either way; under the fighter's body, over the ground.
    r->size = {kLookWidth, kLookHeight};
    r->layer = "Fighter";
    r->order = -8;
    auto* l = o->AddComponent<FastMoveLook>();
    l->look = &look;
    l->dash = &dash;
    l->renderer = r;
    l->whoosh = engine::ClipRef{std::string(look.whoosh)};
}

void FastMoveLook::describe(engine::TypeBuilder<FastMoveLook>& t) { t.base<engine::Component>(); }

// Steps back through the ring. Adding kSamples * 2 keeps the sum positive before the remainder:
// with newest_ 2 and i 5, (2 - 5 + 64) % 32 gives slot 29. Keep i below sampleCount(), since slots
// past it still hold an earlier dash or nothing.
const DashSample& FastMoveLook::sample(int i) const {
    return samples_[size_t((newest_ - i + kSamples * 2) % kSamples)];
}

void FastMoveLook::Start() {
    if (engine::Renderer* r = renderer.get()) r->setEnabled(false);
}

// After the frame's moves, so the trail holds where the fighter really stood.
void FastMoveLook::LateUpdate() {
    SkillFastMove* d = dash.get();
    PlayerController* p = PlayerController::Instance.get();
    // A defeat ends the dash for the trail even if isSkillMoving is still set.
    const bool nowMoving = d && d->isSkillMoving && p && !p->isDie;
    const engine::Vec2 at = flat(d ? d->transform().position() : transform().position());
    // begin comes before record, because it empties the ring and the dash's first position must go
    // in after that.
    if (nowMoving && !moving_) begin(at);
    if (nowMoving) record(at);
    if (!nowMoving && moving_) finish(at);
    // A dash that ended at 10.0 stays drawn until 10.45. Before the first dash both times are -1,
    // so the age is at least 1 second, past kLinger, and nothing shows.
    const bool shows = moving_ || (endedAt_ >= startedAt_ && float(engine().time.time) - endedAt_ < kLinger);
    if (engine::Renderer* r = renderer.get(); r && r->enabled() != shows) r->setEnabled(shows);
}

// Needs a live `dash`, which LateUpdate has tested. The facing is read once, so a turn during the
// dash does not flip it.
void FastMoveLook::begin(engine::Vec2 at) {
    moving_ = true;
    count_ = 0;
    start_ = end_ = at;
    startedAt_ = float(engine().time.time);
    endedAt_ = -1;
    facing_ = dash->transform().right().x < 0 ? -1.0f : 1.0f;
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(whoosh);
    if (engine().tracing())
        engine()
            .traceLine("directionalSkill")
            .text("skill", "SkillFastMove")
            .text("side", facing_ < 0 ? "left" : "right")
            .text("object", gameObject().name)
            .number("x", at.x)
            .text("look", look ? look->name : std::string_view{});
}

// One sample a frame of game time: a pause adds none, so the trail behind the panel stays as it was.
void FastMoveLook::record(engine::Vec2 at) {
    const float now = float(engine().time.time);
    if (count_ > 0 && sample(0).time >= now) return;
    newest_ = (newest_ + 1) % kSamples;
    // serial_ runs on from dash to dash, while begin resets only count_.
    samples_[size_t(newest_)] = {at, now, serial_++};
    if (count_ < kSamples) ++count_;
}

void FastMoveLook::finish(engine::Vec2 at) {
    moving_ = false;
    end_ = at;
    endedAt_ = float(engine().time.time);
    if (engine().tracing())
        engine()
            .traceLine("dashLook")
            .text("look", look ? look->name : std::string_view{})
            .text("what", "end")
            .number("x", at.x)
            .number("length", at.x - start_.x);
}

} // namespace game
