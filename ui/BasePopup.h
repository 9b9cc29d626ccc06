// The base of every popup: a panel shown above the others, hidden again, and told every named event.
//
// Popups that later work fills in start as this plain panel; they keep their state between showings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "framework/BaseBehaviour.h"
#include "framework/EventParam.h"

namespace Orlix {

class BasePopup : public engine::Cloneable<BasePopup, BaseBehaviour> {
public:
    BasePopup() = default;
    BasePopup(const BasePopup& other) : Cloneable(other), buttonClose(other.buttonClose) {}

    // Optional: a tap on it hides the popup (bound when the popup wakes).
    engine::ObjectHandle<engine::GameObject> buttonClose;
    std::vector<std::function<void()>> onPopupShow;
    std::vector<std::function<void()>> onPopupHide;
    bool isHaveShowFirstTime = false;

    virtual bool IsHaveEffectBlur() const { return false; }
    // Every named event the game controller passes on; the base ignores them.
    virtual void OnEventRaise(const std::string& gameEvent, const EventParam& param) {
        (void)gameEvent;
        (void)param;
    }
    // Switches the popup on, runs the show listeners and draws it above every other popup.
    virtual void Show();
    // Switches the popup off and runs the hide listeners.
    virtual void Hide();
    bool IsShowing() const { return gameObject() != nullptr && gameObject()->activeSelf(); }

    void Awake() override;
};

// The "finding a hint" popup shown while the solver takes longer than a second.
class PopupLoadingHint final : public engine::Cloneable<PopupLoadingHint, BasePopup> {
public:
    PopupLoadingHint() = default;
    PopupLoadingHint(const PopupLoadingHint& other) = default;
};

// The bonus-level offer: play the bonus level or skip it.
class PopupBonusLevel final : public engine::Cloneable<PopupBonusLevel, BasePopup> {
public:
    PopupBonusLevel() = default;
    PopupBonusLevel(const PopupBonusLevel& other) = default;

    engine::ObjectHandle<engine::GameObject> btnPlay;
    engine::ObjectHandle<engine::GameObject> btnSkip;
};

// Asks whether to leave the bonus level (its buttons come with the bonus-level popups).
class PopupQuitBonusLevel final : public engine::Cloneable<PopupQuitBonusLevel, BasePopup> {
public:
    PopupQuitBonusLevel() = default;
    PopupQuitBonusLevel(const PopupQuitBonusLevel& other) = default;
};

}  // namespace Orlix
