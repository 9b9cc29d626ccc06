// Entry point of the game: parses the options, opens the window (or the offscreen target with
// --headless) and runs the game scene in the frame loop. Keyboard: U undo, R restart, H hint,
// Escape quits.
//
// The developer menu may ask for a restart: the run then ends as a quit does and the program is
// started again in place, with the same arguments.
//
// Exit codes: 0 normal end; 1 when the run could not do what it was asked: a designer file is missing
// or malformed, the data folder is unusable or holds records the secure store's pass phrases cannot
// read, there is no display for a window, the picture or the screenshot
// could not be made, the --levels target was not reached, every save of the run failed, or the run
// stopped on an unexpected error (printed as one line), or another game holds the data folder; 2 bad
// options. SIGINT, SIGTERM and SIGHUP quit as Escape does (the quit-save runs); a save that would pass
// the file-size limit (ulimit -f) fails with its reason instead of ending the game.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "ads/AdsModules.h"
#include "app/chaos/ChaosRun.h"
#include "app/common/AppOptions.h"
#include "app/common/Display.h"
#include "app/common/FrameLoop.h"
#include "config/GameConfigLoader.h"
#include "dev/DeveloperActions.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "framework/Pool.h"
#include "notifications/NotificationBehaviour.h"
#include "online/OnlineConfig.h"
#include "engine/render/ArtDiskCache.h"
#include "platform/AppVersion.h"
#include "platform/AssetPaths.h"
#include "platform/AtomicFile.h"
#include "platform/Crypto.h"
#include "platform/AudioOutput.h"
#include "platform/DataFolder.h"
#include "platform/DataFolderLock.h"
#include "platform/FileSettingsStore.h"
#include "platform/Log.h"
#include "player/DataController.h"
#include "player/PlayerSecret.h"
#include "player/SecureStoreConfig.h"
#include "player/SecureStoreKeyCheck.h"
#include "player/SecurityPlayerPrefs.h"
#include "scene/GameScene.h"
#include "scene/GameSession.h"
#include "sdk/SdkSettings.h"
#include "services/ServicesConfigLoader.h"
#include "services/ServicesController.h"
#include "shop/GameResourcesLoader.h"

