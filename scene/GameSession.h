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
    // Strict autoplay: what stopped the run (a hint move the board refused, a level that does not
    // get won), naming the level; empty while the autoplay goes on. The run quits when it is set.
    const std::string& autoplayFault() const { return m_AutoplayFault; }

    // Game seconds one level may take under autoplay, and how many times the autoplay may start it
    // again because the solver found no way, before the level counts as stalled.
    static constexpr float kLevelStallSeconds = 600.0f;
    static constexpr int kMostRestarts = 3;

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
    // Strict autoplay: the level being played, since when, how often restarted; the playback's count.
    void FailAutoplay(const std::string& why);
    void WatchLevelProgress(float deltaTime);
    std::string m_AutoplayFault;
    int m_AutoLevel = -1;
    bool m_AutoLevelIsBonus = false;
    float m_AutoLevelSeconds = 0.0f;
    int m_AutoRestarts = 0;
    int m_PlayStartSteps = 0;
    int m_PlayMoves = 0;
};

}  // namespace Orlix
