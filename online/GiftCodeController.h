// Redeems the gift codes typed into the gift-code popup against the game API server.
//
// A confirm sends the code to the check endpoint (percent-encoded as one query value) under the
// popup's loading cover. A readable answer {"gold": G, "level": L} grants G gold (when positive) and
// then a jump to level L (1-based, when positive), sends the use request and closes the popup; no
// answer shows "Error Connecting to Server!", any other answer "The code is invalid or expired!".
// The reserved log-viewer word (assets/config/online.json), typed in any case and with spaces around
// it, opens the developer log viewer instead and sends nothing. A second confirm while a check waits
// sends a second check; each answer is handled on its own. Answers arrive on the main thread.
#pragma once

#include <cstdint>
#include <string>

#include "framework/BaseController.h"
#include "framework/EventHooks.h"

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
    // Handles the check's answer body.
    void ProcessGiftCode(const std::string& giftCode, const std::string& giftCodeData);
    // Reads the answer and grants it: gold first, then the level jump. False (with an error logged)
    // when the body is not such a record.
    bool CheckGiftCodeJson(const std::string& jsonData);
    void UseGiftCode(const std::string& giftCode);
    // Marks the code used on the server; the answer is not read and a failure is not reported.
    void HttpRequestUseGiftCode(const std::string& giftCode);
    // Clears the field and shows `reason`; the popup stays open.
    void Fail(const std::string& reason);

private:
    PopupGiftCode* Popup() const;
};

}  // namespace Orlix
