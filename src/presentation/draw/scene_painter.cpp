#include "presentation/draw/scene_painter.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/roster.h"
#include "platform/ads_sdk.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/shape_batch.h"
#include "presentation/camera_shake.h"
#include "presentation/draw/house_ad_painter.h"
#include "presentation/draw/pad_focus_painter.h"
#include "presentation/draw/skill_effect_painter.h"
#include "presentation/draw/skill_icons.h"
#include "presentation/draw/time_look.h"
#include "presentation/draw/tutorial_painter.h"

namespace game {

using namespace engine;

namespace {

// Back to front; layers the data does not know go with the default one.
int layerRank(std::string_view layer) {
    if (layer == "Background") return 0;
    if (layer == "Pickup") return 2;
    if (layer == "Enemy") return 3;
    if (layer == "Fighter") return 4;
    if (layer == "SkillEffect") return 5;
    return 1;
}

// The transformation into the super state, known by its registered name: drawing sees the game's
// components only by what they are called. Null until the game has registered it.
const TypeInfo* transformationType() {
    static const std::string kName = "TransformSkillCenter";
    return TypeRegistry::global().find(kName);
}

struct Collected {
    std::vector<Renderer*>& renderers;
    std::vector<ParticleSystem*>& particles;
    const TypeInfo* transformation;
    // Only the chosen fighter is active in a match: an active transformation is its centre skill.
    bool fighterTransforms = false;
};

// Every enabled renderer and particle system of the active objects under `root`, depth first, each
// object's own before its children's (the order GetComponentsInChildren gives), in one walk and into
// buffers the painter keeps.
void collect(const GameObject& root, Collected& out) {
    if (!root.activeSelf()) return;
    for (const auto& c : root.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<Renderer*>(c.get()))
            out.renderers.push_back(r);
        else if (auto* p = dynamic_cast<ParticleSystem*>(c.get()))
            out.particles.push_back(p);
        else if (out.transformation && c->type().isA(*out.transformation))
            out.fighterTransforms = true;
    }
    for (const GameObject* child : root.children()) collect(*child, out);
}

// The pictures of bodies (the fighters', the enemies', the boss's); everything else a figure carries
// (its miss marker) is an effect.
bool isFigurePicture(const std::string& name) {
    return name.rfind("fighter_", 0) == 0 || name.rfind("enemy_", 0) == 0 || name.rfind("boss", 0) == 0;
}

} // namespace

ScenePainter::ScenePainter() {
    // Room for a busy match from the start (a crowd of a hundred shows some three hundred
    // renderers), so the frame that first shows more than any before it grows nothing.
    renderers_.reserve(kReserved);
    particles_.reserve(kReserved);
    sortKeys_.reserve(kReserved);
    ui_.setPictureHook([this](ShapeBatch& batch, std::string_view picture, Box rect, Color tint) {
        if (SkillIconName icon; parseSkillIconName(picture, icon)) {
            const SkillGlyph glyph = icon.centre && fighterTransforms_ ? SkillGlyph::Flame : icon.glyph;
            paintSkillIcon(batch, glyph, figures_.fighterLook(icon.fighter), rect, tint);
            return true;
        }
        if (paintTutorialPicture(batch, picture, rect, tint)) return true;
        constexpr std::string_view kPortrait = "portrait_";
        if (picture.substr(0, kPortrait.size()) != kPortrait) return false;
        int id = std::atoi(std::string(picture.substr(kPortrait.size())).c_str());
        figures_.paintPortrait(batch, id, rect);
        return true;
    });
}

void ScenePainter::load(Resources& resources, std::vector<DataError>& errors) {
    const Roster& roster = Roster::shared(resources);
    errors.insert(errors.end(), roster.errors().begin(), roster.errors().end());
    figures_.load(roster, errors);
}

void ScenePainter::setFont(const FontAtlas* font) {
    font_ = font;
    ui_.setFont(font);
}

// By layer, then by order, and in collection order where both tie (what a stable sort gives), with
// each layer's rank read once per renderer rather than once per comparison; the scratch buffer is
// kept, so the sort allocates nothing.
void ScenePainter::sortBackToFront() {
    sortKeys_.clear();
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i];
        // The super state's aura stands behind the fighter whatever layer its object is on.
        if (drawnBehindFigures(r->picture.name))
            sortKeys_.push_back({layerRank("Fighter"), std::numeric_limits<int>::min(), uint32_t(i), r});
        else
            sortKeys_.push_back({layerRank(r->layer), r->order, uint32_t(i), r});
    }
    std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    for (size_t i = 0; i < sortKeys_.size(); ++i) renderers_[i] = sortKeys_[i].renderer;
}

void ScenePainter::paint(Engine& engine, ShapeBatch& batch) {
    const float width = float(engine.input.screenWidth()), height = float(engine.input.screenHeight());
    batch.clear();
    batch.setView(width, height);

    renderers_.clear();
    particles_.clear();
    Collected collected{renderers_, particles_, transformationType()};
    for (const GameObject* root : engine.roots()) collect(*root, collected);
    fighterTransforms_ = collected.fighterTransforms;
    sortBackToFront();
    const std::vector<Renderer*>& renderers = renderers_;

    Camera* camera = engine.mainCamera();
    Box view = camera ? camera->viewBox() : Box{{0, 0}, {width / 2, height / 2}};
    if (CameraShake* shake = CameraShake::Instance.get(); shake && shake->isActiveAndEnabled())
        view.center = view.center + shake->offset();
    PaintContext context{engine,
                         batch,
                         {view, view.half.y > 0 ? height / (2 * view.half.y) : 1},
                         float(engine.time.unscaledTime),
                         float(engine.time.time),
                         font_,
                         !effectsReduced(engine)};

    std::string_view background;
    for (const Renderer* r : renderers)
        if (r->layer == "Background") {
            background = r->picture.name;
            break;
        }
    scenery_.paintSky(context, background);

    if (camera) {
        reach_.paint(context); // on the ground, under the bodies
        for (Renderer* r : renderers) {
            Box b = r->bounds();
            if (!b.overlaps(view)) continue;
            Vec2 min = context.toPixels({b.minX(), b.minY()}), max = context.toPixels({b.maxX(), b.maxY()});
            Box pixels{(min + max) * 0.5f, (max - min) * 0.5f};
            const GameObject* owner =
                isFigurePicture(r->picture.name) ? figureOwner(r->gameObject()) : nullptr;
            if (owner)
                figures_.paint(context, *r, *owner, pixels);
            else if (r->layer == "Background")
                continue; // the scenery drew the whole landscape already
            else
                effects_.paint(context, *r, pixels);
        }
        for (ParticleSystem* p : particles_) effects_.paintParticles(context, *p);
        paintTimeLook(context, width, height);
    }

    ui_.paint(engine, batch);
    paintPadFocus(engine, batch);
    // Our own advertisements lie over everything, as a network's views lie over the app.
    if (const engine::AdsSdk* ads = engine.services().ads)
        paintHouseAds(engine, ads->onScreen(), batch, font_);
}

} // namespace game
