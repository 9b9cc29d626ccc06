// What a tube asks of the game controller while it animates: the end of a fill and the add-tube
// suggestion. The controller registers itself; tubes reach it through a checked handle.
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

    // `host` must be a component implementing ITubeHost (the game controller); null unregisters.
    static void Register(engine::Component* host);
    // The registered host while its object lives, else nullptr.
    static ITubeHost* Current();
};

}  // namespace Orlix
