// Run-level driving of the game scene: the feature-flag overrides of the command line, the
// autoplay and the won-level limit.
//
// It sits in the dispatcher's controller tree right after the A/B-test controller, so its start
// hook writes the overrides over the A/B values before the game controller builds the first level.
// Every frame it counts won levels (a level-end screen that was showing and is closed by its next
// button) and ends the run through Engine::Quit once the limit is reached. With autoplay it starts
// the hint solver on the board whenever the board is idle, waits for the search itself (not for a
// span of game time, so a fast headless run never cuts a search short), plays up to five moves of
// the solution through the controller's taps, restarts a level the solver cannot finish, and
// presses next a moment after a win. An advert on screen is watched to its end and closed first.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneLookup.h"
#include "framework/BaseController.h"
#include "framework/EventHooks.h"

namespace Orlix {

class AdOverlayView;
namespace Solve {
class AutoSolve;
}

class GameSession final : public engine::Cloneable<GameSession, Orlix::BaseController>,
                          public Orlix::IController,
                          public Orlix::IEventStart,
                          public Orlix::IEventUpdate {
public:
    // Seconds the autoplay waits on a level-end screen before pressing next.
    static constexpr float kNextDelay = 0.5f;

    GameSession() = default;
    GameSession(const GameSession& other) = default;

    bool autoplay = false;
    int levelLimit = 0;
    std::vector<std::pair<std::string, std::string>> overrides;

    bool IsActive() const override { return BaseController::IsActive(); }
    void LocateController() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;

    int wonLevels() const { return m_WonLevels; }

private:
    enum class AutoState { Idle, Searching, Playing };
    void StepAutoplay();
    // An advert on screen: waits out its countdown and closes it; true while one is up.
    bool WatchAdvert();

    AutoState m_AutoState = AutoState::Idle;
    bool m_WasShowingEnd = false;
    float m_EndShownTime = 0.0f;
    int m_WonLevels = 0;
    bool m_TookGiftOffer = false;
    // Looked up once per object, not every frame.
    engine::SceneLookup<Orlix::Solve::AutoSolve> m_Solver{true};
    engine::SceneLookup<AdOverlayView> m_AdView;
};

}  // namespace Orlix
