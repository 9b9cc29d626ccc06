// The consent screen (the game's ConsentController): holds the start of the whole framework until
// the player's consent to data processing is settled.
//
// When a consent screen is in the scene, the dispatcher switches itself off during its creation
// and calls StartGetConsent once; nothing of the game wakes until onGetDone runs. The screen shows a
// spinner while the consent service answers; a stored acceptance (or an ad network that says the
// dialog does not apply) hides it again and lets the game wake. Otherwise the terms panel waits for
// the player: the privacy button opens the privacy-policy page in the browser, Accept stores the
// acceptance at once and lets the game wake, Decline stores the refusal at once and lets the game
// wake just the same (adverts are then non-personalised only). When the consent service has not
// answered after kAnswerTimeoutSeconds of real time, the panel is shown and the time-out logged; a
// late answer is then ignored. Once the game runs, ShowChoice opens the panel again so the player
// can change the choice (the settings popup's Privacy entry); a new choice is handed to the ad
// network at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "framework/ConsentController.h"
#include "services/AdsConfig.h"
#include "services/IConsentService.h"

namespace Orlix {

struct ServicesConfig;

class ConsentScreen final : public engine::Cloneable<ConsentScreen, ConsentController> {
public:
    // Degrees per second of unscaled time the spinner turns while the screen is up.
    static constexpr float kSpinnerSpeed = 150.0f;
    // Seconds of real time the spinner waits for the consent service before the panel shows.
    static constexpr float kAnswerTimeoutSeconds = 8.0f;

    ConsentScreen() = default;
    // A copy keeps the designer-set parts only.
    ConsentScreen(const ConsentScreen& other);
    ~ConsentScreen() override;

    // Designer-set parts.
    engine::ObjectHandle<engine::GameObject> canvasConsent;
    engine::ObjectHandle<engine::GameObject> loadingObj;
    engine::ObjectHandle<engine::GameObject> panelConsent;
    engine::ObjectHandle<engine::Button> btnConsentURL;
    engine::ObjectHandle<engine::Button> btnAccept;
    engine::ObjectHandle<engine::Button> btnDecline;

    // Called once by the dispatcher with the service hub's configuration (nullptr when there is no
    // hub or it has none). onGetDone is called exactly once, when consent is settled; it may be
    // called from inside this call. Main thread only.
    void StartGetConsent(const ServicesConfig* config, std::function<void()> onGetDone) override;

    void Update() override;

    // Opens the terms panel over the running game; Accept or Decline stores the new choice, tells
    // the ad network and closes it again. Does nothing before consent is first settled.
    void ShowChoice();
    // Whether the terms panel is up (waiting for the player).
    bool IsPanelShown() const;

    // The consent service chosen by StartGetConsent (null before).
    IConsentService* ConsentService() const { return m_ConsentService.get(); }

private:
    void ShowPanel();
    // Stores the player's choice, hides the screen and, the first time, lets the game wake.
    void Choose(bool isAccept);
    void Finish();

    std::unique_ptr<IConsentService> m_ConsentService;
    // The ad network's entry the consent service reads (a copy: the configuration is read-only).
    AdsPlatformConfig m_AdsEntry;
    std::string m_PrivacyUrl;
    std::function<void()> m_OnGetDone;
    bool m_IsSettled = false;     // consent was settled once; the game runs
    bool m_IsWaiting = false;     // the spinner waits for the consent service's answer
    float m_WaitedSeconds = 0.0f;
};

}  // namespace Orlix
