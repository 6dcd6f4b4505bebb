// Every data file the game ships loads and checks clean: a typo in a scene, template or controller
// fails here, not in a player's hands.
#include <gtest/gtest.h>

#include "app/common/harness.h"

using namespace engine;

// Puts the data through the engine in two ways. The first test looks up each listed controller,
// template and scene by its bare file name, checks the contents of those that load, and gathers
// all errors before reporting, so one bad file does not hide the next. The second starts each
// registered scene and reports the data errors the engine collected.
TEST(Assets, EverySceneTemplateAndControllerLoadsAndChecksClean) {
    game::Harness h;
    Resources& res = h.resources();
    AssetLibrary& assets = h.engine().assets();
    std::vector<DataError> errors;
    int files = 0;
    // Turns a path into the name the lookups take: "scenes/x.json" gives "x".
    auto stem = [](const std::string& path) {
        size_t slash = path.rfind('/');
        std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        return name.substr(0, name.rfind('.'));
    };
    for (const std::string& f : res.list("animations", ".json")) {
        ++files;
        DataError e;
        if (!assets.findController(stem(f), &e)) errors.push_back(e);
    }
    for (const std::string& f : res.list("templates", ".json")) {
        ++files;
        DataError e;
        const TemplateDesc* t = assets.findTemplate(stem(f), &e);
        if (!t)
            errors.push_back(e);
        else
            assets.checkTemplate(*t, errors);
    }
    for (const std::string& f : res.list("scenes", ".json")) {
        ++files;
        DataError e;
        const SceneDesc* s = assets.findScene(stem(f), &e);
        if (!s)
            errors.push_back(e);
        else
            assets.checkScene(*s, errors);
    }
    for (const DataError& e : errors) ADD_FAILURE() << e.toString();
    // Without this a wrong data folder would list nothing and pass.
    EXPECT_GT(files, 0) << "no data found under " << game::assetsFolder();
}

TEST(Assets, EveryRegisteredSceneBuildsWithoutAFault) {
    for (const auto& [number, name] : game::gameModule().scenes) {
        // A new harness for each scene keeps one scene's errors out of the next one's report.
        game::Harness h;
        EXPECT_TRUE(h.start(number)) << "scene " << number << " (" << name << ")";
        h.step(3);
        for (const DataError& e : h.engine().dataErrors()) ADD_FAILURE() << e.toString();
    }
}
