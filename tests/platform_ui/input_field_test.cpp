/*
 * Drives a text input field as a player would and compares its text, its drawn form, its
 * submissions and its focus. The first test replays a list of actions per table row against a
 * freshly built field; the second follows selection, caret blinking and hiding on a single field.
 * Keys and typed text go through static functions that reach whichever field holds the focus, so
 * each row must end with no field focused before the next begins. The fixture records the on/off
 * signal that the field code sends for the system's text input.
 */
#include "platform/core/game_object.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "ui_test_support.hpp"

#include <string>
#include <vector>

namespace swish {
namespace {

using testing::UiTest;

// What the player does to the field, in order.
struct Action {
    // Only Type reads text and only Key reads key; the other kinds leave both at their defaults.
    enum Kind { Focus, Type, Key, PressElsewhere } kind;
    std::string text;
    TextKey key = TextKey::Enter;
};

Action focus() { return {Action::Focus, ""}; }
Action type(std::string t) { return {Action::Type, std::move(t)}; }
Action key(TextKey k) { return {Action::Key, "", k}; }
Action pressElsewhere() { return {Action::PressElsewhere, ""}; }

// The hook is static and outlives a single test, while its lambda captures this fixture. The
// destructor therefore replaces it with an empty one, or a later call would write into a destroyed
// object.
class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        InputField::setTextInputHook([this](bool on) { textInput = on; });
    }
    ~InputFieldTest() override { InputField::setTextInputHook({}); }

    GameObject& canvas = ui::makeCanvas("Canvas");
    bool textInput = false;
};

