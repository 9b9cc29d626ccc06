/*
 * Shows the spinner, asks the consent service, and then either finishes at once or opens the terms
 * panel and wires its two buttons. Every path to the game's start goes through Finish, which hides
 * the canvas and runs the stored callback. Update only turns the spinner while both it and the
 * canvas are active.
 */
#include "services/ConsentScreen.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "platform/HandOff.h"
#include "services/ApplovinConsentModule.h"
#include "services/ServicesConfig.h"

namespace Orlix {

// The running service, privacy address and pending callback are left at their defaults, so a copy
// cannot release the game on behalf of the original.
ConsentScreen::ConsentScreen(const ConsentScreen& other)
    : Cloneable(other),
      canvasConsent(other.canvasConsent),
      loadingObj(other.loadingObj),
      panelConsent(other.panelConsent),
      btnConsentURL(other.btnConsentURL),
      btnAccept(other.btnAccept) {}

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
    if (config != nullptr) {
        m_AdsEntry = config->IsIOS() ? config->ApplovinConfig.ios : config->ApplovinConfig.android;
        m_PrivacyUrl = config->privacyPolicyUrl;
    }
    // The module keeps a reference to m_AdsEntry, so the entry has to be a member that lasts
    // beyond this call.
    m_ConsentService = std::make_unique<ApplovinConsentModule>(m_AdsEntry);
    // The answer and the clicks may come after the screen is destroyed, so each lambda looks the
    // handle up again and does nothing when it is gone.
    engine::ObjectHandle<ConsentScreen> self(this);
    // With a stored acceptance the lambda runs inside this call, which is why m_ConsentService and
    // m_OnGetDone are assigned beforehand.
    m_ConsentService->CheckConsent([self](bool isConsent) {
        ConsentScreen* screen = self.Get();
        if (screen == nullptr) {
            return;
        }
        if (isConsent) {
            screen->m_ConsentService->SetAcceptConsent();
            screen->Finish();
            return;
        }
        if (engine::GameObject* panel = screen->panelConsent.Get()) {
            panel->SetActive(true);
        }
        if (engine::GameObject* spinner = screen->loadingObj.Get()) {
            spinner->SetActive(false);
        }
        if (engine::Button* privacy = screen->btnConsentURL.Get()) {
            // Earlier listeners are dropped so that one click runs one action.
            privacy->RemoveAllListeners();
            privacy->AddListener([self] {
                if (ConsentScreen* s = self.Get()) {
                    platform::OpenUrl(s->m_PrivacyUrl);
                }
            });
        }
        if (engine::Button* accept = screen->btnAccept.Get()) {
            accept->RemoveAllListeners();
            accept->AddListener([self] {
                if (ConsentScreen* s = self.Get()) {
                    s->m_ConsentService->SetAcceptConsent();
                    s->Finish();
                }
            });
        }
    });
}

void ConsentScreen::Finish() {
    if (engine::GameObject* canvas = canvasConsent.Get()) {
        canvas->SetActive(false);
    }
    // Moved out first: the game wakes inside this call, and consent is settled only once.
    auto done = std::move(m_OnGetDone);
    m_OnGetDone = nullptr;
    if (done) {
        done();
    }
}

void ConsentScreen::Update() {
    engine::GameObject* canvas = canvasConsent.Get();
    engine::GameObject* spinner = loadingObj.Get();
    if (canvas == nullptr || spinner == nullptr || !canvas->activeSelf() || !spinner->activeSelf()) {
        return;
    }
    auto* rect = spinner->transform();
    // Turning clockwise as seen by the player: about the axis pointing away from the viewer.
    rect->SetLocalRotation(rect->localRotation() - kSpinnerSpeed * engine::Time::unscaledDeltaTime());
}

}  // namespace Orlix
