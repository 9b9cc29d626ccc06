// orlix-pour-cli render-screens: one offscreen picture of every screen and state of the game, each
// over a real level of a freshly built game scene (the list is ScreenShots(), filled by the
// screens' own files). With --check-fit every picture's texts are checked against their labels and
// the elements around them (app/cli/TextFitCheck.h); any problem is listed and the run exits 1.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/CliCommand.h"
#include "app/cli/ProcessPool.h"
#include "app/cli/ScreenShots.h"
#include "app/cli/TextFitCheck.h"
#include "app/cli/ThrowawayGameState.h"
#include "app/common/AppOptions.h"
#include "app/common/Display.h"
#include "config/GameConfig.h"
#include "dev/DeveloperMode.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasSize.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "l10n/LocalizationWrapper.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "platform/SystemLanguage.h"
#include "player/PlayerSecret.h"
#include "scene/GameScene.h"
#include "ui/UIGroup.h"

namespace Orlix {

namespace cli {

// Draws each registered picture to a PNG, building and tearing down a whole game for every one.
// Static ScreenShotRegistration objects append to the list returned here before main runs; it is a
// function-local static so that it exists whichever file registers first. RunRenderScreens walks
// the list and Render passes each entry to WithOffscreenGame, which builds the scene and hands a
// ScreenStage to a callback. The stage reaches the game through process-wide registries such as
// Pool and EventController, so games run strictly one after another, with those registries reset
// before and after each.
std::vector<ScreenShot>& ScreenShots() {
    static std::vector<ScreenShot> shots;
    return shots;
}

// The vector arrives by value, so its entries can be moved out; they land in their own order
// behind whatever other files have already registered.
ScreenShotRegistration::ScreenShotRegistration(std::vector<ScreenShot> shots) {
    for (ScreenShot& shot : shots) {
        ScreenShots().push_back(std::move(shot));
    }
}

void ScreenStage::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        m_Engine.Frame();
    }
}

void ScreenStage::DrawnFrame() {
    m_Engine.SetPresenter(&m_Presenter);
    m_Engine.Frame();
    m_Engine.SetPresenter(nullptr);
}

