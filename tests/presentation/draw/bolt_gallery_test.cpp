// The bolt gallery, the contact sheet of skill 1's own bolts: one copy for each look the fighters'
// templates name, beside its fighter, each drawn by the bolt painter as more than a dot.
#include <set>
#include <string>

#include "presentation/draw/bolt_painter.h"
#include "presentation/draw/painted_scene.h"
#include "skills/bolt_looks.h"

using namespace engine;

namespace {

struct BoltGallery : PaintedScene {};

TEST_F(BoltGallery, ShowsEveryLookOnceBesideItsFighterAndDrawsIt) {
    start("bolt_gallery");
    h.stepSeconds(1);
    std::set<std::string> shown;
    int fighters = 0;
    for (GameObject* o : h.engine().roots()) {
        if (o->compareTag("Player")) ++fighters;
        const auto* r = o->GetComponent<Renderer>();
        if (!r || r->picture.name.rfind("bolt_", 0) != 0) continue;
        SCOPED_TRACE(r->picture.name);
        EXPECT_TRUE(shown.insert(r->picture.name).second) << "shown twice";
        batch.clear();
        ASSERT_TRUE(game::paintBolt(batch, *r, Box{{960, 540}, {400, 330}}, 1.0f));
        EXPECT_GT(batch.vertexCount(), 12 * 4u);
    }
    int looks = 0;
    game::boltLooks(looks);
    EXPECT_EQ(int(shown.size()), looks);
    EXPECT_EQ(fighters, looks);
}

} // namespace
