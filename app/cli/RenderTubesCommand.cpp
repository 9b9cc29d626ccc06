// orlix-pour-cli render-tubes: offscreen pictures of the tube art, for designers and for checking the
// look: every skin holding four mixed layers, a pour at 45 degrees beside its target, a tube with
// hidden layers, and every theme's backdrop behind a row of tubes.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/CliCommand.h"
#include "app/cli/ThrowawayGameState.h"
#include "app/common/AppOptions.h"
#include "app/common/Display.h"
#include "config/Game.h"
#include "config/GameConfigLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSize.h"
#include "engine/ui/Text.h"
#include "framework/Pool.h"
#include "gameplay/Tube.h"
#include "gameplay/TubePrefab.h"
#include "platform/Log.h"
#include "shop/BackgroundCanvasUI.h"
#include "shop/CosmeticsArt.h"
#include "shop/GameResources.h"
#include "shop/GameResourcesLoader.h"

namespace Orlix {

namespace {

// Builds one small scene per picture, steps it with fixed-length frames and saves it as a PNG in
// the given directory. RunRenderTubes first puts the loaded GameResources and a Game in the Pool,
// because Stage looks its theme up there; after that each block makes a Stage, adds tubes, runs
// frames and calls Save. The blocks share one engine, one offscreen display and that one Game, so
// a flag changed for one picture has to be put back before the next. File paths are collected
// along the way and printed once the last picture is saved.
constexpr const char* kUsage = "render-tubes --out DIR";

// For a wrong command line only: usage text and exit code 2. Failures later in the run return 1
// without the usage.
int Fail(const std::string& error) {
    std::cerr << "render-tubes: " << error << "\nusage: orlix-pour-cli " << kUsage << "\n";
    return 2;
}

// One picture: a fresh scene with a camera, a canvas and a theme backdrop.
class Stage {
public:
    // Needs GameResources in the Pool already. The members are raw pointers into the scene loaded
    // here, so a Stage must not be used once a later one has loaded its own.
    Stage(engine::Engine& engine, const GameConfig& config, ThemeType theme)
        : m_Engine(engine), m_Config(config) {
        engine.sceneManager().Load([](engine::Scene&) {});
        engine::Scene& scene = engine.scene();
        auto* camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
        const ThemeData::Param& p = Orlix::Pool::Get<GameResources>()->themeData.GetThemeParamByType(theme);
        camera->SetBackgroundColor(p.cameraColor);
        m_Root = scene.CreateObject("Board");
        m_Root->AddComponent<engine::Canvas>()->SetCamera(camera);
        BackgroundCanvasUI::Create(m_Root)->SetTheme(theme);
        m_Board = m_Root->CreateChild("Tubes");
    }

    // `topFirst` lists colour indices from the top layer down; an empty list makes an empty tube.
    // `boardSize` affects only the scale, and `id` also names the object, so callers keep ids
    // distinct within a picture.
    Orlix::Tube* AddTube(int skin, engine::Vector2 at, const std::vector<int>& topFirst, int boardSize,
                         int id) {
        Orlix::Tube* tube = Orlix::TubePrefab::Build(m_Board, ("Tube" + std::to_string(id)).c_str());
        const float height = Orlix::Tube::BoardLiquidHeight(skin, 3, false);
        tube->Init(4, height, m_Config.colorData, topFirst, nullptr, nullptr, m_Config.animDataV1, id, true,
                   true);
        tube->SetTubeSkin(skin, 4, false);
        tube->SetScaleTube(skin, boardSize);
        tube->SetAnchorPos(at);
        return tube;
    }

