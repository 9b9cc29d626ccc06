/*
 * Creates placed child objects and text labels for the scene's trees. Label builds on Child, then
 * registers the label with the localisation store if its text is a known term.
 */
#include "scene/SceneParts.h"

#include "engine/ui/Text.h"
#include "l10n/LocalizationStore.h"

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
    // A caption that is a term follows the language.
    if (const auto* terms =
            Orlix::LocalizationStore::Instance().Table(Orlix::LocalizationStore::kDefaultLanguage);
        terms != nullptr && terms->contains(text)) {
        // The text as written in the code is the key, looked up in the default language's table.
        // With no table or no match the label simply keeps that text.
        Orlix::LocalizationStore::Instance().Manage(label, text);
    }
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace scene
