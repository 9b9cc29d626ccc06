/*
 * Builds the developer tools on top of a finished UI: a menu popup, a frame-time strip on its own
 * canvas and a gesture on the level title that opens the menu. The builders create the widgets at
 * fixed places and store handles to them in the menu's fields, so the menu's own code can read the
 * inputs and rewrite the labels. The popup container and the play screen with its title must
 * already exist, otherwise nothing is built. Handles, not raw pointers, link the gesture to the
 * menu, so a tap after the menu is gone does nothing.
 */
#include "scene/DeveloperScene.h"

#include <string>

#include "dev/DeveloperGesture.h"
#include "dev/FrameTimeOverlay.h"
#include "dev/PopupDeveloperMenu.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSize.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/GamePlayUIGroup.h"
#include "scene/SceneWidgets.h"
#include "scene/UiStyle.h"
#include "ui/UIGroup.h"

namespace Orlix::scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kFieldColour = Color::FromRgba8(18, 24, 44);
const Color kCaptionColour = Color::FromRgba8(255, 224, 140);

// A one-line number field with its caption above it.
engine::ObjectHandle<engine::InputField> NumberField(GameObject* popup, const std::string& name, Vector2 at,
                                                     float width, const std::string& caption,
                                                     const std::string& value) {
    // The field is 96 high and the caption 40, so their half heights add up to 68 and an offset of
    // 72 leaves a gap of 4. For a field at y = 480 the field ends at 528 and the caption starts at
    // 532.
    Label(popup, name + "Caption", {at.x, at.y + 72}, {width, 40}, caption, 28, kCaptionColour);  // clear of the field
    GameObject* object = Child(popup, name, at, {width, 96});
    object->AddComponent<engine::Image>()->SetColor(kFieldColour);
    auto* field = object->AddComponent<engine::InputField>();
    field->SetCharacterLimit(12);
    field->SetTextComponent(Label(object, "Text", {0, 0}, {width - 20, 80}, "", 40));
    field->SetPlaceholder(Label(object, "Placeholder", {0, 0}, {width - 20, 80}, "0", 40,
                                Color::FromRgba8(120, 130, 170)));
    // Set once both the text label and the placeholder are attached, so the starting value has a
    // label to appear in.
    field->SetText(value);
    return engine::ObjectHandle<engine::InputField>(field);
}

// A button whose label the menu rewrites (a switch's state); answers the label.
engine::ObjectHandle<engine::Text> ButtonLabel(const engine::ObjectHandle<engine::Button>& button) {
    // The handle must point at a live button, since it is used unchecked. A button without a
    // "Label" child gives an empty handle instead.
    GameObject* label = button.Get()->gameObject()->Find("Label");
    return engine::ObjectHandle<engine::Text>(label != nullptr ? label->GetComponent<engine::Text>() : nullptr);
}

