/*
 * Builds UI objects in layers: Child creates and places the object, Panel adds a coloured Image to
 * it, Picture gives a Panel its sprite, and Label puts a Text on a Child.
 */
#include "engine/ui/Widgets.h"

#include "engine/ui/RectTransform.h"

namespace engine::widgets {

GameObject* Child(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, bool isActive) {
    GameObject* object = parent->CreateChild(name);
    object->transform()->SetAnchoredPosition(at);
    object->transform()->SetSizeDelta(size);
    // Set before the caller adds a component, so with isActive false Panel's Image joins an object
    // that is already switched off.
    object->SetActive(isActive);
    return object;
}

Image* Panel(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color,
             bool isActive) {
    auto* image = Child(parent, name, at, size, isActive)->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Image* Picture(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, SpriteRef sprite,
               bool isActive) {
    Image* image = Panel(parent, name, at, size, Color::white(), isActive);
    image->SetSprite(std::move(sprite));
    return image;
}

Text* Label(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
            float fontSize, Color color) {
    // Child's default isActive applies here, so a label starts switched on.
    auto* label = Child(parent, name, at, size)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace engine::widgets
