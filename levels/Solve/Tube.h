// One tube of the solver's light board model: its capacity and its balls, bottom first.
//
// The solver mutates and restores these in place during a search; the operations
// log misuse (over-filling, emptying an empty tube) and never throw.
#pragma once

#include <string>
#include <vector>

#include "levels/Solve/RevealRule.h"

namespace Orlix::Solve {

class Tube {
public:
    Tube() = default;
    // `completionSize` is the layer count the game's completion test compares with;
    // 0 means the tube's own capacity.
    Tube(int index, int size, int completionSize = 0);

    int index = 0;           // position on the board, 0-based
    int size = 4;            // capacity in layers
    int completionSize = 4;  // layer count of a complete tube (see TubeRules::IsComplete)
    std::vector<int> balls;  // colour ids, bottom first; back() is the top
    // Bottom layers still hidden: a pour never takes them (see RevealRule). A non-empty tube
    // always shows at least its top layer.
    int hidden = 0;

    // Appends on top; past the capacity it logs an error and still appends.
    void AddBall(int ball);
    // Removes the top ball; on an empty tube it logs an error and changes nothing.
    void RemoveBall();

    // Top ball, or 0 for an empty tube (0 is also a real colour).
    int GetTopColor() const;
    // The ball under the top, or -1 with fewer than two balls.
    int GetSecondColor() const;
    bool IsEmpty() const { return balls.empty(); }
    bool IsOnlyOne() const { return balls.size() == 1; }
    // The game's own completion test, so that a solved solver board is a won board.
    bool IsSolve() const;
    // Every ball equals `color` (true when empty).
    bool IsSameColor(int color) const;
    // Every ball equals the bottom ball (true when empty).
    bool IsSameColor() const;
    // More balls than half the capacity, in integer division.
    bool IsOverHalfSize() const { return Count() > size / 2; }
    bool IsHaveSlot() const { return Count() < size; }
    int SlotRemain() const { return IsHaveSlot() ? size - Count() : 0; }
    // Balls, counted down from the top, equal to the top ball (0 when empty).
    int CountTopBall() const;
    // The layers a pour out of this tube moves at most: the top run, without hidden layers.
    int CountPourBall() const;
    // After a pour out: when only hidden layers are left, uncovers one or their top run.
    void RevealAfterPour(const RevealRule& rule);
    // A pour as the game plays it: `count` layers of the top onto `target`, then the reveals that
    // end the pour (this tube's, and the target's when the rule shows a completed tube whole).
    void PourInto(Tube& target, int count, const RevealRule& rule);
    // One character per ball from the bottom up, 'a' for colour 0, 'b' for 1, ...
    std::string GetInfoString() const;

    int Count() const { return static_cast<int>(balls.size()); }
};

}  // namespace Orlix::Solve
