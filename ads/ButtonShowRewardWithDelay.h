// A button that plays a rewarded advert and, once the reward is earned, runs its owner's grant and
// locks itself for a countdown that its text shows as mm:ss. The countdown runs on real time (it
// goes on while the game is slowed or in the background) and is held in memory only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHandle.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Orlix {

class ButtonShowRewardWithDelay final
    : public engine::Cloneable<ButtonShowRewardWithDelay, engine::Behaviour> {
public:
    // Designer-set parts.
    engine::ObjectHandle<engine::Button> button;
    engine::ObjectHandle<engine::Text> buttonText;
    engine::ObjectHandle<engine::GameObject> imageNormal;
    engine::ObjectHandle<engine::GameObject> imageDisable;

    // What the owning screen does when the reward is earned.
    std::vector<std::function<void()>> onClick;
    bool isCountDown = false;

    // Seconds since start on the clock the countdown reads (the engine's real time unless replaced).
    std::function<double()> clock;

    void Awake() override;
    void Update() override;

    void SetDuration(float duration);
    float Duration() const { return m_Duration; }
    void StartCountDown(float duration);
    void StartCountDown() { StartCountDown(m_Duration); }
    void StopCountDown();
    void EnableButton(bool isEnable);

    // Seconds left as two-digit minutes and seconds ("01:05").
    static std::string FormatTime(float secondsLeft);

private:
    void OnClickShowReward();
    void Rewarded();
    double Now() const;

    std::string m_OriginalText;
    float m_Duration = 0.0f;
    double m_StartCountdownTime = 0.0;
    int m_Listener = -1;
};

}  // namespace Orlix
