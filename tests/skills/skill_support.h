// A match with the chosen fighter, its skill buttons and enemies placed by hand, for the skill
// tests: presses go through the HUD's buttons as a tap on them would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/common/harness.h"
#include "app/skill_scenarios.h"
#include "enemies/enemy_script.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "skills/skill_button.h"

namespace game::testing {

struct SkillMatch {
    Harness h;

    SkillMatch() = default;
    explicit SkillMatch(HarnessConfig config) : h(std::move(config)) {} // other data, say

    // `scenario` is "match_without_waves" (buttons on cool-down) or "skills" (all ready).
    bool start(int fighter, const char* scenario = "match_without_waves") {
        h.store().setInt("currentId", fighter);
        std::string error;
        if (!h.startScenario(scenario, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        h.step(); // past the first frame's Starts
        return true;
    }
    PlayerController& fighter() { return *PlayerController::Instance.get(); }
    engine::Animator& animator() { return *fighter().animator.get(); }
    std::string state() { return animator().stateName(); }
    SkillButton& button(const std::string& name) {
        return *h.find("Canvas/" + name)->GetComponent<SkillButton>();
    }
    engine::Image& overlay(const std::string& name) {
        return *h.find("Canvas/" + name + "/CoolDown")->GetComponent<engine::Image>();
    }
    bool press(const std::string& name) { return h.click("Canvas/" + name); }
    void readyAll() { readyEverySkillButton(h.engine()); }
    // Waits until the fighter is free again (the skill's end-of-skill event has come).
    bool waitFree(double maxSeconds = 4) {
        return h.stepUntil([&] { return !fighter().isUsingSkill; }, maxSeconds);
    }
    EnemyScript* enemy(bool right, float distance) {
        engine::Vec3 p = fighter().transform().position();
        engine::GameObject* o = h.engine().instantiate(engine::TemplateRef{"enemy_walker"},
                                                       {right ? p.x + distance : p.x - distance, p.y, 0},
                                                       {0, right ? 180.0f : 0.0f, 0});
        if (!o) return nullptr;
        h.engine().sendMessage(*o, "SetSide", std::string(right ? "right" : "left"));
        auto* e = o->GetComponent<EnemyScript>();
        if (e) e->moveSpeed = 0;
        return e;
    }
    // The last blow: an enemy's hit on the fighter's last health point.
    void defeat() {
        fighter().currentHealth = 1;
        fighter().canGetHit = true;
        fighter().Die("left");
    }
    size_t soundsPlayed() const { return const_cast<Harness&>(h).audio().played.size(); }
};

} // namespace game::testing
