// orlix-pour-cli window-plan: the script of the real-window test, worked out on an offscreen game of
// the window's size. It plays a fresh game the way the test will drive the window (win the first
// level, go on from the level-end screen, open the settings, toggle sound) and prints each step:
//
//     tap X Y NAME            a click at window pixel (X, Y), on the object NAME
//     wait SECONDS            let the game run
//     expect X Y R G B NAME   the colour the scene draws at window pixel (X, Y) once it is still
//
// The real window keeps its own pace: the test waits for each expected colour (up to a time-out)
// before it goes on, so the two clocks meet at the same still frames.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/CliCommand.h"
#include "app/cli/ScreenShots.h"
#include "app/common/AppOptions.h"
#include "app/common/Display.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasRenderer.h"
#include "scene/ConsentScreen.h"

namespace Orlix {

namespace {

constexpr const char* kUsage = "window-plan [--size WxH] [--set NAME=VALUE]...";

class Plan {
public:
    Plan(cli::ScreenStage& stage, app::Display& display) : m_Stage(stage), m_Display(display) {}

    bool Tap(const std::string& path) {
        engine::GameObject* object = m_Stage.Find(path);
        engine::Vector2 at;
        if (object == nullptr || !object->activeInHierarchy() ||
            !engine::CanvasRenderer::CentreInPixels(*object, m_Display.presenter().Viewport(), at)) {
            std::cerr << "window-plan: " << path << " is not on screen\n";
            return false;
        }
        std::printf("tap %d %d %s\n", static_cast<int>(at.x), static_cast<int>(at.y), path.c_str());
        m_Display.input().Tap(*object);
        return true;
    }

    // Runs until `path` is on screen, then a second more for its animations to settle; the real
    // window gets the same second after the colour first matches.
    bool WaitFor(const std::string& path) {
        for (int frame = 0; frame < 60 * 30; ++frame) {
            engine::GameObject* object = m_Stage.Find(path);
            if (object != nullptr && object->activeInHierarchy()) {
                m_Stage.Seconds(1.0f);
                return true;
            }
            m_Stage.Frames(1);
        }
        std::cerr << "window-plan: " << path << " never appeared\n";
        return false;
    }

    void Wait(float seconds) {
        std::printf("wait %.1f\n", seconds);
        m_Stage.Seconds(seconds);
    }

    // The colour at the centre of `path`, moved by `offset` canvas units.
    bool Expect(const std::string& path, engine::Vector2 offset = {}) {
        engine::GameObject* object = m_Stage.Find(path);
        engine::Vector2 at;
        if (object == nullptr ||
            !engine::CanvasRenderer::CentreInPixels(*object, m_Display.presenter().Viewport(), at)) {
            std::cerr << "window-plan: " << path << " is not on screen\n";
            return false;
        }
        const float scale = m_Display.presenter().Viewport().Scale();
        const int x = static_cast<int>(at.x + offset.x * scale);
        const int y = static_cast<int>(at.y - offset.y * scale);
        // The frame drawn last is the one the pixels hold.
        m_Stage.DrawnFrame();
        const std::vector<std::uint32_t> pixels = m_Display.graphics().Target().ReadPixels();
        const int width = m_Display.presenter().Viewport().TargetWidth();
        const std::size_t index =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        if (index >= pixels.size()) {
            std::cerr << "window-plan: " << path << " lies outside the picture\n";
            return false;
        }
        const std::uint32_t argb = pixels[index];
        std::printf("expect %d %d %u %u %u %s\n", x, y, (argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu,
                    argb & 0xFFu, path.c_str());
        return true;
    }

private:
    cli::ScreenStage& m_Stage;
    app::Display& m_Display;
};

constexpr const char* kBoard = "GamePlayCanvas/CurLevelTube/";
constexpr const char* kScreen = "GamePlayCanvas/GamePlayUIGroup/";
constexpr const char* kSettings = "UICanvas/GroupPopup/PopupSetting/";

bool Script(cli::ScreenStage& stage, app::Display& display) {
    Plan plan(stage, display);
    std::cout << std::unitbuf;
    // The consent screen first, then the first level: the tutorial's two tubes of one colour, one
    // pour from the win.
    if (!plan.WaitFor(scene::kConsentAcceptPath) ||
        !plan.Expect(scene::kConsentAcceptPath, {-120.0f, 0.0f}) || !plan.Tap(scene::kConsentAcceptPath)) {
        return false;
    }
    plan.Wait(3.0f);
    if (!plan.Tap(std::string(kBoard) + "Tube 0")) {
        return false;
    }
    plan.Wait(1.5f);
    if (!plan.Tap(std::string(kBoard) + "Tube 1")) {
        return false;
    }
    // The level end once its buttons are up: its panel, and the face of the next button.
    const std::string end = "UICanvas/GroupGameOver/";
    const std::string next = end + "ButtonGroup/ButtonNext";
    if (!plan.WaitFor(next) || !plan.Expect(end + "Frame", {-300.0f, -250.0f}) ||
        !plan.Expect(next, {-120.0f, 0.0f}) || !plan.Tap(next)) {
        return false;
    }
    plan.Wait(3.0f);
    if (!plan.Expect(std::string(kScreen) + "SettingBtn", {0.0f, 45.0f}) ||
        !plan.Tap(std::string(kScreen) + "SettingBtn")) {
        return false;
    }
    plan.Wait(1.5f);
    const std::string sound = std::string(kSettings) + "ButtonSound";
    if (!plan.Expect(sound + "/Cancel", {-25.0f, 25.0f}) || !plan.Tap(sound)) {
        return false;
    }
    plan.Wait(1.5f);
    return plan.Expect(sound + "/Cancel", {-25.0f, 25.0f});
}

int RunWindowPlan(const std::vector<std::string>& args) {
    const auto options = app::ParseAppOptions(args);
    if (!options) {
        std::cerr << "window-plan: " << options.error() << "\nusage: orlix-pour-cli " << kUsage << "\n";
        return 2;
    }
    return cli::WithOffscreenGame(options->width, options->height, options->sets, false, Script) ? 0 : 1;
}

const cli::Registration kRegistration("window-plan", cli::Command{kUsage, RunWindowPlan});

}  // namespace

}  // namespace Orlix
