// The play area: the board's tube slots and the pictures, cameras and effects the game controller
// drives; it puts itself into the Pool when the dispatcher locates the groups.
//
// For now it holds the tube slots and answers whether any move is left on the board; the cameras,
// wave pictures, tutorial and level boards join it later.
#pragma once

#include <vector>

#include "engine/core/ObjectHandle.h"
#include "framework/BaseBehaviour.h"
#include "framework/EventHooks.h"
#include "gameplay/Tube.h"

class GamePlayGroup final : public engine::Cloneable<GamePlayGroup, BaseBehaviour>, public Orlix::IGroup {
public:
    GamePlayGroup() = default;
    GamePlayGroup(const GamePlayGroup& other) = default;

    // Designer-set: the fixed array of tube slots the board uses, in board order.
    std::vector<engine::ObjectHandle<Orlix::Tube>> tubes;

    void LocateGroup() override;

    // The live tube slots whose objects are switched on, in slot order.
    std::vector<Orlix::Tube*> ActiveTubes() const;

    // True when no move is left: no switched-on tube is empty and none has a partner it can pour
    // its whole top run into, or take the partner's whole top run from.
    bool CheckNoMoreMove() const;
    // Whether some other tube of listActiveTube pairs with tubeSprite (Check2TubeCanMove).
    bool CheckTubeCanMove(const std::vector<Orlix::Tube*>& listActiveTube,
                          const Orlix::Tube& tubeSprite) const;
    // True when either tube is empty, or both share the top colour and one's whole top run fits onto
    // the other within the smaller capacity. A partial fit does not count.
    bool Check2TubeCanMove(const Orlix::Tube& tube1, const Orlix::Tube& tube2) const;
    // The length of the top run; 0 for an empty tube.
    int GetNumberBallSameColor(const Orlix::Tube& tubeSprite) const;
};
