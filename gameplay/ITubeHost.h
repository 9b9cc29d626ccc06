// What a tube asks of the game controller while it animates: the end of a fill and the add-tube
// suggestion. The controller registers a small host object it owns; tubes reach it only while the
// owner's object lives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"

namespace Orlix {

class Tube;

class ITubeHost {
public:
    virtual ~ITubeHost() = default;
    // One pour into `tube` has finished arriving (or was taken over by a newer pour into it).
    virtual void RemoveTubeIn(Tube* tube) = 0;
    // A merged fill ended and no move is left: show the add-tube suggestion when it may show.
    virtual void ShowAddTubeSuggestNoMove() = 0;

    // Registers `host`, valid while `owner`'s object lives (the game controller and the host it
    // owns); Register(nullptr, nullptr) unregisters.
    static void Register(engine::Component* owner, ITubeHost* host);
    // The registered host while its owner's object lives, else nullptr.
    static ITubeHost* Current();
};

}  // namespace Orlix
