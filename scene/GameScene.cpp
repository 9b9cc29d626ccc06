/*
 * Assembles the whole game scene in code: pictures and catalogues first, then camera, long-lived
 * controllers, board, UI and adverts, and last the event-driven controllers. Each builder stores
 * handles to its widgets in the component that drives them, which is how the game logic reaches
 * the scene. The order matters: later steps read the pool, hang the play screen on the board's
 * canvas and copy handles from the UI into the board. The event tree stays switched off until
 * everything else stands. Separate helpers list the active tubes and reset process-wide state
 * between scenes.
 */
#include "scene/GameScene.h"

#include <string>

#include "ads/AdOverlayView.h"
#include "ads/AdsController.h"
#include "ads/BannerView.h"
#include "ads/FBLogPurchase.h"
#include "analytics/AnalyticsLogFlusher.h"
#include "audio/SoundController.h"
#include "config/Game.h"
#include "effects/ConfettiDirection.h"
#include "effects/DynamicWater2D.h"
#include "effects/GenerateWave.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSize.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/ModuleController.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "framework/StaticObjectsContainer.h"
#include "dev/DeveloperMode.h"
#include "gameplay/ColorSymbols.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/ITubeHost.h"
#include "gameplay/Tube.h"
#include "gameplay/TubePrefab.h"
#include "l10n/LocalizationStore.h"
#include "levels/Solve/AutoSolve.h"
#include "notifications/NotificationBehaviour.h"
#include "notifications/NotificationController.h"
#include "online/GiftCodeController.h"
#include "platform/SettingsStore.h"
#include "player/DataController.h"
#include "player/PlayerSecretHost.h"
#include "player/PoolPlayerSecretHost.h"
#include "scene/ConsentScreen.h"
#include "scene/DeveloperScene.h"
#include "scene/GameSession.h"
#include "scene/OnlinePopups.h"
#include "scene/SceneWidgets.h"
#include "scene/ScreenScene.h"
#include "scene/ServiceSetUp.h"
#include "scene/UiStyle.h"
#include "sdk/AdNetworkConsent.h"
#include "sdk/AnalyticsLogs.h"
#include "sdk/AttributionSdk.h"
#include "sdk/SdkSettings.h"
#include "sdk/SocialSdk.h"
#include "services/ABTestController.h"
#include "services/ServicesController.h"
#include "shop/ArtCanvas.h"
#include "shop/BackgroundCanvasUI.h"
#include "shop/CosmeticsArt.h"
#include "shop/GameResources.h"
#include "shop/GameResourcesLoader.h"
#include "ui/CountdownController.h"
#include "ui/GamePopups.h"
#include "ui/LiveBarUI.h"
#include "ui/PopupBackAction.h"
#include "ui/PopupLive.h"
#include "ui/UIGroup.h"

namespace Orlix::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The tutorial's pointing hand: a finger raised over a fist, light skin with a dark outline.
constexpr const char* kHandSprite = "tut_hand";

