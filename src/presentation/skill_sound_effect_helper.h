// Sounds for animation events: a fighter's or skill object's animation names an operation here
// and the clip plays through the surviving SoundManager. Without a manager (a scene started on
// its own) nothing plays; that is said once per helper in the log.
#pragma once

#include "platform/component.h"

namespace game {

class SoundManager;

class SkillSoundEffectHelper : public engine::Component {
    GAME_COMPONENT(SkillSoundEffectHelper)
public:
    void MakeSwordSound();
    void MakeLightingSound();
    void MakeSealSound();
    void MakeFireSound();
    void MakeMissSound();
    void MakeFenwispSound();
    void MakeBlastSound();
    void MakeTeleport2Sound();
    void MakeOrvelSound();
    void MakeThrowSound();
    void MakeSmallBlastSound();
    void MakeDiabaySound();
    void MakeAuraSound();
    void MakeLightingCharge();
    void MakeBigbangSound();
    void MakeBomb1Sound();
    void MakeBomb2Sound();
    void MakeClickGrellSound();
    void MakeBlockSound();
    void MakeOrvelChargeSound();
    void MakeMassCharge();
    void MakeExplosionSound2();
    void MakeKiExplosionSound();
    void MakeMiniExplosionSound();
    void MakeSBCFireSound();
    void MakeScatterBeamSound();
    void MakeSmallBlastSound2();
    void MakeTelekinesisFireSound();

private:
    SoundManager* manager();
    bool reportedMissing_ = false;
};

class SkillObjectSoundHelper : public engine::Component {
    GAME_COMPONENT(SkillObjectSoundHelper)
public:
    void MakeSwordSound1();

private:
    bool reportedMissing_ = false;
};

} // namespace game