TEST_F(InputFieldTest, EditsAsTheKeyboardSays) {
    struct Case {
        const char* name;
        std::string start;
        // Zero means no limit: the rows with 0 accept whatever printable text they type.
        std::size_t limit;
        std::vector<Action> actions;
        // The shown string is what the Text component draws, so it ends in a caret bar while the
        // field is focused with nothing selected.
        std::string text, shown;
        std::vector<std::string> submitted;
        bool focused;
    };
    const std::string e = "\xC3\xA9"; // é, two bytes
    // With limit 3, "ab" leaves room for one letter: é takes it although it is two bytes, and "cd"
    // is dropped. Literals such as "\xFF" "b" are split because a hex escape would otherwise
    // swallow the b as another digit. The bytes C2 85 encode the control character U+0085, so the
    // filter has to look at decoded characters rather than single bytes.
    const std::vector<Case> cases = {
        {"the first letter typed replaces the selected text", "Old", 0,
         {focus(), type("Ana")}, "Ana", "Ana|", {}, true},
        {"typing adds at the end once the selection is gone", "Old", 0,
         {focus(), type("A"), type("na")}, "Ana", "Ana|", {}, true},
        {"Backspace takes a two-byte letter whole", "", 0,
         {focus(), type("Zo" + e), key(TextKey::Backspace)}, "Zo", "Zo|", {}, true},
        {"Backspace takes a four-byte letter whole", "", 0,
         {focus(), type("a\xF0\x9F\x8F\x80"), key(TextKey::Backspace)}, "a", "a|", {}, true},
        {"Backspace on the selection clears the field", "Old", 0,
         {focus(), key(TextKey::Backspace)}, "", "|", {}, true},
        {"Backspace on an empty field does nothing", "", 0,
         {focus(), key(TextKey::Backspace)}, "", "|", {}, true},
        {"Enter submits and lets go", "", 0,
         {focus(), type("Ana"), key(TextKey::Enter)}, "Ana", "Ana", {"Ana"}, false},
        {"Escape puts the text back and lets go", "Old", 0,
         {focus(), type("New"), key(TextKey::Escape)}, "Old", "Old", {}, false},
        {"a press elsewhere submits", "", 0,
         {focus(), type("Bo"), pressElsewhere()}, "Bo", "Bo", {"Bo"}, false},
        {"pasted lines lose their breaks and tabs", "", 0,
         {focus(), type("Ana\r\nBo\tb")}, "AnaBob", "AnaBob|", {}, true},
        {"the limit counts letters, not bytes", "", 5,
         {focus(), type(e + e + e + e + e + e + e)}, e + e + e + e + e, e + e + e + e + e + "|",
         {}, true},
        {"the limit holds across typings", "", 3,
         {focus(), type("ab"), type(e + "cd")}, "ab" + e, "ab" + e + "|", {}, true},
        {"control characters are refused", "", 0,
         {focus(), type("\x01\x1B\x7F\xC2\x85"), type("A")}, "A", "A|", {}, true},
        {"broken bytes become the replacement letter", "", 0,
         {focus(), type("a\xFF" "b\xC3")}, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD",
         "a\xEF\xBF\xBD" "b\xEF\xBF\xBD|", {}, true},
        {"keys and text without focus change nothing", "Old", 0,
         {type("New"), key(TextKey::Backspace), key(TextKey::Enter)}, "Old", "Old", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& obj = ui::makeText(canvas, "Field", "", 40);
        InputField& field = obj.addComponent<InputField>();
        field.textComponent = obj.getComponent<Text>()->ref<Text>();
        field.characterLimit = c.limit;
        // Set before any action, so the text is already there to be selected on focus and restored
        // on Escape.
        field.setText(c.start);
        std::vector<std::string> submitted;
        // The listener holds a reference to this row's vector, so the field must be destroyed
        // before the vector goes out of scope.
        field.onSubmit.addListener([&](const std::string& t) { submitted.push_back(t); });
        for (const Action& a : c.actions) {
            switch (a.kind) {
            case Action::Focus: field.focus(); break;
            case Action::Type: InputField::sendText(a.text); break;
            case Action::Key: InputField::sendKey(a.key); break;
            case Action::PressElsewhere: InputField::pointerPressed(nullptr); break;
            }
        }
        EXPECT_EQ(field.text(), c.text);
        EXPECT_EQ(obj.getComponent<Text>()->text, c.shown);
        EXPECT_EQ(submitted, c.submitted);
        EXPECT_EQ(field.isFocused(), c.focused);
        EXPECT_EQ(textInput, c.focused) << "the system's text input follows the focus";
        // Must come after the submission check, since Enter on a focused field submits once more.
        // It also makes that field let go.
        EXPECT_EQ(InputField::sendKey(TextKey::Enter), c.focused) << "a key reaches the field";
        engine.destroyNow(obj);
        // The next row starts from here, and a leftover focus would send its keys to the wrong
        // field.
        EXPECT_EQ(InputField::focused(), nullptr);
    }
}

TEST_F(InputFieldTest, FocusSelectsTheWholeTextAndTheCaretBlinks) {
    GameObject& mark = ui::makeElement(canvas, "Selection");
    GameObject& obj = ui::makeText(canvas, "Field", "", 40);
    InputField& field = obj.addComponent<InputField>();
    field.textComponent = obj.getComponent<Text>()->ref<Text>();
    // The mark is a separate object that the field switches on while the whole text is selected
    // and off otherwise.
    field.selectionMark = mark.ref();
    field.setText("Ana");
    EXPECT_FALSE(mark.activeSelf());
    field.pointerDown({});
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(field.wholeTextSelected());
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_EQ(obj.getComponent<Text>()->text, "Ana") << "no caret over a selection";
    field.pointerDown({}); // a second press drops the selection
    EXPECT_FALSE(field.wholeTextSelected());
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_EQ(obj.getComponent<Text>()->text, "Ana|");
    // Half a blink later the caret is off, then back on.
    const std::vector<std::pair<float, std::string>> blinks = {{0.6f, "Ana"}, {0.5f, "Ana|"}};
    for (const auto& [seconds, shown] : blinks) {
        // The 0.05 margin is half a frame, so float rounding cannot add or drop one: 0.6 s gives
        // six frames and 0.5 s gives five. The checks therefore fall 0.6 s and 1.1 s after the
        // second press.
        for (float t = 0; t + 0.05f < seconds; t += 0.1f) engine.frame(0.1f);
        EXPECT_EQ(obj.getComponent<Text>()->text, shown) << "after " << seconds << " s more";
    }
    // The caret is showing at this point, so hiding the object must also redraw the text without
    // it.
    obj.setActive(false);
    EXPECT_FALSE(field.isFocused()) << "a hidden field lets go of the keyboard";
    EXPECT_EQ(obj.getComponent<Text>()->text, "Ana");
}

} // namespace
} // namespace swish