void RegisterHandPicture() {
    // Recipes are registered per process, not per scene, so a rebuilt scene skips this.
    if (CosmeticsArt::HasRecipe(kHandSprite)) {
        return;
    }
    CosmeticsArt::Register(kHandSprite, [] {
        constexpr float s = 2.0f;  // drawn at twice the 90 x 120 units it is shown at
        ArtCanvas c(static_cast<int>(90 * s), static_cast<int>(120 * s));
        const ArtColor outline = ArtColor::From({70, 45, 35, 255});
        const ArtColor skin = ArtColor::From({255, 222, 190, 255});
        const ArtColor shade = ArtColor::From({238, 190, 160, 255});
        const float o = 4.0f * s;
        // Draws the finger, the fist and the thumb side in one colour, each grown by `grow` units
        // on every side. With grow = 4 the finger at (30, 4), sized 22 x 62 with radius 11,
        // becomes (26, 0), 30 x 70 with radius 15; the scale of 2 then makes that 60 x 140 pixels.
        auto shape = [&](float grow, const ArtColor& colour) {
            c.FillRoundRect((30 - grow) * s, (4 - grow) * s, (22 + 2 * grow) * s, (62 + 2 * grow) * s,
                            (11 + grow) * s, colour);
            c.FillRoundRect((14 - grow) * s, (48 - grow) * s, (66 + 2 * grow) * s, (58 + 2 * grow) * s,
                            (18 + grow) * s, colour);
            c.FillRoundRect((6 - grow) * s, (56 - grow) * s, (22 + 2 * grow) * s, (34 + 2 * grow) * s,
                            (11 + grow) * s, colour);
        };
        // The outline is the same shape drawn larger underneath: `o` is in pixels, so o / s turns
        // 8 back into 4 units. It has to come first, or it would cover the skin.
        shape(o / s, outline);
        shape(0.0f, skin);
        // Knuckle creases of the closed fingers and the cuff.
        for (float x : {52.0f, 66.0f}) {
            c.FillRoundRect((x - 1) * s, 54 * s, 3 * s, 18 * s, 1.5f * s, shade);
        }
        // Drawn last: the fist ends at y = 48 + 58 = 106 and its outline at 110, so the cuff from
        // 106 to 118 covers the outline's lower edge.
        c.FillRoundRect(18 * s, 106 * s, 58 * s, 12 * s, 4 * s, ArtColor::From({90, 140, 230, 255}));
        std::vector<engine::Bitmap> frames;
        frames.push_back(c.Take());
        return frames;
    });
}

// A particle burst of small confetti strips shot upwards in a cone.
engine::ParticleEmitter* ConfettiBurst(GameObject* parent, const std::string& name, Color color, int count,
                                       float spread) {
    GameObject* object = Child(parent, name, {0, 0}, {10, 10});
    auto* burst = object->AddComponent<engine::ParticleEmitter>();
    burst->SetSprite("confetti_rect");
    burst->SetStartColor(color);
    // Building the scene must not fire the burst; it waits until something plays it.
    burst->SetPlayOnAwake(false);
    burst->SetRaycastTarget(false);
    burst->settings().burstCount = count;
    burst->settings().spread = spread;
    // A default pull for the short tube bursts; a caller can replace it through settings(), as the
    // large confetti does.
    burst->settings().gravity = {0, -900};
    return burst;
}

// The board's wave and surface strips the tubes drive. Their strips are simulation state for the
// tubes' fills, not pictures of their own: their meshes are never drawn.
GameObject* WaveStrip(GameObject* parent, const std::string& name, bool isWave) {
    // `isWave` picks the simulation the strip carries: GenerateWave when true, DynamicWater2D when
    // false. The mesh is added first in both cases and only disabled, so it is still there for the
    // simulation to use.
    GameObject* object = Child(parent, name, {0, 0}, {100, 100});
    object->AddComponent<engine::Mesh>()->SetEnabled(false);
    if (isWave) {
        object->AddComponent<GenerateWave>();
    } else {
        object->AddComponent<DynamicWater2D>();
    }
    return object;
}

