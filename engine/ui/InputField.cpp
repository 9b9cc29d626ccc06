/*
 * Keeps a line of text with a caret, and one focus handle shared by all fields that decides which
 * of them takes typing. Type and Edit ignore calls on a field without focus; otherwise they decode
 * the text to code points, change it at the caret and encode it back. Changed then tells the value
 * listeners, and Refresh afterwards rewrites the child labels from the current state. Moving the
 * focus ends the previous field's edit first, which runs its end listeners.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {
ObjectHandle<InputField> g_Focused;

// Works on decoded code points and drops everything below 0x20, so tabs disappear along with line
// breaks.
std::u32string Clean(std::u32string s) {
    std::erase_if(s, [](char32_t c) { return c == U'\n' || c == U'\r' || c < 0x20; });
    return s;
}
}  // namespace

// Members missing from this list start at their defaults, which keeps a copy from writing into the
// original's labels. A new setting has to be added here or copies will lose it.
InputField::InputField(const InputField& other)
    : Cloneable<InputField, Behaviour>(other),
      m_text(other.m_text),
      m_limit(other.m_limit),
      m_caret(other.m_caret),
      m_interactable(other.m_interactable) {}

void InputField::SetCharacterLimit(int limit) {
    m_limit = std::max(0, limit);
    // Running the current text through SetText trims it to the new limit. It also moves the caret
    // to the end, even when nothing is cut.
    SetText(m_text);
}

void InputField::SetText(const std::string& text) {
    std::u32string s = Clean(DecodeUtf8(text));
    if (m_limit > 0 && static_cast<int>(s.size()) > m_limit) {
        s.resize(static_cast<std::size_t>(m_limit));
    }
    const std::string next = EncodeUtf8(s);
    m_caret = static_cast<int>(s.size());
    // Listeners hear only real changes, so one that sets the same text again does not recurse
    // forever. The caret is already updated when they run.
    if (next != m_text) {
        m_text = next;
        Changed();
    }
    Refresh();
}

Text* InputField::textComponent() {
    // The lookup repeats on each call until a label is found, so a child added later is still
    // picked up.
    if (m_textComponent.Get() == nullptr && gameObject() != nullptr) {
        if (GameObject* child = gameObject()->Find("Text")) {
            m_textComponent = child->GetComponent<Text>();
        }
    }
    return m_textComponent.Get();
}

Text* InputField::placeholder() {
    if (m_placeholder.Get() == nullptr && gameObject() != nullptr) {
        if (GameObject* child = gameObject()->Find("Placeholder")) {
            m_placeholder = child->GetComponent<Text>();
        }
    }
    return m_placeholder.Get();
}

int InputField::AddValueChangedListener(std::function<void(const std::string&)> fn) {
    m_valueListeners.push_back(std::move(fn));
    return static_cast<int>(m_valueListeners.size());
}

int InputField::AddEndEditListener(std::function<void(const std::string&)> fn) {
    m_endListeners.push_back(std::move(fn));
    return static_cast<int>(m_endListeners.size());
}

void InputField::RemoveAllListeners() {
    m_valueListeners.clear();
    m_endListeners.clear();
}

InputField* InputField::Focused() {
    InputField* f = g_Focused.Get();
    return (f != nullptr && f->isActiveAndEnabled()) ? f : nullptr;
}

bool InputField::isFocused() const {
    return Focused() == this;
}

void InputField::Focus() {
    if (!m_interactable || !isActiveAndEnabled()) {
        return;
    }
    InputField* previous = Focused();
    if (previous == this) {
        return;
    }
    // The old field must let go before the handle moves: Unfocus returns early for a field that is
    // not the holder, and its end listeners would be skipped.
    if (previous != nullptr) {
        previous->Unfocus();
    }
    g_Focused = this;
    m_caret = static_cast<int>(DecodeUtf8(m_text).size());
    Refresh();
}

void InputField::Unfocus() {
    // Compares the raw handle rather than isFocused, which is false for an inactive field, so a
    // holder that is already inactive can still release the focus and finish its edit.
    if (g_Focused.Get() != this) {
        return;
    }
    g_Focused.Reset();
    Refresh();
    // The handle is already cleared, so a listener may focus another field or call Unfocus again.
    // Looping over a copy lets it add or remove listeners meanwhile.
    const auto listeners = m_endListeners;
    for (const auto& fn : listeners) {
        fn(m_text);
    }
}

void InputField::Type(const std::string& utf8) {
    if (!isFocused()) {
        return;
    }
    std::u32string s = DecodeUtf8(m_text);
    std::u32string add = Clean(DecodeUtf8(utf8));
    if (m_limit > 0) {
        // Excess input is cut, not refused: with a limit of 10 and 8 code points present, typing 5
        // inserts the first 2.
        const int room = m_limit - static_cast<int>(s.size());
        if (room <= 0) {
            return;
        }
        if (static_cast<int>(add.size()) > room) {
            add.resize(static_cast<std::size_t>(room));
        }
    }
    if (add.empty()) {
        return;
    }
    m_caret = std::clamp(m_caret, 0, static_cast<int>(s.size()));
    s.insert(static_cast<std::size_t>(m_caret), add);
    m_caret += static_cast<int>(add.size());
    m_text = EncodeUtf8(s);
    Changed();
    Refresh();
}

void InputField::Edit(EditKey key) {
    if (!isFocused()) {
        return;
    }
    std::u32string s = DecodeUtf8(m_text);
    const int n = static_cast<int>(s.size());
    m_caret = std::clamp(m_caret, 0, n);
    bool changed = false;
    switch (key) {
        case EditKey::Backspace:
            if (m_caret > 0) {
                s.erase(static_cast<std::size_t>(m_caret - 1), 1);
                --m_caret;
                changed = true;
            }
            break;
        case EditKey::Delete:
            if (m_caret < n) {
                s.erase(static_cast<std::size_t>(m_caret), 1);
                changed = true;
            }
            break;
        case EditKey::Left:
            m_caret = std::max(0, m_caret - 1);
            break;
        case EditKey::Right:
            m_caret = std::min(n, m_caret + 1);
            break;
        case EditKey::Home:
            m_caret = 0;
            break;
        case EditKey::End:
            m_caret = n;
            break;
        case EditKey::Enter:
            // Unfocus refreshes the labels and runs the end listeners itself, hence the return.
            Unfocus();
            return;
        case EditKey::None:
            break;
    }
    if (changed) {
        m_text = EncodeUtf8(s);
        Changed();
    }
    Refresh();
}

void InputField::Changed() {
    const auto listeners = m_valueListeners;
    for (const auto& fn : listeners) {
        fn(m_text);
    }
}

void InputField::Awake() {
    Refresh();
}

void InputField::OnDisable() {
    Unfocus();
}

// Keeps the caret blinking (twice a second, on real time so a paused game still edits).
void InputField::LateUpdate() {
    if (isFocused()) {
        Refresh();
    }
}

void InputField::Refresh() {
    const bool focused = isFocused();
    if (Text* label = textComponent()) {
        label->SetRichText(false);  // what the player types is never markup
        std::string shown = m_text;
        // The caret shows during the first half of each second and hides in the second: at 0.3 s
        // the product truncates to 0, at 0.7 s to 1. It goes into the shown copy only, never into
        // m_text.
        if (focused && static_cast<long>(Time::unscaledTime() * 2.0f) % 2 == 0) {
            std::u32string s = DecodeUtf8(m_text);
            s.insert(static_cast<std::size_t>(std::clamp(m_caret, 0, static_cast<int>(s.size()))), 1, U'|');
            shown = EncodeUtf8(s);
        }
        label->SetText(shown);
    }
    if (Text* hint = placeholder()) {
        if (hint->gameObject() != nullptr) {
            hint->gameObject()->SetActive(m_text.empty() && !focused);
        }
    }
}

}  // namespace engine
