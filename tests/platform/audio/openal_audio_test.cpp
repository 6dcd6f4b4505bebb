// The desktop's sounds on OpenAL Soft's null driver (no sound card needed): a device opened after the
// first frame must behave as one opened at the start, and the music's layers start, hold and resume
// together.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <chrono>
#include <cstdlib>
#include <thread>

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

// Two tracks of two layers, a second of samples each at 8 kHz.
std::vector<MusicPcm> twoTracks() {
    std::vector<MusicPcm> tracks;
    for (const char* name : {"calm", "fight"}) {
        MusicPcm t;
        t.track = name;
        t.sampleRate = 8000;
        t.layers.assign(2, std::vector<int16_t>(8000, 500));
        tracks.push_back(t);
    }
    return tracks;
}

MusicMix mixOf(const char* track, float a, float b, bool playing) {
    MusicMix m;
    m.track = track;
    m.layers = 2;
    m.gains[0] = a;
    m.gains[1] = b;
    m.playing = playing;
    return m;
}

void waitAWhile() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

TEST_F(OpenAlAudioTest, MusicLayersStartHoldAndResumeTogetherAtTheirGains) {
    OpenAlAudio audio(lengths, log, OpenAlAudio::Device::OpenLater);
    audio.mixMusic(mixOf("calm", 0.7f, 0, true)); // asked for before the device and the samples
    ASSERT_TRUE(audio.open());
    EXPECT_TRUE(audio.musicState("calm").offsets.empty());
    audio.addMusic(twoTracks());
    OpenAlAudio::MusicState calm = audio.musicState("calm");
    EXPECT_TRUE(calm.playing) << "the wanted track starts as soon as it is there";
    ASSERT_EQ(calm.gains.size(), 2u);
    EXPECT_FLOAT_EQ(calm.gains[0], 0.7f);
    EXPECT_FLOAT_EQ(calm.gains[1], 0.0f) << "a silent layer still runs, in step";

    waitAWhile();
    audio.mixMusic(mixOf("calm", 0.7f, 0, false));
    calm = audio.musicState("calm");
    EXPECT_TRUE(calm.paused);
    EXPECT_GT(calm.offsets[0], 0);
    EXPECT_EQ(calm.offsets[0], calm.offsets[1]) << "both layers held at the same sample";
    const int heldAt = calm.offsets[0];
    waitAWhile();
    EXPECT_EQ(audio.musicState("calm").offsets[0], heldAt) << "held, it does not move";

    audio.mixMusic(mixOf("calm", 0.7f, 0.7f, true));
    calm = audio.musicState("calm");
    EXPECT_TRUE(calm.playing);
    EXPECT_GE(calm.offsets[0], heldAt) << "played again, it goes on where it was";
    EXPECT_FLOAT_EQ(calm.gains[1], 0.7f);

    audio.mixMusic(mixOf("fight", 1, 1, true));
    EXPECT_FALSE(audio.musicState("calm").playing);
    EXPECT_FALSE(audio.musicState("calm").paused) << "a track left is stopped, not held";
    EXPECT_TRUE(audio.musicState("fight").playing);
    audio.mixMusic(mixOf("", 0, 0, false));
    EXPECT_FALSE(audio.musicState("fight").playing);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

} // namespace
