// One tube of the board, as the game sees it: its layers, the pour rules, completion, hidden layers
// and undo snapshots, its drawing and its animations, every operation under the name the game calls.
//
// The tube is the face of three parts it owns: the plain TubeModel (contents and rules, no engine
// object), the TubeView (parts found by name on the tube's own tree, skin, layer pictures, effects,
// hidden-layer covers) and the TubeAnimator (lift, return, pour, fill, ball and splash timelines),
// all in gameplay/tube/. The face loads the tube (Init), answers from the model, and forwards the
// drawing to the view and the animations to the animator; the animator works on the model and the
// view it was given and reaches the face only through its two hooks (rebuild, fill arrived). Layers
// are kept bottom first (the model's Layers()[0] is the bottom layer), the opposite order of
// TubeData::liquids. Every operation tolerates missing parts (a model-only tube in tests has none).
// Animation timings come from AnimationData and run on scaled game time, so under the fixed-step
// clock they are exact to the frame.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/AnimationData.h"
#include "config/ColorData.h"
#include "effects/DynamicWater2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/SpriteRef.h"
#include "framework/BaseBehaviour.h"
#include "gameplay/TubeUndoData.h"
#include "gameplay/tube/TubeAnimator.h"
#include "gameplay/tube/TubeModel.h"
#include "gameplay/tube/TubeSetup.h"
#include "gameplay/tube/TubeView.h"

