// The left-handed HUD: on a 16:9 screen and on 21:9 phones with a notch on either side, the
// left-handed match shows the exact mirror image of the usual HUD inside the safe area, each edge
// button still acts towards its own edge, a tap reaches the button drawn under it, and a
// right-handed profile's HUD is as it always was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

using namespace engine;
using namespace game;

namespace {

const char* const kHud[] = {"Canvas/Skill1Left",  "Canvas/Skill1Right",      "Canvas/Skill2Left",
                            "Canvas/Skill2Right", "Canvas/Skill3Left",       "Canvas/Skill3Right",
                            "Canvas/SkillCenter", "Canvas/HealthItemButton", "Canvas/ManaItemButton",
                            "Canvas/ThrowLeft",   "Canvas/ThrowRight"};

struct Screen {
    const char* name;
    int width, height;
    float left, right, top, bottom; // safe insets, screen pixels
};
const Screen kScreens[] = {{"16:9", 1920, 1080, 0, 0, 0, 0},
                           {"21:9, notch on the left", 2520, 1080, 132, 0, 0, 40},
                           {"21:9, notch on the right", 2520, 1080, 0, 132, 0, 40}};

struct Placed {
    std::string what; // path and kind of widget
    Box rect;
};

struct Match {
    Match(const Screen& s, bool leftHanded) {
        HarnessConfig config;
        config.screenWidth = s.width;
        config.screenHeight = s.height;
        h = std::make_unique<Harness>(std::move(config));
        h->engine().input.setSafeInsets(s.left, s.right, s.top, s.bottom);
        h->store().setInt("leftHanded", leftHanded ? 1 : 0);
        h->store().setInt("firstTime", 0);
        EXPECT_TRUE(h->start(1));
        h->step(2);
    }
    // Every widget of the HUD's buttons, their pictures, counts and sweeps.
    std::vector<Placed> widgets() {
        std::vector<Placed> all;
        for (const char* path : kHud) collect(*h->find(path), path, all);
        return all;
    }
    static void collect(GameObject& o, const std::string& path, std::vector<Placed>& into) {
        for (const auto& c : o.components())
            if (auto* w = dynamic_cast<Widget*>(c.get()))
                into.push_back({path + " " + c->type().name, w->screenRect()});
        for (GameObject* child : o.children()) collect(*child, path + "/" + child->name, into);
    }
    Box rectOf(const char* path) { return h->find(path)->GetComponent<Button>()->screenRect(); }
    // A tap at a screen point (origin bottom left), as a finger gives it.
    void tapAt(Vec2 p) {
        h->tap(p.x, float(h->engine().input.screenHeight()) - p.y);
        h->step();
    }
    std::unique_ptr<Harness> h;
};

Box mirrored(Box b, Box safe) { return {{2 * safe.center.x - b.center.x, b.center.y}, b.half}; }

bool same(Box a, Box b) {
    return std::abs(a.center.x - b.center.x) < 0.5f && std::abs(a.center.y - b.center.y) < 0.5f &&
           std::abs(a.half.x - b.half.x) < 0.5f && std::abs(a.half.y - b.half.y) < 0.5f;
}

TEST(LeftHandedHud, IsTheMirrorImageOfTheUsualHudInsideTheSafeAreaOnEveryScreen) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        Match right(s, false), left(s, true);
        const Box safe = left.h->engine().input.safeArea();
        const std::vector<Placed> usual = right.widgets(), mirror = left.widgets();
        ASSERT_EQ(usual.size(), mirror.size());
        ASSERT_GT(usual.size(), 30u) << "every button with its picture, sweep and count";
        // Each widget of the left-handed HUD stands where the mirror image of some widget of the
        // usual HUD stands, one for one.
        std::vector<bool> matched(usual.size(), false);
        for (const Placed& m : mirror) {
            EXPECT_GE(m.rect.minX(), safe.minX() - 0.5f) << m.what;
            EXPECT_LE(m.rect.maxX(), safe.maxX() + 0.5f) << m.what;
            EXPECT_GE(m.rect.minY(), safe.minY() - 0.5f) << m.what;
            bool found = false;
            for (size_t i = 0; i < usual.size() && !found; ++i)
                if (!matched[i] && same(m.rect, mirrored(usual[i].rect, safe))) matched[i] = found = true;
            EXPECT_TRUE(found) << m.what << " has no mirror image in the usual HUD";
        }
        // The item buttons have traded corners; the edge pairs keep their sides.
        EXPECT_TRUE(same(left.rectOf("Canvas/ManaItemButton"),
                         mirrored(right.rectOf("Canvas/ManaItemButton"), safe)));
        EXPECT_LT(left.rectOf("Canvas/ManaItemButton").center.x, safe.center.x);
        EXPECT_GT(left.rectOf("Canvas/HealthItemButton").center.x, safe.center.x);
        for (const char* edge :
             {"Canvas/Skill1Left", "Canvas/Skill2Left", "Canvas/Skill3Left", "Canvas/ThrowLeft"})
            EXPECT_LT(left.rectOf(edge).center.x, safe.center.x) << edge << " casts left from the left edge";
        for (const char* edge :
             {"Canvas/Skill1Right", "Canvas/Skill2Right", "Canvas/Skill3Right", "Canvas/ThrowRight"})
            EXPECT_GT(left.rectOf(edge).center.x, safe.center.x) << edge;
        EXPECT_EQ(left.h->trace().ofKind("hudLayout").at(0)["side"], "left");
        EXPECT_EQ(right.h->trace().ofKind("hudLayout").at(0)["side"], "right");
    }
}

// The press goes where the picture is: the left corner now uses the mana item, the right one
// the health item (refused at full health).
TEST(LeftHandedHud, ATapOnACornerReachesTheItemButtonDrawnThere) {
    const Screen& s = kScreens[1];
    Match left(s, true);
    const Box safe = left.h->engine().input.safeArea();
    const Box mana = left.rectOf("Canvas/ManaItemButton"), health = left.rectOf("Canvas/HealthItemButton");
    ASSERT_LT(mana.center.x, safe.center.x);
    left.tapAt(health.center);
    const auto refused = left.h->trace().ofKind("refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]["button"], "HealthItemButton");
    left.tapAt(mana.center);
    const auto used = left.h->trace().ofKind("itemUsed");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]["item"], "mana");
}

// The tutorial's one skill button goes to the other side too; the lesson never names its side.
TEST(LeftHandedHud, TheTutorialsSkillButtonMovesToTheOtherSide) {
    for (bool leftHanded : {false, true}) {
        Harness h;
        h.store().setInt("leftHanded", leftHanded ? 1 : 0);
        ASSERT_TRUE(h.start(2));
        h.step(2);
        const Box b = h.find("Canvas/Skill2Right")->GetComponent<Button>()->screenRect();
        EXPECT_EQ(b.center.x < 960, leftHanded);
        EXPECT_EQ(h.trace().ofKind("hudLayout").at(0)["side"], leftHanded ? "left" : "right");
    }
}

} // namespace
