// The contents and rules of one tube, without drawing or animation: its layers, capacity and board
// index, the colour it accepts, its hidden layers, the minor-tube state and the pour bookkeeping.
//
// Layers are kept bottom first (Layers()[0] is the bottom layer), the opposite order of
// TubeData::liquids. Rules that follow feature flags read them from the Game given to the call.
// Tube owns one and is its face to the game; the model never reaches a scene object.
#pragma once

#include <vector>

#include "gameplay/TubeUndoData.h"

namespace Orlix {

class Game;

class TubeModel {
public:
    // Capacity of a normal tube.
    static constexpr int MAX_LIQUID = 4;

    // Capacity (never below 0) and board index.
    void SetCapacity(int capacity);
    int Capacity() const { return m_Capacity; }
    void SetId(int id) { m_Id = id; }
    int Id() const { return m_Id; }

    // Replaces the layers with colours given top first.
    void SetLayersTopFirst(const std::vector<int>& topFirst);
    const std::vector<int>& Layers() const { return m_Layers; }
    int Count() const { return static_cast<int>(m_Layers.size()); }
    // The top colour; 0 for an empty tube (0 is also a colour: test emptiness first).
    int TopColor() const { return m_Layers.empty() ? 0 : m_Layers.back(); }
    bool IsFull() const { return Count() >= m_Capacity; }

    // The only colour the tube accepts now, or -1 for any: its top colour while idle, the colour
    // being poured while pours are on their way in.
    int ColorInComing() const { return m_ColorInComing; }
    void SetColorInComing(int colorId) { m_ColorInComing = colorId; }
    // Back to idle: the top colour, or -1 when empty.
    void ResetColorInComing();
    // Refuses when full; otherwise accepts any colour while the incoming colour is -1, else only it.
    bool IsCanTake(int colorId) const;

    // Completion: empty is complete, fewer layers than the completion size is not, more is, and
    // exactly the completion size is complete when all layers equal the bottom one. The completion
    // size is the capacity; with the minor-tube feature on it is the level's tube size.
    bool IsComplete(const Game& game) const;
    // The same with `count` in place of the layer count.
    bool IsCompleteAfterAnim(int count, const Game& game) const;
    int CompletionSize(const Game& game) const;

    // Layers a pour from this tube into `target` moves, stored for the move: 1 when pouring one
    // layer at a time, otherwise the top run limited by the room in the target and, in hidden-layer
    // mode, by the visible layers. Returns the stored value.
    int CountOut(const TubeModel& target, const Game& game);
    int CountOutStored() const { return m_CountOut; }

    // Appends the colour `count` times on top.
    void Add(int colorId, int count);
    // Removes the top layer; nothing for an empty tube.
    void RemoveTop();

    // Snapshot with the board index and the layers top first.
    TubeUndoData UndoData() const;

    // Hidden layers. HideLayers: in hidden-layer mode every layer but the top one is hidden (an
    // empty tube gets -1 and hides nothing); otherwise the count is left as it was. Reveal: after
    // a pour out, when every remaining layer is hidden, reveals one layer (blindMode 1) or the top
    // run. RevealAll: every hidden layer. The reveals answer the layer indexes uncovered, in order.
    void HideLayers(const Game& game);
    std::vector<int> Reveal(const Game& game);
    std::vector<int> RevealAll();
    int HiddenCount() const { return m_HiddenCount; }

    // Makes the tube the minor extra tube of `size` layers; the layers are not touched.
    void SetMinorTube(int size);
    // A first load: not the minor tube, and the level's tube size is the capacity.
    void ResetMinorTube();
    bool IsMinorTube() const { return m_IsMinorTube; }
    int LevelTubeSize() const { return m_LevelTubeSize; }
    void SetLevelTubeSize(int size) { m_LevelTubeSize = size; }

    // Layers arriving now (pour animation bookkeeping).
    int CountIn() const { return m_CountIn; }
    void SetCountIn(int count) { m_CountIn = count; }
    int LiquidIn() const { return m_LiquidIn; }
    void SetLiquidIn(int count) { m_LiquidIn = count; }

private:
    std::vector<int> m_Layers;
    int m_Capacity = MAX_LIQUID;
    int m_Id = 0;
    int m_ColorInComing = -1;
    int m_CountOut = 0;
    int m_HiddenCount = 0;
    int m_CountIn = 0;
    int m_LiquidIn = 0;
    int m_LevelTubeSize = MAX_LIQUID;
    bool m_IsMinorTube = false;
};

}  // namespace Orlix
