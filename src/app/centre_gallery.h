// The centre-skill gallery: every fighter of the roster casts its centre skill in turn against a
// standing crowd on both sides, its name and its skill's name on screen. It switches fighters the
// way the match set-up brings one in (the old one leaves the field, the next one is activated
// where it stood, the HUD shows its pictures), so each skill plays in the real match scene.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/reflection.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace game {

class CentreGallery : public engine::Component {
    GAME_COMPONENT(CentreGallery)
public:
    engine::Ref<engine::Text> caption; // the fighter's and the skill's names, at the top
    int first = 0;                     // the fighter on the field when it starts; the rest follow in id order
    float waitBeforeCast = 0.6f;       // real seconds to see the crowd before the press
    float waitAfterSkill = 1.0f;       // real seconds to see the skill's end
    float longestSkill = 30;           // real seconds; a skill still running then is left behind

    void Start() override;

private:
    engine::Routine playEveryFighter();
    void cast(int id);
    bool skillOver() const;
    // The super state is cut short once it has begun: the gallery shows the transformation, not its length.
    void shortenSuperState();
    std::string skillName() const;
    int count_ = 0;
};

} // namespace game
