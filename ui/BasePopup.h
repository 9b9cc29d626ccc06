// The base of every popup: a panel of the popup container that is shown on top of the others,
// hidden, and told every named event the UI group passes on.
//
// Showing switches the popup on, runs the onPopupShow listeners and moves the popup to the last place
// among its siblings, so the most recently shown popup is drawn on top; hiding switches it off and
// runs the onPopupHide listeners. Popups keep their state between showings.
//
// Set-up (SetUpPopup) binds the buttons a popup owns: here, a tap on buttonClose hides the popup.
// It runs in Awake, that is when the popup is first switched on; a scene that fills the widget
// fields after that calls SetUpPopup() again, which first removes the bindings it made before, so
// no button is ever bound twice.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "framework/BaseBehaviour.h"
#include "framework/EventParam.h"

namespace Orlix {

class BasePopup : public BaseBehaviour {
public:
    // Optional: a tap on it hides the popup.
    engine::ObjectHandle<engine::Button> buttonClose;
    std::vector<std::function<void()>> onPopupShow;
    std::vector<std::function<void()>> onPopupHide;
    // Set by the first Show() and never cleared.
    bool isHaveShowFirstTime = false;

    // Whether showing fades in the backdrop (a child named "Blur" with an image); false here.
    virtual bool IsHaveEffectBlur() const { return false; }
    // Every event the UI group passes on, shown or hidden; nothing in the base.
    virtual void OnEventRaise(const std::string& gameEvent, EventParam param);
    virtual void Show();
    virtual void Hide();

    // Binds the popup's buttons (see the class comment); popups extend OnSetUp.
    void SetUpPopup();

    void Awake() override;
    void OnDestroy() override;

protected:
    BasePopup() = default;
    // A copy keeps the designer state; its buttons are bound by its own set-up.
    BasePopup(const BasePopup& other);

    // Binds the popup's own buttons through Bind; the base binds buttonClose.
    virtual void OnSetUp();
    // Adds a click action to button (when set) that runs only while this popup lives; the binding is
    // removed by the next SetUpPopup().
    void Bind(const engine::ObjectHandle<engine::Button>& button, std::function<void()> action);

private:
    struct Binding {
        engine::ObjectHandle<engine::Button> button;
        int listenerId = 0;
    };
    void Unbind();
    void FadeBackdrop();

    std::vector<Binding> m_Bindings;
    engine::Tween m_BlurFade;
};

}  // namespace Orlix
