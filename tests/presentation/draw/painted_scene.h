// The frame of a started scenario as the scene painter draws it, for the tests of how things look:
// the match through the harness, the painter with its resources, and a way to leave one object
// alone in the frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/scene_painter.h"

struct PaintedScene : ::testing::Test {
    // Starts `scenario` (as fighter `fighter` when one is given) and steps its first frame.
    void start(const char* scenario, int fighter = -1) {
        if (fighter >= 0) h.store().setInt("currentId", fighter);
        std::string error;
        ASSERT_TRUE(h.startScenario(scenario, error)) << error;
        std::vector<engine::DataError> errors;
        painter.load(h.resources(), errors);
        h.step();
    }
    // Hides every object but `keep` (and the camera), so a frame shows only what is asked about.
    void only(const engine::GameObject* keep) {
        for (engine::GameObject* root : h.engine().roots())
            if (root != keep && !root->GetComponent<engine::Camera>()) root->setActive(false);
    }
    // The whole frame.
    const engine::ShapeBatch& paint() {
        painter.paint(h.engine(), batch);
        return batch;
    }

    game::Harness h;
    game::ScenePainter painter;
    engine::ShapeBatch batch;
};
