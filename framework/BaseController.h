// The base of the game's controllers: read-only accessors to the shared objects and the two layout
// switches the A/B tests drive.
//
// Accessors read the registries on every call (never a stored reference), so they always see the
// object registered last. Each accessor is defined in the folder that owns its type (Game and Config
// in config/, PlayerData in player/, GamePlay in gameplay/, UI in ui/, Services in services/), so the
// framework names those types only by declaration; a caller includes the owner's header to use the
// answer, which is also what links the definition. The two layout switches run the slots that ui/
// installs (framework/AbTestHooks.h). Data objects (flags, configuration, player record) are never missing:
// the Pool makes a default one on first read. The groups and the hub may be missing (nullptr).
// A controller answers IsActive() with its own object's switch, whatever its parents' switches are.
#pragma once

#include "framework/BaseBehaviour.h"
#include "framework/EventHooks.h"

namespace Orlix {

struct GameConfig;
class GamePlayGroup;
class ServicesController;

class Game;
class PlayerSecret;
class UIGroup;

class BaseController : public BaseBehaviour, public virtual IEventBehaviour {
public:
    bool IsActive() const override;

    Orlix::Game& Game() const;
    GameConfig& Config() const;
    Orlix::PlayerSecret& PlayerData() const;
    GamePlayGroup* GamePlay() const;
    Orlix::UIGroup* UI() const;
    ServicesController* Services() const;

    // The play screen's add-one-tube button is shown exactly when Game().isHaveAdsOneTube; the
    // restart button then sits 125 units right of the top-left corner, else 125 units left of the
    // top-right corner. Does nothing while the UI group or its play screen is missing.
    void UpdateAbTestAdOneTube() const;
    // The undo button is shown exactly when Game().isHaveUndo.
    void UpdateAbTestUndo() const;

protected:
    BaseController() = default;
    BaseController(const BaseController& other) : BaseBehaviour(other) {}
};

}  // namespace Orlix
