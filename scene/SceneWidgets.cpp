#include "scene/SceneWidgets.h"

#include <algorithm>

#include "engine/ui/CanvasSize.h"
#include "l10n/LocalizationStore.h"

namespace Orlix::scene {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

engine::Text* Label(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                    const std::string& text, float fontSize, Color color) {
    engine::Text* label = engine::widgets::Label(parent, name, at, size, text, fontSize, color);
    Orlix::LocalizationStore::FitLabel(*label);
    if (const auto* terms =
            Orlix::LocalizationStore::Instance().Table(Orlix::LocalizationStore::kDefaultLanguage);
        terms != nullptr && terms->contains(text)) {
        Orlix::LocalizationStore::Instance().Manage(label, text);
    }
    return label;
}

engine::Image* Picture(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                       const char* sprite, bool isActive) {
    engine::Image* image = Panel(parent, name, at, size, Color::white(), isActive);
    image->SetRaycastTarget(false);
    UiStyle::DressPicture(image->gameObject(), sprite);
    return image;
}

GameObject* MakeButton(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                       const std::string& label, ButtonLook look, const char* iconSprite) {
    GameObject* object = Panel(parent, name, at, size, kScenePanel)->gameObject();
    object->AddComponent<engine::Button>();
    UiStyle::DressButton(object, size, look, iconSprite);
    // The caption keeps off the button's rounded ends.
    Label(object, "Label", {0, 0}, {std::max(size.x - 40.0f, size.x * 0.8f), size.y}, label, UiStyle::LabelSize(look));
    return object;
}

engine::ObjectHandle<engine::Button> ButtonOf(GameObject* parent, const std::string& name, Vector2 at,
                                              Vector2 size, const std::string& label, ButtonLook look,
                                              const char* iconSprite) {
    return engine::ObjectHandle<engine::Button>(
        MakeButton(parent, name, at, size, label, look, iconSprite)->GetComponent<engine::Button>());
}

GameObject* PopupFrame(GameObject* container, const std::string& name, const std::string& title,
                       Vector2 size) {
    GameObject* object = Panel(container, name, {0, 0}, size, kScenePanel, false)->gameObject();
    // An invisible shield over the whole canvas, under the panel's own parts: a tap beside the
    // panel goes nowhere instead of reaching the board behind the popup.
    Panel(object, "TapShield", {0, 0}, {engine::kCanvasWidth * 2.0f, engine::kCanvasHeight * 2.0f},
          engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The ribbon at the panel's top edge, whatever its height.
    UiStyle::DressPopup(object, size, size.y / 2.0f - 88.0f);
    // The title stays on its ribbon (658 wide with its shadow), clear of the close button.
    const float titleWidth = std::min(size.x - 260.0f, 540.0f);
    UiStyle::AddTextShadow(Label(object, "Title", {0, size.y / 2.0f - 90.0f}, {titleWidth, 100}, title, 56),
                           {3, -4});
    return object;
}

// `size` must be the popup's own, as the button is set 70 in from its top and right edges: {380,
// 280} for 900 x 700.
engine::ObjectHandle<engine::Button> CloseButton(GameObject* popup, Vector2 size) {
    return ButtonOf(popup, "BtnClose", {size.x / 2.0f - 70.0f, size.y / 2.0f - 70.0f}, {100, 100}, "X",
                    ButtonLook::Close);
}

}  // namespace Orlix::scene