// Creates the board's canvas and everything the board logic reaches through GamePlayGroup. The
// order of the children is the drawing order, later ones on top, so moving a block here changes
// what covers what. The camera must exist already, and GameResources must be in the pool for the
// ball's sprite.
GamePlayGroup* BuildBoard(engine::Scene& scene, engine::Camera* camera) {
    GameObject* canvasObject = scene.CreateObject("GamePlayCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetCamera(camera);
    auto* play = canvasObject->AddComponent<GamePlayGroup>();
    play->mainCamera = engine::ObjectHandle<engine::Camera>(camera);
    play->gameplayCanvas = engine::ObjectHandle<engine::Canvas>(canvas);
    // First child, so the board and its effects draw over it.
    play->backgroundCanvas =
        engine::ObjectHandle<BackgroundCanvasUI>(BackgroundCanvasUI::Create(canvasObject));

    // At the canvas centre: the board layout's origin, and where the level slide brings a board in.
    GameObject* board = Child(canvasObject, "CurLevelTube", {0, 0}, {engine::kCanvasWidth, 1400});
    play->curLevelTube = engine::ObjectHandle<GameObject>(board);
    // A tube's index in `tubes` is also the number in its object name, so slot 3 is the prefix
    // followed by "3". Keep the two in step, as names and list are built from the same counter.
    for (int i = 0; i < kTubeSlotCount; ++i) {
        // Built switched off; the level set-up switches on the slots a board uses.
        Orlix::Tube* tube = Orlix::TubePrefab::Build(board, (kTubeSlotPrefix + std::to_string(i)).c_str());
        play->tubes.emplace_back(tube);
    }

    GameObject* waves = Child(canvasObject, "WaterEffects", {0, 0}, engine::kCanvasSize);
    play->newWaterIn = engine::ObjectHandle<GameObject>(WaveStrip(waves, "NewWaterIn", true));
    // Carries GenerateWave like the strip before it, although its name resembles the two
    // DynamicWater2D strips that follow.
    play->newDynamicWaterOut = engine::ObjectHandle<GameObject>(WaveStrip(waves, "NewDynamicWaterOut", true));
    play->newDynamicWaterIn = engine::ObjectHandle<GameObject>(WaveStrip(waves, "NewDynamicWaterIn", false));
    play->oldDynamicWaterIn = engine::ObjectHandle<GameObject>(WaveStrip(waves, "OldDynamicWaterIn", false));

    // Comes after the board and the water strips, so a lifted ball draws over the tubes.
    GameObject* ballParent = Child(canvasObject, "WaterBallParent", {0, 0}, engine::kCanvasSize);
    play->waterBallParent = engine::ObjectHandle<GameObject>(ballParent);
    // White, so the tube can tint a copy in the colour of the layer it lifts.
    engine::Image* ball = Panel(ballParent, "WaterBall", {0, 0}, {100, 100}, Color::white(), false);
    // The pool's catalogue is used without a check, so GameResourcesLoader::LoadIntoPool() has to
    // run before the board is built.
    ball->SetSprite(Orlix::Pool::Get<GameResources>()->ballWhiteSprite);
    ball->SetRaycastTarget(false);
    play->waterBall = engine::ObjectHandle<GameObject>(ball->gameObject());

    GameObject* tutGroup = Child(canvasObject, "TutGroup", {0, 0}, engine::kCanvasSize);
    // Under the board: a pouring tube passes over the guidance text, never behind it.
    tutGroup->SetSiblingIndex(board->GetSiblingIndex());
    play->tutGroup = engine::ObjectHandle<GameObject>(tutGroup);
    // Between the level title and the tutorial boards' single row of tubes.
    play->tutTxt =
        engine::ObjectHandle<engine::Text>(Label(tutGroup, "TutText", {0, 410}, {1000, 160}, "", 48));
    UiStyle::AddTextShadow(play->tutTxt.Get(), {3, -4});
    engine::Image* hand = Panel(tutGroup, "TutHand", {-175, -465}, {90, 120}, Color::white(), false);
    hand->SetSprite(kHandSprite);
    // The hand lies over the tubes it points at, so it must let taps through to them.
    hand->SetRaycastTarget(false);
    play->tuthandRect = engine::ObjectHandle<GameObject>(hand->gameObject());

    // The burst a completed tube starts (one of these, at random, placed at the tube).
    GameObject* tubeConfetti = Child(canvasObject, "ConfettiDirection", {0, 0}, {10, 10});
    engine::ParticleEmitter* first = nullptr;
    const Color colors[] = {Color::FromRgba8(255, 208, 64), Color::FromRgba8(255, 110, 170),
                            Color::FromRgba8(90, 220, 255)};
    for (int i = 0; i < 3; ++i) {
        engine::ParticleEmitter* burst =
            ConfettiBurst(tubeConfetti, "Burst" + std::to_string(i), colors[i], 30, 50.0f);
        // Keeps the first burst and ignores the later ones, so the handle stored below refers to
        // "Burst0"; the other two are reached as its siblings under the same parent.
        first = first != nullptr ? first : burst;
    }
    tubeConfetti->AddComponent<ConfettiDirection>();
    play->confettiDirection = engine::ObjectHandle<engine::ParticleEmitter>(first);

    engine::ParticleEmitter* confetti =
        ConfettiBurst(canvasObject, "Confetti", Color::FromRgba8(255, 208, 64), 80, 60.0f);
    confetti->transform()->SetAnchoredPosition({0, 700});
    // Replaces the -900 set by ConfettiBurst. The weaker pull lets this larger burst of 80 strips,
    // placed high on the board, fall more slowly than the 30 strips of a tube's burst.
    confetti->settings().gravity = {0, -600};
    play->confetti = engine::ObjectHandle<engine::ParticleEmitter>(confetti);
    return play;
}

// Builds the level title, the corner buttons and the row of aids, and stores a handle to each in
// GamePlayUIGroup. `canvas` is the parent to build under, which is the board's canvas and not the
// one `ui` sits on.
void BuildPlayScreen(GameObject* canvas, Orlix::UIGroup* ui) {
    GameObject* object = Child(canvas, "GamePlayUIGroup", {0, 0}, engine::kCanvasSize);
    auto* screen = object->AddComponent<GamePlayUIGroup>();
    ui->gamePlayUIGroup = engine::ObjectHandle<GamePlayUIGroup>(screen);
    screen->levelTxt =
        engine::ObjectHandle<engine::Text>(Label(object, "LevelTxt", {0, 640}, {700, 110}, "LEVEL 1", 72));
    UiStyle::AddTextShadow(screen->levelTxt.Get(), {4, -6});

    // The strip whose top corners the restart button is anchored to (see the A/B layout switch).
    GameObject* strip = Child(object, "TopButtons", {0, 700}, {engine::kCanvasWidth, 160});
    GameObject* replay =
        MakeButton(strip, "ReplayBtn", {0, 0}, {170, 130}, "", ButtonLook::Round, icon::kRestart);
    // Anchoring to the strip's top right corner keeps the button tied to that corner whatever the
    // strip's width. The strip is centred at 700 and 160 high, so its top edge, and with it the
    // button's centre, is at 780, level with the settings button.
    replay->transform()->SetAnchorMin({1.0f, 1.0f});
    replay->transform()->SetAnchorMax({1.0f, 1.0f});
    // Set after the anchors because the offset is measured from them; the {0, 0} given to
    // MakeButton was only a first placement.
    replay->transform()->SetAnchoredPosition({-125, 0});
    screen->replayBtn = engine::ObjectHandle<GameObject>(replay);
    screen->handRestart = engine::ObjectHandle<GameObject>(
        Panel(replay, "HandRestart", {0, -110}, {70, 90}, kSceneText, false)->gameObject());
    UiStyle::DressPicture(screen->handRestart.Get(), icon::kHand);

    GameObject* settings =
        MakeButton(object, "SettingBtn", {415, 780}, {170, 130}, "", ButtonLook::Round, icon::kSettings);
    screen->settingBtn = engine::ObjectHandle<GameObject>(settings);
    GameObject* shop =
        MakeButton(object, "ShopBtn", {-415, 600}, {170, 130}, "", ButtonLook::Round, icon::kShop);
    screen->shopBtn = engine::ObjectHandle<GameObject>(shop);
    GameObject* back =
        MakeButton(object, "BtnBackBonusLevel", {-420, 500}, {170, 130}, "", ButtonLook::Round, icon::kBack);
    // Bonus levels need this button, ordinary ones don't, so it starts hidden.
    back->SetActive(false);
    screen->btnBackBonusLevel = engine::ObjectHandle<GameObject>(back);

    GameObject* undo =
        MakeButton(object, "UndoBtn", {-300, -830}, {220, 140}, "", ButtonLook::Aid, icon::kUndo);
    screen->undoBtn = engine::ObjectHandle<GameObject>(undo);
    screen->buttonUndoTextCount =
        engine::ObjectHandle<engine::Text>(UiStyle::Badge(undo, "Count", {90, 60}, {70, 60}, "5"));
    // The container starts off while the icon inside it is on, so switching the container alone
    // shows or hides the advert mark.
    GameObject* adUndo = Child(undo, "ShowAdUndo", {-90, 60}, {70, 60}, false);
    screen->showAdUndo = engine::ObjectHandle<GameObject>(adUndo);
    engine::Image* adIcon = Panel(adUndo, "AdIconUndo", {0, 0}, {60, 50}, Color::FromRgba8(240, 160, 60));
    // The mark overlaps the undo button; without this, a tap on it would land on the picture and
    // not on the button.
    adIcon->SetRaycastTarget(false);
    UiStyle::DressAdTag(adIcon->gameObject());
    screen->adIconUndo = engine::ObjectHandle<GameObject>(adIcon->gameObject());

    GameObject* addTube =
        MakeButton(object, "AdsOneTubeBtn", {0, -830}, {220, 140}, "", ButtonLook::Aid, icon::kAddTube);
    screen->adsOneTubeBtn = engine::ObjectHandle<GameObject>(addTube);
    engine::Image* adMark =
        Panel(addTube, "AdsOneTubeIcon", {-90, 60}, {60, 50}, Color::FromRgba8(240, 160, 60));
    adMark->SetRaycastTarget(false);
    UiStyle::DressAdTag(adMark->gameObject());
    screen->adsOneTubeIcon = engine::ObjectHandle<GameObject>(adMark->gameObject());
    screen->txtAdsOneTube =
        engine::ObjectHandle<engine::Text>(UiStyle::Badge(addTube, "TxtAdsOneTube", {90, 60}, {70, 60}, "0"));
    engine::Image* cover =
        Panel(addTube, "DisableAdTube", {0, 0}, {220, 140}, Color::FromRgba8(40, 40, 40, 170), false);
    // The cover darkens the whole button but takes no taps, so they still reach the button
    // underneath and its handler decides what to do.
    cover->SetRaycastTarget(false);
    UiStyle::DressAidCover(cover->gameObject());
    screen->disableAdTube = engine::ObjectHandle<GameObject>(cover->gameObject());
    screen->handAddTube = engine::ObjectHandle<GameObject>(
        Panel(addTube, "HandAddTube", {0, 110}, {70, 90}, kSceneText, false)->gameObject());
    // Above the button, so the hand points down at it.
    UiStyle::DressPicture(screen->handAddTube.Get(), icon::kHand);
    // The same picture points up at the restart button from below; here it sits above its button,
    // so half a turn makes it point down.
    screen->handAddTube.Get()->transform()->SetLocalRotation(180.0f);
    engine::Image* arrow =
        Panel(addTube, "RectAddTubeSuggest", {-70, -80}, {60, 60}, Color::FromRgba8(255, 230, 90), false);
    arrow->SetRaycastTarget(false);
    UiStyle::DressPicture(arrow->gameObject(), icon::kArrow);
    screen->rectAddTubeSuggest = engine::ObjectHandle<GameObject>(arrow->gameObject());

    GameObject* hint =
        MakeButton(object, "HintBtn", {300, -830}, {220, 140}, "", ButtonLook::Aid, icon::kHint);
    screen->hintBtn = engine::ObjectHandle<GameObject>(hint);
    // Needs `ui` as well as the play screen's object, and runs after ui->gamePlayUIGroup has been
    // filled.
    BuildHintUI(object, ui);
}

// Builds the UI canvas from back to front: theme backdrop, top bar, invalid-move message,
// level-end screens, popups, effects, loading cover and tap blocker. Insert a new layer at the
// place that matches what it should cover. `boardCanvas` receives the play screen, so the board
// has to be built first.
Orlix::UIGroup* BuildUi(engine::Scene& scene, GameObject* boardCanvas) {
    GameObject* canvas = scene.CreateObject("UICanvas");
    // Above the board, and below the adverts' and consent canvases at 100.
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(10);
    auto* ui = canvas->AddComponent<Orlix::UIGroup>();
    canvas->AddComponent<PopupBackAction>();

    // The theme backdrop the shop shows in its top bar while themes are browsed: first child, so
    // everything else draws over it; off until the shop switches it on.
    BackgroundCanvasUI* themeBackdrop = BackgroundCanvasUI::Create(canvas);
    themeBackdrop->gameObject()->SetActive(false);
    ui->backgroundTheme = engine::ObjectHandle<BackgroundCanvasUI>(themeBackdrop);
    // The play screen (level title and aid buttons) lives on the board's canvas, just above its
    // backdrop: a lifted or pouring tube passes over the title, popups still cover both.
    BuildPlayScreen(boardCanvas, ui);
    // Index 0 is the board's backdrop. Taking index 1 pushes the tutorial group to 2 and the tubes
    // to 3, so both draw over the title and the aid buttons.
    ui->gamePlayUIGroup.Get()->gameObject()->SetSiblingIndex(1);

    GameObject* topBar = Child(canvas, "TopBar", {0, 880}, {engine::kCanvasWidth, 120});
    ui->topBar = engine::ObjectHandle<GameObject>(topBar);
    GameObject* coinObject = MakeButton(topBar, "CoinBar", {330, 0}, {300, 90}, "", ButtonLook::Bar);
    auto* coins = coinObject->AddComponent<CoinBarUI>();
    coins->btnBar = engine::ObjectHandle<GameObject>(coinObject);
    coins->txtCoin =
        engine::ObjectHandle<engine::Text>(Label(coinObject, "TxtCoin", {30, 0}, {200, 80}, "0", 44));
    engine::Image* coinIcon =
        Panel(coinObject, "CoinIcon", {-110, 0}, {60, 60}, Color::FromRgba8(255, 208, 64));
    coinIcon->SetRaycastTarget(false);
    UiStyle::DressPicture(coinIcon->gameObject(), icon::kCoin);
    coins->coinIcon = engine::ObjectHandle<GameObject>(coinIcon->gameObject());
    // Both bars start hidden; the screens that need coins or lives switch them on.
    coinObject->SetActive(false);
    ui->coinBarUI = engine::ObjectHandle<CoinBarUI>(coins);
    GameObject* liveObject = MakeButton(topBar, "LiveBar", {-330, 0}, {300, 90}, "", ButtonLook::Bar);
    liveObject->SetActive(false);
    // The count sits on the heart.
    engine::Image* heart = Panel(liveObject, "Heart", {-100, 0}, {80, 80}, kSceneText);
    heart->SetRaycastTarget(false);
    UiStyle::DressPicture(heart->gameObject(), icon::kHeart);
    auto* lives = liveObject->AddComponent<LiveBarUI>();
    // The lives bar keeps the Button component itself, while the coin bar above keeps the button's
    // object. The component is there because MakeButton made this object.
    lives->btnBar = engine::ObjectHandle<engine::Button>(liveObject->GetComponent<engine::Button>());
    lives->txtLive =
        engine::ObjectHandle<engine::Text>(Label(liveObject, "TxtLive", {-100, 0}, {80, 80}, "5", 34));
    lives->txtCountdown =
        engine::ObjectHandle<engine::Text>(Label(liveObject, "TxtCountdown", {50, 0}, {200, 80}, "", 36));
    ui->liveBarUI = engine::ObjectHandle<LiveBarUI>(lives);

    // The component sits on an outer object that stays on, and just the inner panel is switched,
    // so hiding the message does not switch off the code that shows it.
    GameObject* invalidObject = Child(canvas, "GroupInValidMove", {0, 560}, {700, 120});
    auto* invalid = invalidObject->AddComponent<GroupInvalidMove>();
    engine::Image* invalidPanel =
        Panel(invalidObject, "AnimObj", {0, 0}, {700, 120}, Color::FromRgba8(200, 60, 60), false);
    invalidPanel->SetRaycastTarget(false);
    UiStyle::DressToast(invalidPanel->gameObject());
    invalid->animObj = engine::ObjectHandle<GameObject>(invalidPanel->gameObject());
    invalid->content = engine::ObjectHandle<engine::Text>(
        Label(invalidPanel->gameObject(), "Content", {0, 0}, {680, 100}, "", 48));

    // Popups come after the level-end screens and effects after the popups, so a popup covers an
    // end screen and a reward effect can fly over both.
    BuildLevelEndScreens(canvas, ui);
    GameObject* popups = Child(canvas, "GroupPopup", {0, 0}, {1080, 1920});
    ui->groupPopup = engine::ObjectHandle<GameObject>(popups);
    BuildPopups(popups);
    BuildOnlinePopups(popups);
    GameObject* effects = Child(canvas, "GroupEffect", {0, 0}, {1080, 1920});
    ui->groupEffect = engine::ObjectHandle<GameObject>(effects);
    BuildEffects(effects, ui);

    GameObject* loading =
        Panel(canvas, "Loading", {0, 0}, {1080, 1920}, kSceneBackground, false)->gameObject();
    ui->loading = engine::ObjectHandle<GameObject>(loading);
    // Last child, so that while it is on it is the topmost raycast target and swallows every tap.
    GameObject* blocker =
        Panel(canvas, "LockAllClick", {0, 0}, engine::kCanvasSize, Color::FromRgba8(0, 0, 0, 0))
            ->gameObject();
    ui->lockAllClick = engine::ObjectHandle<GameObject>(blocker);
    return ui;
}

}  // namespace

