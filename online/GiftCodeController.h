// Redeems the gift codes typed into the gift-code popup against the game API server.
//
// A confirm sends the code to the check endpoint (percent-encoded as one query value) under the
// popup's loading cover. A readable answer {"gold": G, "level": L} sends the use request, still under
// the cover; only a use answer {"used": true} grants G gold (when positive) and then a jump to level L
// (1-based, when positive), once, and closes the popup. The server counts uses in one statement, so a
// grant always stands for one use it has taken: a code raced by many players, or confirmed twice while
// its check waits, is granted exactly as often as the server let it be used. No answer to either
// request shows "Error Connecting to Server!" and grants nothing (a use the server took but whose
// answer was lost is not granted); any other check answer, and a refused or unreadable use answer,
// "The code is invalid or expired!".
// The reserved log-viewer word (assets/config/online.json), typed in any case and with spaces around
// it, opens the developer log viewer instead and sends nothing. A second confirm while a check waits
// sends a second check; each answer is handled on its own. Answers arrive on the main thread.
#pragma once

#include <cstdint>
#include <string>

#include "framework/BaseController.h"
#include "framework/EventHooks.h"
#include "platform/Result.h"

namespace Orlix {

class PopupGiftCode;

class GiftCodeController final : public engine::Cloneable<GiftCodeController, BaseController>,
                                 public IController,
                                 public IEventStart {
public:
    static constexpr const char* CheckGiftCodeValueUrl = "/helper/check_giftcode?code=";
    static constexpr const char* UseGiftCodeValueUrl = "/helper/use_giftcode?code=";
    static constexpr const char* kErrorConnecting = "Error Connecting to Server!";
    static constexpr const char* kErrorInvalid = "The code is invalid or expired!";

    // The server's answer.
    struct JsonData {
        std::int64_t gold = 0;   // 0 or less adds none
        std::int32_t level = 0;  // 1-based; 0 or less means no jump
    };

    GiftCodeController() = default;
    GiftCodeController(const GiftCodeController& other) = default;

    void LocateController() override;
    // Binds the popup's confirm button to ConfirmButton().
    void BehaviourStart() override;

    // Redeems what the popup's field holds.
    void ConfirmButton();
    // True when the code, trimmed and lower-cased, is the reserved log-viewer word. With
    // isDirectGiftCodeCheck it then opens the log viewer and moves the gift-code popup to the front of
    // its siblings (the first place, so that the viewer is drawn over it).
    bool CheckSpecialGiftCode(const std::string& giftCode, bool isDirectGiftCodeCheck);
    void HttpRequestCheckUseGiftCode(const std::string& giftCode);
    // Handles the check's answer body: a readable record goes on to the use request.
    void ProcessGiftCode(const std::string& giftCode, const std::string& giftCodeData);
    // The check answer as a record; an error naming what is wrong when the body is not one.
    static platform::Result<JsonData> ReadJsonData(const std::string& jsonData);
    // True when the check answer is such a record; otherwise logs why at error level.
    bool CheckGiftCodeJson(const std::string& jsonData);
    void UseGiftCode(const std::string& giftCode, const JsonData& grant);
    // Asks the server to take one use of the code; grants `grant` when it answers that it did.
    void HttpRequestUseGiftCode(const std::string& giftCode, const JsonData& grant);
    // True for a use answer {"used": true}, the only one that stands for a use taken.
    static bool IsUseConfirmed(const std::string& useAnswer);
    // Gold first, then the level jump.
    void GrantGiftCode(const JsonData& grant);
    // Clears the field and shows `reason`; the popup stays open.
    void Fail(const std::string& reason);

private:
    PopupGiftCode* Popup() const;
};

}  // namespace Orlix
