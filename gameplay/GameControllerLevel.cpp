// Level set-up and board layout of the game controller: choosing and dealing the level, filling
// the tube slots, laying the board out in rows, and which slots are tappable.
#include "gameplay/GameController.h"

#include "analytics/LevelEvents.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "analytics/AnalyticEvent.h"
#include "config/Game.h"
#include "config/GameConfig.h"
#include "effects/DynamicWater2D.h"
#include "effects/GenerateWave.h"
#include "engine/input/Input.h"
#include "engine/input/ShortcutMap.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSize.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/LevelChoice.h"
#include "gameplay/Tube.h"
#include "l10n/LocalizationWrapper.h"
#include "levels/Solve/AutoSolve.h"
#include "platform/DeviceFacts.h"
#include "platform/Log.h"
#include "player/LiveData.h"
#include "player/PlayerSecret.h"
#include "services/ServicesController.h"
#include "ui/GamePopups.h"
#include "ui/LivePopupShowType.h"
#include "ui/PopupLive.h"
#include "ui/UIGroup.h"

namespace Orlix {

// ---- level set-up ---------------------------------------------------------------------------

int GameController::GetNumLiquid(int levelCounter) {
    return LevelChoice::GetNumLiquid(levelCounter);
}

int GameController::LevelTubeSize() const {
    // Also the size the extra tube is initialised with, so it matches the level being played.
    return PlayerData().isInBonusLevel ? Game().bonusLevelTubeSize : MAX_LIQUID;
}

float GameController::LiquidHeight() const {
    return Tube::BoardLiquidHeight(PlayerData().currentTubeType, Game().bonusLevelTubeSize,
                                   PlayerData().isInBonusLevel);
}

void GameController::InitLevel() {
    PlayerSecret& player = PlayerData();
    Orlix::Game& game = Game();
    player.SetFirstTimeOpenMinorTube();
    // The player may still be marked as inside a bonus level after the configuration turned those
    // off. The remembered hint board is dropped along with the flag, and this precedes
    // PrepareFlags and Choose, which both take the flag.
    if (!game.IsHaveBonusLevel() && player.isInBonusLevel) {
        player.isInBonusLevel = false;
        player.ClearLevelHint();
    }
    ResetMoveState();

    LevelChoice::PrepareFlags(game, player.level, player.isInBonusLevel);
    // A local copy that must outlive the call to Choose, which receives a pointer to it, or null
    // when nothing is remembered.
    const std::optional<LevelData> levelHint = player.GetLevelHint();
    // ResetMoveState has cleared m_TubeOut but not the ball. CancelSelection is not needed, since
    // the tubes are about to be filled anew and no layer has to be returned.
    if (engine::GameObject* ball = m_WaterBall.Get()) {
        PrefabHelper::Destroy(ball);
    }
    m_WaterBall = {};

    const platform::Result<LevelChoice> choice = LevelChoice::Choose(
        game, Config(), player.level, player.isInBonusLevel, levelHint ? &*levelHint : nullptr);
    // On failure the method ends before SetUpLevel, so m_LevelData and the tubes keep their
    // earlier contents.
    if (!choice) {
        platform::LogError("InitLevel: " + choice.error());
        return;
    }
    // Only a board that is the remembered one brings its own extra tube (a tutorial board wins over it).
    SetUpLevel(*choice, choice->source == LevelChoice::Source::LevelHint);
}

void GameController::ResetMoveState() {
    // A hint of the previous board ends with it.
    StopRoutine(m_HintRoutine);
    // The routine is stopped before the solver: were it still alive, it could resume and start
    // playing a result on the new board.
    m_HintRoutine = {};
    if (Solve::AutoSolve* solver = AutoSolver()) {
        solver->StopSolveLevel();
        solver->StopRunResult();
    }
    // The stopped routine no longer reaches its own unlock, so the click blocker is lifted here.
    // Without this the new level could not be tapped.
    if (m_IsHintRunning) {
        m_IsHintRunning = false;
        SetLockAllClick(false);
    }
    m_TubeOut = nullptr;
    m_TubePouring = nullptr;
    m_TubeIn = nullptr;
    m_TubeQueue = nullptr;
    // IsLockButton counts a non-empty pouring list as locked, so a pour cut short by a restart
    // must not stay in it.
    m_ListTubePouring.clear();
    m_ListTubeIn.clear();
    m_NumWrongMove = 0;
    m_IsLockClick = false;
    m_IsWinRaised = false;
    SetAnimationSpeed(1.0f);
    UIGroup* ui = UI();
    if (ui != nullptr) {
        ui->HideLevelEnd();
    }
    Game().countMove = 0;
    m_NumUndo = kUndoPerLevel;
    // Steps refer to tubes by slot number, so a step from the former board would write its layers
    // into the new one.
    m_StepStack.clear();
    ShowUndoCount();
    if (ui != nullptr && ui->gamePlayUIGroup.Get() != nullptr) {
        ui->gamePlayUIGroup.Get()->SetActiveHintButtons();
    }
    if (GamePlayGroup* play = GamePlay()) {
        play->StopConfetti();
    }
}

void GameController::SetUpLevel(const LevelChoice& choice, bool isFromLevelHint) {
    PlayerSecret& player = PlayerData();
    Orlix::Game& game = Game();
    UIGroup* ui = UI();
    GamePlayGroup* play = GamePlay();
    // Stored before FillBoard and AddOneMoreTube, which both read the tube count from it.
    m_LevelData = choice.level;
    m_IsTutorial = choice.isTutorial;
    m_TutIndex = choice.tutIndex;
    if (play != nullptr) {
        play->ReplaceGameplayScreen(m_IsTutorial ? engine::Vector2{0.0f, 250.0f}
                                                 : engine::Vector2{0.0f, 0.0f});
    }
    game.currentLevel = m_LevelData;

    if (ui != nullptr && ui->gamePlayUIGroup.Get() != nullptr) {
        const auto& title = ui->gamePlayUIGroup.Get()->levelTxt;
        if (player.isInBonusLevel) {
            LocalizationWrapper::Translation(title, "SPECIAL LEVEL");
        } else {
            std::string number(" ");  // (" " + string trips a GCC 12 false warning)
            number += std::to_string(player.levelUser());
            LocalizationWrapper::Translation(title, "LEVEL", number);
        }
    }

    // The dealt tubes must be listed first: AddOneMoreTube below appends to the active list and
    // judges duplicates by its length.
    FillBoard(choice.tubeSize);
    if (play != nullptr) {
        play->UpdateTubeSkin();
    }
    if (!player.isInBonusLevel) {
        PushLevelAnalytics();
    }
    // The extra tube survives a restart through isAddOneTube. A remembered hint board already
    // counts it among its own tubes, so adding it again would put one tube too many on the board.
    if (player.isAddOneTube && !isFromLevelHint) {
        AddOneMoreTube();
    }
    // Same limits as in OnAddTubeClick: size 4 for the minor tube, otherwise a single extra tube.
    DisableAddTube(game.isHaveMinorTube ? player.minorTubeSize == 4 : player.isAddOneTube);

    if (m_IsTutorial && play != nullptr) {
        play->ShowTut(m_TutIndex);
        // In this tutorial step the second tube cannot be tapped. FillBoard makes the dealt tubes
        // tappable again at the next deal.
        if (m_TutIndex == 1) {
            SetActiveButton(1, false);
        }
    } else if (play != nullptr) {
        play->HideTut();
    }
    HighLighTubeValid(false);
    isRunCheckSuggest = true;
    // BehaviourUpdate does not count idle time until this is set, so it comes after the board is
    // filled and laid out.
    m_IsLevelSetUp = true;
    if (game.isHaveAddTubeSuggest) {
        ResetAddTubeSuggest();
    }
    if (ui != nullptr) {
        ui->UpdateUI(game, player);
    }
}

void GameController::PushLevelAnalytics() {
    PlayerSecret& player = PlayerData();
    const std::string number = std::to_string(player.levelUser());
    if (player.IsPlayLevelFirstTime()) {
        const std::string name = "play_level_first_time_" + number;
        // The event named after the level is sent only if it is in the list; level 10 needs the
        // entry play_level_first_time_10. The general level event below is sent either way.
        if (std::find(listLevelFirstTimeEvent.begin(), listLevelFirstTimeEvent.end(), name) !=
            listLevelFirstTimeEvent.end()) {
            PushEvent(name);
        }
        PushLevelEvent(TrackingEvent::PlayLevelFirstTime());
        player.SetHighestLevel();
    }
    const std::string name = "play_level_" + number;
    if (std::find(listLevelEvent.begin(), listLevelEvent.end(), name) != listLevelEvent.end()) {
        PushEvent(name);
    }
    PushLevelEvent(TrackingEvent::PlayLevel());
}

void GameController::FillBoard(int tubeSize) {
    m_ListTubeActive.clear();
    GamePlayGroup* play = GamePlay();
    if (play == nullptr) {
        return;
    }
    const int slots = static_cast<int>(play->tubes.size());
    const int count = m_LevelData.numberTube;
    // A count that does not fit is reported and the filling goes on; the loop below is bounded by
    // the slots, not by the count.
    if (count > slots || GetLineUpTube(count).empty()) {
        platform::LogError("InitLevel: a level of " + std::to_string(count) +
                           " tubes does not fit a board of " + std::to_string(slots) +
                           " slots and at most 16 places");
    }
    const GameConfig& config = Config();
    const AnimationData& anim = config.animData(Game());
    const float height = LiquidHeight();
    engine::GameObject* waterIn = play->waterIn();
    DynamicWater2D* surface = waterIn != nullptr ? waterIn->GetComponent<DynamicWater2D>() : nullptr;
    for (int i = 0; i < slots; ++i) {
        Tube* tube = play->tubes[static_cast<std::size_t>(i)].Get();
        if (tube == nullptr) {
            continue;
        }
        engine::GameObject* object = tube->gameObject();
        // Moving each tube to the end in slot order leaves the siblings in slot order too,
        // whatever order they had before.
        object->SetAsLastSibling();
        // Slots past the level's count are hidden and left out of the active list, but not
        // initialised; AddOneMoreTube does that when it brings one in.
        if (i >= count) {
            object->SetActive(false);
            continue;
        }
        object->SetActive(true);
        m_ListTubeActive.push_back(tube);
        static const std::vector<int> kEmpty;
        // A tube without an entry in the level data is dealt empty. The static vector gives the
        // reference something lasting to bind to, so neither case copies the layers.
        const std::vector<int>& liquids = i < static_cast<int>(m_LevelData.tubes.size())
                                              ? m_LevelData.tubes[static_cast<std::size_t>(i)].liquids
                                              : kEmpty;
        tube->Init(tubeSize, height, config.colorData, liquids, nullptr, surface, anim, i, true, true);
        if (auto* button = object->GetComponent<engine::Button>()) {
            button->SetInteractable(true);
        }
    }
    LayOutBoard();
}

// A tube's place follows from its position in the active list and the list's length, so this must
// run again whenever a tube is added.
void GameController::LayOutBoard() {
    const int count = static_cast<int>(m_ListTubeActive.size());
    for (int i = 0; i < count; ++i) {
        Tube* tube = m_ListTubeActive[static_cast<std::size_t>(i)];
        tube->SetAnchorPos(GetTubePosition(count, i).value_or(engine::Vector2{0.0f, 0.0f}));
    }
}

// Returns the number of tubes in each row, top row first: 5 gives one row of 5, 11 gives 6 and 5,
// 16 gives 8 and 8. An empty result means the number cannot be laid out.
std::vector<int> GameController::GetLineUpTube(int numTube) {
    // Up to 15 dealt tubes and the extra one a player may add.
    if (numTube <= 0 || numTube > 16) {
        return {};
    }
    if (numTube <= 5) {
        return {numTube};
    }
    return {(numTube + 1) / 2, numTube / 2};
}

// Spreads the row evenly, with equal gaps between tubes and at both edges, and measures from the
// canvas centre. If the canvas were 1080 wide and a tube 120, five tubes would leave gaps of (1080
// - 600) / 6 = 80, putting the first at -400, the middle one at 0 and the last at 400.
float GameController::GetTubeAnchorPosX(int countPerLine, int index) {
    const float c = static_cast<float>(countPerLine);
    const float k = static_cast<float>(index);
    return k * TUBE_SIZE_X + ((engine::kCanvasWidth - c * TUBE_SIZE_X) / (c + 1.0f)) * (k + 1.0f) -
           engine::kCanvasWidth / 2.0f + TUBE_SIZE_X / 2.0f;
}

std::optional<engine::Vector2> GameController::GetTubePosition(int numTube, int index) const {
    const std::vector<int> rows = GetLineUpTube(numTube);
    if (rows.empty() || index < 0 || index >= numTube) {
        return std::nullopt;
    }
    if (rows.size() == 1) {
        return engine::Vector2{GetTubeAnchorPosX(numTube, index), 0.0f};
    }
    const bool isSkill = Game().IsHaveHintSkill();
    if (index < rows[0]) {
        return engine::Vector2{GetTubeAnchorPosX(rows[0], index), isSkill ? 300.0f : 240.0f};
    }
    // The index restarts in the lower row: with 11 tubes in rows of 6 and 5, index 7 becomes 1,
    // the second place. The skill mode uses a higher lower row, -290 instead of -440.
    return engine::Vector2{GetTubeAnchorPosX(rows[1], index - rows[0]), isSkill ? -290.0f : -440.0f};
}

void GameController::SetActionTube() {
    GamePlayGroup* play = GamePlay();
    if (play == nullptr) {
        return;
    }
    // Goes over every slot, hidden ones included, so the extra tube already reacts to taps when it
    // is added later.
    for (const auto& slot : play->tubes) {
        Tube* tube = slot.Get();
        if (tube == nullptr) {
            continue;
        }
        if (auto* button = tube->gameObject()->GetComponent<engine::Button>()) {
            // Makes the method repeatable: without it a second call would leave two listeners and
            // one tap would act twice.
            button->RemoveAllListeners();
            // The listener holds a handle instead of a raw pointer and checks it at each tap,
            // because the button may keep the listener longer than the tube exists.
            engine::ObjectHandle<Tube> handle(tube);
            button->AddListener([this, handle] {
                if (Tube* t = handle.Get()) {
                    TubeClickAction(t);
                }
            });
        }
    }
}

// The index counts active tubes, not board slots; one outside the list is ignored.
void GameController::SetActiveButton(int index, bool isActive) {
    if (index < 0 || index >= static_cast<int>(m_ListTubeActive.size())) {
        return;
    }
    if (auto* button =
            m_ListTubeActive[static_cast<std::size_t>(index)]->gameObject()->GetComponent<engine::Button>()) {
        button->SetInteractable(isActive);
    }
}

bool GameController::IsLockButton() const {
    return m_IsLockClick || !m_ListTubePouring.empty();
}

int GameController::PoursArriving(const Tube* tube) const {
    // The map is keyed by non-const pointers, hence the cast; the lookup does not change the tube.
    // A tube without an entry has no pour on its way and gives 0.
    auto it = m_ListTubeIn.find(const_cast<Tube*>(tube));
    return it == m_ListTubeIn.end() ? 0 : it->second;
}

}  // namespace Orlix
