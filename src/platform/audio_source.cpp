/*
 * Passes the component's clip to the engine's audio service, fetched afresh on each call; with an
 * empty clip or no service, playing does nothing and the length is 0.
 */
#include "platform/audio_source.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.base<Component>()
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .op("Play", &AudioSource::Play);
}

void AudioSource::Play() {
    Audio* audio = engine().services().audio;
    if (clip.empty() || !audio) return;
    // The position is read once, as the sound starts.
    audio->play(clip.name, volume, transform().position());
}

float AudioSource::clipLength() const {
    Audio* audio = engine().services().audio;
    if (clip.empty() || !audio) return 0;
    return audio->clipLength(clip.name);
}

} // namespace engine
