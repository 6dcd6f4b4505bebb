// A sound that comes from a place in the world: one clip at one volume, handed to the audio
// service when played. It holds no voice of its own, so a clip once started plays to its end even
// if the object goes first; whoever wants the object to last as long as the sound asks clipLength().
#pragma once

#include "platform/component.h"

namespace engine {

class AudioSource : public Component {
    GAME_COMPONENT(AudioSource)
public:
    ClipRef clip;
    float volume = 1;

    // Plays the clip at this object's world position; an empty clip plays nothing.
    void Play();
    // Seconds of the clip as the audio service knows it; 0 for an empty or unknown clip.
    float clipLength() const;
};

} // namespace engine
