/*
 * Joins a tube's layer model, its view and its animator behind one class. Questions about layers
 * go to the model, drawing to the view and movement to the animator, and the last two work on the
 * same model and setup. Init builds the tube; undo, a new skin and the animator's rebuild hook
 * come back to it through Reload, which reuses the capacity, id, colours and animation data stored
 * there, so Init has to come first. A pour starts in LiquidOut on the source tube, and the
 * fillArrived hook reports to the current host.
 */
#include "gameplay/Tube.h"

#include <string>

#include "config/Game.h"
#include "engine/core/GameObject.h"
#include "framework/Pool.h"
#include "gameplay/ColorSymbols.h"
#include "gameplay/ITubeHost.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"

namespace Orlix {

Tube::Tube()
    : m_View(*this, m_Model, m_Setup), m_Animator(*this, m_Model, m_View, m_Setup, AnimatorHooks()) {}

// The view is built from the other tube's view but tied to this tube's own model and setup, which
// start fresh, as does the animator; Init has to fill them before play.
Tube::Tube(const Tube& other)
    : Cloneable(other),
      m_View(other.m_View, *this, m_Model, m_Setup),
      m_Animator(*this, m_Model, m_View, m_Setup, AnimatorHooks()) {}

// The hooks capture this tube, so each tube builds its own set; hooks taken from another tube
// would rebuild that one instead.
TubeAnimator::Hooks Tube::AnimatorHooks() {
    TubeAnimator::Hooks hooks;
    hooks.rebuild = [this](const std::vector<int>& topFirst, bool resetColors) {
        Reload(m_View.liquidHeight, topFirst, resetColors);
    };
    hooks.fillArrived = [this] {
        if (ITubeHost* host = ITubeHost::Current()) {
            host->RemoveTubeIn(this);
        }
    };
    return hooks;
}

bool Tube::IsBlindMode() const {
    return GameData().IsBlindMode();
}

void Tube::Init(int maxLiquidPerTube, float liquidHeight_, const ColorData& colorData,
                const std::vector<int>& colorIDs, DynamicWater2D* dynamicWaterOut,
                DynamicWater2D* dynamicWaterIn, const AnimationData& animData, int id, bool isFirstInit,
                bool isNeedResetColorId) {
    (void)dynamicWaterOut;
    m_Setup.game = Pool::GetShared<Orlix::Game>();
    if (!m_View.HasParts()) {
        m_View.BindParts();
    }
    // Animations are cleared before the capacity, layers and view change under them.
    m_Animator.ClearAllAnim();
    m_Model.SetCapacity(maxLiquidPerTube);
    m_Model.SetId(id);
    m_View.liquidHeight = liquidHeight_;
    // Reload passes the stored object itself; comparing addresses skips assigning it to itself.
    if (&colorData != &m_Setup.colorData) {
        m_Setup.colorData = colorData;
    }
    if (&animData != &m_Setup.animData) {
        m_Setup.animData = animData;
    }
    m_Setup.SetDynamicWaterIn(dynamicWaterIn);
    m_View.Prepare();

    std::vector<int> topFirst = colorIDs;
    if (topFirst.size() > static_cast<std::size_t>(m_Model.Capacity())) {
        platform::LogWarning("Tube " + std::to_string(id) + ": " + std::to_string(topFirst.size()) +
                             " layers for a capacity of " + std::to_string(m_Model.Capacity()) +
                             "; the top ones are dropped");
        // The list runs from top to bottom, so the front is cut: with capacity 4 and six layers,
        // the first two go and the four lowest stay.
        topFirst.erase(topFirst.begin(), topFirst.end() - m_Model.Capacity());
    }
    // When the flag is false the model keeps its layers and only the view is drawn from topFirst,
    // so the picture can differ from what the model holds.
    if (isNeedResetColorId) {
        // topFirst's last element becomes the bottom layer.
        m_Model.SetLayersTopFirst(topFirst);
    }
    m_View.Show(topFirst);
    ResetColorLiquidInComing();
    // Reload passes false here, so an undo or a new skin does not reset the minor tube or run
    // InitBlind again. The step follows the layers being set and shown, since it hides and covers
    // them.
    if (isFirstInit) {
        m_Model.ResetMinorTube();
        InitBlind();
    }
    m_View.ApplyCoverColors();
}

void Tube::Reload(float height, const std::vector<int>& topFirst, bool resetColors) {
    Init(m_Model.Capacity(), height, m_Setup.colorData, topFirst, nullptr, m_Setup.dynamicWaterIn,
         m_Setup.animData, m_Model.Id(), false, resetColors);
}

void Tube::ResetColorLiquidInComing() {
    m_Model.ResetColorInComing();
}

bool Tube::IsCanTakeLiquid(int liquidColorId) const {
    return m_Model.IsCanTake(liquidColorId);
}

int Tube::CompletionSize() const {
    return m_Model.CompletionSize(GameData());
}

bool Tube::IsComplete() const {
    return m_Model.IsComplete(GameData());
}

bool Tube::IsCompleteAfterAnim(int currentLiquidCount) const {
    return m_Model.IsCompleteAfterAnim(currentLiquidCount, GameData());
}

int Tube::CountLiquidOut(const Tube& fillTube) {
    return m_Model.CountOut(fillTube.m_Model, GameData());
}

// Changes the model only; the view is not redrawn from here.
void Tube::AddLiquid(int liquidInColorId, int countLiquidIn) {
    m_Model.Add(liquidInColorId, countLiquidIn);
}

void Tube::RemoveTopLiquid() {
    m_Model.RemoveTop();
}

TubeUndoData Tube::GetTubeData() const {
    return m_Model.UndoData();
}

// The colours are read from the top down, as Reload expects, and replace the model's layers as
// well as the picture.
void Tube::SetUndoData(const TubeUndoData& tubeData) {
    Reload(m_View.liquidHeight, tubeData.colors, true);
}

void Tube::InitBlind() {
    m_Model.HideLayers(GameData());
    m_View.CoverHiddenLayers();
}

// Reveal's result tells the view which covers to fade, so the model is changed before the fade
// starts.
void Tube::UnlockBlind() {
    m_View.FadeOutCovers(m_Model.Reveal(GameData()));
}

void Tube::UnlockAllBlind() {
    m_View.FadeOutCovers(m_Model.RevealAll());
}

void Tube::SetMinorTube(int size) {
    // The model takes the size before the view grows its records and the skin is fitted to
    // Capacity().
    m_Model.SetMinorTube(size);
    m_View.GrowLayerRecords();
    // A drawn tube takes the player's skin again at its new height; the rebuild keeps the layers.
    if (m_View.TubeRect() != nullptr) {
        const Orlix::PlayerSecret& player = *Pool::Get<Orlix::PlayerSecret>();
        SetTubeSkin(player.currentTubeType, m_Model.Capacity(), player.isInBonusLevel);
        SetScaleTube(player.currentTubeType);
    }
}

// ---- Presentation --------------------------------------------------------------------------------

void Tube::Awake() {
    BindParts();
}

void Tube::BindParts() {
    m_View.BindParts();
}

void Tube::LateUpdate() {
    m_View.ApplyCoverColors();
    ColorSymbols::ApplyToTube(*this);
    m_View.AnimateTextures();
}

void Tube::SetTubeSkin(int index, int tubeSize, bool useFull) {
    m_View.ApplySkin(index, tubeSize, useFull);
    // The height depends on the skin and on the bonus level, so it is worked out anew before the
    // layers are rebuilt with it.
    const float height = BoardLiquidHeight(index, GameData().bonusLevelTubeSize,
                                           Pool::Get<Orlix::PlayerSecret>()->isInBonusLevel);
    // The model stores layers bottom first and Reload wants them top first, so 1, 2, 3 is passed
    // as 3, 2, 1 and ends up stored in the same order as before.
    Reload(height, std::vector<int>(m_Model.Layers().rbegin(), m_Model.Layers().rend()), true);
}

void Tube::SetScaleTube(int index) {
    const Orlix::Game& game = GameData();
    SetScaleTube(index, game.currentLevel ? game.currentLevel->numberTube : 0);
}

void Tube::SetScaleTube(int index, int numberTube) {
    m_View.SetScaleTube(index, numberTube);
}

float Tube::BoardLiquidHeight(int tubeSkin, int bonusTubeSize, bool isInBonusLevel) {
    return TubeView::BoardLiquidHeight(tubeSkin, bonusTubeSize, isInBonusLevel);
}

std::pair<float, float> Tube::ScaleForSkin(int index, int numberTube) {
    return TubeView::ScaleForSkin(index, numberTube);
}

engine::Color Tube::GetWaterInBGColor(engine::Color sourceColor) {
    return TubeView::GetWaterInBGColor(sourceColor);
}

void Tube::ClearAllAnim() {
    m_Animator.ClearAllAnim();
}

void Tube::SetWaterEffect() {
    m_View.SetWaterEffect();
}

void Tube::ResetWaterEffect() {
    m_View.SetAllWaterIdle(false);
}

void Tube::SetWaterEffectTexture(engine::RawImage* image, const engine::SpriteRef& texture) {
    m_View.SetWaterEffectTexture(image, texture);
}

void Tube::SetAllWaterIdle(bool isActive) {
    m_View.SetAllWaterIdle(isActive);
}

void Tube::ShowWaterStream(bool isShow) {
    m_View.ShowWaterStream(isShow);
}

void Tube::ShowSecondWaterLayer(bool isShow) {
    m_View.ShowSecondWaterLayer(isShow);
}

void Tube::SetActiveBubble(bool isActive) {
    m_View.SetActiveBubble(isActive);
}

void Tube::UpdateBubbleFill() {
    m_View.UpdateBubbleFill();
}

void Tube::RandomBubblePosX() {
    m_View.RandomBubblePosX();
}

void Tube::SetActiveEffectPour(bool isActive, engine::Color waterColor) {
    m_View.SetActiveEffectPour(isActive, waterColor);
}

void Tube::ResetAllScale() {
    m_View.ResetAllScale();
}

// Only the count matters here; the other two arguments are ignored.
void Tube::UpdateLiquid(Tube* fillBotlle, int count, engine::RawImage* topLiquid) {
    (void)fillBotlle;
    (void)topLiquid;
    m_View.UpdateLiquid(count);
}

void Tube::SetPivot(engine::RectTransform* rect, engine::Vector2 pivot) {
    TubeView::SetPivot(rect, pivot);
}

engine::Vector2 Tube::GetAnchorPos(engine::Vector2 pivot) const {
    return m_View.GetAnchorPos(pivot);
}

void Tube::SetAnchorPos(engine::Vector2 anchorPos) {
    m_View.SetAnchorPos(anchorPos);
}

void Tube::SetSizeDeltaY(engine::RectTransform* rect, float y) {
    TubeView::SetSizeDeltaY(rect, y);
}

void Tube::HighLightTube(bool isHighLight) {
    m_View.HighLightTube(isHighLight);
}

// ---- Animation -----------------------------------------------------------------------------------

void Tube::AnimChoosetube(std::function<void()> afterDoneAction) {
    m_Animator.AnimChoosetube(std::move(afterDoneAction));
}

void Tube::ReturnTube(bool isImmediate, std::function<void()> onComplete) {
    m_Animator.ReturnTube(isImmediate, std::move(onComplete));
}

void Tube::LiquidOut(bool isLeft, Tube* filltube, std::function<void()> endAnimAction) {
    m_Animator.FinishLift();
    if (filltube == nullptr || m_Model.Layers().empty()) {
        platform::LogError("LiquidOut without a target or without liquid");
        // The callback still runs, so a caller waiting for the end of the pour is not left
        // hanging.
        if (endAnimAction) {
            endAnimAction();
        }
        return;
    }
    // The amount is settled from both tubes' models first, because the plan that PlayPour carries
    // out is made for that count.
    const int count = CountLiquidOut(*filltube);
    m_Animator.PlayPour(m_Animator.PlanPour(*this, isLeft, *filltube, count), std::move(endAnimAction));
}

void Tube::LiquidIn(int liquidInColorId, float time, int countLiquidIn) {
    m_Animator.LiquidIn(liquidInColorId, time, countLiquidIn);
}

void Tube::LiquidInMulti(int liquidInColorId, float time, int countLiquidIn) {
    m_Animator.LiquidInMulti(liquidInColorId, time, countLiquidIn);
}

void Tube::AnimChooseTubeWaterBall(engine::Image* waterBall, std::function<void()> endAnimAction) {
    m_Animator.AnimChooseTubeWaterBall(waterBall, std::move(endAnimAction));
}

void Tube::LiquidInWaterBall2(engine::Image* waterBall, int liquidInColorId, std::function<void()> onComplete,
                              bool isReturn) {
    m_Animator.LiquidInWaterBall2(waterBall, liquidInColorId, std::move(onComplete), isReturn);
}

void Tube::ReturnBallImmediate(int colorId) {
    m_Animator.ReturnBallImmediate(colorId);
}

}  // namespace Orlix
