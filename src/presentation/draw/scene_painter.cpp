#include "presentation/draw/scene_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/roster.h"
#include "platform/ads_sdk.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/shape_batch.h"
#include "presentation/camera_shake.h"
#include "presentation/draw/house_ad_painter.h"

namespace game {

using namespace engine;

namespace {

// Back to front; layers the data does not know go with the default one.
int layerRank(const std::string& layer) {
    if (layer == "Background") return 0;
    if (layer == "Pickup") return 2;
    if (layer == "Enemy") return 3;
    if (layer == "Fighter") return 4;
    if (layer == "SkillEffect") return 5;
    return 1;
}

// Every enabled renderer and particle system of the active objects under `root`, depth first, each
// object's own before its children's (the order GetComponentsInChildren gives), in one walk and into
// buffers the painter keeps.
void collect(const GameObject& root, std::vector<Renderer*>& renderers,
             std::vector<ParticleSystem*>& particles) {
    if (!root.activeSelf()) return;
    for (const auto& c : root.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<Renderer*>(c.get()))
            renderers.push_back(r);
        else if (auto* p = dynamic_cast<ParticleSystem*>(c.get()))
            particles.push_back(p);
    }
    for (const GameObject* child : root.children()) collect(*child, renderers, particles);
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
    ui_.setPictureHook([this](ShapeBatch& batch, std::string_view picture, Box rect) {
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
    for (size_t i = 0; i < renderers_.size(); ++i)
        sortKeys_.push_back(
            {layerRank(renderers_[i]->layer), renderers_[i]->order, uint32_t(i), renderers_[i]});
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
    for (const GameObject* root : engine.roots()) collect(*root, renderers_, particles_);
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
    }

    ui_.paint(engine, batch);
    // Our own advertisements lie over everything, as a network's views lie over the app.
    if (const engine::AdsSdk* ads = engine.services().ads)
        paintHouseAds(engine, ads->onScreen(), batch, font_);
}

} // namespace game
