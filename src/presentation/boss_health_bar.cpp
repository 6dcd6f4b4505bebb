/*
 * Polls the current boss each frame and sets the HUD objects to match, so nothing has to tell it
 * when a boss comes or goes.
 */
#include "presentation/boss_health_bar.h"

#include <algorithm>

#include "enemies/boss.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "presentation/sound_manager.h"

namespace game {

void BossHealthBar::describe(engine::TypeBuilder<BossHealthBar>& t) {
    t.base<engine::Component>()
        .field("bar", &BossHealthBar::bar)
        .field("fill", &BossHealthBar::fill)
        .field("announce", &BossHealthBar::announce)
        .field("announceSeconds", &BossHealthBar::announceSeconds);
}

void BossHealthBar::Update() {
    Boss* boss = Boss::Instance.get();
    const bool alive = boss && !boss->isDie;
    const double now = engine().time.unscaledTime;
    // Holds only on the first frame a given boss is seen alive, so sound and trace happen once per
    // boss.
    if (alive && announced_.get() != boss) {
        announced_ = boss;
        announceUntil_ = now + announceSeconds;
        if (SoundManager* sound = SoundManager::Instance.get()) sound->MakeLightingCharge();
        engine().traceLine("bossMode").text("mode", "announced").integer("health", boss->health);
    }
    if (engine::GameObject* a = announce.get()) {
        // Unscaled time lets the words expire while the game clock stands still; a boss that dies
        // sooner takes them away at once.
        const bool show = alive && now < announceUntil_;
        if (a->activeSelf() != show) a->setActive(show);
    }
    if (engine::GameObject* b = bar.get())
        if (b->activeSelf() != alive) b->setActive(alive);
    if (!alive) return;
    // Health 30 of an initial 40 fills 0.75. The max keeps the divisor at 1 or more.
    if (engine::GameObject* f = fill.get())
        if (auto* image = f->GetComponent<engine::Image>())
            image->fillAmount =
                std::clamp(float(boss->health) / float(std::max(1, boss->arrivedWith())), 0.0f, 1.0f);
}

} // namespace game
