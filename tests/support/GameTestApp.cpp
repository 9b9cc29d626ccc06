/*
 * Boots the real game scene inside a test process and steps it frame by frame. The constructor
 * fills the process-wide slots (SDK settings, launcher, data folder, device facts, settings store)
 * before it creates the engine and loads the scene, and the destructor takes the scene down before
 * it empties the store and device facts. Input helpers send a tap or action through UiInput and
 * then run a frame, so its effect can be checked on return. Waiting helpers count time as 60
 * frames a second. Because the slots belong to the process, two apps must not be alive at once.
 */
#include "tests/support/GameTestApp.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <variant>

#include "ads/AdsModules.h"
#include "config/GameConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "framework/BaseBehaviour.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/ModuleController.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/ITubeHost.h"
#include "l10n/LocalizationStore.h"
#include "l10n/LocalizationWrapper.h"
#include "platform/DataFolder.h"
#include "platform/DeviceFacts.h"
#include "player/DataController.h"
#include "player/JsonModule.h"
#include "player/PlayerSecretHost.h"
#include "platform/HandOff.h"
#include "player/SecurePlayerPrefsModule.h"
#include "scene/ConsentScreen.h"
#include "sdk/AdNetworkConsent.h"
#include "sdk/AnalyticsLogs.h"
#include "sdk/AttributionSdk.h"
#include "sdk/SdkSettings.h"
#include "sdk/SocialSdk.h"
#include "services/ConsentScreen.h"
#include "services/IConsentService.h"

using namespace Orlix;

