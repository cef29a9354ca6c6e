#pragma once
#include "platform/core/ref.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace swish {

class GameObject;
class Text;

// The keys a text field answers; everything else a keyboard sends arrives as typed text.
enum class TextKey { Backspace, Enter, Escape };

// A one-line text field. A press gives it the keyboard with the whole text selected, so the
// first letter typed replaces it; typing adds at the end, Backspace takes the last letter (or
// the selection), Enter submits, Escape puts back the text it had before and lets go. A press
// elsewhere, or the field going away, submits too. Control characters are refused and the
// limit counts letters (code points), never bytes, so a letter is never cut in half.
//
// One field at a time has the keyboard; the window and the drive send keys and text to it
// through the static calls, which answer false when no field has it.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;        // shows the text, and the caret while the field has focus
    Ref<GameObject> selectionMark;  // shown while the whole text is selected
    std::size_t characterLimit = 0; // 0: no limit
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onSubmit; // the end of editing, with the text as it ends

    static constexpr float kCaretBlinkSeconds = 0.5f;
    static constexpr const char* kCaret = "|";

    const std::string& text() const { return text_; }
    // Replaces the text without any event (cleaned and cut to the limit).
    void setText(std::string_view text);
    bool isFocused() const;
    bool wholeTextSelected() const { return selected_; }

    void focus();
    void type(std::string_view text); // typing and pasting alike
    void backspace();
    void submit();
    void cancel();

    static InputField* focused();
    static bool sendKey(TextKey key);
    static bool sendText(std::string_view text);
    // A press landed on `target` (null: on nothing): a focused field elsewhere ends its edit.
    static void pointerPressed(const Component* target);
    // Told when the keyboard is wanted for text and when it is no longer (the window turns the
    // system's text input on and off with it).
    static void setTextInputHook(std::function<void(bool active)> hook);

    void pointerDown(const PointerEvent&) override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void release();
    void showText();

    std::string text_, before_;
    bool selected_ = false;
    float blink_ = 0;
};

} // namespace swish
