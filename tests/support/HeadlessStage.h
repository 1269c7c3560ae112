// A headless window with the director running one scene over a plain backdrop, for tests that draw real frames
// and read them back; and the generator's atlas index read as rows, for tests that need to know which page holds
// which picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace testsupport {

class HeadlessStage : public ::testing::Test {
protected:
    // Call from SetUp, then ASSERT_NE(view, nullptr).
    void openStage(const engine::Color4B& backdrop)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::FileUtils::getInstance()->setAssetsRoot(GRABBAROO_ASSETS_DIR);
        view = engine::GLView::createHeadless("test", 640, 1136);
        if (!view) return;
        director = engine::Director::getInstance();
        director->setOpenGLView(view);
        director->setRenderEveryFrame(true);
        scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(backdrop));
        director->runWithScene(scene);
    }
    void TearDown() override
    {
        engine::Director::destroyInstance();
        delete view;
    }
    // One frame run and drawn; its pixels, bottom row first.
    std::vector<uint8_t> frame()
    {
        director->mainLoop();
        int w = 0, h = 0;
        return director->getRenderer()->readPixels(w, h);
    }

    engine::GLView* view = nullptr;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

// One row of atlas/index.txt: a picture, the page it sits on and its rectangle there (rows kept empty for
// run-time pictures say "-"). fullW x fullH is the size it is shown at: larger than w x h when it is stored
// smaller and stretched.
struct AtlasRow {
    std::string picture, page;
    int x = 0, y = 0, w = 0, h = 0, fullW = 0, fullH = 0;
    bool stretched() const { return fullW != w || fullH != h; }
};

inline std::vector<AtlasRow> atlasRows()
{
    std::ifstream in(std::string(GRABBAROO_ASSETS_DIR) + "/atlas/index.txt");
    std::vector<AtlasRow> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        AtlasRow row;
        if (!(words >> row.picture >> row.page >> row.x >> row.y >> row.w >> row.h)) continue;
        if (!(words >> row.fullW >> row.fullH)) {
            row.fullW = row.w;
            row.fullH = row.h;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace testsupport
