// A headless game for scenario tests: the real game scene on the fixed-step clock, with the
// in-memory settings store, the service hub with the SDK stand-ins (answering without latency) and
// taps that go through the input layer's raycast like a player's.
//
// Construction resets the process-wide registries, installs a fresh MemorySettingsStore and runs
// frames until the dispatcher has started (the first frame, unless the consent screen holds the
// game), so the first level is on the board. Deal() replaces
// the board with a given level by making it the designer level of the current level counter.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelData.h"
#include "config/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/UiInput.h"
#include "engine/ui/CanvasViewport.h"
#include "gameplay/GameController.h"
#include "gameplay/Tube.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SystemLanguage.h"
#include "player/PlayerSecret.h"
#include "scene/GameScene.h"
#include "tests/support/TempDir.h"
#include "ui/UIGroup.h"

namespace testing_support {

class GameTestApp {
public:
    struct Options {
        // Feature flags set after the A/B step, as --set does.
        std::vector<std::pair<std::string, std::string>> overrides;
        bool autoplay = false;
        // Every log line is written (and reaches log hooks), as with the developer switch.
        bool developerLog = false;
        // The settings the game starts from (a previous run's store); empty for a first run.
        platform::SettingsStore* startFrom = nullptr;
        // The device's language (a fixed English device unless a test says otherwise).
        platform::SystemLanguage deviceLanguage = platform::SystemLanguage::English;
        // The player accepted the consent terms in an earlier run (so the game wakes in the first
        // frame); when false, the consent screen shows and its Accept is tapped once the panel is up.
        bool consentStored = true;
        // With consentStored false: the player taps Decline instead of Accept.
        bool declineConsent = false;
        // The consent SDK never answers (sdk.json's consent.fail): the panel shows after the time-out.
        bool consentSdkFails = false;
    };

    GameTestApp() : GameTestApp(Options{}) {}
    explicit GameTestApp(Options options);
    ~GameTestApp();
    GameTestApp(const GameTestApp&) = delete;
    GameTestApp& operator=(const GameTestApp&) = delete;

    // Plays `board` as level counter `levelCounter` (a designer level, so it is dealt exactly).
    void Deal(const Orlix::LevelData& board, int levelCounter = 1);

    void Frames(int count);
    // Frames until `seconds` of game time have passed.
    void RunSeconds(float seconds);
    // Frames until the controller's click lock is off and no pour runs (at most `maxSeconds`).
    bool Settle(float maxSeconds = 30.0f);
    // Frames until `done` holds (checked before each frame, at most `maxSeconds`); false on a time-out.
    bool WaitUntil(const std::function<bool()>& done, float maxSeconds = 30.0f);

    // Taps the tube slot with that board index through the input layer, then runs one frame.
    void TapTube(int index);
    // Taps an object found by its path below a root (e.g. "GamePlayCanvas/GamePlayUIGroup/UndoBtn").
    void Tap(const std::string& path);
    // Taps that object through the input layer, then runs one frame; false when it took no tap.
    bool TapObject(engine::GameObject& object);
    engine::GameObject* Find(const std::string& path) const;
    // Sends a named action (a key or gamepad button) through the input layer, then runs one frame.
    void Press(const std::string& action);
    engine::UiInput& input() { return *m_Input; }
    // The viewport taps are mapped through (1080 x 1920 pixels unless a test resizes it).
    engine::CanvasViewport& viewport() { return m_Viewport; }

    Orlix::GameController& Controller() const;
    Orlix::Game& Game() const;
    Orlix::PlayerSecret& Player() const;
    Orlix::UIGroup& UI() const;
    Orlix::Tube& TubeAt(int index) const;
    // A board tube's layers, top first (the order of TubeData).
    std::vector<int> Layers(int index) const;

    engine::Engine& engine() { return *m_Engine; }
    platform::MemorySettingsStore& settings() { return *m_Settings; }
    // The run's own data folder (the analytics logs are written there), removed with the app.
    const std::filesystem::path& dataDir() const { return m_DataDir.Path(); }

    // The player record as stored in the settings (what the next start loads).
    Orlix::PlayerSecret StoredRecord() const;
    // A copy of every value of a store.
    static std::unique_ptr<platform::MemorySettingsStore> CopyStore(const platform::SettingsStore& from);

    // Clears every process-wide registry the game fills.
    static void ResetProcessState();

private:
    // First, so that it outlives everything that writes into it.
    TempDir m_DataDir;
    // Whether this app installed the no-op launcher for hand-offs (removed with it).
    bool m_InstalledLauncher = false;
    std::unique_ptr<engine::Engine> m_Engine;
    engine::CanvasViewport m_Viewport;
    std::unique_ptr<engine::UiInput> m_Input;
    platform::MemorySettingsStore* m_Settings = nullptr;
};

}  // namespace testing_support