namespace engine {
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace Orlix {

class Game;

class Tube : public engine::Cloneable<Tube, BaseBehaviour> {
public:
    // Capacity of a normal tube.
    static constexpr int MAX_LIQUID = TubeModel::MAX_LIQUID;
    // Seconds a revealed layer's cover and label take to fade out.
    static constexpr float BLIND_REVEAL_TIME = TubeView::BLIND_REVEAL_TIME;
    // Pivot of a centred rectangle.
    static constexpr engine::Vector2 DEFAULT_PIVOT = TubeView::DEFAULT_PIVOT;
    // The pour particles sit this far below the rising fill's top edge.
    static constexpr float RECT_POUR_MINUS = TubeView::RECT_POUR_MINUS;

    Tube();
    // A copy keeps the view's designer fields only (layer height, template, surface textures); its
    // model starts empty and it finds its own parts when it awakes.
    Tube(const Tube& other);
    Tube& operator=(const Tube&) = delete;

    // The three parts. The view's fields are the designer's drawing parts (tubeImage, maskImage,
    // liquidTemplate, liquidParent, tubeBot, tubeTop, the surface textures, waterStream, ...).
    const TubeModel& Model() const { return m_Model; }
    TubeView& View() { return m_View; }
    const TubeView& View() const { return m_View; }
    const TubeAnimator& Animator() const { return m_Animator; }
    // Height of one layer in board units (set again by Init).
    float liquidHeight() const { return m_View.liquidHeight; }

    // Finds the drawing parts on the tube's own tree by name; Awake runs it.
    void BindParts();
    void Awake() override;
    // Keeps cover and label images in step with the layer records (reveal fades), the colour
    // symbols with the layers, and the animated textures with game time.
    void LateUpdate() override;
    // The layers when a multi pour started arriving, for the completion test at its end.
    const std::vector<int>& listColorTmp() const { return m_Animator.listColorTmp(); }

    // Loads the tube. colorIDs is top first (TubeData order). Capacity and board index are set and
    // the layer records grow to the capacity; with isNeedResetColorId the layers are refilled from
    // colorIDs (at most `maxLiquidPerTube` of them: extra top entries are dropped and logged); the
    // incoming colour becomes the top colour (-1 when empty); with isFirstInit the hidden layers are
    // set up and the tube stops being the minor tube. dynamicWaterOut is not used; dynamicWaterIn is
    // kept for the drawing.
    void Init(int maxLiquidPerTube, float liquidHeight, const ColorData& colorData,
              const std::vector<int>& colorIDs, DynamicWater2D* dynamicWaterOut,
              DynamicWater2D* dynamicWaterIn, const AnimationData& animData, int id, bool isFirstInit,
              bool isNeedResetColorId);

    int liquidCount() const { return m_Model.Count(); }
    // The top colour; 0 for an empty tube (0 is also a colour: test emptiness first).
    int TopLiquidColorId() const { return m_Model.TopColor(); }
    // A copy of the layers, bottom first.
    std::vector<int> ListColorId() const { return m_Model.Layers(); }
    int maxLiquidPerTube() const { return m_Model.Capacity(); }
    int Id() const { return m_Model.Id(); }
    bool IsBlindMode() const;

    // The only colour the tube accepts now, or -1 for any: its top colour while idle, the colour
    // being poured while pours are on their way in.
    int colorLiquidInComing() const { return m_Model.ColorInComing(); }
    void SetColorLiquidInComing(int colorId) { m_Model.SetColorInComing(colorId); }
    // Back to idle: the top colour, or -1 when empty.
    void ResetColorLiquidInComing();

    // Refuses when full; otherwise accepts any colour while the incoming colour is -1, else only it.
    bool IsCanTakeLiquid(int liquidColorId) const;
    bool IsTubeFull() const { return m_Model.IsFull(); }

    // Completion: empty is complete, fewer layers than the completion size is not, more is, and
    // exactly the completion size is complete when all layers equal the bottom one. The completion
    // size is the capacity; with the minor-tube feature on it is the level's tube size (4, or the
    // bonus tube size in a bonus level), so the growing minor tube only counts when empty or full
    // at that size.
    bool IsComplete() const;
    // The same with `currentLiquidCount` in place of the layer count.
    bool IsCompleteAfterAnim(int currentLiquidCount) const;
    int CompletionSize() const;

    // Layers a pour from this tube into fillTube moves, stored for the move: 1 when pouring one
    // layer at a time, otherwise the top run limited by the room in fillTube and by the visible
    // layers (hidden layers never move). Returns the stored value.
    int CountLiquidOut(const Tube& fillTube);
    int countLiquidOut() const { return m_Model.CountOutStored(); }

    // Appends the colour countLiquidIn times on top. Never hides the new layers.
    void AddLiquid(int liquidInColorId, int countLiquidIn);
    // Removes the top layer; nothing for an empty tube.
    void RemoveTopLiquid();

    // Snapshot with the board index and the layers top first.
    TubeUndoData GetTubeData() const;
    // Reloads from a snapshot, keeping capacity, index, hidden count and covers.
    void SetUndoData(const TubeUndoData& tubeData);

    // Hidden layers. InitBlind: every cover and label transparent, running fades stopped; then in
    // hidden-layer mode every layer but the top one is hidden. UnlockBlind: after a pour out, when
    // every remaining layer is hidden, reveals one layer (blindMode 1) or the top run. UnlockAllBlind:
    // reveals every hidden layer. Reveals fade over BLIND_REVEAL_TIME.
    void InitBlind();
    void UnlockBlind();
    void UnlockAllBlind();
    int countBlindColor() const { return m_Model.HiddenCount(); }

    // Makes this tube the minor extra tube of `size` layers; the layers are not touched.
    void SetMinorTube(int size);
    bool IsMinorTube() const { return m_Model.IsMinorTube(); }
    // The level's tube size used for completion while the minor-tube feature is on. Set from the
    // capacity at first load; the level set-up may state it explicitly.
    int levelTubeSize() const { return m_Model.LevelTubeSize(); }
    void SetLevelTubeSize(int size) { m_Model.SetLevelTubeSize(size); }

    // Layers arriving now (pour animation bookkeeping).
    int countLiquidIn() const { return m_Model.CountIn(); }
    void SetCountLiquidIn(int count) { m_Model.SetCountIn(count); }
    int liquidIn() const { return m_Model.LiquidIn(); }
    void SetLiquidIn(int count) { m_Model.SetLiquidIn(count); }

    const std::vector<TubeLayer>& layers() const { return m_View.layers(); }
    const ColorData& colorData() const { return m_Setup.colorData; }
    const AnimationData& animData() const { return m_Setup.animData; }

    // ---- Presentation --------------------------------------------------------------------------

    // Dresses the tube in skin `index` for a tube of `tubeSize` layers (the capacity instead, with
    // the minor-tube feature on and a capacity set) and rebuilds its layers with the board's layer
    // height for the player's skin.
    void SetTubeSkin(int index, int tubeSize, bool useFull);
    // Scales tube and stream for skin `index` on a board of `numberTube` tubes (the current
    // level's count when not given).
    void SetScaleTube(int index);
    void SetScaleTube(int index, int numberTube);
    // Layer height (board units) for the player's tube skin; in a bonus level x0.8 for 5-layer and
    // x1.3333334 for 3-layer tubes.
    static float BoardLiquidHeight(int tubeSkin, int bonusTubeSize, bool isInBonusLevel);
    // Tube and stream scale for a skin on a board of numberTube tubes (first: tube, second: stream).
    static std::pair<float, float> ScaleForSkin(int index, int numberTube);
    // Kills, completing them, the pour-out, pour-in, lift and water-ball tweens.
    void ClearAllAnim();
    // No layers: nothing; else every layer idle and the top one shows the resting texture.
    void SetWaterEffect();
    // Clears the surface texture of every layer ("GamePlay.RESET_WATER").
    void ResetWaterEffect();
    // No image: nothing. The resting texture becomes none while idle animation is off.
    void SetWaterEffectTexture(engine::RawImage* image, const engine::SpriteRef& texture);
    // Resting textures from the top down: the top layer when isActive and the all-layer flag; a lower
    // layer only when in addition its colour differs from the one above; all others none.
    void SetAllWaterIdle(bool isActive);
    void ShowWaterStream(bool isShow);
    void ShowSecondWaterLayer(bool isShow);
    void SetActiveBubble(bool isActive);
    // Bubble mask fill = (layers - 1) x 0.216 + 0.221, or 0 without layers.
    void UpdateBubbleFill();
    void RandomBubblePosX();
    void SetActiveEffectPour(bool isActive, engine::Color waterColor);
    void ResetAllScale();
    // Counter-rotates the first liquidCount layers and the stream by minus the tube's rotation so the
    // liquid stays level; then UpdateBubbleFill. fillBotlle is the pour's target (not used).
    void UpdateLiquid(Tube* fillBotlle, int liquidCount, engine::RawImage* topLiquid);
    // Moves the pivot without moving the rectangle on screen; no rectangle: nothing.
    static void SetPivot(engine::RectTransform* rect, engine::Vector2 pivot);
    // The tube rectangle's anchored position plus (pivot - 0.5) x its size.
    engine::Vector2 GetAnchorPos(engine::Vector2 pivot) const;
    void SetAnchorPos(engine::Vector2 anchorPos);
    static void SetSizeDeltaY(engine::RectTransform* rect, float y);
    // The colour with saturation x 0.7 (HSV), alpha 1.
    static engine::Color GetWaterInBGColor(engine::Color sourceColor);
    // Normal look (true) or dimmed (false).
    void HighLightTube(bool isHighLight);

    // ---- Animation -----------------------------------------------------------------------------

    // Lifts the tube by 100 units over timeTubeMoveUp; afterDoneAction once up. Ignored while a lift
    // or return runs.
    void AnimChoosetube(std::function<void()> afterDoneAction);
    // Puts a lifted tube back (at once, or over 0.2 s); onComplete at the end. Ignored (onComplete
    // not run) while a lift or return runs.
    void ReturnTube(bool isImmediate, std::function<void()> onComplete);
    // The whole pour from this tube into filltube, tilted left when isLeft; endAnimAction when the
    // source is back. The target gains the layers when the liquid starts to flow (at once in the
    // multi style), the source loses them when the flow ends.
    void LiquidOut(bool isLeft, Tube* filltube, std::function<void()> endAnimAction);
    // Fills this tube with countLiquidIn layers over countLiquidIn x time (one pour at a time).
    void LiquidIn(int liquidInColorId, float time, int countLiquidIn);
    // The same in the multi style: the colour list already holds the incoming layers; a running
    // fill is taken over and continued to the new end.
    void LiquidInMulti(int liquidInColorId, float time, int countLiquidIn);
    // Lifts the top layer out as waterBall (shown, coloured like it) to topTubePos; endAnimAction at
    // the end. The colour list is not changed.
    void AnimChooseTubeWaterBall(engine::Image* waterBall, std::function<void()> endAnimAction);
    // Drops waterBall into this tube; unless isReturn the colour is appended at once. Raises
    // "GamePlay.RESET_WATER", destroys the ball and runs onComplete when it has landed.
    void LiquidInWaterBall2(engine::Image* waterBall, int liquidInColorId, std::function<void()> onComplete,
                            bool isReturn);
    // A held ball is given up: its tween stops and the top layer shows again in colorId.
    void ReturnBallImmediate(int colorId);

    // Read by tests and tools.
    bool IsLockTubeWhenReturn() const { return m_Animator.IsLockTubeWhenReturn(); }
    bool IsPouring() const { return m_Animator.IsPouring(); }
    bool IsFilling() const { return m_Animator.IsFilling(); }
    engine::RectTransform* TubeRect() const { return m_View.TubeRect(); }
    const std::vector<engine::RawImage*>& Liquids() const { return m_View.Liquids(); }
    const std::vector<engine::Image*>& LiquidBlurs() const { return m_View.LiquidBlurs(); }
    const std::vector<engine::Text*>& BlindLiquidTxt() const { return m_View.BlindLiquidTxt(); }
    engine::Vector2 PivotLeft() const { return m_View.PivotLeft(); }
    engine::Vector2 PivotRight() const { return m_View.PivotRight(); }
    engine::RectTransform* TubeTopLeft() const { return m_View.TubeTopLeft(); }
    engine::RectTransform* TubeTopRight() const { return m_View.TubeTopRight(); }
    engine::Image* WaterInBG() const { return m_View.WaterInBG(); }
    float BottomPos() const { return m_View.BottomPos(); }
    float TopPos() const { return m_View.TopPos(); }

private:
    const Orlix::Game& GameData() const { return m_Setup.GameData(); }
    // Loads the tube again with what it holds (capacity, id, colours, timings, surface) at a new
    // layer height, from colours given top first; not a first load.
    void Reload(float height, const std::vector<int>& topFirst, bool resetColors);
    TubeAnimator::Hooks AnimatorHooks();

    // Declared in this order: the view and the animator keep references to the ones before them.
    TubeModel m_Model;
    TubeSetup m_Setup;
    TubeView m_View;
    TubeAnimator m_Animator;
};

}  // namespace Orlix
