/*
 * Keeps a row of background pieces under the fighter as it moves. Start chooses the picture,
 * applies it to the texts and the scene's pieces, measures one piece, and sets laying_ only when
 * all that worked; until then the physics step does nothing. Each step then drops dead references,
 * marks the far pieces, adds a piece if the fighter has passed the end of the row, and destroys
 * the marked ones. currentBackgrounds is the state they all share, and its pieces' positions alone
 * decide where the next one goes.
 */
#include "presentation/generator_background_script.h"

#include <algorithm>
#include <limits>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"
#include "presentation/background_script.h"

namespace game {

using engine::GameObject;
using engine::Ref;

void GeneratorBackgroundScript::describe(engine::TypeBuilder<GeneratorBackgroundScript>& t) {
    t.base<engine::Component>()
        .field("background", &GeneratorBackgroundScript::background)
        .field("currentBackgrounds", &GeneratorBackgroundScript::currentBackgrounds)
        .field("upTextColors", &GeneratorBackgroundScript::upTextColors)
        .field("downTextColors", &GeneratorBackgroundScript::downTextColors)
        .field("upTexts", &GeneratorBackgroundScript::upTexts)
        .field("downTexts", &GeneratorBackgroundScript::downTexts)
        .op("SetBackground", &GeneratorBackgroundScript::SetBackground)
        .op("AddBackgroundLeft", &GeneratorBackgroundScript::AddBackgroundLeft)
        .op("AddBackgroundRight", &GeneratorBackgroundScript::AddBackgroundRight)
        .op("GenerateBackgroundIfRequired", &GeneratorBackgroundScript::GenerateBackgroundIfRequired);
}

namespace {
// Null while no player controller exists; callers keep the result in a reference and ask again
// later.
GameObject* fighter() {
    PlayerController* p = PlayerController::Instance.get();
    return p ? &p->gameObject() : nullptr;
}
} // namespace

void GeneratorBackgroundScript::Start() {
    engine::Engine& e = engine();
    const std::string where = gameObject().path() + ": GeneratorBackgroundScript";
    GameObject* first = currentBackgrounds.empty() ? nullptr : currentBackgrounds[0].get();
    BackgroundScript* piece = first ? first->GetComponent<BackgroundScript>() : nullptr;
    // The first piece supplies the number of pictures, the width and the height, so without it
    // nothing below can be worked out.
    if (!piece || piece->sprites.empty()) {
        e.log(where + " needs currentBackgrounds to start with a piece whose BackgroundScript has sprites; "
                      "the background stays as the scene made it");
        return;
    }
    // Drawn ahead of the checks below, so a slip in them never shifts the match's random sequence.
    engine::Random* random = e.services().random;
    // The result indexes the sprites and both colour lists. Without a random service it is picture
    // 0.
    typeBackground = random ? random->range(0, int(piece->sprites.size())) : 0;
    recolour(upTexts, upTextColors, "upTextColors");
    recolour(downTexts, downTextColors, "downTextColors");
    player = fighter();
    // Comes after the draw and before the measuring, so the width is read once the piece has been
    // given this match's picture.
    SetBackground();
    engine::Renderer* picture = piece->renderer.get();
    // The bounds hold half sizes: a half width of 10 gives pieces 20 wide.
    screenWidth = picture ? picture->bounds().half.x * 2 : 0;
    backGroundY = first->transform.position().y;
    if (e.tracing())
        e.trace("background",
                {{"type", typeBackground}, {"picture", piece->sprites[size_t(typeBackground)].name}});
    // With a width of 0 each new piece would land on the outermost one, and the row would never
    // get ahead of the fighter.
    if (screenWidth <= 0) {
        e.log(where + " measures no width on the first piece's picture, so no pieces are laid");
        return;
    }
    if (!e.assets().templateExists(background.name)) {
        e.log(where + ".background names no template (\"" + background.name + "\"), so no pieces are laid");
        return;
    }
    // Set last, so each early return above leaves laying switched off.
    laying_ = true;
}

void GeneratorBackgroundScript::recolour(const std::vector<Ref<engine::Text>>& texts,
                                         const std::vector<engine::Color>& colours, const char* field) {
    if (texts.empty()) return;
    // Two colours serve pictures 0 and 1; picture 2 ends here and the texts are left alone.
    if (typeBackground >= int(colours.size())) {
        engine().log(gameObject().path() + ": GeneratorBackgroundScript." + field + " has " +
                     std::to_string(colours.size()) + " colours, picture " + std::to_string(typeBackground) +
                     " needs one; those texts keep their colour");
        return;
    }
    for (const Ref<engine::Text>& t : texts)
        if (engine::Text* text = t.get()) text->color = colours[size_t(typeBackground)];
}

void GeneratorBackgroundScript::FixedUpdate() { GenerateBackgroundIfRequired(); }

void GeneratorBackgroundScript::SetBackground() {
    for (const Ref<GameObject>& ref : currentBackgrounds)
        if (GameObject* piece = ref.get())
            if (auto* s = piece->GetComponent<BackgroundScript>()) s->SetSprite(typeBackground);
}

void GeneratorBackgroundScript::addBackgroundAt(float x) {
    GameObject* piece = engine().instantiate(background, engine::Vec3{x, backGroundY, 0});
    if (!piece) {
        // The engine has said what is wrong with the template; trying again every step would only
        // repeat it.
        engine().log(gameObject().path() + ": GeneratorBackgroundScript stops laying pieces");
        // Ends laying for good: nothing sets the flag again after Start.
        laying_ = false;
        return;
    }
    if (auto* s = piece->GetComponent<BackgroundScript>()) s->SetSprite(typeBackground);
    currentBackgrounds.push_back(piece);
}

// The argument is the centre of the leftmost piece, not its edge. With centre -20 and width 20 the
// new centre is -40, so the two pieces meet at -30.
void GeneratorBackgroundScript::AddBackgroundLeft(float minX) { addBackgroundAt(minX - screenWidth); }

void GeneratorBackgroundScript::AddBackgroundRight(float farhtestBackgroundEndX) {
    addBackgroundAt(farhtestBackgroundEndX + screenWidth);
}

// An empty row gives infinity, and the maximum below minus infinity; GenerateBackgroundIfRequired
// returns before asking when the row is empty.
float GeneratorBackgroundScript::GetMinBackgroundPosition() {
    float least = std::numeric_limits<float>::infinity();
    for (const Ref<GameObject>& ref : currentBackgrounds)
        if (GameObject* piece = ref.get()) least = std::min(least, piece->transform.position().x);
    return least;
}

float GeneratorBackgroundScript::GetMaxBackgroundPosition() {
    float most = -std::numeric_limits<float>::infinity();
    for (const Ref<GameObject>& ref : currentBackgrounds)
        if (GameObject* piece = ref.get()) most = std::max(most, piece->transform.position().x);
    return most;
}

void GeneratorBackgroundScript::GenerateBackgroundIfRequired() {
    if (!laying_) return;
    // A piece somebody else destroyed is simply no longer one of ours.
    currentBackgrounds.erase(std::remove_if(currentBackgrounds.begin(), currentBackgrounds.end(),
                                            [](const Ref<GameObject>& r) { return !r || r->isDestroying(); }),
                             currentBackgrounds.end());
    if (!player) player = fighter(); // the fighter may arrive after the background
    GameObject* who = player.get();
    if (!who || currentBackgrounds.empty()) {
        // Both messages share one flag that is not cleared again, so a lasting shortage logs one
        // line and not one per step.
        if (!reportedNoFighter_)
            engine().log(gameObject().path() +
                         (who ? ": GeneratorBackgroundScript has no pieces left to extend"
                              : ": GeneratorBackgroundScript finds no fighter to follow"));
        reportedNoFighter_ = true;
        return;
    }
    float px = who->transform.position().x;
    marked_.clear();
    for (const Ref<GameObject>& ref : currentBackgrounds) {
        // The clean-up above left only living pieces, so the reference is followed without a
        // check.
        float x = ref->transform.position().x;
        // With width 20, pieces at 0 and 20 and the fighter at 25, the piece at 0 is below 5 and
        // gets marked, while 20 stays. It is only noted here, since erasing would upset the loop
        // over the same list.
        if (x < px - screenWidth || x > px + screenWidth) marked_.push_back(ref);
    }
    // Over every piece, the marked ones too: a piece leaving behind still tells where the row ends.
    float minX = GetMinBackgroundPosition();
    float maxX = GetMaxBackgroundPosition();
    // At most one of the two calls runs, as the fighter cannot be beyond both ends. In the example
    // above 25 is past 20, so a piece is added at 40. A fighter that jumps far ahead is caught up
    // with by one piece per step.
    if (px < minX) AddBackgroundLeft(minX);
    if (px > maxX) AddBackgroundRight(maxX);
    for (const Ref<GameObject>& ref : marked_) {
        // The search succeeds because marks are copies of entries in this list and laying only
        // appends to it. The entry leaves the list before its object is destroyed.
        currentBackgrounds.erase(std::find(currentBackgrounds.begin(), currentBackgrounds.end(), ref));
        engine().destroy(ref.get());
    }
}

} // namespace game
