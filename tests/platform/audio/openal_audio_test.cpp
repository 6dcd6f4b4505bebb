// The desktop's sounds on OpenAL Soft's null driver (no sound card needed): a device opened after the
// first frame must behave as one opened at the start.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdlib>

#include "platform/audio/openal/openal_audio.h"
#include "platform/services.h"

using namespace engine;

namespace {

class OpenAlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }
    CapturingLog log;
    std::map<std::string, float> lengths{{"hit", 0.25f}};
};

TEST_F(OpenAlAudioTest, ADeviceOpenedLaterIsSilentUntilThenAndKeepsAMuteMadeBefore) {
    OpenAlAudio audio(lengths, log, OpenAlAudio::Device::OpenLater);
    EXPECT_TRUE(audio.silent());
    EXPECT_FLOAT_EQ(audio.clipLength("hit"), 0.25f) << "lengths are answered before the device";
    audio.play("hit", 1, {}); // nothing to play on yet: nothing happens
    audio.addClips({{"hit", std::vector<int16_t>(100, 1000), 0.25f}}); // nowhere to keep them yet
    audio.setMuted(true); // a hidden window before the device came

    ASSERT_TRUE(audio.open());
    EXPECT_FALSE(audio.silent());
    EXPECT_TRUE(audio.open()) << "opening again keeps the one device";
    ALfloat gain = -1;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.0f) << "the mute made before the device opened holds";

    audio.setMuted(false);
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(gain, 1.0f);
    audio.addClips({{"hit", std::vector<int16_t>(100, 1000), 0.25f}});
    audio.play("hit", 1, {});
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenAlAudioTest, ADeviceOpenedAtOnceIsReadyFromTheStart) {
    OpenAlAudio audio(lengths, log);
    EXPECT_FALSE(audio.silent());
    EXPECT_TRUE(audio.open());
}

} // namespace