namespace testing_support {

namespace {

// Starts nothing and answers that the program started.
class NoProcessLauncher final : public platform::IProcessLauncher {
public:
    platform::Result<void> Launch(const std::vector<std::string>&) override { return platform::Ok(); }
};

}  // namespace

// Values keep their type: each one is visited as the type it holds and written through the
// matching setter. Later writes to the copy leave the source as it was.
std::unique_ptr<platform::MemorySettingsStore> GameTestApp::CopyStore(const platform::SettingsStore& from) {
    auto store = std::make_unique<platform::MemorySettingsStore>();
    for (const auto& [key, value] : from.Snapshot()) {
        // Before C++20 a lambda cannot capture a structured binding by name, so the key goes in
        // through an init-capture.
        std::visit(
            [&store, k = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The branches must be resolved at compile time, since the body is compiled once
                // for each type the variant can hold. Whatever is neither string nor float goes to
                // SetInt.
                if constexpr (std::is_same_v<V, std::string>) {
                    store->SetString(k, v);
                } else if constexpr (std::is_same_v<V, float>) {
                    store->SetFloat(k, v);
                } else {
                    store->SetInt(k, v);
                }
            },
            value);
    }
    return store;
}

// Reads the record back out of the store through modules of its own, so the answer is what was
// saved, which can differ from the live record that Player() returns.
Orlix::PlayerSecret GameTestApp::StoredRecord() const {
    JsonModule json;
    SecurePlayerPrefsModule secure(*m_Settings, json);
    return secure.GetObject<Orlix::PlayerSecret>(Orlix::DataController::PLAYER_DATA_KEY,
                                                 Orlix::PlayerSecret());
}

void GameTestApp::ResetProcessState() {
    scene::ResetGameProcessState();
    // Stand-in SDKs answer at once in tests.
    sdk::SetSettings(sdk::Settings().WithoutLatency());
    // The game flows under test take their adverts from the inert module: each one is watched to its
    // end at once, answered in the frame that asked for it.
    Orlix::Ads::UseInertAds(true);
    Orlix::LocalizationWrapper::Clear();
    Orlix::LocalizationStore::Instance().Reset();
}

GameTestApp::GameTestApp(Options options) {
    // Must come first: it replaces the SDK settings, and would wipe out the consent failure set
    // just below.
    ResetProcessState();
    if (options.consentSdkFails) {
        // Starts from the settings just installed, so the failing variant still answers without
        // latency in everything else.
        sdk::SdkSettings failing = sdk::Settings();
        failing.consent.fail = true;
        sdk::SetSettings(failing);
    }
    // Scenario tests never start a browser or a mail composer: a hand-off only reports success. A test
    // that watches the hand-offs installs its own launcher first, and keeps it.
    if (dynamic_cast<platform::SpawnProcessLauncher*>(&platform::ProcessLauncher()) != nullptr) {
        // Static because the platform is handed a plain pointer, which must not dangle when an app
        // goes away.
        static NoProcessLauncher noLaunch;
        platform::SetProcessLauncher(&noLaunch);
        m_InstalledLauncher = true;
    }
    platform::SetDataDir(m_DataDir.Path());
    auto facts = std::make_unique<platform::FixedDeviceFacts>();
    facts->language = options.deviceLanguage;
    platform::SetDeviceFacts(std::move(facts));
    // Starting from a copy leaves the earlier run's store untouched, so a test can start from it
    // again.
    auto store = options.startFrom != nullptr ? CopyStore(*options.startFrom)
                                              : std::make_unique<platform::MemorySettingsStore>();
    if (options.developerLog) {
        store->SetInt(ModuleController::kDeveloperLoggingKey, 1);
    }
    // Written after the copy, so it wins over a copied value. When the option is false nothing is
    // erased: an acceptance already in startFrom stays.
    if (options.consentStored) {
        store->SetInt(IConsentService::IS_ACCEPT_CONSENT, 1);
    }
    // The pointer is taken before ownership moves to the platform. It stays good until the
    // destructor replaces the store.
    m_Settings = store.get();
    platform::SetSettings(std::move(store));
    m_Engine = std::make_unique<engine::Engine>();
    engine::Tweens::SetGlobalSpeed(1.0f);
    m_Input = std::make_unique<engine::UiInput>(m_Viewport);
    m_Input->Focus().SetNumberedTargets(scene::BoardTargets);
    m_Engine->SetInputSource(m_Input.get());
    scene::GameSceneOptions sceneOptions;
    sceneOptions.overrides = std::move(options.overrides);
    sceneOptions.autoplay = options.autoplay;
    sceneOptions.acceptConsentByTap = !options.declineConsent;
    // The options are captured by value, so the builder does not depend on this constructor's
    // locals.
    m_Engine->sceneManager().Load(
        [sceneOptions](engine::Scene& s) { scene::BuildGameScene(s, sceneOptions); });
    // Consent settled by the screen (it is still up after the scene is built): the panel shows at the
    // first drained answer, Accept wakes the game; then the start phase, and the frame in which the
    // first level is laid out.
    engine::GameObject* consent = Find(scene::kConsentCanvas);
    // Noted before the first frame, as that frame may already change the screen's state.
    const bool isWaitingForConsent = consent != nullptr && consent->activeSelf();
    m_Engine->Frame();
    if (isWaitingForConsent) {
        // At most 900 frames, 15 seconds of game time. Running out is not reported here; the test
        // then meets a game that has not started.
        for (int i = 0; i < 900 && consent->activeSelf(); ++i) {
            m_Engine->Frame();
            auto* screen = consent->GetComponent<Orlix::ConsentScreen>();
            if (options.declineConsent && screen != nullptr && screen->IsPanelShown()) {
                // The button is clicked only once the panel is up. The loop ends when the canvas
                // goes inactive.
                screen->btnDecline.Get()->Click();
            }
        }
        Frames(2);
    }
}

GameTestApp::~GameTestApp() {
    if (m_InstalledLauncher) {
        // Only a launcher installed by this app is taken out; one that a test set up stays in
        // place.
        platform::SetProcessLauncher(nullptr);
    }
    m_Engine->SetInputSource(nullptr);
    // Objects are destroyed while the settings, device facts and data folder are still set, so
    // teardown code can still reach them.
    m_Engine->sceneManager().scene().DestroyAllImmediate(false);
    m_Engine.reset();
    engine::Tweens::SetGlobalSpeed(1.0f);
    ResetProcessState();
    // From here on m_Settings points at nothing valid and must not be used.
    platform::SetSettings(nullptr);
    platform::SetDeviceFacts(nullptr);
    Orlix::LocalizationWrapper::SetRunLanguage(std::nullopt);
    // The body runs before m_DataDir is destroyed, so the platform forgets the folder before it is
    // deleted.
    platform::SetDataDir({});
}

void GameTestApp::Deal(const LevelData& board, int levelCounter) {
    GameConfig& config = *Orlix::Pool::Get<GameConfig>();
    auto& levels = config.listLevelTutorial.data;
    if (static_cast<int>(levels.size()) <= levelCounter) {
        // Fills the gap with the same board: with 3 levels and counter 6 the list grows to 7, and
        // entries 3 to 6 are all this board.
        levels.resize(static_cast<std::size_t>(levelCounter) + 1, board);
    }
    // Still needed when the list was long enough already, as resize has then not run.
    levels[static_cast<std::size_t>(levelCounter)] = board;
    Player().level = levelCounter;
    // The level and the player's counter must both be set before this event, which starts the
    // level from them. The frame after it lets the board be laid out.
    Orlix::EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam());
    Frames(1);
}