// Lists the objects of the active tubes in the controller's own order. Without a GameController
// the list is empty.
std::vector<engine::GameObject*> BoardTargets() {
    std::vector<engine::GameObject*> targets;
    if (auto* controller = Controllers::Get<Orlix::GameController>()) {
        for (Orlix::Tube* tube : controller->ListTubeActive()) {
            // A missing tube keeps its place as a null entry, so an index here matches the index
            // in ListTubeActive(). Callers must check each entry before using it.
            targets.push_back(tube != nullptr ? tube->gameObject() : nullptr);
        }
    }
    return targets;
}

// Returns the process-wide registries to an empty state so that another scene can be built in the
// same process. Pointers taken from the pool or from Controllers before the call must not be used
// after it. The picture recipes are not reset here, which is why registering them checks for an
// existing one.
void ResetGameProcessState() {
    Orlix::EventController::ResetStatics();
    Controllers::Clear();
    Orlix::Pool::ClearAll();
    BaseBehaviour::ClearFindCache();
    PrefabHelper::Reset();
    IPlayerSecretHost::Install(nullptr);
    Orlix::ITubeHost::Register(nullptr, nullptr);
    sdk::ResetAnalyticsLogs();
    sdk::SocialSdk::Reset();
    sdk::AttributionSdk::Reset();
    sdk::AdNetworkConsent::Reset();
    // An empty optional drops the settings put in place for the previous scene.
    sdk::SetSettings(std::nullopt);
}

