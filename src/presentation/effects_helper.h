// Short particle effects (hit sparks, skill hits, sword slashes, dust) and the pickups a defeated
// enemy drops. One per match scene; each match scene's helper takes over.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "presentation/effect_pool.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {

class SpecialEffectsHelper : public engine::Component {
    GAME_COMPONENT(SpecialEffectsHelper)
public:
    static inline engine::Ref<SpecialEffectsHelper> Instance;

    std::vector<engine::TemplateRef> effects; // 0..N-5 hits, N-2 sword skill, N-1 dust
    std::vector<engine::TemplateRef> skillEffect;
    engine::TemplateRef coin, health, mana, weapon;

    void Awake() override;
    // Puts aside the copies whose lifetime ended this frame, so the next hits can take them.
    void LateUpdate() override;
    // A helper out of play hands its copies back to the engine to go as they used to.
    void OnDisable() override;
    void OnDestroy() override;

    // An instance at (position.x, position.y, 0) drawn in the "SkillEffect" layer, gone after the
    // effect's start lifetime: put aside for the next effect of its template when the current helper
    // of this engine is in play, destroyed otherwise.
    static engine::GameObject* instantiate(engine::Engine& engine, const engine::TemplateRef& t,
                                           engine::Vec3 position, engine::Vec3 rotation);
    engine::GameObject* HitEffect(int type, engine::Vec3 position, engine::Vec3 rotation);
    engine::GameObject* DustEffect(engine::Vec3 position, engine::Vec3 rotation);
    void GenRandomEffect(engine::GameObject* enemy);
    void GenRandomSkillEffect(engine::GameObject* enemy);
    void GenSwordSkillEffect(engine::GameObject* enemy);
    void GenCoin(engine::Vec3 position);
    void GenHealth(engine::Vec3 position);
    void GenMana(engine::Vec3 position);
    void GenWeapon(engine::Vec3 position);
    // The effect copies this helper keeps (for tests and benchmarks that watch the pool grow).
    const EffectPool& pool() const { return pool_; }

private:
    void readTemplatesAhead();
    engine::GameObject* pickup(const engine::TemplateRef& t, const char* field, engine::Vec3 position);
    // The enemy's box centre and rotation; false (and a log line) when there is no enemy.
    bool placeOnEnemy(engine::GameObject* enemy, const char* what, engine::Vec3& position,
                      engine::Vec3& rotation);
    engine::GameObject* effectAt(int index, const char* what, engine::Vec3 position, engine::Vec3 rotation);
    // Templates that came without a particle lifetime, so each is reported once a match.
    std::set<std::string> reportedWithoutLifetime_;
    EffectPool pool_;
};

} // namespace game
