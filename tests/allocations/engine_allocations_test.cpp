// The engine's own work of a bot's match frame, without the objects it makes: a press on the
// screen and an object waiting to leave the view allocate nothing once their buffers are warm.
#include <gtest/gtest.h>

#include "../../bench/alloc_count.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/ui.h"

using namespace engine;

namespace {

struct EngineAllocations : ::testing::Test {
    MemoryResources resources;
    Services services;
    std::unique_ptr<Engine> eng;

    EngineAllocations() {
        services.resources = &resources;
        eng = std::make_unique<Engine>(services);
        eng->input.setScreenSize(1920, 1080);
        GameObject* cam = eng->createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }

    // What `frames` frames allocate after `warm` ones, each with `each` run before it.
    template <class Each> long long allocationsOver(int warm, int frames, Each&& each) {
        for (int i = 0; i < warm; ++i) {
            each();
            eng->frame(1.0 / 60.0);
        }
        const long long before = bench::allocations();
        for (int i = 0; i < frames; ++i) {
            each();
            eng->frame(1.0 / 60.0);
        }
        return bench::allocations() - before;
    }
};

// The HUD's widgets are asked, topmost first, which takes each press: one that misses them all,
// one taken by a button and one by a panel that blocks taps.
TEST_F(EngineAllocations, APressOnTheScreenAllocatesNothing) {
    GameObject* canvas = eng->createObject("Canvas");
    for (int i = 0; i < 6; ++i) {
        GameObject* w = eng->createObject("Icon" + std::to_string(i), canvas);
        w->AddComponent<Image>()->anchor = {0.1f * float(i), 0.9f};
    }
    auto* button = eng->createObject("Pause", canvas)->AddComponent<Button>();
    button->anchor = {0.5f, 0.5f};
    auto* panel = eng->createObject("Panel", canvas)->AddComponent<Image>();
    panel->anchor = {0.9f, 0.1f};
    panel->blocksTaps = true;
    struct Press {
        const char* where;
        float x, y;
        bool consumed;
    } presses[] = {
        {"on nothing", 5, 540, false}, {"on the button", 960, 540, true}, {"on the panel", 1728, 972, true}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.where);
        bool consumed = false;
        eng->onDraw = [&](Engine& e) { consumed = e.input.pointerConsumed(); };
        const long long allocations =
            allocationsOver(10, 120, [&] { eng->input.pressPointerAtWindowPixel(p.x, p.y); });
        EXPECT_EQ(consumed, p.consumed);
        EXPECT_EQ(allocations, 0);
    }
}

// Effects and pickups are destroyed once no camera sees them: every frame until then looks at all
// of their renderers.
TEST_F(EngineAllocations, AnObjectWaitingToLeaveTheViewAllocatesNothingPerFrame) {
    GameObject* effect = eng->createObject("Effect");
    effect->AddComponent<Renderer>();
    eng->createObject("Glow", effect)->AddComponent<Renderer>();
    eng->destroyWhenInvisible(effect);
    Ref<GameObject> kept(effect);
    EXPECT_EQ(allocationsOver(10, 120, [] {}), 0);
    ASSERT_TRUE(kept) << "still on screen, so still there";
    effect->transform.setPosition({40, 0, 0});
    eng->frame(1.0 / 60.0);
    EXPECT_FALSE(kept) << "gone once out of view";
}

} // namespace
