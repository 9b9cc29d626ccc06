#include "online/GiftCodeController.h"

#include <algorithm>
#include <cctype>
#include <limits>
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
    if (!record.contains(name)) {
        return 0;
    }
    const nlohmann::json& value = record.at(name);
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
    throw std::invalid_argument(std::string("\"") + name + "\" is not an integer");
}

GiftCodeController::JsonData ReadJsonData(const std::string& text) {
    const nlohmann::json record = nlohmann::json::parse(text);
    if (!record.is_object()) {
        throw std::invalid_argument("the answer is not a gift-code record: " + record.dump());
    }
    return {ReadInteger<std::int64_t>(record, "gold"), ReadInteger<std::int32_t>(record, "level")};
}

}  // namespace

void GiftCodeController::LocateController() {
    Controllers::Add<GiftCodeController>(this);
}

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
    return true;
}

void GiftCodeController::HttpRequestCheckUseGiftCode(const std::string& giftCode) {
    const std::string url =
        OnlineConfig::Get().ApiUrl(CheckGiftCodeValueUrl) + platform::EscapeQueryValue(giftCode);
    engine::ObjectHandle<GiftCodeController> self(this);
    platform::Http().Get(url, [self, giftCode](const platform::HttpResponse& response) {
        GiftCodeController* controller = self.Get();
        if (controller == nullptr) {
            return;
        }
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
    if (!CheckGiftCodeJson(giftCodeData)) {
        Fail(kErrorInvalid);
        return;
    }
    UseGiftCode(giftCode);
    if (PopupGiftCode* popup = Popup()) {
        popup->Hide();
    }
}

bool GiftCodeController::CheckGiftCodeJson(const std::string& jsonData) {
    JsonData data;
    try {
        data = ReadJsonData(jsonData);
    } catch (const std::exception& error) {
        platform::LogError(std::string(error.what()) + "\n  at GiftCodeController::CheckGiftCodeJson");
        return false;
    }
    // A level past the last one the game plays is refused whole: nothing of the code is granted.
    if (data.level > PlayerSecret::kMaxLevel + 1) {
        platform::LogError("gift code grants level " + std::to_string(data.level) + ", past the last level " +
                           std::to_string(PlayerSecret::kMaxLevel + 1) + "; nothing was granted");
        return false;
    }
    if (data.gold > 0) {
        EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY, EventParam({}, std::int64_t{data.gold}));
    }
    if (data.level > 0) {
        PlayerData().level = data.level - 1;
        EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, EventParam());
    }
    return true;
}

void GiftCodeController::UseGiftCode(const std::string& giftCode) {
    HttpRequestUseGiftCode(giftCode);
}

void GiftCodeController::HttpRequestUseGiftCode(const std::string& giftCode) {
    const std::string url =
        OnlineConfig::Get().ApiUrl(UseGiftCodeValueUrl) + platform::EscapeQueryValue(giftCode);
    platform::Http().Get(url, [](const platform::HttpResponse&) {});
}

void GiftCodeController::Fail(const std::string& reason) {
    if (PopupGiftCode* popup = Popup()) {
        popup->ShowHint(reason, true);
    }
}

}  // namespace Orlix