    void Label(const std::string& text, engine::Vector2 at, float size, engine::Color color) {
        engine::GameObject* object = m_Root->CreateChild("Label");
        // The box is 1.6 times as tall as the font size: a 30-unit label gets 48 units.
        object->transform()->SetSizeDelta({1000.0f, size * 1.6f});
        object->transform()->SetAnchoredPosition(at);
        auto* label = object->AddComponent<engine::Text>();
        label->SetText(text);
        label->SetFontSize(size);
        label->SetColor(color);
        label->SetRaycastTarget(false);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_Engine.Frame();
        }
    }

private:
    engine::Engine& m_Engine;
    const GameConfig& m_Config;
    engine::GameObject* m_Root = nullptr;
    engine::GameObject* m_Board = nullptr;
};

// Four mixed layers, different for each tube so neighbouring colours vary.
std::vector<int> Mixed(int i) {
    // The offsets 0, 5, 2 and 9 differ modulo 12, so a tube never holds the same colour twice.
    // Tube 0 gets 0, 5, 2, 9 and tube 1 gets 3, 8, 5, 0; the pattern comes round again at tube 4.
    return {(i * 3) % 12, (i * 3 + 5) % 12, (i * 3 + 2) % 12, (i * 3 + 9) % 12};
}

// The path is noted only after the write succeeded, so `written` never lists a failed picture.
bool Save(app::Display& display, const std::filesystem::path& file, std::vector<std::string>& written) {
    if (!display.SaveScreenshot(file)) {
        return false;
    }
    written.push_back(file.string());
    return true;
}

int RunRenderTubes(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0] != "--out" || args[1].empty()) {
        return Fail(args.empty() ? "--out DIR is required" : "expected --out DIR");
    }
    const std::filesystem::path out = args[1];
    std::error_code ec;
    // The result is ignored because it is also false when the directory already exists; `ec` and
    // the is_directory check below decide instead.
    std::filesystem::create_directories(out, ec);
    if (ec || !std::filesystem::is_directory(out)) {
        std::cerr << "render-tubes: cannot create " << out << ": " << ec.message() << "\n";
        return 1;
    }
    // What the tubes read from settings, and anything they write, stays away from the player's own.
    const cli::ThrowawayGameState state("tubes");
    // `state` is declared before the engine and the display, so it is destroyed after them and
    // covers their whole lifetime. Keep that order.
    if (!state.ok()) {
        return 1;
    }
    auto config = GameConfigLoader::LoadDefault();
    if (!config) {
        std::cerr << "render-tubes: " << config.error() << "\n";
        return 1;
    }
    auto resources = GameResourcesLoader::LoadDefault();
    if (!resources) {
        std::cerr << "render-tubes: " << resources.error() << "\n";
        return 1;
    }
    // The Pool gets a copy; `resources` itself stays in use for the theme loop at the end.
    Orlix::Pool::Set(std::make_shared<GameResources>(resources->resources));
    auto game = std::make_shared<Orlix::Game>();
    game->isHaveIdleAnimation = true;
    game->isHaveIdleAnimationAllLayer = true;
    game->isWaterSplashOnPouring = true;
    game->isMultiTube = false;
    // `game` is kept as well as pooled, so the hidden-layer block can switch flags on the same
    // object.
    Orlix::Pool::Set(game);

    // Time and chance as a fixed-step game has them, so that the same pictures come out every run
    // (the pour is caught at a frame the animation's own clock picks).
    engine::Random::InitState(app::kFixedStepSeed);
    engine::Engine engine(std::make_unique<engine::FixedStepClock>());
    auto display = app::Display::CreateOffscreen(static_cast<int>(engine::kCanvasWidth),
                                                 static_cast<int>(engine::kCanvasHeight));
    if (display == nullptr) {
        std::cerr << "render-tubes: no offscreen target\n";
        return 1;
    }
    display->Attach(engine);
    CosmeticsArt::EnsureCommon();
    std::vector<std::string> written;
    const engine::Color ink = engine::Color::white();

    {
        // Every skin, in three rows, each holding four mixed layers.
        Stage stage(engine, *config, ThemeType::NightV1);
        stage.Label("Tube skins", {0.0f, 880.0f}, 56.0f, ink);
        const int perRow = 8;
        for (int i = 0; i < GameResourcesLoader::kTubeSkinCount; ++i) {
            const int row = i / perRow;
            const int col = i % perRow;
            // The last row is centred on the number of skins left over. A full row runs from x =
            // -462 to 462 in steps of 132; a last row of five would run from -264 to 264.
            const int inRow = row < 2 ? perRow : GameResourcesLoader::kTubeSkinCount - 2 * perRow;
            const float x = (static_cast<float>(col) - (static_cast<float>(inRow) - 1.0f) / 2.0f) * 132.0f;
            // The rows sit at y = 560, -20 and -600, with each number label 262 below its tube's
            // position.
            const float y = 560.0f - static_cast<float>(row) * 580.0f;
            stage.AddTube(i, {x, y}, Mixed(i), 14, i);
            stage.Label(std::to_string(i), {x, y - 262.0f}, 30.0f, ink);
        }
        stage.Frames(3);
        if (!Save(*display, out / "skins.png", written)) {
            return 1;
        }
    }
    {
        // A pour to the left, caught when the tube has tilted to 45 degrees.
        Stage stage(engine, *config, ThemeType::Day);
        // The target's top colour equals the source's top two layers, and its two free places take
        // exactly those two.
        Orlix::Tube* target = stage.AddTube(0, {-200.0f, -300.0f}, {4, 6}, 5, 0);
        Orlix::Tube* source = stage.AddTube(0, {200.0f, -300.0f}, {4, 4, 1, 7}, 5, 1);
        stage.Frames(2);
        source->AnimChoosetube(nullptr);
        stage.Frames(20);
        // The choose animation has had 20 frames by now; the pour starts from that pose.
        source->LiquidOut(true, target, nullptr);
        // Caught while the liquid flows (the target is filling) and the tilt has reached 45 degrees.
        for (int frame = 0;
             frame < 900 && !(target->IsFilling() && std::fabs(source->TubeRect()->localRotation()) >= 45.0f);
             ++frame) {
            // The condition is tested before each step, so the loop stops at the first frame where
            // both parts hold. The 900-frame cap guarantees an end, and the picture is then taken
            // as it stands. fabs makes the test independent of the tilt's direction.
            stage.Frames(1);
        }
        if (!Save(*display, out / "pour.png", written)) {
            return 1;
        }
    }
    {
        // Hidden layers: every layer but the top one covered.
        game->blindMode = 1;
        // The blind-mode flags stay on from before the tubes are built until their last frame has
        // run.
        game->isEnableBlindMode = true;
        Stage stage(engine, *config, ThemeType::Ocean);
        stage.AddTube(0, {-300.0f, 0.0f}, {2, 5, 8, 1}, 3, 0);
        stage.AddTube(5, {0.0f, 0.0f}, {3, 7, 7}, 3, 1);
        stage.AddTube(12, {300.0f, 0.0f}, {6, 9}, 3, 2);
        stage.Frames(3);
        // Cleared before the save, so that the theme pictures, which use the same Game, start
        // without hidden layers.
        game->blindMode = 0;
        game->isEnableBlindMode = false;
        if (!Save(*display, out / "hidden.png", written)) {
            return 1;
        }
    }
    for (const ThemeData::Param& theme : resources->resources.themeData.listTheme) {
        Stage stage(engine, *config, theme.themeType);
        stage.Label(theme.name, {0.0f, -820.0f}, 64.0f, theme.textMainColor);
        // Together the two rows use each colour index from 0 to 13, and include an empty tube and
        // a tube of a single colour.
        const std::vector<std::vector<int>> row1 = {{0, 3, 6, 9}, {1, 4, 7}, {2, 5}, {8, 8, 10, 11}};
        const std::vector<std::vector<int>> row2 = {{12, 13, 0, 1}, {6, 6, 6}, {}, {9, 2, 4, 7}};
        for (int i = 0; i < 4; ++i) {
            // Four columns centred on zero: x = -405, -135, 135 and 405. The lower row takes ids 4
            // to 7.
            const float x = -405.0f + static_cast<float>(i) * 270.0f;
            stage.AddTube(0, {x, 240.0f}, row1[static_cast<std::size_t>(i)], 8, i);
            stage.AddTube(0, {x, -440.0f}, row2[static_cast<std::size_t>(i)], 8, i + 4);
        }
        stage.Frames(3);
        // The theme's name becomes part of the file name, so it has to be valid in one.
        if (!Save(*display, out / ("theme_" + theme.name + ".png"), written)) {
            return 1;
        }
    }
    // Reached only when each save succeeded; a run that fails earlier leaves its finished PNGs on
    // disk but prints no paths.
    for (const std::string& file : written) {
        std::cout << file << "\n";
    }
    display->Detach();
    return 0;
}

// Constructing this static object is what registers the command; nothing else here refers to
// RunRenderTubes.
const cli::Registration kRegistration("render-tubes", cli::Command{kUsage, RunRenderTubes});

}  // namespace

}  // namespace Orlix
