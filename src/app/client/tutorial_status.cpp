#include "app/client/tutorial_status.h"

#include "platform/game_object.h"
#include "platform/render/viewport.h"
#include "platform/ui.h"
#include "skills/skill_button.h"
#include "tutorial/tutorial_controler.h"

namespace game {

using namespace engine;

namespace {
// The widget the tutorial wants touched now, and what it asks for: the bot's reading of the hand.
const Widget* askedFor(TutorialControler& t, const char*& what) {
    GameObject* hand = t.tutorialHand.get();
    SkillButton* skill = t.skillBtnRight.get();
    what = "wait";
    if (!hand || !hand->activeInHierarchy()) return nullptr;
    if (t.canClick) {
        what = "tap";
        return hand->GetComponent<Image>();
    }
    if (skill && skill->canUseSkill) {
        what = "skill";
        return skill->gameObject().GetComponent<Button>();
    }
    return nullptr;
}
} // namespace

void readTutorialStatus(const Viewport& viewport, int windowHeight, PageStatus& status) {
    TutorialControler* t = TutorialControler::instance.get();
    status.tutorial = nullptr;
    status.handX = status.handY = -1;
    if (!t) return;
    if (t->finished()) {
        status.tutorial = "finished";
        return;
    }
    const Widget* target = askedFor(*t, status.tutorial);
    if (!target) return;
    // The picture's pixels count from its bottom left; the window's from its top left.
    const Box r = target->screenRect();
    status.handX = int(r.center.x + float(viewport.x));
    status.handY = int(float(windowHeight - viewport.y) - r.center.y);
}

} // namespace game
