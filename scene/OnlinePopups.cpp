#include "scene/OnlinePopups.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/PopupGiftCode.h"
#include "online/PopupLogViewer.h"
#include "scene/UiStyle.h"

namespace Orlix::scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

GameObject* Place(GameObject* parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject* object = parent->CreateChild(name);
    object->transform()->SetAnchoredPosition(at);
    object->transform()->SetSizeDelta(size);
    return object;
}

engine::Text* Words(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                    const std::string& text, float fontSize, Color color = Color::white()) {
    auto* label = Place(parent, name, at, size)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

engine::ObjectHandle<engine::Button> Capsule(GameObject* parent, const std::string& name, Vector2 at,
                                             Vector2 size, const std::string& label, ButtonLook look) {
    GameObject* object = Place(parent, name, at, size);
    object->AddComponent<engine::Image>()->SetColor(Color::FromRgba8(40, 52, 92));
    auto* button = object->AddComponent<engine::Button>();
    UiStyle::DressButton(object, size, look, nullptr);
    Words(object, "Label", {0, 0}, size, label, UiStyle::LabelSize(look));
    return engine::ObjectHandle<engine::Button>(button);
}

// A dressed popup panel with its title and red close button; answers the panel.
GameObject* Panel(GameObject* popups, const std::string& name, Vector2 size, const std::string& title) {
    GameObject* panel = Place(popups, name, {0, 0}, size);
    panel->SetActive(false);
    panel->AddComponent<engine::Image>()->SetColor(Color::FromRgba8(40, 52, 92));
    UiStyle::DressPopup(panel, size);
    UiStyle::AddTextShadow(Words(panel, "Title", {0, size.y / 2 - 90}, {size.x - 200, 100}, title, 52),
                           {3, -4});
    return panel;
}

void CloseButton(BasePopup* popup, Vector2 panelSize) {
    popup->buttonClose =
        Capsule(popup->gameObject(), "BtnClose", {panelSize.x / 2 - 70, panelSize.y / 2 - 70}, {100, 100},
                "X", ButtonLook::Close);
}

void BuildGiftCode(GameObject* popups) {
    const Vector2 size{900, 700};
    GameObject* panel = Panel(popups, "PopupGiftCode", size, "GIFT CODE");
    auto* popup = panel->AddComponent<PopupGiftCode>();

    GameObject* fieldObject = Place(panel, "GiftCodeInputField", {0, 60}, {700, 120});
    fieldObject->AddComponent<engine::Image>()->SetColor(Color::FromRgba8(18, 24, 44));
    auto* field = fieldObject->AddComponent<engine::InputField>();
    field->SetCharacterLimit(64);
    engine::Text* typed = Words(fieldObject, "Text", {0, 0}, {660, 100}, "", 48);
    engine::Text* placeholder =
        Words(fieldObject, "Placeholder", {0, 0}, {660, 100}, "CODE", 48, Color::FromRgba8(120, 130, 170));
    field->SetTextComponent(typed);
    field->SetPlaceholder(placeholder);
    popup->giftCodeInputField = engine::ObjectHandle<engine::InputField>(field);

    popup->txtHint = engine::ObjectHandle<engine::Text>(Words(panel, "TxtHint", {0, -55}, {800, 70},
                                                              PopupGiftCode::kHintEnterCode, 36,
                                                              Color::FromRgba8(255, 224, 140)));
    popup->confirmBtn =
        Capsule(panel, "ConfirmBtn", {0, -200}, {340, 130}, "Confirm", ButtonLook::PopupGreen);
    CloseButton(popup, size);

    // Last child: while on it dims the popup. It lets taps through, so that a second confirm while a
    // check waits sends a second check.
    GameObject* cover = Place(panel, "Loading", {0, 0}, {size.x - 40, size.y - 40});
    auto* dim = cover->AddComponent<engine::Image>();
    dim->SetColor(Color::FromRgba8(0, 0, 0, 110));
    dim->SetRaycastTarget(false);
    // In the hint line's place: the popup hides the hint while the cover is on.
    Words(cover, "Text", {0, -55}, {700, 70}, "Checking code...", 40);
    cover->SetActive(false);
    popup->loadingCover = engine::ObjectHandle<GameObject>(cover);
}

void BuildLogViewer(GameObject* popups) {
    const Vector2 size{1040, 1600};
    GameObject* panel = Panel(popups, "PopupLogViewer", size, "DEVELOPER LOG");
    auto* popup = panel->AddComponent<PopupLogViewer>();
    constexpr int kRows = 22;
    constexpr float kRowHeight = 54.0f;
    GameObject* list = Place(panel, "Rows", {0, 40}, {960, kRows * kRowHeight});
    list->AddComponent<engine::Image>()->SetColor(Color::FromRgba8(18, 24, 44));
    for (int i = 0; i < kRows; ++i) {
        engine::Text* row = Words(list, "Row" + std::to_string(i),
                                  {0, (kRows - 1) * kRowHeight / 2 - static_cast<float>(i) * kRowHeight},
                                  {930, kRowHeight}, "", 22, Color::FromRgba8(220, 228, 255));
        row->SetAlignment(engine::TextAnchor::MiddleLeft);
        popup->rows.emplace_back(row);
    }
    popup->txtPage = engine::ObjectHandle<engine::Text>(
        Words(panel, "TxtPage", {0, -680}, {600, 60}, "", 30, Color::FromRgba8(255, 224, 140)));
    popup->btnNewer = Capsule(panel, "BtnNewer", {-300, -680}, {260, 100}, "Newer", ButtonLook::Popup);
    popup->btnOlder = Capsule(panel, "BtnOlder", {300, -680}, {260, 100}, "Older", ButtonLook::Popup);
    CloseButton(popup, size);
}

}  // namespace

void BuildOnlinePopups(GameObject* popups) {
    BuildGiftCode(popups);
    BuildLogViewer(popups);
}

}  // namespace Orlix::scene
