/*
 * Tells which buttons count as round and turns times and cool-down fills into plain numbers for
 * drawing. Only ReadyWatch keeps state between calls, so it has to be asked while a sweep is still
 * running to notice its end.
 */
#include "presentation/draw/hud_buttons.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/game_object.h"
#include "platform/ui.h"

namespace game {

using namespace engine;

namespace {

constexpr std::string_view kRoundButtons[] = {
    "Skill1Left",  "Skill1Right", "Skill2Left", "Skill2Right",      "Skill3Left",     "Skill3Right",
    "SkillCenter", "ThrowLeft",   "ThrowRight", "HealthItemButton", "ManaItemButton",
};

} // namespace

bool isRoundButton(const GameObject& o) {
    if (std::find(std::begin(kRoundButtons), std::end(kRoundButtons), std::string_view(o.name)) !=
        std::end(kRoundButtons))
        return true;
    for (const GameObject* child : o.children())
        if (const auto* image = child->GetComponent<Image>(); image && image->radialFill) return true;
    return false;
}

Refusal refusalAt(float since) {
    // The negated test also turns away NaN, which a plain since < 0 would let through.
    if (!(since >= 0) || since >= kRefusalSeconds) return {};
    const float k = since / kRefusalSeconds, fade = 1 - k;
    // Four quick swings, dying away: the way a head shakes "no".
    return {0.14f * std::sin(k * 8 * 3.14159265f) * fade, fade * fade};
}

double ReadyWatch::readyAt(const Button& button, float fill, double now) {
    const uint32_t slot = button.objectSlot(), generation = button.objectGeneration();
    Entry* entry = nullptr;
    // Unused entries have lastSeen 0, so they are taken before any live button is dropped.
    Entry* oldest = &entries_[0];
    for (Entry& e : entries_) {
        if (e.slot == slot && e.generation == generation) entry = &e;
        if (e.lastSeen < oldest->lastSeen) oldest = &e;
    }
    ++frame_;
    if (!entry) { // a button first seen: what it shows now is not news
        *oldest = {slot, generation, fill, -1, frame_};
        return -1;
    }
    // Only the step from above zero to zero sets the time: fills 0.2, 0, 0 at 5.0, 5.1, 5.2 return
    // -1, 5.1, 5.1.
    if (entry->lastFill > 0 && !(fill > 0)) entry->readyAt = now;
    if (fill > 0) entry->readyAt = -1;
    entry->lastFill = fill;
    entry->lastSeen = frame_;
    return entry->readyAt;
}

} // namespace game
