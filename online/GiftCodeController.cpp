/*
 * Carries a typed code through two HTTP requests in a fixed order. ConfirmButton filters out the
 * reserved word and sends the check; ProcessGiftCode parses that answer into a grant, which
 * travels by value into the callback of the use request; GrantGiftCode runs only when that second
 * answer confirms. What is granted thus comes from the first answer, and the second one only says
 * yes or no. Failed requests and refused answers end in Fail, and the callbacks reach the
 * controller through a handle because it may be gone by the time they run.
 */
#include "online/GiftCodeController.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "online/OnlineConfig.h"
#include "online/PopupGiftCode.h"
#include "online/PopupLogViewer.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "player/PlayerSecret.h"
#include "ui/UIGroup.h"

namespace Orlix {
namespace {

// The backward search stops at the first non-space found from the front, so blank text gives an
// empty string instead of crossed iterators. " OrlixLogs " becomes "orlixlogs". The characters are
// taken as unsigned because the cctype functions are undefined for negative values.
std::string TrimLower(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    std::string result(begin, end);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Reads one optional integer member; a member of another type, or out of range, is an error.
template <typename T>
T ReadInteger(const nlohmann::json& record, const char* name) {
    // An absent member counts as 0, which GrantGiftCode treats as nothing to give.
    if (!record.contains(name)) {
        return 0;
    }
    const nlohmann::json& value = record.at(name);
    // The JSON library parses non-negative integers as unsigned and also reports them as integers,
    // so this case must come first: read as int64, a value above its maximum would wrap. For a
    // 32-bit T, 3000000000 exceeds 2147483647 and throws.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            throw std::out_of_range(std::string("\"") + name + "\" is out of range");
        }
        return static_cast<T>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
            throw std::out_of_range(std::string("\"") + name + "\" is out of range");
        }
        return static_cast<T>(number);
    }
    // Fractions, strings, booleans and null end here; even 5.0 is refused, as it parses as a
    // floating-point number.
    throw std::invalid_argument(std::string("\"") + name + "\" is not an integer");
}

}  // namespace

void GiftCodeController::LocateController() {
    Controllers::Add<GiftCodeController>(this);
}

// Looked up on each use instead of being stored, and null without a UI group or popup, so callers
// test the result every time.
PopupGiftCode* GiftCodeController::Popup() const {
    UIGroup* ui = UI();
    return ui != nullptr ? ui->GetPopup<PopupGiftCode>() : nullptr;
}

void GiftCodeController::BehaviourStart() {
    PopupGiftCode* popup = Popup();
    if (popup == nullptr || popup->confirmBtn.Get() == nullptr) {
        platform::LogWarning("GiftCodeController: no gift-code popup to bind");
        return;
    }
    // The listener keeps a handle, not a raw pointer, so a click after the controller is gone does
    // nothing.
    engine::ObjectHandle<GiftCodeController> self(this);
    popup->confirmBtn.Get()->AddListener([self] {
        if (GiftCodeController* controller = self.Get()) {
            controller->ConfirmButton();
        }
    });
}

void GiftCodeController::ConfirmButton() {
    PopupGiftCode* popup = Popup();
    if (popup == nullptr) {
        return;
    }
    const std::string giftCode = popup->InputText();
    // Must come before the cover and the request, so that the reserved word is never sent.
    // Trimming and lower-casing serve this comparison only; other codes go out as typed.
    if (CheckSpecialGiftCode(giftCode, true)) {
        return;
    }
    popup->SetActiveLoading(true);
    HttpRequestCheckUseGiftCode(giftCode);
}

bool GiftCodeController::CheckSpecialGiftCode(const std::string& giftCode, bool isDirectGiftCodeCheck) {
    if (TrimLower(giftCode) != OnlineConfig::Get().logViewerCode) {
        return false;
    }
    if (isDirectGiftCodeCheck) {
        UIGroup* ui = UI();
        if (PopupLogViewer* viewer = ui != nullptr ? ui->GetPopup<PopupLogViewer>() : nullptr) {
            viewer->Show();
        }
        if (PopupGiftCode* popup = Popup()) {
            popup->gameObject()->SetAsFirstSibling();
        }
    }
    // True even if no viewer was found or the check was not direct: the word is still reserved,
    // and ConfirmButton must stop.
    return true;
}

void GiftCodeController::HttpRequestCheckUseGiftCode(const std::string& giftCode) {
    const std::string url =
        OnlineConfig::Get().ApiUrl(CheckGiftCodeValueUrl) + platform::EscapeQueryValue(giftCode);
    engine::ObjectHandle<GiftCodeController> self(this);
    // The code is captured by value because the answer can arrive after the caller's string has
    // gone.
    platform::Http().Get(url, [self, giftCode](const platform::HttpResponse& response) {
        GiftCodeController* controller = self.Get();
        if (controller == nullptr) {
            return;
        }
        // The cover comes off before the outcome is examined, since it hides the hint in which
        // Fail shows its reason. ProcessGiftCode puts it back for a readable record.
        if (PopupGiftCode* popup = controller->Popup()) {
            popup->SetActiveLoading(false);
        }
        if (!response.isOk) {
            platform::LogWarning("gift code check failed: " + response.error);
            controller->Fail(kErrorConnecting);
            return;
        }
        controller->ProcessGiftCode(giftCode, response.body);
    });
}

