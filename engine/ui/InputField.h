// A one-line text entry: tap to focus, type, edit with the caret keys, Enter to finish.
//
// Shows its text through a child Text (found by the name "Text" unless set) and, while empty and
// not focused, a placeholder Text (name "Placeholder"). At most one field has the focus; the input
// system sends it typed text and editing keys. Text is kept as UTF-8, edited by code points, and
// limited to characterLimit code points (0: no limit); line breaks are not accepted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Cloneable<InputField, Behaviour> {
public:
    InputField() = default;
    // A copy keeps text and settings; it finds its own labels and has no listeners.
    InputField(const InputField& other);

    const std::string& text() const { return m_text; }
    // Replaces the text (trimmed to the limit, line breaks dropped), moves the caret to the end and
    // tells the value listeners when it changed.
    void SetText(const std::string& text);
    void Clear() { SetText(""); }
    int characterLimit() const { return m_limit; }
    void SetCharacterLimit(int limit);
    int caret() const { return m_caret; }  // in code points
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }

    void SetTextComponent(Text* text) { m_textComponent = text; }
    void SetPlaceholder(Text* text) { m_placeholder = text; }
    Text* textComponent();
    Text* placeholder();

    int AddValueChangedListener(std::function<void(const std::string&)> fn);
    int AddEndEditListener(std::function<void(const std::string&)> fn);
    void RemoveAllListeners();

    // Focus: the field that receives typing.
    void Focus();
    void Unfocus();
    bool isFocused() const;
    static InputField* Focused();

    // Typing and editing, as the input system delivers them.
    void Type(const std::string& utf8);
    void Edit(EditKey key);

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Changed();
    void Refresh();

    std::string m_text;
    int m_limit = 0;
    int m_caret = 0;
    bool m_interactable = true;
    ObjectHandle<Text> m_textComponent;
    ObjectHandle<Text> m_placeholder;
    std::vector<std::function<void(const std::string&)>> m_valueListeners;
    std::vector<std::function<void(const std::string&)>> m_endListeners;
};

}  // namespace engine
