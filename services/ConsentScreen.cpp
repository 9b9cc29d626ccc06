/*
 * The consent question runs from StartGetConsent, which shows the spinner and asks the service, to
 * Finish, which hides the canvas and calls the waiting callback. Whichever comes first, the
 * service's answer or the timeout in Update, clears m_IsWaiting and so shuts out the other. A
 * positive answer goes straight to Finish; otherwise the panel opens and a button leads there
 * through Choose. ShowChoice can open the panel again later, when no callback is left to run.
 */
#include "services/ConsentScreen.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "platform/HandOff.h"
#include "platform/Log.h"
#include "sdk/AdNetwork.h"
#include "services/ApplovinConsentModule.h"
#include "services/ServicesConfig.h"

namespace Orlix {

// Only the references to scene objects are carried over. The consent service, the pending callback
// and the waiting state are not, so a copy needs its own StartGetConsent.
ConsentScreen::ConsentScreen(const ConsentScreen& other)
    : Cloneable(other),
      canvasConsent(other.canvasConsent),
      loadingObj(other.loadingObj),
      panelConsent(other.panelConsent),
      btnConsentURL(other.btnConsentURL),
      btnAccept(other.btnAccept),
      btnDecline(other.btnDecline) {}

ConsentScreen::~ConsentScreen() = default;

void ConsentScreen::StartGetConsent(const ServicesConfig* config, std::function<void()> onGetDone) {
    m_OnGetDone = std::move(onGetDone);
    if (engine::GameObject* canvas = canvasConsent.Get()) {
        canvas->SetActive(true);
    }
    if (engine::GameObject* panel = panelConsent.Get()) {
        panel->SetActive(false);
    }
    if (engine::GameObject* spinner = loadingObj.Get()) {
        spinner->SetActive(true);
    }
    // The entry is copied because the consent module trims its key in place and the configuration
    // is const. Without a configuration the entry and the address keep their present values.
    if (config != nullptr) {
        m_AdsEntry = config->IsIOS() ? config->ApplovinConfig.ios : config->ApplovinConfig.android;
        m_PrivacyUrl = config->privacyPolicyUrl;
    }
    m_ConsentService = std::make_unique<ApplovinConsentModule>(m_AdsEntry);
    // Must be set before CheckConsent, which can answer inside the call when a choice is stored or
    // the key is empty; the callback would otherwise take that answer for a late one and drop it.
    m_IsWaiting = true;
    m_WaitedSeconds = 0.0f;
    engine::ObjectHandle<ConsentScreen> self(this);
    m_ConsentService->CheckConsent([self](bool isConsent) {
        ConsentScreen* screen = self.Get();
        if (screen == nullptr || !screen->m_IsWaiting) {
            return;  // timed out: the player decides on the panel
        }
        screen->m_IsWaiting = false;
        if (isConsent) {
            screen->m_ConsentService->SetAcceptConsent();
            screen->Finish();
            return;
        }
        screen->ShowPanel();
    });
}

// Activates the canvas too, since Finish hides it and ShowChoice comes here afterwards.
void ConsentScreen::ShowPanel() {
    if (engine::GameObject* canvas = canvasConsent.Get()) {
        canvas->SetActive(true);
    }
    if (engine::GameObject* panel = panelConsent.Get()) {
        panel->SetActive(true);
    }
    if (engine::GameObject* spinner = loadingObj.Get()) {
        spinner->SetActive(false);
    }
    engine::ObjectHandle<ConsentScreen> self(this);
    if (engine::Button* privacy = btnConsentURL.Get()) {
        // The panel can open more than once, and without clearing the buttons a single press would
        // run the listeners of every earlier opening.
        privacy->RemoveAllListeners();
        privacy->AddListener([self] {
            if (ConsentScreen* s = self.Get()) {
                platform::OpenUrl(s->m_PrivacyUrl);
            }
        });
    }
    if (engine::Button* accept = btnAccept.Get()) {
        accept->RemoveAllListeners();
        accept->AddListener([self] {
            if (ConsentScreen* s = self.Get()) {
                s->Choose(true);
            }
        });
    }
    if (engine::Button* decline = btnDecline.Get()) {
        decline->RemoveAllListeners();
        decline->AddListener([self] {
            if (ConsentScreen* s = self.Get()) {
                s->Choose(false);
            }
        });
    }
}

void ConsentScreen::ShowChoice() {
    // Before the first Finish the opening question is still running and owns the panel, so a
    // request to reopen it is ignored.
    if (!m_IsSettled || m_ConsentService == nullptr) {
        return;
    }
    ShowPanel();
}

bool ConsentScreen::IsPanelShown() const {
    const engine::GameObject* canvas = canvasConsent.Get();
    const engine::GameObject* panel = panelConsent.Get();
    // Both are checked because Finish hides only the canvas and leaves the panel's own flag on.
    return canvas != nullptr && panel != nullptr && canvas->activeSelf() && panel->activeSelf();
}

void ConsentScreen::Choose(bool isAccept) {
    if (isAccept) {
        m_ConsentService->SetAcceptConsent();
    } else {
        m_ConsentService->SetDeclineConsent();
    }
    platform::Log(std::string("Consent: the player ") + (isAccept ? "accepted" : "declined"));
    // A choice changed over a running game reaches the ad network now; the first one is read when
    // the ad module starts.
    if (m_IsSettled && sdk::AdNetwork::IsInitialized()) {
        sdk::AdNetwork::SetHasUserConsent(isAccept);
    }
    // Has to follow the check above: Finish sets m_IsSettled, and an earlier call would make the
    // first choice look like a changed one.
    Finish();
}

// After a reopened panel m_OnGetDone is already empty, so this only hides the canvas again.
void ConsentScreen::Finish() {
    m_IsSettled = true;
    if (engine::GameObject* canvas = canvasConsent.Get()) {
        canvas->SetActive(false);
    }
    // Moved out first: the game wakes inside this call, and consent is settled only once.
    auto done = std::move(m_OnGetDone);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    m_OnGetDone = nullptr;
    if (done) {
        done();
    }
}

void ConsentScreen::Update() {
    if (m_IsWaiting) {
        m_WaitedSeconds += engine::Time::unscaledDeltaTime();
        if (m_WaitedSeconds >= kAnswerTimeoutSeconds) {
            // Cleared before the panel opens, so an answer arriving after the timeout cannot close
            // it under the player.
            m_IsWaiting = false;
            platform::LogWarning("Consent: no answer from the consent service after " +
                                 std::to_string(static_cast<int>(kAnswerTimeoutSeconds)) +
                                 " s, the player is asked");
            ShowPanel();
        }
    }
    engine::GameObject* canvas = canvasConsent.Get();
    engine::GameObject* spinner = loadingObj.Get();
    // The spinner turns only while it and the canvas are both switched on; ShowPanel switches it
    // off.
    if (canvas == nullptr || spinner == nullptr || !canvas->activeSelf() || !spinner->activeSelf()) {
        return;
    }
    // The step is speed times elapsed seconds, which keeps the turning rate independent of the
    // frame rate.
    auto* rect = spinner->transform();
    // Turning clockwise as seen by the player: about the axis pointing away from the viewer.
    rect->SetLocalRotation(rect->localRotation() - kSpinnerSpeed * engine::Time::unscaledDeltaTime());
}

}  // namespace Orlix
