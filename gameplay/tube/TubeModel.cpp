/*
 * Keeps a tube's colours as a stack and answers what may enter, how much leaves and what shows.
 * For a pour, CountOut sizes the move, Add and RemoveTop change the two stacks, and Reveal then
 * compares the hidden count with the layers left. Add and RemoveTop leave the incoming colour and
 * hidden count alone, so callers update those afterwards.
 */
#include "gameplay/tube/TubeModel.h"

#include <algorithm>

#include "board/TubeRules.h"
#include "config/Game.h"

namespace Orlix {

void TubeModel::SetCapacity(int capacity) {
    m_Capacity = std::max(0, capacity);
}

void TubeModel::SetLayersTopFirst(const std::vector<int>& topFirst) {
    m_Layers.assign(topFirst.rbegin(), topFirst.rend());
}

void TubeModel::ResetColorInComing() {
    m_ColorInComing = m_Layers.empty() ? -1 : m_Layers.back();
}

bool TubeModel::IsCanTake(int colorId) const {
    if (IsFull()) {
        return false;
    }
    return m_ColorInComing == -1 || colorId == m_ColorInComing;
}

int TubeModel::CompletionSize(const Game& game) const {
    return game.isHaveMinorTube ? m_LevelTubeSize : m_Capacity;
}

bool TubeModel::IsComplete(const Game& game) const {
    return TubeRules::IsComplete(m_Layers, CompletionSize(game));
}

bool TubeModel::IsCompleteAfterAnim(int count, const Game& game) const {
    return TubeRules::IsComplete(m_Layers, count, CompletionSize(game));
}

// With a top run of 3, room for 2 and 1 visible layer, the result is 1. One-layer mode answers 1
// without looking at either tube, so the caller checks first that the move is possible.
int TubeModel::CountOut(const TubeModel& target, const Game& game) {
    if (!game.isPourAllWater) {
        m_CountOut = 1;
        return m_CountOut;
    }
    int count = TubeRules::TopRun(m_Layers);
    // In multi-pour mode the target's count already holds the layers still on their way.
    count = std::min(count, target.Capacity() - target.Count());
    if (game.IsBlindMode()) {
        count = std::min(count, Count() - m_HiddenCount);
    }
    // A target filled beyond its capacity makes the room negative; that counts as 0.
    m_CountOut = std::max(0, count);
    return m_CountOut;
}

void TubeModel::Add(int colorId, int count) {
    for (int i = 0; i < count; ++i) {
        m_Layers.push_back(colorId);
    }
}

void TubeModel::RemoveTop() {
    if (!m_Layers.empty()) {
        m_Layers.pop_back();
    }
}

TubeUndoData TubeModel::UndoData() const {
    return TubeUndoData{m_Id, std::vector<int>(m_Layers.rbegin(), m_Layers.rend())};
}

void TubeModel::HideLayers(const Game& game) {
    if (game.IsBlindMode()) {
        m_HiddenCount = Count() - 1;
    }
}

std::vector<int> TubeModel::Reveal(const Game& game) {
    std::vector<int> revealed;
    // Nothing is uncovered while a visible layer remains. With 4 layers and 3 hidden, pouring one
    // leaves 3 and 3, so index 2 is revealed, followed by 1 if both share a colour and blindMode
    // is not 1.
    if (!game.IsBlindMode() || m_HiddenCount < 1 || Count() > m_HiddenCount) {
        return revealed;
    }
    // Covers above the remaining layers hide nothing any more: drop them so the reveal starts at the
    // real top (only a move that ignores hidden layers can leave the count above the layers).
    while (m_HiddenCount > Count()) {
        --m_HiddenCount;
        revealed.push_back(m_HiddenCount);
    }
    const int run = TubeRules::TopRun(m_Layers);
    int reveal = game.blindMode == 1 ? 1 : run;
    // For an emptied tube the loop above has brought the hidden count to 0, so this cuts the
    // reveal to 0.
    reveal = std::min(reveal, m_HiddenCount);
    for (int n = 0; n < reveal; ++n) {
        --m_HiddenCount;
        revealed.push_back(m_HiddenCount);
    }
    return revealed;
}

std::vector<int> TubeModel::RevealAll() {
    std::vector<int> revealed;
    // Runs from the highest cover down; a count of -1 gives an empty list.
    for (int i = m_HiddenCount - 1; i >= 0; --i) {
        revealed.push_back(i);
    }
    m_HiddenCount = 0;
    return revealed;
}

void TubeModel::SetMinorTube(int size) {
    m_IsMinorTube = true;
    SetCapacity(size);
}

void TubeModel::ResetMinorTube() {
    m_IsMinorTube = false;
    m_LevelTubeSize = m_Capacity;
}

}  // namespace Orlix
