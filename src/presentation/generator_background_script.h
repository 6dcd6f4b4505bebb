// The match's endless background: equal pieces laid edge to edge, a new one added ahead of the
// fighter once it passes the centre of the outermost piece, and those more than a piece's width
// away removed, all on the physics step. One picture is drawn at random per match, and the HUD
// texts take the colours that read well on it.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace engine {
class Text;
}

namespace game {

class GeneratorBackgroundScript : public engine::Component {
    GAME_COMPONENT(GeneratorBackgroundScript)
public:
    engine::TemplateRef background;         // one piece: a BackgroundScript and a Renderer
    engine::Ref<engine::GameObject> player; // the fighter, taken before the first frame
    std::vector<engine::Ref<engine::GameObject>> currentBackgrounds; // the scene starts it with a piece
    float screenWidth = 0;                                   // one piece's width, from the first piece
    float backGroundY = 0;                                   // the height of the first piece
    int typeBackground = 0;                                  // the picture of this match
    std::vector<engine::Color> upTextColors, downTextColors; // indexed by picture
    std::vector<engine::Ref<engine::Text>> upTexts, downTexts;

    // Picks the picture, recolours the texts and measures the first piece. A scene without a
    // usable first piece or template is logged and its background is left as it is.
    void Start() override;
    void FixedUpdate() override;

    void SetBackground();
    void AddBackgroundLeft(float minX);
    void AddBackgroundRight(float farhtestBackgroundEndX);
    float GetMinBackgroundPosition();
    float GetMaxBackgroundPosition();
    void GenerateBackgroundIfRequired();

private:
    void addBackgroundAt(float x);
    void recolour(const std::vector<engine::Ref<engine::Text>>& texts,
                  const std::vector<engine::Color>& colours, const char* field);
    bool laying_ = false;
    bool reportedNoFighter_ = false;
    std::vector<engine::Ref<engine::GameObject>> marked_; // kept between steps: no allocation per step
};

} // namespace game
