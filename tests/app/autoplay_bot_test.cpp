// The bot's consumables, read from the trace of what its button presses did: a health item on its
// last health point, a mana item when every button cools and a crowd is near, a throw at an enemy beyond
// reach, and nothing spent when none of that holds. And the bot reads the enemies' tells as a player
// reads the screen: a bomb on its way is struck out of the air before it lands, and a robot charging
// its shot is struck first. Both only work if the bomb lies across the line the fighter's strike
// probes along, whatever height it flies at.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/common/autoplay_bot.h"
#include "app/common/harness.h"
#include "core/data_script.h"
#include "enemies/enemy_script.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "skills/skill_button.h"
#include "tutorial/tutorial_controler.h"

using namespace engine;
using namespace game;

namespace {

struct BotItems : ::testing::Test {
    std::unique_ptr<Harness> h;
    AutoplayBot bot;

    void start() {
        bot = AutoplayBot{}; // each case a bot of its own: it paces its items over a match
        h = std::make_unique<Harness>();
        h->store().setInt("numItemHealth", 2);
        h->store().setInt("numItemMana", 2);
        std::string error;
        ASSERT_TRUE(h->startScenario("match_without_waves", error)) << error;
        h->step();
        PlayerController::Instance->canGetHit = false;
    }
    void standingEnemy(float dx) {
        Vec3 p = PlayerController::Instance->transform().position();
        GameObject* o = h->engine().instantiate(TemplateRef{"enemy_walker"}, {p.x + dx, p.y, 0},
                                                {0, dx > 0 ? 180.0f : 0.0f, 0});
        ASSERT_NE(o, nullptr);
        h->engine().sendMessage(*o, "SetSide", dx > 0 ? "right" : "left");
        o->GetComponent<EnemyScript>()->moveSpeed = 0;
    }
    void ready(std::initializer_list<const char*> buttons) {
        for (const char* name : buttons)
            h->find(std::string("Canvas/") + name)->GetComponent<SkillButton>()->BuffMana();
    }
    void play(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            h->atNextFrameStart([this] { bot.think(h->engine()); });
            h->step();
        }
    }
    // What was used, items first.
    std::vector<std::string> used() {
        std::vector<std::string> out;
        for (auto& l : h->trace().ofKind("itemUsed")) out.push_back(l["item"]);
        for (auto& l : h->trace().ofKind("throw")) out.push_back("throw " + l["side"].get<std::string>());
        return out;
    }
};

TEST_F(BotItems, UsesEachConsumableWhenAGoodPlayerWouldAndOnlyThen) {
    using Used = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(BotItems&)> setUp;
        double seconds;
        Used used;
    };
    const Case cases[] = {
        {"on its last health point, nothing near",
         [](BotItems&) { PlayerController::Instance->currentHealth = 1; },
         1.5,
         {"health"}},
        {"hurt, but not down to its last point",
         [](BotItems&) {
             PlayerController::Instance->currentHealth = PlayerController::Instance->maxHealth - 1;
         },
         1.5,
         {}},
        {"a crowd of four just beyond reach, every button cooling",
         [](BotItems& t) {
             for (float dx : {5.0f, 5.5f, -5.0f, -5.5f}) t.standingEnemy(dx);
         },
         0.5,
         {"mana", "throw right"}}, // the mana readies the throws, and the nearest enemy gets one
        // The skills are spent with one side pair left: worth a mana item; with two, not yet.
        {"a crowd of four just beyond reach, only skill 1 ready",
         [](BotItems& t) {
             t.ready({"Skill1Left", "Skill1Right"});
             for (float dx : {5.0f, 5.5f, -5.0f, -5.5f}) t.standingEnemy(dx);
         },
         0.5,
         {"mana", "throw right"}},
        {"a crowd of four just beyond reach, skills 1 and 3 ready",
         [](BotItems& t) {
             t.ready({"Skill1Left", "Skill1Right", "Skill3Left", "Skill3Right"});
             for (float dx : {5.0f, 5.5f, -5.0f, -5.5f}) t.standingEnemy(dx);
         },
         0.5,
         {}},
        // Once the throw buttons' first cool-down is over.
        {"one enemy beyond reach on the left", [](BotItems& t) { t.standingEnemy(-7); }, 2.6, {"throw left"}},
        {"at full health with nobody about", [](BotItems&) {}, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        c.setUp(*this);
        play(c.seconds);
        EXPECT_EQ(used(), c.used);
    }
}

