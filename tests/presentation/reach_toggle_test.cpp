// The settings panel's "Strike reach marks" switch: on for a first run, a press turns the marks off in
// the profile and the next match draws none, and the choice survives into the next start.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/common/harness.h"
#include "platform/camera.h"
#include "platform/render/shape_batch.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "player/player_controller.h"
#include "presentation/draw/reach_painter.h"

using namespace engine;
using namespace game;

namespace {

constexpr const char* kSwitch = "Canvas/Settings/ReachSwitch";

// An application run on the profile `committed` (what the last run saved).
struct AppRun {
    explicit AppRun(std::map<std::string, int> committed = {}) {
        auto backend = std::make_unique<MemoryBackend>(std::move(committed));
        profile = backend.get();
        HarnessConfig config;
        config.storeBackend = std::move(backend);
        h = std::make_unique<Harness>(std::move(config));
        EXPECT_TRUE(h->start(0));
        h->step();
        EXPECT_TRUE(h->call("MenuControl", "OpenSetting"));
        h->step();
    }
    bool switchOn() { return h->find(kSwitch)->GetComponent<Toggle>()->isOn; }
    // What the reach painter draws once the menu's Play has brought the match in.
    std::size_t marksInMatch() {
        EXPECT_TRUE(h->click("Canvas/Settings/Close"));
        h->step();
        EXPECT_TRUE(h->click("Canvas/Main/Play"));
        h->stepSeconds(0.5);
        EXPECT_TRUE(PlayerController::Instance);
        Box v = h->engine().mainCamera()->viewBox();
        ShapeBatch batch;
        PaintContext context{h->engine(), batch, {v, 1080 / (2 * v.half.y)}, 0, 0};
        ReachPainter().paint(context);
        return batch.vertexCount();
    }
    MemoryBackend* profile = nullptr; // owned by the harness's store
    std::unique_ptr<Harness> h;
};

TEST(ReachSwitch, OnAtFirstRunOffWhenPressedAndTheChoiceIsKeptForTheNextStart) {
    std::map<std::string, int> saved;
    {
        AppRun first;
        EXPECT_TRUE(!first.h->store().has("showReach") || first.h->store().getInt("showReach") == 1);
        EXPECT_TRUE(first.switchOn());
        ASSERT_TRUE(first.h->click(kSwitch));
        EXPECT_FALSE(first.switchOn());
        EXPECT_EQ(first.h->store().getInt("showReach"), 0);
        saved = first.profile->committed();
        EXPECT_EQ(saved.count("showReach"), 1u) << "the press is saved at once";
        EXPECT_EQ(first.marksInMatch(), 0u);
    }
    {
        AppRun next(saved);
        EXPECT_FALSE(next.switchOn()) << "the menu shows the stored choice";
        ASSERT_TRUE(next.h->click(kSwitch));
        EXPECT_TRUE(next.switchOn());
        EXPECT_EQ(next.profile->committed().at("showReach"), 1);
        EXPECT_GT(next.marksInMatch(), 0u);
    }
}

} // namespace