// Hands the new popup back through `menu`, so the caller can add the overlay and the gesture to it
// afterwards. Positions are offsets from the panel's centre, which at 1000 x 1500 leaves 500 to
// each side and 750 up and down.
void BuildMenu(GameObject* popups, PopupDeveloperMenu*& menu) {
    const Vector2 size{1000, 1500};
    menu = PopupPanel<PopupDeveloperMenu>(popups, "PopupDeveloperMenu", "DEVELOPER", size);
    GameObject* panel = menu->gameObject();
    const Vector2 wide{440, 100};
    const Vector2 small{280, 100};
    // Captures by reference, which is fine because the lambda is used just inside this function,
    // while `panel` is still in scope.
    auto button = [&](const char* name, Vector2 at, Vector2 extent, const char* caption,
                      ButtonLook look = ButtonLook::Popup) { return ButtonOf(panel, name, at, extent, caption, look); };

    menu->inputLevel = NumberField(panel, "InputLevel", {-320, 480}, 280, "Level", "1");
    menu->btnJump = button("BtnJump", {30, 480}, small, "Jump");
    menu->inputGold = NumberField(panel, "InputGold", {-320, 330}, 280, "Gold", "1000");
    menu->btnAddGold = button("BtnAddGold", {30, 330}, small, "Add");
    menu->btnSetGold = button("BtnSetGold", {340, 330}, small, "Set");
    menu->btnRefillLives = button("BtnRefillLives", {-240, 200}, wide, "Refill lives");
    menu->btnGrantAll = button("BtnGrantAll", {240, 200}, wide, "Own every item");
    menu->txtAbVariant =
        engine::ObjectHandle<engine::Text>(Label(panel, "TxtAbVariant", {-240, 80}, wide, "", 30, kCaptionColour));
    menu->btnAbVariant = button("BtnAbVariant", {240, 80}, wide, "Next A/B variant");
    // Three widgets share this row: the field covers x from -460 to -280, the send button -260 to
    // 300 and the "Now" button 315 to 465. Widening one of them means moving its neighbours.
    menu->inputSecond = NumberField(panel, "InputSecond", {-370, -60}, 180, "Second", "10");
    menu->btnNotifyLater = button("BtnNotifyLater", {20, -60}, {560, 100}, "Send Test Notification");
    menu->btnNotifyNow = button("BtnNotifyNow", {390, -60}, {150, 100}, "Now");
    menu->btnVerdict = button("BtnVerdict", {-240, -190}, wide, "Solver verdict");
    menu->txtVerdict =
        engine::ObjectHandle<engine::Text>(Label(panel, "TxtVerdict", {240, -190}, wide, "", 32, kCaptionColour));
    // The caption is empty because it shows the switch's state. The text handle has to be taken
    // after the button exists, as it is found among the button's children.
    menu->btnColorSymbols = button("BtnColorSymbols", {-240, -310}, wide, "");
    menu->txtColorSymbols = ButtonLabel(menu->btnColorSymbols);
    menu->btnFrameTime = button("BtnFrameTime", {240, -310}, wide, "");
    menu->txtFrameTime = ButtonLabel(menu->btnFrameTime);
    menu->btnLogViewer = button("BtnLogViewer", {-240, -430}, wide, "Log viewer");
    menu->btnReset = button("BtnReset", {240, -430}, wide, "Reset record…");
    menu->txtStatus = engine::ObjectHandle<engine::Text>(
        Label(panel, "TxtStatus", {0, -555}, {900, 110}, "", 32, Color::FromRgba8(220, 228, 255)));
    menu->txtStatus.Get()->SetWordWrap(true);
    menu->buttonClose = CloseButton(panel, size);

    // Last child: the confirmation covers the whole menu and takes every tap while it is on.
    GameObject* confirm = Panel(panel, "ConfirmReset", {0, 0}, size, Color::FromRgba8(10, 14, 30, 235), false)
                              ->gameObject();
    engine::Text* question = Label(confirm, "Question", {0, 120}, {860, 220},
                                   "Reset the player record? The current record is kept as the backup.", 44);
    question->SetWordWrap(true);
    // The green look goes to Cancel, so the choice that keeps the record is the one that stands
    // out.
    menu->btnConfirmReset = ButtonOf(confirm, "BtnConfirmReset", {-200, -120}, {340, 120}, "Reset", ButtonLook::Popup);
    menu->btnCancelReset =
        ButtonOf(confirm, "BtnCancelReset", {200, -120}, {340, 120}, "Cancel", ButtonLook::PopupGreen);
    menu->confirmReset = engine::ObjectHandle<GameObject>(confirm);
}

// Returns the strip, not the canvas, so the menu's handle switches the readout alone and the
// canvas stays on.
GameObject* BuildFrameTimeOverlay(engine::Scene& scene) {
    GameObject* canvas = scene.CreateObject("DeveloperOverlay");
    // Higher than the 100 used by the adverts' and consent canvases, so the readout stays visible
    // over both.
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(200);
    GameObject* root = Child(canvas, "Root", {0, 0}, engine::kCanvasSize);
    GameObject* strip = Panel(root, "FrameTime", {-370, 900}, {320, 70}, Color::FromRgba8(0, 0, 0, 150), false)
                            ->gameObject();
    // Taps pass through the strip to whatever lies under it.
    strip->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* overlay = strip->AddComponent<FrameTimeOverlay>();
    engine::Text* text = Label(strip, "Text", {0, 0}, {300, 60}, "", 32, Color::FromRgba8(140, 255, 170));
    overlay->text = engine::ObjectHandle<engine::Text>(text);
    return strip;
}

}  // namespace

// Call it after the UI is built, with a non-null `ui`: the pointer is used before the checks. A
// missing popup container, play screen or level title ends the call before any object is created,
// so no half-built menu is left behind.
void BuildDeveloperMode(engine::Scene& scene, Orlix::UIGroup* ui) {
    GameObject* popups = ui->groupPopup.Get();
    GamePlayUIGroup* screen = ui->gamePlayUIGroup.Get();
    if (popups == nullptr || screen == nullptr || screen->levelTxt.Get() == nullptr) {
        return;
    }
    PopupDeveloperMenu* menu = nullptr;
    BuildMenu(popups, menu);
    menu->frameTimeOverlay = engine::ObjectHandle<GameObject>(BuildFrameTimeOverlay(scene));

    // The title takes taps only here, in developer mode.
    engine::Text* title = screen->levelTxt.Get();
    // Text that is not a raycast target gets no taps, so the button and gesture added below depend
    // on this switch.
    title->SetRaycastTarget(true);
    GameObject* titleObject = title->gameObject();
    titleObject->AddComponent<engine::Button>();
    auto* gesture = titleObject->AddComponent<DeveloperGesture>();
    // The lambda copies this handle and resolves it at each opening, so it does not rely on the
    // menu outliving the title.
    engine::ObjectHandle<PopupDeveloperMenu> handle(menu);
    gesture->onOpen = [handle] {
        if (PopupDeveloperMenu* popup = handle.Get()) {
            popup->Show();
        }
    };
}

}  // namespace Orlix::scene