// Expects no leftover game state in the process: run ResetGameProcessState() before building a
// second scene. Everything is created within this call, and the event tree's switch at the end is
// what sets the game going.
void BuildGameScene(engine::Scene& scene, const GameSceneOptions& options) {
    // The cosmetics catalogues the board is dressed from, and the pictures every tube shares
    // (drawn only when there is a display).
    GameResourcesLoader::LoadIntoPool();
    // The record's host gives level-gift skins from this catalogue.
    PoolPlayerSecretHost::Instance().SetTubeSkinCount(
        static_cast<int>(Orlix::Pool::Get<GameResources>()->listTube.size()));
    PoolPlayerSecretHost::Instance().SetBallSetCount(
        static_cast<int>(Orlix::Pool::Get<GameResources>()->listBallSprite.size()));
    Orlix::LocalizationStore::Instance().LoadDefaultOnce();
    CosmeticsArt::EnsureCommon();
    ColorSymbols::RegisterArt();
    RegisterHandPicture();
    // The recipe must be registered first, and the picture must be ready before BuildBoard names
    // it on the tutorial hand.
    CosmeticsArt::Ensure(kHandSprite);
    UiStyle::EnsureArt();
    InstallScreenHooks();

    GameObject* cameraObject = scene.CreateObject("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(kSceneBackground);

    // The module holder, with the reminders' scheduling below it.
    GameObject* modules = scene.CreateObject("ModuleController");
    modules->AddComponent<ModuleController>();
    modules->CreateChild("NotificationBehaviour")->AddComponent<OrlixModules::NotificationBehaviour>();

    // The persistent container: the controllers that outlive a scene.
    GameObject* statics = scene.CreateObject("StaticObjects");
    auto* container = statics->AddComponent<Orlix::StaticObjectsContainer>();
    GameObject* staticControllers = statics->CreateChild("Controllers");
    // The container is told which child holds the long-lived controllers, so those added below
    // belong under this object and not directly under the container.
    container->staticControllersParent = engine::ObjectHandle<GameObject>(staticControllers);
    staticControllers->CreateChild("DataController")->AddComponent<Orlix::DataController>();
    auto* services = staticControllers->CreateChild("ServicesController")->AddComponent<ServicesController>();
    // The hub's factories are filled here, well before the event tree wakes and its controllers
    // can ask for a service.
    InstallServiceModules(*services);
    services->gameObject()->AddComponent<AnalyticsLogFlusher>();

    GamePlayGroup* play = BuildBoard(scene, camera);
    // The board comes first because its canvas is the parent of the play screen. The handles that
    // cross from the UI to the board can be copied only after both are built.
    Orlix::UIGroup* ui = BuildUi(scene, play->gameObject());
    // The theme colours the play screen's level title as well as the board.
    if (GamePlayUIGroup* screen = ui->gamePlayUIGroup.Get()) {
        play->levelTxt = screen->levelTxt;
    }
    // And the shop's backdrop behind the top bar, so it shows the theme in use.
    play->backgroundCanvasUI = ui->backgroundTheme;

    // The ad network's banner strip and full-screen adverts, over everything the game draws.
    GameObject* adsCanvas = scene.CreateObject("AdsCanvas");
    // Leaves room above the UI canvas at 10, so an advert covers popups and the tap blocker too.
    adsCanvas->AddComponent<engine::Canvas>()->SetSortingOrder(100);
    BannerView::Build(adsCanvas);
    AdOverlayView::Build(adsCanvas);

    // Has to follow BuildUi, since the menu goes into the popup container and the gesture onto the
    // level title.
    if (DeveloperMode::IsOn()) {
        BuildDeveloperMode(scene, ui);
    }

    if (options.showConsent) {
        BuildConsentScreen(scene, options.acceptConsentByTap);
    }

    // The dispatcher's own tree, built switched off and switched on last, so that the dispatcher
    // wakes with the whole scene in place.
    GameObject* events = scene.CreateObject("EventController");
    events->SetActive(false);
    events->CreateChild("ABTestController")->AddComponent<ABTestController>();
    auto* session = events->CreateChild("GameSession")->AddComponent<GameSession>();
    // The options are copied while the tree is still off, so the session finds them in place when
    // it wakes. Setting them after the switch at the end could be too late.
    session->autoplay = options.autoplay;
    session->levelLimit = options.levelLimit;
    session->overrides = options.overrides;
    events->CreateChild("CountdownController")->AddComponent<Orlix::CountdownController>();
    events->CreateChild("GiftCodeController")->AddComponent<Orlix::GiftCodeController>();
    auto* controller = events->CreateChild("GameController")->AddComponent<Orlix::GameController>();
    events->CreateChild("SoundController")->AddComponent<Orlix::SoundController>();
    events->CreateChild("NotificationController")->AddComponent<Orlix::NotificationController>();
    events->CreateChild("AdsController")->AddComponent<Orlix::AdsController>();
    events->CreateChild("FBLogPurchase")->AddComponent<Orlix::FBLogPurchase>();
    auto* solver = events->CreateChild("AutoSolve")->AddComponent<Orlix::Solve::AutoSolve>();
    Orlix::Game* game = Orlix::Pool::Get<Orlix::Game>();
    // Binds the solver to the shared Game record from the pool and to a seam inside the
    // GameController created above. The controller must therefore exist first and live as long as
    // the solver uses it; both sit under the same parent. The record is used unchecked, so the
    // pool must be able to supply it.
    solver->Bind(game->currentLevel, game->currentStateLevel, &controller->SolverSeam());
    // Added after the children, so the dispatcher's object already has its whole tree of
    // controllers below it.
    events->AddComponent<Orlix::EventController>();
    // Wakes the dispatcher and all its controllers together. Anything they look up on waking has
    // to be built above this line.
    events->SetActive(true);
}

}  // namespace Orlix::scene
