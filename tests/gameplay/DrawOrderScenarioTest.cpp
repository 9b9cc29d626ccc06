// What covers what on the play screen: a lifted tube passes over the level title, and popups cover
// both.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "gameplay/Tube.h"
#include "tests/support/GameTestApp.h"
#include "tests/ui/ScreensTestSupport.h"
#include "ui/GamePlayUIGroup.h"
#include "ui/UIGroup.h"

namespace {

using testing_support::GameTestApp;

// Every active object in the order it is drawn: canvas by canvas, each tree parent first.
void AddTree(engine::GameObject& object, std::vector<const engine::GameObject*>& out) {
    if (!object.activeSelf()) {
        return;
    }
    out.push_back(&object);
    for (int i = 0; i < object.childCount(); ++i) {
        AddTree(*object.GetChild(i), out);
    }
}

std::vector<const engine::GameObject*> DrawOrder(GameTestApp& app) {
    std::vector<const engine::GameObject*> order;
    for (engine::Canvas* canvas : engine::CanvasRenderer::CanvasesInDrawOrder(app.engine().scene())) {
        AddTree(*canvas->gameObject(), order);
    }
    return order;
}

std::ptrdiff_t Place(const std::vector<const engine::GameObject*>& order, const engine::GameObject* object) {
    const auto at = std::find(order.begin(), order.end(), object);
    EXPECT_NE(at, order.end()) << object->name() << " is not drawn";
    return at - order.begin();
}

TEST(DrawOrderScenario, ALiftedTubeDrawsOverTheLevelTitleAndUnderThePopups) {
    GameTestApp app(GameTestApp::Options{});
    // The first level shows a copy of the title in place of the play screen; later levels the title
    // itself.
    for (const int level : {1, 5}) {
        SCOPED_TRACE(level);
        if (level != 1) {
            app.Deal(screens_test::OnePourBoard(), level);
        }
        app.TapTube(0);
        const auto order = DrawOrder(app);
        const engine::GameObject* title = app.UI().gamePlayUIGroup.Get()->levelTxt.Get()->gameObject();
        if (level == 1) {
            title = app.Find("GamePlayCanvas/FakeTxtLevel");
            ASSERT_NE(title, nullptr);
        }
        const auto tube = Place(order, app.TubeAt(0).gameObject());
        EXPECT_LT(Place(order, title), tube);
        EXPECT_LT(tube, Place(order, app.UI().groupPopup.Get()));
        app.TapTube(0);
        app.Settle();
    }
}

}  // namespace
