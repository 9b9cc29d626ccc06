/*
 * Builds the gift-code popup and the log viewer and connects their widgets to the components that
 * run them. Each builder makes a framed panel, adds the popup component to that same panel, then
 * creates the children and stores handles to them in the component. The two builders share nothing
 * but the container they are given. Only layout and starting texts are set here; reactions to the
 * buttons are not attached in this code.
 */
#include "scene/OnlinePopups.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/PopupGiftCode.h"
#include "online/PopupLogViewer.h"
#include "scene/SceneWidgets.h"
#include "scene/UiStyle.h"

namespace Orlix::scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

void BuildGiftCode(GameObject* popups) {
    const Vector2 size{900, 700};
    GameObject* panel = PopupFrame(popups, "PopupGiftCode", "GIFT CODE", size);
    auto* popup = panel->AddComponent<PopupGiftCode>();

    // The background image and the input field sit on one object. The two texts are 660 wide
    // inside its 700, which leaves 20 units free on either side.
    GameObject* fieldObject = Child(panel, "GiftCodeInputField", {0, 60}, {700, 120});
    fieldObject->AddComponent<engine::Image>()->SetColor(Color::FromRgba8(18, 24, 44));
    auto* field = fieldObject->AddComponent<engine::InputField>();
    field->SetCharacterLimit(64);
    engine::Text* typed = Label(fieldObject, "Text", {0, 0}, {660, 100}, "", 48);
    engine::Text* placeholder =
        Label(fieldObject, "Placeholder", {0, 0}, {660, 100}, "CODE", 48, Color::FromRgba8(120, 130, 170));
    field->SetTextComponent(typed);
    field->SetPlaceholder(placeholder);
    popup->giftCodeInputField = engine::ObjectHandle<engine::InputField>(field);

    // The starting text is the popup class's own constant, so the wording is kept in one place.
    popup->txtHint = engine::ObjectHandle<engine::Text>(Label(panel, "TxtHint", {0, -55}, {800, 70},
                                                              PopupGiftCode::kHintEnterCode, 36,
                                                              Color::FromRgba8(255, 224, 140)));
    popup->confirmBtn =
        ButtonOf(panel, "ConfirmBtn", {0, -200}, {340, 130}, "Confirm", ButtonLook::PopupGreen);
    popup->buttonClose = CloseButton(popup->gameObject(), size);

    // Last child: while on it dims the popup. It lets taps through, so that a second confirm while a
    // check waits sends a second check.
    GameObject* cover = Child(panel, "Loading", {0, 0}, {size.x - 40, size.y - 40});
    // The cover is 860 by 660 on a 900 by 700 panel, so a rim of 20 units stays undimmed.
    auto* dim = cover->AddComponent<engine::Image>();
    dim->SetColor(Color::FromRgba8(0, 0, 0, 110));
    dim->SetRaycastTarget(false);
    // In the hint line's place: the popup hides the hint while the cover is on.
    Label(cover, "Text", {0, -55}, {700, 70}, "Checking code...", 40);
    // Switching off the cover also hides its label, since that is its child.
    cover->SetActive(false);
    popup->loadingCover = engine::ObjectHandle<GameObject>(cover);
}

// Lays out a fixed set of text rows that start empty, with a page line and two paging buttons
// below them.
void BuildLogViewer(GameObject* popups) {
    const Vector2 size{1040, 1600};
    GameObject* panel = PopupFrame(popups, "PopupLogViewer", "DEVELOPER LOG", size);
    auto* popup = panel->AddComponent<PopupLogViewer>();
    constexpr int kRows = 22;
    constexpr float kRowHeight = 54.0f;
    GameObject* list = Child(panel, "Rows", {0, 40}, {960, kRows * kRowHeight});
    list->AddComponent<engine::Image>()->SetColor(Color::FromRgba8(18, 24, 44));
    for (int i = 0; i < kRows; ++i) {
        // Rows run from top to bottom, centred on the list. With 22 rows of 54 units, row 0 sits
        // at 21 * 54 / 2 = 567 and row 21 at -567, so they exactly fill the height of 1188.
        engine::Text* row = Label(list, "Row" + std::to_string(i),
                                  {0, (kRows - 1) * kRowHeight / 2 - static_cast<float>(i) * kRowHeight},
                                  {930, kRowHeight}, "", 22, Color::FromRgba8(220, 228, 255));
        row->SetAlignment(engine::TextAnchor::MiddleLeft);
        // Added in loop order, so rows[0] is the top line.
        popup->rows.emplace_back(row);
    }
    // The list ends at 40 - 594 = -554, so this strip at -680 stays clear of it.
    popup->txtPage = engine::ObjectHandle<engine::Text>(
        Label(panel, "TxtPage", {0, -680}, {600, 60}, "", 30, Color::FromRgba8(255, 224, 140)));
    popup->btnNewer = ButtonOf(panel, "BtnNewer", {-300, -680}, {260, 100}, "Newer", ButtonLook::Popup);
    popup->btnOlder = ButtonOf(panel, "BtnOlder", {300, -680}, {260, 100}, "Older", ButtonLook::Popup);
    popup->buttonClose = CloseButton(popup->gameObject(), size);
}

}  // namespace

// Each call adds a new pair of popups, so call it once per container.
void BuildOnlinePopups(GameObject* popups) {
    BuildGiftCode(popups);
    BuildLogViewer(popups);
}

}  // namespace Orlix::scene
