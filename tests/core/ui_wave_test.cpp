// The HUD's wave number through a real match: "Wave 1" as it opens, and the next number in the
// very frame the spawner begins the next wave (the bot clears the first one with taps).
#include <gtest/gtest.h>

#include <string>

#include "app/common/autoplay_bot.h"
#include "app/common/harness.h"
#include "platform/game_object.h"
#include "platform/ui.h"

using namespace engine;
using namespace game;

namespace {

TEST(WaveNumber, TheHudShowsEachWaveFromTheFrameItBegins) {
    Harness h;
    ASSERT_TRUE(h.start(1));
    h.step();
    const Text* wave = h.find("Canvas/Wave")->GetComponent<Text>();
    EXPECT_EQ(wave->text, "Wave 1");
    AutoplayBot bot;
    for (int frame = 0; frame < 60 * 120 && h.trace().ofKind("wave").size() < 3; ++frame) {
        const std::size_t begun = h.trace().ofKind("wave").size();
        bot.think(h.engine());
        h.step();
        if (h.trace().ofKind("wave").size() == begun) continue;
        const int number = h.trace().ofKind("wave").back()["number"];
        EXPECT_EQ(wave->text, "Wave " + std::to_string(number)) << "in the frame wave " << number << " began";
    }
    ASSERT_EQ(h.trace().ofKind("wave").size(), 3u) << "the bot cleared two waves";
}

} // namespace
