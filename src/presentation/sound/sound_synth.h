// Turns a catalogue clip into mono PCM at start-up, so the game ships text instead of sound files.
// Pure computation, no audio device: the backends hand the samples on. The same clip, rate and seed
// always give the same samples.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"
#include "presentation/sound/sound_catalogue.h"

namespace game {

constexpr uint64_t kSoundSeed = 0x5eed50f7d5eedull;

// Exactly round(length * sampleRate) samples in [-1, 1], the loudest at 0.9, silent at both ends.
// A clip not sketched yet (no wave, no pitch) comes out as a plain 440 Hz sine; a sampleRate that
// is not positive gives no samples.
std::vector<float> synthesize(const SoundClipInfo& clip, int sampleRate = 44100, uint64_t seed = kSoundSeed);

// 16-bit samples for the audio backends; anything outside [-1, 1] is clipped, NaN becomes silence.
std::vector<int16_t> toPcm16(const std::vector<float>& samples);

// Every clip of the catalogue as ready PCM for an audio backend: pure work, safe on any thread.
std::vector<engine::PcmClip> synthesiseClips(const SoundCatalogue& catalogue, int sampleRate);

// Each clip's length, for a backend that must answer it before the samples exist.
std::map<std::string, float> clipLengths(const SoundCatalogue& catalogue);

} // namespace game
