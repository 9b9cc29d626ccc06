/*
 * Answers whether a pour is left on the board, runs the tutorial hand and text, applies theme and
 * tube skin, and slides a copy of the board in. The move check and the skinning both walk `tubes`,
 * and the level slide replaces that list, so they work on the incoming board from the moment a
 * slide starts. Settings come from Game, PlayerSecret and GameResources in the Pool, which must be
 * there before the methods that read them run. Scene objects are looked up through their handles
 * at the time of use, because they can go away between calls.
 */
#include "gameplay/GamePlayGroup.h"

#include <algorithm>

#include "board/TubeRules.h"
#include "config/Game.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/AbTestHooks.h"
#include "framework/BaseController.h"
#include "framework/Pool.h"
#include "framework/PrefabHelper.h"
#include "l10n/LocalizationWrapper.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "shop/GameResources.h"

namespace Orlix {

void GamePlayGroup::LocateGroup() {
    Orlix::Pool::Set<GamePlayGroup>(this);
}

// The list is built afresh on each call, so its pointers are meant for immediate use. It asks for
// the tube's own switch, not the state of its parents.
std::vector<Orlix::Tube*> GamePlayGroup::ActiveTubes() const {
    std::vector<Orlix::Tube*> active;
    for (const auto& slot : tubes) {
        Orlix::Tube* tube = slot.Get();
        if (tube != nullptr && tube->gameObject()->activeSelf()) {
            active.push_back(tube);
        }
    }
    return active;
}

// Works on one snapshot of the switched-on tubes. It knows nothing of a finished level: two full
// tubes of different colours also give true, as does a board without active tubes, so a caller has
// to tell a win from a dead end itself.
bool GamePlayGroup::CheckNoMoreMove() const {
    const std::vector<Orlix::Tube*> active = ActiveTubes();
    for (const Orlix::Tube* tube : active) {
        // Needed although Check2TubeCanMove accepts empty tubes: a single empty tube has no
        // partner to be paired with and would otherwise count as no move.
        if (tube->liquidCount() == 0) {
            return false;
        }
    }
    return std::none_of(active.begin(), active.end(),
                        [&](const Orlix::Tube* tube) { return CheckTubeCanMove(active, *tube); });
}

bool GamePlayGroup::CheckTubeCanMove(const std::vector<Orlix::Tube*>& listActiveTube,
                                     const Orlix::Tube& tubeSprite) const {
    // Tubes are told apart by address, so tubeSprite must be the object in the list and not a
    // copy; a copy would be paired with its own original.
    return std::any_of(listActiveTube.begin(), listActiveTube.end(), [&](const Orlix::Tube* other) {
        return other != nullptr && other != &tubeSprite && Check2TubeCanMove(*other, tubeSprite);
    });
}

bool GamePlayGroup::Check2TubeCanMove(const Orlix::Tube& tube1, const Orlix::Tube& tube2) const {
    if (tube1.liquidCount() == 0 || tube2.liquidCount() == 0) {
        return true;
    }
    if (tube1.TopLiquidColorId() != tube2.TopLiquidColorId()) {
        return false;
    }
    // With capacity 4 and three layers in each tube, top runs of 1 and 2 pass, since 1 + 3 = 4
    // fits. Two runs of 2 fail, since 2 + 3 = 5, even though one layer would still go in. The
    // smaller capacity is used because either tube may be the receiver.
    const int cap = std::min(tube1.maxLiquidPerTube(), tube2.maxLiquidPerTube());
    const int run1 = GetNumberBallSameColor(tube1);
    const int run2 = GetNumberBallSameColor(tube2);
    return cap >= run2 + tube1.liquidCount() || cap >= run1 + tube2.liquidCount();
}

int GamePlayGroup::GetNumberBallSameColor(const Orlix::Tube& tubeSprite) const {
    const std::vector<int> layers = tubeSprite.ListColorId();
    return Orlix::TubeRules::TopRun(layers);
}

namespace {

// Hand bob of the tutorial: up 100 units and back every 0.75 seconds, for ever.
engine::Tween BobHand(engine::GameObject* hand, engine::Vector2 from) {
    engine::RectTransform* rect = hand->transform();
    // Sets the start outright, so the bob does not begin where an earlier step left the hand. From
    // -465 it rises to -365.
    rect->SetAnchoredPosition(from);
    return engine::Tweens::To(
               [rect](float y) {
                   // Only y is driven; x is read back on each update and kept.
                   rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
               },
               from.y, from.y + 100.0f, 0.75f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(hand);
}

void SetActiveIf(const engine::ObjectHandle<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(isActive);
    }
}

}  // namespace

void GamePlayGroup::ShowTut(int index) {
    // The bob loops without end, so a hand tween left running would go on writing the position
    // against the new one.
    m_HandTween.Kill(false);
    engine::GameObject* hand = tuthandRect.Get();
    engine::Text* text = tutTxt.Get();
    if (engine::GameObject* group = tutGroup.Get()) {
        group->SetActive(true);
    }
    // Steps 1 and 2 differ in the hand's x, -175 or 225, at the same height. The early return
    // keeps them away from the rule text below.
    if (index == 1 || index == 2) {
        if (hand != nullptr) {
            hand->SetActive(true);
            m_HandTween = BobHand(
                hand, index == 1 ? engine::Vector2{-175.0f, -465.0f} : engine::Vector2{225.0f, -465.0f});
        }
        if (text != nullptr) {
            if (index == 1) {
                Orlix::LocalizationWrapper::Translation(tutTxt, std::vector<Orlix::LocalizeContent>{});
            } else {
                Orlix::LocalizationWrapper::Translation(tutTxt, "Click to Pour Water");
            }
            text->gameObject()->SetActive(index == 2);
        }
        return;
    }
    // LevelChoice gives tutIndex 3 to tutorial levels after the first, which lands here: no hand,
    // just the rule.
    if (hand != nullptr) {
        hand->SetActive(false);
    }
    if (text != nullptr) {
        Orlix::LocalizationWrapper::Translation(tutTxt, {{"Only SAME COLOR water", true},
                                                         {"\n", false},
                                                         {"can be poured on top of each other", true}});
        text->gameObject()->SetActive(true);
    }
}

// The group object stays switched on; only its hand and text are hidden, and ShowTut switches them
// on again as its step needs.
void GamePlayGroup::HideTut() {
    m_HandTween.Kill(false);
    if (engine::GameObject* hand = tuthandRect.Get()) {
        hand->SetActive(false);
    }
    if (engine::Text* text = tutTxt.Get()) {
        text->gameObject()->SetActive(false);
    }
}

void GamePlayGroup::ReplaceGameplayScreen(engine::Vector2 pos) {
    if (!Orlix::Pool::Get<Orlix::Game>()->IsHaveHintSkill()) {
        return;
    }
    for (engine::GameObject* object : {waterBallParent.Get(), tutGroup.Get()}) {
        if (object != nullptr) {
            object->transform()->SetAnchoredPosition(pos);
        }
    }
}

void GamePlayGroup::SetTheme(ThemeType themeType) {
    // The record is written before any scene object is touched, so the choice is kept even when
    // backdrops, camera or texts are missing.
    Orlix::Pool::Get<Orlix::PlayerSecret>()->currentThemeType = themeType;
    for (BackgroundCanvasUI* backdrop : {backgroundCanvas.Get(), backgroundCanvasUI.Get()}) {
        if (backdrop != nullptr) {
            backdrop->SetTheme(themeType);
        }
    }
    const auto& theme = Orlix::Pool::Get<GameResources>()->themeData.GetThemeParamByType(themeType);
    if (engine::Camera* camera = mainCamera.Get()) {
        camera->SetBackgroundColor(theme.cameraColor);
    }
    for (engine::Text* text : {tutTxt.Get(), levelTxt.Get()}) {
        if (text != nullptr) {
            text->SetColor(theme.textMainColor);
        }
    }
    platform::Log("SetTheme: " + std::to_string(static_cast<int>(themeType)));
}

void GamePlayGroup::UpdateTubeSkin() {
    const Orlix::PlayerSecret& player = *Orlix::Pool::Get<Orlix::PlayerSecret>();
    // Walks all slots, not ActiveTubes(), so a tube that is switched on later already wears the
    // current skin.
    for (const auto& slot : tubes) {
        if (Orlix::Tube* tube = slot.Get()) {
            tube->SetTubeSkin(player.currentTubeType, Orlix::Tube::MAX_LIQUID, player.isInBonusLevel);
            tube->SetScaleTube(player.currentTubeType);
        }
    }
}

engine::GameObject* GamePlayGroup::CloneNewBall() {
    engine::GameObject* tmpl = waterBall.Get();
    if (tmpl == nullptr) {
        return nullptr;
    }
    return PrefabHelper::Clone(tmpl, waterBallParent.Get());
}

// Switches only these four pictures. The dynamic incoming one is not toggled here but picked on
// each call by waterIn().
void GamePlayGroup::UpdateABTestWaterBall() {
    const bool isBall = Orlix::Pool::Get<Orlix::Game>()->isWaterBall;
    SetActiveIf(newWaterOut, isBall);
    SetActiveIf(newWaterIn, isBall);
    SetActiveIf(oldWaterIn, !isBall);
    SetActiveIf(oldWaterOut, !isBall);
}

// Nothing switches back by itself; after a preview, a call with false returns the canvas to
// mainCamera.
void GamePlayGroup::SetCameraGamePlay(bool isForLevelPreview) {
    if (engine::Canvas* canvas = gameplayCanvas.Get()) {
        canvas->SetCamera(isForLevelPreview ? levelPreviewCamera.Get() : mainCamera.Get());
    }
}

engine::GameObject* GamePlayGroup::waterIn() const {
    return Orlix::Pool::Get<Orlix::Game>()->isWaterBall ? newDynamicWaterIn.Get() : oldDynamicWaterIn.Get();
}

void GamePlayGroup::DoCreateLevelSlide() {
    engine::GameObject* current = curLevelTube.Get();
    if (current == nullptr || current->parent() == nullptr) {
        return;
    }
    m_SlideTween.Kill(true);
    // The copy starts at the board's position minus d and the old board leaves towards d. With
    // direction (1, 0) and the board at the origin, the copy waits at (-2000, 0) while the old one
    // goes to (2000, 0).
    const engine::Vector2 d = Orlix::Pool::Get<Orlix::Game>()->LevelSlideDirect() * 2000.0f;
    engine::GameObject* copy = PrefabHelper::Clone(current, current->parent());
    if (copy == nullptr) {
        return;
    }
    // Puts the copy at the board's place among its siblings instead of wherever cloning left it.
    copy->SetSiblingIndex(current->GetSiblingIndex());
    copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    copy->transform()->SetSizeDelta(current->transform()->sizeDelta());
    copy->transform()->SetAnchoredPosition(current->transform()->anchoredPosition() - d);

    // The slots keep their order: the copy's tubes in the same tree order as the current board's.
    std::vector<Orlix::Tube*> copyTubes = copy->GetComponentsInChildren<Orlix::Tube>(true);
    std::vector<engine::ObjectHandle<Orlix::Tube>> newSlots;
    for (Orlix::Tube* tube : copyTubes) {
        newSlots.emplace_back(tube);
    }
    // The slots change hands before the tweens run, while curLevelTube keeps naming the outgoing
    // board until the sequence completes.
    tubes = std::move(newSlots);

    engine::RectTransform* oldRect = current->transform();
    engine::RectTransform* newRect = copy->transform();
    // The completion callback holds handles because either board may be gone by the time it runs.
    engine::ObjectHandle<engine::GameObject> oldBoard(current);
    engine::ObjectHandle<engine::GameObject> newBoard(copy);
    auto slideOut = engine::Tweens::To([oldRect](engine::Vector2 p) { oldRect->SetAnchoredPosition(p); },
                                       oldRect->anchoredPosition(), d, 0.6f)
                        .SetEase(engine::Ease::InQuad)
                        .SetTarget(current);
    auto slideIn = engine::Tweens::To([newRect](engine::Vector2 p) { newRect->SetAnchoredPosition(p); },
                                      newRect->anchoredPosition(), engine::Vector2{0.0f, 0.0f}, 0.6f)
                       .SetEase(engine::Ease::OutQuad)
                       .SetTarget(copy);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // The parts run one after the other, so the copy starts moving only when the old board has
    // left: 0.6 + 0.6 = 1.2 seconds in all.
    sequence.Append(slideOut).Append(slideIn).SetTarget(copy);
    m_SlideTween = sequence;
    sequence.OnComplete([this, oldBoard, newBoard] {
        if (engine::GameObject* old = oldBoard.Get()) {
            PrefabHelper::Destroy(old);
        }
        curLevelTube = newBoard;
    });
}

void GamePlayGroup::StartConfetti() {
    // The object is switched on before Play so that the emitter is live when it starts;
    // StopConfetti leaves it switched on.
    if (engine::ParticleEmitter* emitter = confetti.Get()) {
        emitter->gameObject()->SetActive(true);
        emitter->Play();
    }
}

void GamePlayGroup::StopConfetti() {
    if (engine::ParticleEmitter* emitter = confetti.Get()) {
        emitter->Stop();
    }
}

GamePlayGroup* BaseController::GamePlay() const {
    return Pool::Get<GamePlayGroup>();
}

namespace {

// The board's A/B-test follow-up, installed before main() so it is in place before any scene starts.
[[maybe_unused]] const bool kWaterBallSlotInstalled = [] {
    // The group is looked up when the hook is called, not when it is installed, since no scene has
    // started by then. A call that finds no group does nothing.
    AbTestHooks::Installed().updateWaterBall = [] {
        if (GamePlayGroup* play = Pool::Get<GamePlayGroup>()) {
            play->UpdateABTestWaterBall();
        }
    };
    return true;
}();

}  // namespace

}  // namespace Orlix