namespace Orlix {

namespace {

// With the folder locked nobody else writes there: the temporary files of saves that were cut short
// go, and the settings file is opened. Whatever saves first (the consent step does, before any record
// is read), a settings file only becomes the backup once the player and the service record it holds
// have passed their checks.
void PrepareSettings() {
    const std::filesystem::path dir = platform::DataDir();
    platform::RemoveAtomicTempsIn(dir);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::error_code typeError;
        if (entry.is_directory(typeError) && !entry.is_symlink(typeError)) {
            platform::RemoveAtomicTempsIn(entry.path());
        }
    }
    if (auto* store = dynamic_cast<platform::FileSettingsStore*>(&platform::Settings())) {
        store->RequireChecks({SecurityPlayerPrefs::StoredKeyName(DataController::PLAYER_DATA_KEY),
                              SecurityPlayerPrefs::StoredKeyName(ServicesController::SERVICE_DATA_KEY)});
    }
}

// The drawn pictures' cache in the player's cache folder, stamped with this build and with the
// art data the pictures are drawn from (the designer files and the sprite recipes), so that neither
// a new build nor changed data ever shows an old picture. Null without a cache folder.
std::shared_ptr<engine::ArtDiskCache> MakeArtCache() {
    const std::filesystem::path folder = platform::DefaultCacheDir();
    if (folder.empty()) {
        return nullptr;
    }
    std::vector<std::filesystem::path> files;
    for (const char* dir : {"config", "sprites"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(platform::AssetPath(dir), ec)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::string data;
    for (const auto& file : files) {
        const auto text = platform::ReadWholeFile(file);
        data += file.filename().string() + '\n' + (text ? platform::crypto::Md5Hex(*text) : "unreadable") + '\n';
    }
    return std::make_shared<engine::ArtDiskCache>(
        folder / "art", "orlix-pour " + platform::AppVersion() + " build " + platform::ProgramBuildId() +
                            " art " + platform::crypto::Md5Hex(data));
}

bool s_RestartRequested = false;

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = app::ParseAppOptions(args);
    if (!parsed) {
        std::fprintf(stderr, "orlix-pour: %s\n%s", parsed.error().c_str(),
                     app::AppUsage("orlix-pour").c_str());
        return 2;
    }
    app::AppOptions options = *parsed;
    if (options.help) {
        std::fputs(app::AppUsage("orlix-pour").c_str(), stdout);
        return 0;
    }
    if (options.screenshot && !options.headless) {
        std::fprintf(stderr, "orlix-pour: --screenshot needs --headless\n%s",
                     app::AppUsage("orlix-pour").c_str());
        return 2;
    }
    app::ApplyAppOptions(options);

    // Nothing the game could play or keep is worth starting: built-in defaults cannot deal a level,
    // and a folder that cannot be written would lose every bit of progress.
    if (const auto config = GameConfigLoader::LoadDefault(); !config) {
        std::fprintf(stderr, "orlix-pour: cannot start: %s\n", config.error().c_str());
        return 1;
    }
    if (const auto cosmetics = GameResourcesLoader::LoadDefault(); !cosmetics) {
        std::fprintf(stderr, "orlix-pour: cannot start: %s\n", cosmetics.error().c_str());
        return 1;
    }
    if (const auto secure = SecureStoreConfig::Load(SecureStoreConfig::DefaultPath()); !secure) {
        std::fprintf(stderr, "orlix-pour: cannot start: %s\n", secure.error().c_str());
        return 1;
    }
    if (const auto ads = Orlix::Ads::CheckAdNetworkSettings(); !ads) {
        std::fprintf(stderr, "orlix-pour: cannot start: %s\n", ads.error().c_str());
        return 1;
    }
    if (const auto online = Orlix::OnlineConfig::LoadDefault(); !online) {
        std::fprintf(stderr, "orlix-pour: cannot start: %s\n", online.error().c_str());
        return 1;
    }
    app::ApplyOnlineOptions(options);
    if (const auto services = ServicesConfigLoader::LoadDefault(); !services) {
        std::fprintf(stderr, "orlix-pour: cannot start: %s\n", services.error().c_str());
        return 1;
    }
    if (const auto dataDir = platform::CheckDataDirUsable(); !dataDir) {
        std::fprintf(stderr, "orlix-pour: cannot start: %s\n", dataDir.error().c_str());
        return 1;
    }
    // One game per data folder; held until the process ends.
    auto folderLock = platform::DataFolderLock::Acquire(platform::DataDir());
    if (!folderLock) {
        std::fprintf(stderr, "orlix-pour: cannot start: %s\n", folderLock.error().c_str());
        return 1;
    }
    app::FrameLoop::InstallSignalHandlers();
    PrepareSettings();
    // A pass phrase that no longer reads the stored records would start fresh ones and save them over
    // the player's.
    if (const auto keys = SecureStoreKeyCheck::Check(platform::Settings()); !keys) {
        std::fprintf(stderr, "orlix-pour: cannot start: %s\n", keys.error().c_str());
        return 1;
    }
    if (!options.headless && !app::Display::HasDisplay()) {
        std::fputs("orlix-pour: no display: run with --headless\n", stderr);
        return 1;
    }

    if (options.chaos) {
        return app::RunChaos(options);
    }

    // Headless runs are reproducible: they always use the fixed-step clock.
    const bool fixedStep = options.fixedStep || options.headless;
    std::unique_ptr<engine::Clock> clock;
    if (fixedStep) {
        clock = std::make_unique<engine::FixedStepClock>();
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    engine::Engine engine(std::move(clock));
    if (fixedStep) {
        sdk::SetSettings(sdk::Settings().WithoutLatency());
    }

    std::unique_ptr<app::Display> display = options.headless
                                                ? app::Display::CreateOffscreen(options.width, options.height)
                                                : app::Display::CreateWindowed(options.width, options.height);
    if (display == nullptr) {
        std::fprintf(stderr, "orlix-pour: %s\n",
                     options.headless ? "cannot make the offscreen picture"
                                      : "cannot open the window (try --headless where there is no display)");
        return 1;
    }
    display->graphics().Sprites().UseDiskCache(MakeArtCache());
    display->Attach(engine);
    display->input().Focus().SetNumberedTargets(scene::BoardTargets);
    platform::OpenDesktopAudio();
    OrlixModules::NotificationBehaviour::EnableTimerHandOff(true);
    if (options.headless && !options.screenshot) {
        // Nobody sees a headless frame unless it is written out: skip drawing, keep the input.
        engine.SetPresenter(nullptr);
    }
    scene::GameSceneOptions sceneOptions;
    sceneOptions.autoplay = options.autoplay;
    sceneOptions.levelLimit = options.levels;
    sceneOptions.overrides = options.sets;
    sceneOptions.acceptConsentByTap = options.headless;
    engine.sceneManager().Load([sceneOptions](engine::Scene& s) { scene::BuildGameScene(s, sceneOptions); });

    // The developer menu's restart: the run ends as a quit does (the quit-save included), then main
    // starts the program again with the same options.
    DeveloperActions::RestartHook() = [] {
        s_RestartRequested = true;
        if (engine::Engine* current = engine::Engine::Current()) {
            current->Quit();
        }
    };

    // The window paces itself on vsync and the real clock; headless runs go as fast as they can.
    // A headless run recording its sound (SDL_AUDIODRIVER=disk) keeps time with the recording.
    app::FrameLoop loop(engine, options.frames, !options.headless || platform::AudioDriver() == "disk");
    // Nothing is heard once the frames are over; the sound device's close (mostly a wait for its
    // last buffers) runs beside the quit-save and the screenshot.
    loop.SetOnFramesOver([] { platform::BeginClosingDesktopAudio(); });
    loop.Run();

    int code = 0;
    const auto* session = engine::SceneManager::FindObjectOfType<GameSession>(true);
    if (options.levels > 0 && (session == nullptr || session->wonLevels() < options.levels)) {
        const auto player = Orlix::Pool::GetShared<Orlix::PlayerSecret>();
        std::fprintf(stderr, "orlix-pour: the run ended after %d of %d levels, at level %d\n",
                     session != nullptr ? session->wonLevels() : 0, options.levels,
                     player ? player->levelUser() : 0);
        code = 1;
    }
    if (session != nullptr && !session->autoplayFault().empty()) {
        std::fprintf(stderr, "orlix-pour: autoplay stopped at %s\n", session->autoplayFault().c_str());
        code = 1;
    }
    if (options.screenshot) {
        if (display->SaveScreenshot(*options.screenshot)) {
            platform::Log("Screenshot written to " + options.screenshot->string());
        } else {
            code = 1;
        }
    }
    display->Detach();
    engine.sceneManager().scene().DestroyAllImmediate(false);
    if (s_RestartRequested) {
        platform::CloseDesktopAudio();  // the program starts again in this process
    } else {
        platform::EndDesktopAudioAtExit();
    }
    if (const auto* store = dynamic_cast<const platform::FileSettingsStore*>(&platform::Settings());
        store != nullptr && store->SaveAttempts() > 0 && store->SavesWritten() == 0) {
        std::fprintf(stderr,
                     "orlix-pour: none of the %d saves of this run was written (see the errors above)\n",
                     store->SaveAttempts());
        code = 1;
    }
    return code;
}

}  // namespace

}  // namespace Orlix

int main(int argc, char** argv) {
    try {
        const int code = Orlix::Run(argc, argv);
        if (Orlix::s_RestartRequested && code == 0) {
            std::fflush(nullptr);
            execv("/proc/self/exe", argv);
            std::perror("orlix-pour: cannot restart");
            return 1;
        }
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orlix-pour: stopped on an unexpected error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "orlix-pour: stopped on an unexpected error\n");
    }
    return 1;
}
