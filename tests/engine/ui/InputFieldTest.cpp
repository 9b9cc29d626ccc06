/*
 * Drives a text field through injected taps, text and edit keys, then checks its text, its focus
 * and the callbacks it fires. The fixture builds the field with a label and a placeholder as
 * children and records what the listeners receive. Events are handled in the order they were sent,
 * and the tests run a frame before they look at the result.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace uitest {
namespace {

using engine::EditKey;
using engine::InputEvent;

class InputFieldTest : public UiFixture {
protected:
    // The base fixture goes first because the canvas used on the next line comes from it. The
    // second box gives the tests something outside the field to tap.
    void SetUp() override {
        UiFixture::SetUp();
        fieldObject = Box(canvas, "Field", {0, 0}, {600, 100}, engine::Color::white());
        engine::GameObject* label = fieldObject->CreateChild("Text");
        label->AddComponent<engine::Text>();
        engine::GameObject* hint = fieldObject->CreateChild("Placeholder");
        hint->AddComponent<engine::Text>()->SetText("Gift code");
        field = fieldObject->AddComponent<engine::InputField>();
        field->AddValueChangedListener([this](const std::string& t) { changes.push_back(t); });
        field->AddEndEditListener([this](const std::string& t) { ended = t; });
        other = Box(canvas, "Elsewhere", {0, 500}, {200, 200}, engine::Color::white());
        eng.Frame();
    }
    // Text events need only the text, while edit events pass an empty text and a key.
    void Send(InputEvent::Kind kind, const std::string& text = "", EditKey key = EditKey::None) {
        InputEvent e;
        e.kind = kind;
        e.text = text;
        e.key = key;
        input->Inject(e);
    }
    engine::GameObject* fieldObject = nullptr;
    engine::GameObject* other = nullptr;
    engine::InputField* field = nullptr;
    std::vector<std::string> changes;
    // A start value that no test types tells "never ended" apart from "ended with empty text".
    std::string ended = "(none)";
};

TEST_F(InputFieldTest, TapFocusesTypingEditsAndTappingElsewhereEnds) {
    engine::GameObject* hint = fieldObject->Find("Placeholder");
    EXPECT_TRUE(hint->activeSelf());
    Send(InputEvent::Kind::Text, "lost");  // not focused yet: ignored
    input->Tap(*fieldObject);
    eng.Frame();
    ASSERT_TRUE(field->isFocused());
    EXPECT_FALSE(hint->activeSelf());

    Send(InputEvent::Kind::Text, "gïft");
    Send(InputEvent::Kind::Edit, "", EditKey::Left);
    Send(InputEvent::Kind::Edit, "", EditKey::Backspace);  // removes the 'f' before the caret
    Send(InputEvent::Kind::Edit, "", EditKey::Home);
    Send(InputEvent::Kind::Text, "A");
    Send(InputEvent::Kind::Edit, "", EditKey::End);
    Send(InputEvent::Kind::Edit, "", EditKey::Delete);  // nothing after the caret
    eng.Frame();
    // The steps give "gïft", then "gït" once the caret has moved left over the t and removed the
    // f, then "Agït". The exact match also shows that the text sent before the tap was dropped,
    // although it was sent ahead of the same frame.
    EXPECT_EQ(field->text(), "Agït");
    EXPECT_EQ(changes.back(), "Agït");

    input->Tap(*other);
    eng.Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "Agït");
    EXPECT_EQ(fieldObject->Find("Text")->GetComponent<engine::Text>()->text(), "Agït");  // no caret now
}

TEST_F(InputFieldTest, LimitLineBreaksClearAndEnter) {
    field->SetCharacterLimit(5);
    input->Tap(*fieldObject);
    Send(InputEvent::Kind::Text, "ab\ncdefgh");
    eng.Frame();
    // The line break is dropped and doesn't use up the limit: five characters remain from
    // "abcdefgh".
    EXPECT_EQ(field->text(), "abcde");
    Send(InputEvent::Kind::Edit, "", EditKey::Enter);
    eng.Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "abcde");
    // Clearing works without focus and takes effect at once: the listener is called and the
    // placeholder is back before another frame runs.
    field->Clear();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes.back(), "");
    EXPECT_TRUE(fieldObject->Find("Placeholder")->activeSelf());
}

}  // namespace
}  // namespace uitest