void ScreenStage::Seconds(float seconds) {
    // Rounds to the nearest frame at 60 frames per second: 0.35 gives 21 and 0.7 gives 42. Without
    // the added half, a float product just below a whole number would lose a frame.
    Frames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void ScreenStage::PlayLevel(int levelCounter) {
    // The event carries an empty record, so the counter has to be in the player's data before it
    // is raised.
    Player().level = levelCounter;
    Raise(EventList::GamePlay::INIT_LEVEL);
    Frames(2);
}

void ScreenStage::Raise(const char* gameEvent) {
    Orlix::EventController::RaiseEvent(gameEvent, EventParam());
}

void ScreenStage::RaiseAmount(const char* gameEvent, long long amount) {
    // The cast picks the fixed-width type explicitly, because long long and std::int64_t are
    // different types on some platforms.
    Orlix::EventController::RaiseEvent(gameEvent, EventParam({}, static_cast<std::int64_t>(amount)));
}

engine::GameObject* ScreenStage::Find(const std::string& path) const {
    // For "UICanvas/GroupPopup/PopupSetting" the root must be named UICanvas and the rest is
    // searched below it. Without a slash the whole path is the root's name. The first root with
    // that name settles the answer, even if the search below it finds nothing. The scene owns the
    // result.
    const auto slash = path.find('/');
    for (const auto& root : m_Engine.scene().roots()) {
        if (root->name() == path.substr(0, slash)) {
            return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

Orlix::UIGroup& ScreenStage::UI() const {
    return *Orlix::Pool::Get<Orlix::UIGroup>();
}

Orlix::PlayerSecret& ScreenStage::Player() const {
    return *Orlix::Pool::Get<Orlix::PlayerSecret>();
}

bool WithOffscreenGame(int width, int height,
                       const std::vector<std::pair<std::string, std::string>>& overrides, bool acceptConsent,
                       const std::function<bool(ScreenStage&, app::Display&)>& body) {
    scene::ResetGameProcessState();
    // Every picture draws its cosmetic chances (praise, particles, shop picks) from the same seed as a
    // fixed-step game, so it comes out the same whichever pictures were taken before it.
    engine::Random::InitState(app::kFixedStepSeed);
    const ThrowawayGameState state("screens");
    if (!state.ok()) {
        return false;
    }
    bool isDone = false;
    {
        engine::Engine engine(std::make_unique<engine::FixedStepClock>());
        engine::Tweens::SetGlobalSpeed(1.0f);
        auto display = app::Display::CreateOffscreen(width, height);
        if (display == nullptr) {
            std::cerr << "no offscreen target\n";
        } else {
            display->Attach(engine);
            engine.SetPresenter(nullptr);  // the stage draws only the frames it is asked to
            scene::GameSceneOptions options;
            options.overrides = overrides;
            options.acceptConsentByTap = acceptConsent;
            engine.sceneManager().Load([options](engine::Scene& s) { scene::BuildGameScene(s, options); });
            ScreenStage stage(engine, display->presenter());
            stage.Frames(2);
            // Nothing reaches the game's listeners before consent is settled: wait for it.
            for (int frame = 0; acceptConsent && frame < 60 * 20; ++frame) {
                const Orlix::EventController* events = Orlix::EventController::Instance();
                if (events != nullptr && events->IsRunning()) {
                    break;
                }
                stage.Frames(1);
            }
            isDone = body(stage, *display);
            display->Detach();
            engine.sceneManager().scene().DestroyAllImmediate(false);
        }
    }
    scene::ResetGameProcessState();
    return isDone;
}

}  // namespace cli

namespace {

constexpr const char* kUsage = "render-screens [--out DIR] [--language NAME] [--check-fit] [--jobs N]";

// Returns 2 for a wrong command line, which keeps it apart from the 1 returned when the drawing
// itself fails.
int Fail(const std::string& error) {
    std::cerr << "render-screens: " << error << "\nusage: orlix-pour-cli " << kUsage << "\n";
    return 2;
}

// Builds the game scene for one picture, runs its set-up and writes the picture (when a file is
// named); false on failure. With checkFit the picture's text problems are written to `report` and
// counted.
bool Render(const cli::ScreenShot& shot, std::optional<platform::SystemLanguage> language,
            const std::optional<std::filesystem::path>& file, bool checkFit, std::ostream& report,
            int& problems) {
    // Developer mode for the pictures of its own screens only.
    DeveloperMode::SetForced(shot.developer);
    struct ModeOff {
        ~ModeOff() { DeveloperMode::SetForced(false); }
    } modeOff;
    return cli::WithOffscreenGame(static_cast<int>(engine::kCanvasWidth),
                                  static_cast<int>(engine::kCanvasHeight), shot.overrides, shot.acceptConsent,
                                  [&](cli::ScreenStage& stage, app::Display& display) {
                                      if (language) {
                                          stage.Player().SetCurLanguage(*language, true);
                                      }
                                      // Past the level's opening slide, over a board that is not a tutorial.
                                      stage.PlayLevel(6);
                                      stage.Seconds(1.0f);
                                      if (shot.setUp) {
                                          shot.setUp(stage);
                                      }
                                      stage.DrawnFrame();
                                      if (checkFit) {
                                          const std::string shown = LocalizationWrapper::CurrentLanguage();
                                          for (const cli::TextFitProblem& p : cli::CheckTextFit(
                                                   stage.Engine().scene(), display.presenter().Viewport())) {
                                              report << "check-fit: " << shot.name << " [" << shown
                                                        << "] \"" << p.term << "\" " << p.what << "\n";
                                              ++problems;
                                          }
                                      }
                                      return !file || display.SaveScreenshot(*file);
                                  });
}

int RunRenderScreens(const std::vector<std::string>& args) {
    std::optional<std::filesystem::path> out;
    std::optional<platform::SystemLanguage> language;
    bool checkFit = false;
    // One game at a time per core, each in a process of its own.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (std::size_t i = 0; i < args.size(); i += 2) {
        while (i < args.size() && args[i] == "--check-fit") {
            checkFit = true;  // a switch: the next option follows at once
            ++i;
        }
        if (i >= args.size()) {
            break;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            return Fail(args[i] + " needs a value");
        }
        if (args[i] == "--out") {
            out = args[i + 1];
        } else if (args[i] == "--jobs") {
            const std::string& text = args[i + 1];
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
            if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > 256) {
                return Fail("--jobs must be a whole number from 1 to 256");
            }
        } else if (args[i] == "--language") {
            language = platform::ParseSystemLanguage(args[i + 1]);
            if (!language || *language == platform::SystemLanguage::Unknown) {
                return Fail("unknown language " + args[i + 1]);
            }
        } else {
            return Fail("unknown option " + args[i]);
        }
    }
    if (!out && !checkFit) {
        return Fail("--out DIR is required (unless --check-fit)");
    }
    std::error_code ec;
    if (out) {
        std::filesystem::create_directories(*out, ec);
        if (ec || !std::filesystem::is_directory(*out)) {
            std::cerr << "render-screens: cannot create " << *out << ": " << ec.message() << "\n";
            return 1;
        }
    }
    // Each picture starts a whole game; only its errors are worth reading here.
    platform::SetMinimumLevel(platform::LogLevel::Error);
    const std::vector<cli::ScreenShot>& shots = cli::ScreenShots();
    // The pictures that wait on a service in real time start first, so the run does not end waiting.
    std::vector<std::size_t> order(shots.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_partition(order.begin(), order.end(), [&](std::size_t i) { return shots[i].waitsInRealTime; });
    std::vector<std::size_t> jobOf(shots.size());
    for (std::size_t job = 0; job < order.size(); ++job) {
        jobOf[order[job]] = job;
    }
    // A picture's answer: "1" when drawn (else "0"), its count of text problems, then its report.
    const cli::ProcessPoolResult drawn =
        cli::RunInProcesses(static_cast<int>(shots.size()), jobs, [&](int job) {
            const cli::ScreenShot& shot = shots[order[static_cast<std::size_t>(job)]];
            std::ostringstream report;
            int problems = 0;
            std::optional<std::filesystem::path> file;
            if (out) {
                file = *out / (shot.name + ".png");
            }
            const bool isDrawn = Render(shot, language, file, checkFit, report, problems);
            if (isDrawn && file) {
                report << file->string() << "\n";
            }
            return std::string(isDrawn ? "1 " : "0 ") + std::to_string(problems) + "\n" + report.str();
        });
    int problems = 0;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const std::optional<std::string>& answer = drawn.answers[jobOf[i]];
        int count = 0;
        const std::size_t split = answer ? answer->find('\n') : std::string::npos;
        if (split == std::string::npos || (*answer)[0] != '1' ||
            std::sscanf(answer->c_str() + 2, "%d", &count) != 1) {
            std::cerr << "render-screens: " << shots[i].name << " could not be drawn\n";
            if (!drawn.failure.empty()) {
                std::cerr << "render-screens: " << drawn.failure << "\n";
            }
            return 1;
        }
        std::cout << answer->substr(split + 1);
        problems += count;
    }
    if (problems > 0) {
        std::cerr << "render-screens: " << problems << " text(s) do not fit\n";
        return 1;
    }
    return 0;
}

const cli::Registration kRegistration("render-screens", cli::Command{kUsage, RunRenderScreens});

}  // namespace

}  // namespace Orlix
