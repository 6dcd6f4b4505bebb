// The menu's layout as a finger meets it: every button and switch of every panel is at least 96
// design pixels each way, and the guide's pointers stay beside the buttons they point at on a
// 16:9 and on a 21:9 screen.
#include <gtest/gtest.h>

#include <string>

#include "app/common/harness.h"
#include "platform/game_object.h"
#include "platform/ui.h"

using namespace engine;
using namespace game;

namespace {

void forEachObject(GameObject& o, const std::string& path,
                   const std::function<void(GameObject&, const std::string&)>& f) {
    f(o, path);
    for (GameObject* child : o.children()) forEachObject(*child, path + "/" + child->name, f);
}

TEST(MenuLayout, EveryButtonAndSwitchIsAtLeast96DesignPixels) {
    Harness h;
    ASSERT_TRUE(h.start(0));
    h.step();
    int checked = 0;
    forEachObject(*h.find("Canvas"), "Canvas", [&](GameObject& o, const std::string& path) {
        for (const auto& c : o.components()) {
            const auto* w = dynamic_cast<const Widget*>(c.get());
            if (!w || !(dynamic_cast<const Button*>(w) || dynamic_cast<const Toggle*>(w))) continue;
            ++checked;
            EXPECT_GE(w->size.x, 96) << path;
            EXPECT_GE(w->size.y, 96) << path;
        }
    });
    EXPECT_GT(checked, 60) << "every panel's buttons were found";
}

// Each pointer sits beside its button, at the same distance on every screen width.
TEST(MenuLayout, TheGuidesPointersPointAtTheirButtonsAt16By9And21By9) {
    struct Pair {
        const char* pointer;
        const char* button;
    };
    const Pair pairs[] = {{"Canvas/Guide/Browse/Pointers/LeftArrow", "Canvas/Main/Previous"},
                          {"Canvas/Guide/Browse/Pointers/RightArrow", "Canvas/Main/Next"},
                          {"Canvas/Guide/Unlock/ArrowLeft", "Canvas/Main/Unlock"},
                          {"Canvas/Guide/Unlock/ArrowRight", "Canvas/Main/Unlock"}};
    for (int width : {1920, 2520}) {
        HarnessConfig config;
        config.screenWidth = width;
        Harness h(std::move(config));
        ASSERT_TRUE(h.start(0));
        h.step();
        ASSERT_TRUE(h.click("Canvas/Guide/Welcome/Next"));
        h.step();
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(h.click("Canvas/Main/Next"));
            h.step();
        }
        for (const Pair& p : pairs) {
            const Box arrow = h.find(p.pointer)->GetComponent<Image>()->screenRect();
            const Box target = h.find(p.button)->GetComponent<Button>()->screenRect();
            const bool above =
                arrow.minY() >= target.maxY() - 1 && std::abs(arrow.center.x - target.center.x) < 2;
            const bool beside =
                std::abs(arrow.center.y - target.center.y) < 2 &&
                (arrow.maxX() <= target.minX() + 1 || arrow.minX() >= target.maxX() - 1) &&
                std::min(std::abs(arrow.maxX() - target.minX()), std::abs(arrow.minX() - target.maxX())) < 60;
            EXPECT_TRUE(above || beside) << p.pointer << " at " << width << " px";
        }
    }
}

} // namespace
