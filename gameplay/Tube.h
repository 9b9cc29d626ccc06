// One tube of the board: its layers, the pour rules, completion, hidden layers and undo snapshots.
//
// This is the tube's model; its drawing and pour animation join the same class later. Layers are
// kept bottom first (m_ListColorId[0] is the bottom layer), the opposite order of TubeData::liquids.
// Drawing seam: m_Layers holds one record per layer drawing (bottom first, at least the capacity,
// never shrinking) with the colours of the hidden-layer cover and its label; the layer images bind
// to it. The reveal fades those colours through tweens bound to the tube's object.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "framework/BaseBehaviour.h"
#include "gameplay/AnimationData.h"
#include "gameplay/ColorData.h"
#include "gameplay/TubeUndoData.h"

class DynamicWater2D;

namespace Orlix {

class Game;

// The drawing state of one layer that the model drives: the hidden-layer cover and its label.
struct TubeLayer {
    engine::Color coverColor = engine::Color::white().WithAlpha(0.0f);
    engine::Color labelColor = engine::Color::white().WithAlpha(0.0f);
};

class Tube : public engine::Cloneable<Tube, BaseBehaviour> {
public:
    // Capacity of a normal tube.
    static constexpr int MAX_LIQUID = 4;
    // Seconds a revealed layer's cover and label take to fade out.
    static constexpr float BLIND_REVEAL_TIME = 0.5f;

    Tube() = default;
    // A copy keeps the designer fields only; its model starts empty.
    Tube(const Tube& other);

    // Designer field: height of one layer in board units (set again by Init).
    float liquidHeight = 100.0f;
    // The layers when a multi pour started arriving, for the completion test at its end.
    std::vector<int> listColorTmp;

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

    int liquidCount() const { return static_cast<int>(m_ListColorId.size()); }
    // The top colour; 0 for an empty tube (0 is also a colour: test emptiness first).
    int TopLiquidColorId() const { return m_ListColorId.empty() ? 0 : m_ListColorId.back(); }
    // A copy of the layers, bottom first.
    std::vector<int> ListColorId() const { return m_ListColorId; }
    int maxLiquidPerTube() const { return m_MaxLiquidPerTube; }
    int Id() const { return m_Id; }
    bool IsBlindMode() const;

    // The only colour the tube accepts now, or -1 for any: its top colour while idle, the colour
    // being poured while pours are on their way in.
    int colorLiquidInComing() const { return m_ColorLiquidInComing; }
    void SetColorLiquidInComing(int colorId) { m_ColorLiquidInComing = colorId; }
    // Back to idle: the top colour, or -1 when empty.
    void ResetColorLiquidInComing();

    // Refuses when full; otherwise accepts any colour while the incoming colour is -1, else only it.
    bool IsCanTakeLiquid(int liquidColorId) const;
    bool IsTubeFull() const { return liquidCount() >= m_MaxLiquidPerTube; }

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
    int countLiquidOut() const { return m_CountLiquidOut; }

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
    int countBlindColor() const { return m_CountBlindColor; }

    // Makes this tube the minor extra tube of `size` layers; the layers are not touched.
    void SetMinorTube(int size);
    bool IsMinorTube() const { return m_IsMinorTube; }
    // The level's tube size used for completion while the minor-tube feature is on. Set from the
    // capacity at first load; the level set-up may state it explicitly.
    int levelTubeSize() const { return m_LevelTubeSize; }
    void SetLevelTubeSize(int size) { m_LevelTubeSize = size; }

    // Layers arriving now (pour animation bookkeeping).
    int countLiquidIn() const { return m_CountLiquidIn; }
    void SetCountLiquidIn(int count) { m_CountLiquidIn = count; }
    int liquidIn() const { return m_LiquidIn; }
    void SetLiquidIn(int count) { m_LiquidIn = count; }

    const std::vector<TubeLayer>& layers() const { return m_Layers; }
    const ColorData& colorData() const { return m_ColorData; }
    const AnimationData& animData() const { return m_AnimData; }

private:
    const Orlix::Game& GameData() const;
    // Fades layer i's cover and label to transparent.
    void FadeOutCover(int index);
    void KillCoverTweens();

    std::vector<int> m_ListColorId;
    int m_MaxLiquidPerTube = MAX_LIQUID;
    int m_Id = 0;
    int m_ColorLiquidInComing = -1;
    int m_CountLiquidOut = 0;
    int m_CountBlindColor = 0;
    int m_CountLiquidIn = 0;
    int m_LiquidIn = 0;
    int m_LevelTubeSize = MAX_LIQUID;
    bool m_IsMinorTube = false;
    std::shared_ptr<Orlix::Game> m_GameData;
    ColorData m_ColorData;
    AnimationData m_AnimData;
    DynamicWater2D* m_DynamicWaterIn = nullptr;  // not owned; read by the drawing only
    std::vector<TubeLayer> m_Layers;
    std::vector<engine::Tween> m_ListBlurLiquidTween;
    std::vector<engine::Tween> m_ListBlurTxtTween;
};

}  // namespace Orlix