struct Shot {
    const char* name;
    const char* shooter; // a template whose shot comes at the fighter, or "" for a lone bomb
    float distance;
};

TEST(AutoplayBot, StrikesTheEnemiesBombOutOfTheAirOrItsShooterFirst) {
    const Shot shots[] = {{"a bomb on its way", "", 4.2f}, {"a robot about to fire", "enemy_9", 3.8f}};
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        Harness h;
        std::string error;
        ASSERT_TRUE(h.startScenario("match_without_waves", error)) << error;
        PlayerController& fighter = *PlayerController::Instance.get();
        const Vec3 p = fighter.transform().position();
        const std::string what = *s.shooter ? s.shooter : "enemy_bomb";
        GameObject* o =
            h.engine().instantiate(TemplateRef{what}, {p.x + s.distance, p.y + 0.2f, 0}, {0, 180, 0});
        ASSERT_TRUE(o);
        h.engine().sendMessage(*o, "SetSide", std::string("right"));
        const int health = fighter.currentHealth;
        AutoplayBot bot;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            bot.think(h.engine());
            h.step();
        }
        EXPECT_EQ(fighter.currentHealth, health) << "the shot landed";
        int struck = 0;
        for (const auto& e : h.trace().ofKind("bomb")) struck += e.value("cause", "") == "fighter";
        EXPECT_EQ(struck, 0);
    }
}

// A fighter whose dash and strike reach less than a lancer's spear (fighter 1 after its fast state):
// the bot meets the lancer as it thrusts instead of standing in its reach blow after blow.
TEST(AutoplayBot, MeetsALancerWhoseSpearOutreachesItsStrike) {
    Harness h;
    std::string error;
    ASSERT_TRUE(h.startScenario("match_without_waves", error)) << error;
    PlayerController& fighter = *PlayerController::Instance.get();
    fighter.distanceMove = 1;
    fighter.attackLength = 0.8f;
    DataScript::item = 0; // no weapon to throw: the strike has to do it
    const Vec3 p = fighter.transform().position();
    GameObject* o = h.engine().instantiate(TemplateRef{"enemy_4"}, {p.x + 5, p.y, 0}, {0, 180, 0});
    ASSERT_TRUE(o);
    h.engine().sendMessage(*o, "SetSide", std::string("right"));
    AutoplayBot bot;
    for (int frame = 0; frame < 8 * 60 && h.eventCount("kill") == 0; ++frame) {
        bot.think(h.engine());
        h.step();
    }
    EXPECT_EQ(h.eventCount("kill"), 1) << "the lancer still stands";
    EXPECT_LE(h.eventCount("playerHit"), 1) << "the bot stood in the spear's reach";
}

} // namespace

namespace {

// The bot finishes the tutorial through taps alone: where the hand points, then the skill button.
TEST(AutoplayBotTutorial, FinishesTheTutorialThroughItsTaps) {
    Harness h;
    ASSERT_TRUE(h.start(2));
    AutoplayBot bot;
    for (int frame = 0; frame < 60 * 60 && !TutorialControler::instance->finished(); ++frame) {
        bot.think(h.engine());
        h.step();
    }
    ASSERT_TRUE(TutorialControler::instance->finished());
    EXPECT_EQ(TutorialControler::instance->enemiesDown(), 5);
    EXPECT_EQ(h.trace().ofKind("skill").size(), 1u) << "the last enemy fell to the skill button";
    EXPECT_EQ(h.trace().ofKind("tutorialEnd")[0]["how"], "finished");
}

} // namespace