void GameTestApp::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        m_Engine->Frame();
    }
}

void GameTestApp::RunSeconds(float seconds) {
    // Adding a half rounds to the nearest frame: 0.6 seconds gives 36.5, cut to 36, even if the
    // product falls just short of 36.
    Frames(static_cast<int>(seconds * 60.0f + 0.5f));
}

bool GameTestApp::Settle(float maxSeconds) {
    // The locks are checked before a frame is run, so a settled game returns at once. The default
    // limit of 30 seconds is 1800 frames.
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
        if (!Controller().IsLockButton() && !Controller().IsLockClick()) {
            return true;
        }
        m_Engine->Frame();
    }
    return false;
}

bool GameTestApp::WaitUntil(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
        if (done()) {
            return true;
        }
        m_Engine->Frame();
    }
    // Asked once more, so a condition that comes true in the last allowed frame still counts.
    return done();
}

void GameTestApp::TapTube(int index) {
    Orlix::Tube& tube = TubeAt(index);
    EXPECT_TRUE(m_Input->Tap(*tube.gameObject())) << "tube " << index << " is not on a canvas";
    m_Engine->Frame();
}

void GameTestApp::Press(const std::string& action) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Action;
    e.text = action;
    m_Input->Inject(e);
    m_Engine->Frame();
}

void GameTestApp::Tap(const std::string& path) {
    engine::GameObject* object = Find(path);
    // This ends only the helper. The calling test goes on with the failure recorded.
    ASSERT_NE(object, nullptr) << path;
    EXPECT_TRUE(m_Input->Tap(*object)) << path;
    m_Engine->Frame();
}

bool GameTestApp::TapObject(engine::GameObject& object) {
    const bool isTapped = m_Input->Tap(object);
    m_Engine->Frame();
    return isTapped;
}

engine::GameObject* GameTestApp::Find(const std::string& path) const {
    // Only the first slash matters here: "UICanvas/GroupGameOver/TextLevel" looks for the root
    // "UICanvas" and leaves "GroupGameOver/TextLevel" to that root. The first root with the name
    // decides, even if the child is not below it.
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (const auto& root : m_Engine->scene().roots()) {
        if (root->name() == rootName) {
            return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

Orlix::GameController& GameTestApp::Controller() const {
    auto* controller = Controllers::Get<Orlix::GameController>();
    EXPECT_NE(controller, nullptr);
    return *controller;
}

Orlix::Game& GameTestApp::Game() const {
    return *Orlix::Pool::Get<Orlix::Game>();
}

Orlix::PlayerSecret& GameTestApp::Player() const {
    return *Orlix::Pool::Get<Orlix::PlayerSecret>();
}

Orlix::UIGroup& GameTestApp::UI() const {
    return *Orlix::Pool::Get<Orlix::UIGroup>();
}

Orlix::Tube& GameTestApp::TubeAt(int index) const {
    // at() throws on a bad index. A negative one turns into a huge unsigned number and is caught
    // the same way.
    return *Orlix::Pool::Get<GamePlayGroup>()->tubes.at(static_cast<std::size_t>(index)).Get();
}

std::vector<int> GameTestApp::Layers(int index) const {
    const std::vector<int> bottomFirst = TubeAt(index).ListColorId();
    // Turned round by reverse iterators: colours 1, 2, 3 from the bottom come back as 3, 2, 1.
    return {bottomFirst.rbegin(), bottomFirst.rend()};
}

}  // namespace testing_support