void GiftCodeController::ProcessGiftCode(const std::string& giftCode, const std::string& giftCodeData) {
    platform::Log("giftCodeData: " + giftCodeData);
    const auto grant = ReadJsonData(giftCodeData);
    if (!grant) {
        platform::LogError(grant.error() + "\n  at GiftCodeController::CheckGiftCodeJson");
        Fail(kErrorInvalid);
        return;
    }
    // The cover stays on until the server has said whether it took the use.
    if (PopupGiftCode* popup = Popup()) {
        popup->SetActiveLoading(true);
    }
    UseGiftCode(giftCode, *grant);
}

// Parse errors and the exceptions of ReadInteger are caught here and become failed results, so no
// exception from a malformed body reaches the HTTP callback.
platform::Result<GiftCodeController::JsonData> GiftCodeController::ReadJsonData(const std::string& jsonData) {
    try {
        const nlohmann::json record = nlohmann::json::parse(jsonData);
        if (!record.is_object()) {
            return platform::Fail("the answer is not a gift-code record: " + record.dump());
        }
        // An empty object is a valid record of 0 gold and level 0. The level is 1-based while
        // kMaxLevel is compared as a 0-based index, hence the + 1 in the limit below; zero and
        // negative levels pass and cause no jump.
        const JsonData grant{ReadInteger<std::int64_t>(record, "gold"), ReadInteger<std::int32_t>(record, "level")};
        // A level past the last one the game plays is refused whole: nothing of the code is granted.
        if (grant.level > PlayerSecret::kMaxLevel + 1) {
            return platform::Fail("gift code grants level " + std::to_string(grant.level) + ", past the last level " +
                                  std::to_string(PlayerSecret::kMaxLevel + 1) + "; nothing was granted");
        }
        return grant;
    } catch (const std::exception& error) {
        return platform::Fail(error.what());
    }
}

// Only validates and logs; unlike ProcessGiftCode it sends no request and leaves the popup alone.
bool GiftCodeController::CheckGiftCodeJson(const std::string& jsonData) {
    const auto grant = ReadJsonData(jsonData);
    if (!grant) {
        platform::LogError(grant.error() + "\n  at GiftCodeController::CheckGiftCodeJson");
    }
    return grant.has_value();
}

void GiftCodeController::UseGiftCode(const std::string& giftCode, const JsonData& grant) {
    HttpRequestUseGiftCode(giftCode, grant);
}

void GiftCodeController::HttpRequestUseGiftCode(const std::string& giftCode, const JsonData& grant) {
    const std::string url =
        OnlineConfig::Get().ApiUrl(UseGiftCodeValueUrl) + platform::EscapeQueryValue(giftCode);
    engine::ObjectHandle<GiftCodeController> self(this);
    // One request, one answer, one grant: a repeated delivery of the same answer pays nothing more.
    auto isAnswered = std::make_shared<bool>(false);
    platform::Http().Get(url, [self, grant, isAnswered](const platform::HttpResponse& response) {
        // The flag is shared through a pointer, so copies of the callback see the same value. It
        // is set before anything else happens, so even a refused or failed first answer closes the
        // request.
        if (*isAnswered) {
            return;
        }
        *isAnswered = true;
        GiftCodeController* controller = self.Get();
        if (controller == nullptr) {
            // The use is already spent on the server but there is no controller left to grant it,
            // so the loss is logged as an error. An unconfirmed answer cost nothing and passes
            // silently.
            if (response.isOk && IsUseConfirmed(response.body)) {
                platform::LogError("gift code use confirmed after the game left; nothing was granted");
            }
            return;
        }
        if (PopupGiftCode* popup = controller->Popup()) {
            popup->SetActiveLoading(false);
        }
        if (!response.isOk) {
            platform::LogWarning("gift code use failed, nothing granted: " + response.error);
            controller->Fail(kErrorConnecting);
            return;
        }
        // A successful transfer is not enough: the body itself has to confirm the use before
        // anything is granted.
        if (!IsUseConfirmed(response.body)) {
            platform::LogWarning("gift code use refused by the server, nothing granted: " + response.body);
            controller->Fail(kErrorInvalid);
            return;
        }
        controller->GrantGiftCode(grant);
        if (PopupGiftCode* popup = controller->Popup()) {
            popup->Hide();
        }
    });
}

bool GiftCodeController::IsUseConfirmed(const std::string& useAnswer) {
    // With exceptions turned off, unreadable text yields a discarded value, which is not an object
    // and so returns false. The member must be a real boolean: 1 or "true" does not count.
    const nlohmann::json record = nlohmann::json::parse(useAnswer, nullptr, false);
    if (!record.is_object()) {
        return false;
    }
    const auto used = record.find("used");
    return used != record.end() && used->is_boolean() && used->get<bool>();
}

void GiftCodeController::GrantGiftCode(const JsonData& grant) {
    if (grant.gold > 0) {
        EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY, EventParam({}, std::int64_t{grant.gold}));
    }
    if (grant.level > 0) {
        // The answer counts levels from 1 and the player data from 0, so level 5 is stored as 4.
        // The store must precede the event, which carries no level of its own.
        PlayerData().level = grant.level - 1;
        EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam());
    }
}

// Leaves the loading cover as it is, so callers must have taken it off first or the reason stays
// hidden.
void GiftCodeController::Fail(const std::string& reason) {
    if (PopupGiftCode* popup = Popup()) {
        popup->ShowHint(reason, true);
    }
}

}  // namespace Orlix
