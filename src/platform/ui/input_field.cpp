/*
 * Edits one line of text for whichever field holds the single shared focus reference. Keys and
 * text enter through the static calls and reach that field, which changes its text, redraws and
 * then fires its event. focus saves the text that cancel will put back. submit and cancel both
 * give up the keyboard through release before they fire, so listeners find the field already
 * unfocused.
 */
#include "platform/ui/input_field.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/text/utf8.hpp"
#include "platform/ui/text.hpp"

#include <cmath>
#include <utility>
#include <vector>

namespace swish {
namespace {

Ref<InputField> g_focused;
std::function<void(bool)> g_textInputHook;

void tellTextInput(bool active) {
    if (g_textInputHook) g_textInputHook(active);
}

} // namespace

InputField* InputField::focused() { return g_focused.get(); }

bool InputField::isFocused() const { return g_focused.get() == this; }

void InputField::setTextInputHook(std::function<void(bool)> hook) { g_textInputHook = std::move(hook); }

void InputField::setText(std::string_view text) {
    text_ = utf8::cleanText(text, characterLimit);
    showText();
}

void InputField::focus() {
    if (isFocused() || !isInteractable()) return;
    // The other field must submit while it still holds the focus, because submit does nothing on
    // an unfocused field.
    if (InputField* other = focused()) other->submit();
    g_focused = ref<InputField>();
    before_ = text_;
    selected_ = !text_.empty();
    blink_ = 0;
    tellTextInput(true);
    showText();
}

void InputField::type(std::string_view typed) {
    if (!isFocused()) return;
    // The input is cleaned by itself first, so input that cleans to nothing neither erases the
    // selection nor fires an event.
    const std::string clean = utf8::cleanText(typed);
    if (clean.empty()) return;
    if (selected_) text_.clear();
    selected_ = false;
    // The limit applies to the joined text: with a limit of 3, typing "cd" after "ab" leaves
    // "abc".
    text_ = utf8::cleanText(text_ + clean, characterLimit);
    blink_ = 0;
    showText();
    onValueChanged.invoke(text_);
}

void InputField::backspace() {
    if (!isFocused()) return;
    if (selected_) {
        text_.clear();
    } else {
        std::vector<char32_t> letters = utf8::decode(text_);
        if (letters.empty()) return;
        letters.pop_back();
        text_ = utf8::encode(letters);
    }
    selected_ = false;
    blink_ = 0;
    showText();
    onValueChanged.invoke(text_);
}

void InputField::submit() {
    if (!isFocused()) return;
    // Focus goes before the event, so a listener that disables this field does not submit it a
    // second time through onDisable.
    release();
    onSubmit.invoke(text_);
}

void InputField::cancel() {
    if (!isFocused()) return;
    // The old text goes back before release, which redraws.
    text_ = before_;
    release();
    onValueChanged.invoke(text_);
}

void InputField::release() {
    g_focused = {};
    selected_ = false;
    tellTextInput(false);
    showText();
}

bool InputField::sendKey(TextKey key) {
    InputField* f = focused();
    if (!f) return false;
    switch (key) {
    case TextKey::Backspace: f->backspace(); break;
    case TextKey::Enter: f->submit(); break;
    case TextKey::Escape: f->cancel(); break;
    }
    // True means a field had the focus, even if the key changed nothing, as Backspace does on
    // empty text.
    return true;
}

bool InputField::sendText(std::string_view text) {
    InputField* f = focused();
    if (!f) return false;
    f->type(text);
    return true;
}

void InputField::pointerPressed(const Component* target) {
    InputField* f = focused();
    if (f && f != target) f->submit();
}

void InputField::pointerDown(const PointerEvent&) {
    if (isFocused()) {
        selected_ = false; // a second press drops the selection, the caret stays at the end
        showText();
    } else {
        focus();
    }
}

void InputField::update() {
    if (!isFocused()) return;
    // The caret is on for the first half of each one-second cycle; the text is redrawn only when
    // the phase crosses a half.
    const bool wasOn = std::fmod(blink_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    blink_ += Time::unscaledDeltaTime();
    const bool on = std::fmod(blink_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    if (on != wasOn) showText();
}

void InputField::onDisable() { submit(); }

void InputField::onDestroy() {
    // Lets go of the keyboard without firing onSubmit or touching the text component.
    if (isFocused()) {
        g_focused = {};
        tellTextInput(false);
    }
}

void InputField::showText() {
    const bool caret = isFocused() && !selected_ &&
                       std::fmod(blink_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    if (Text* t = textComponent.get()) t->text = caret ? text_ + kCaret : text_;
    if (GameObject* mark = selectionMark.get()) mark->setActive(isFocused() && selected_);
}

} // namespace swish
