#include "scene/SceneParts.h"

#include "engine/ui/Text.h"

namespace scene {

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                          engine::Vector2 size, bool isActive) {
    engine::GameObject* o = parent->CreateChild(name);
    o->transform()->SetAnchoredPosition(at);
    o->transform()->SetSizeDelta(size);
    o->SetActive(isActive);
    return o;
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                    engine::Vector2 size, const std::string& text, float fontSize, engine::Color color) {
    auto* label = Child(parent, name, at, size)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace scene
