/*
 * Connects a TextEditBuffer to the Text that displays it, and to focus, pointer, key and text
 * events. Input changes the buffer first, then goes through edited, which restarts the blink,
 * calls show to copy the buffer's state to the Text and placeholder, and raises onValueChanged_ if
 * the text changed. Editing runs from activate to onFocusLost, which raises onEndEdit_; text and
 * key events act only in between.
 */
#include "engine/ui/text_input.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/utf8.h"
#include "engine/core/world.h"

namespace eng::ui {

void TextInput::onCreate() {
    Selectable::onCreate();
    // Kind and limit come before the text, because the buffer filters the text by both.
    buffer_.setContentType(initialType_);
    buffer_.setCharacterLimit(initialLimit_);
    buffer_.setText(initialText_);
    // With rich text on, typed tags would be parsed instead of shown as typed.
    if (Text* t = text_.get()) t->setRichText(false);
    show();
}

void TextInput::setTextComponent(Text* text) {
    text_ = text;
    if (text) text->setRichText(false);
    show();
}

void TextInput::setPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    show();
}

// Setters also keep the values for creation, which applies the template's.
void TextInput::setText(std::string_view text) {
    const bool changed = buffer_.setText(text);
    // Read back from the buffer, so the stored value is the filtered text and not the argument.
    initialText_ = buffer_.text();
    edited(changed);
}

void TextInput::setTextWithoutNotify(std::string_view text) {
    buffer_.setText(text);
    initialText_ = buffer_.text();
    show();
}

void TextInput::setContentType(ContentType type) {
    // The buffer's setter does not report a change, so the text is compared before and after.
    const std::string before = buffer_.text();
    buffer_.setContentType(type);
    initialType_ = type;
    initialText_ = buffer_.text();
    edited(before != buffer_.text());
}

void TextInput::setCharacterLimit(int limit) {
    const std::string before = buffer_.text();
    buffer_.setCharacterLimit(limit);
    initialLimit_ = buffer_.characterLimit();
    initialText_ = buffer_.text();
    edited(before != buffer_.text());
}

void TextInput::setSelection(std::size_t anchor, std::size_t caret) {
    buffer_.setSelection(anchor, caret);
    edited(false);
}

void TextInput::selectAll() {
    buffer_.selectAll();
    edited(false);
}

bool TextInput::isFocused() const {
    const UiSystem* ui = world().system<UiSystem>();
    return focused_ && ui && ui->focus() == this;
}

void TextInput::activate() {
    if (focused_ || !isInteractable()) return;
    UiSystem& ui = world().systemOrAdd<UiSystem>();
    // Focus moves before text input starts, so a field that stops text input on losing focus here
    // cannot cancel this one's start.
    ui.setFocus(this);
    focused_ = true;
    // Kept for Escape, which puts this text back.
    original_ = buffer_.text();
    ui.input().startTextInput();
    edited(false);
}

// While this field holds the focus, it is released through the UI system; otherwise onFocusLost is
// called directly.
void TextInput::deactivate() {
    if (!focused_) return;
    if (UiSystem* ui = world().system<UiSystem>(); ui && ui->focus() == this)
        ui->setFocus(nullptr);
    else
        onFocusLost();
}

void TextInput::onFocusLost() {
    if (!focused_) return;
    // Cleared before anything else, so show removes the edit view and a handler that calls
    // deactivate again finds nothing to do.
    focused_ = false;
    selecting_ = false;
    if (UiSystem* ui = world().system<UiSystem>()) ui->input().stopTextInput();
    show();
    onEndEdit_.invoke(buffer_.text());
}

void TextInput::onDisable() {
    // Runs before the base class, so disabling a field in use still ends the edit and raises
    // onEndEdit_.
    deactivate();
    Selectable::onDisable();
}

// Restarting the blink keeps the caret visible right after a key or click. show runs before the
// event, so listeners find the Text already up to date.
void TextInput::edited(bool changed) {
    blinkStart_ = world().clock().unscaledTime();
    show();
    if (changed) onValueChanged_.invoke(buffer_.text());
}

void TextInput::show() {
    if (Text* t = text_.get()) {
        t->setText(buffer_.text());
        if (focused_) {
            TextEditView view;
            view.caret = buffer_.caret();
            view.anchor = buffer_.anchor();
            view.caretColor = caretColor_;
            view.selectionColor = selectionColor_;
            // A rate of 2 gives a period of 0.5 s with the caret shown for the first 0.25 s; at
            // 0.6 s the remainder is 0.1, so it shows. A rate of 0 or less leaves it on.
            const double period = blinkRate_ > 0 ? 1.0 / blinkRate_ : 0;
            const double since = world().clock().unscaledTime() - blinkStart_;
            view.showCaret = period <= 0 || std::fmod(since, period) < period * 0.5;
            t->setEditView(view);
        } else {
            t->setEditView(std::nullopt);
        }
    }
    if (Graphic* p = placeholder_.get()) {
        Color tint = p->tint();
        // Hidden through the tint's alpha alone, which keeps the placeholder's tint colour.
        tint.a = buffer_.text().empty() ? 1.0f : 0.0f;
        p->setTint(tint);
    }
}

void TextInput::onTick(float) {
    tickLook();  // the caret and focus need every tick
    // A field that stops being interactable while in use ends its edit here, on the next tick.
    if (focused_ && !isInteractable()) deactivate();
    if (focused_) show();
}

std::size_t TextInput::byteAt(Vec2 world) const {
    Text* t = text_.get();
    // With no Text to measure against, a click lands at the end.
    return t ? t->byteIndexAt(world) : buffer_.text().size();
}

bool TextInput::handlesPointer(PointerEventType type) const {
    if (type == PointerEventType::Down || type == PointerEventType::Up) return true;
    // Drags select only while editing; otherwise they go on (to a scroll view above).
    return focused_ && (type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
                        type == PointerEventType::EndDrag);
}

void TextInput::onPointer(const PointerEventData& event) {
    Selectable::onPointer(event);
    if (!isInteractable()) return;
    switch (event.type) {
        case PointerEventType::Down: {
            // Comes before byteAt, because it sets the edit view that turns wrapping off, and the
            // hit must be measured on that layout.
            activate();
            const std::size_t at = byteAt(event.worldPosition);
            buffer_.setSelection(at, at);
            selecting_ = true;
            edited(false);
            break;
        }
        case PointerEventType::BeginDrag:
        case PointerEventType::Drag:
            if (selecting_) {
                // The anchor stays where the press put it and the caret follows the pointer.
                buffer_.setSelection(buffer_.anchor(), byteAt(event.worldPosition));
                edited(false);
            }
            break;
        case PointerEventType::Up:
        case PointerEventType::EndDrag:
            selecting_ = false;
            break;
        default:
            break;
    }
}

bool TextInput::onText(const TextEvent& event) {
    if (!focused_) return false;
    // Consumed without effect, so the text does not go on to something else while this field has
    // the focus.
    if (!isInteractable()) return true;
    edited(buffer_.insert(utf8::sanitize(event.text, false)));
    return true;
}

bool TextInput::onKey(const KeyEvent& event) {
    if (!focused_ || !isInteractable()) return false;
    const SDL_Keycode k = event.key;
    const bool known = k == SDLK_BACKSPACE || k == SDLK_DELETE || k == SDLK_LEFT || k == SDLK_RIGHT ||
                       k == SDLK_HOME || k == SDLK_END || k == SDLK_RETURN || k == SDLK_KP_ENTER ||
                       k == SDLK_ESCAPE || k == SDLK_a || k == SDLK_c || k == SDLK_x || k == SDLK_v;
    if (!known) return false;
    // The release of a known key is consumed too, but does nothing.
    if (!event.down) return true;
    const SDL_Keymod mods = SDL_GetModState();
    const bool shift = (mods & KMOD_SHIFT) != 0, ctrl = (mods & (KMOD_CTRL | KMOD_GUI)) != 0;
    const UiSystem* ui = world().system<UiSystem>();
    Clipboard* clipboard = ui ? ui->clipboard() : nullptr;
    switch (k) {
        case SDLK_BACKSPACE:
            edited(buffer_.backspace());
            break;
        case SDLK_DELETE:
            edited(buffer_.deleteForward());
            break;
        case SDLK_LEFT:
            buffer_.moveLeft(shift), edited(false);
            break;
        case SDLK_RIGHT:
            buffer_.moveRight(shift), edited(false);
            break;
        case SDLK_HOME:
            buffer_.moveHome(shift), edited(false);
            break;
        case SDLK_END:
            buffer_.moveEnd(shift), edited(false);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // A held key must not submit again. onSubmit_ is raised before deactivate, so it
            // precedes onEndEdit_.
            if (event.repeat) break;
            onSubmit_.invoke(buffer_.text());
            deactivate();
            break;
        case SDLK_ESCAPE:
            if (event.repeat) break;
            // Restored before deactivate, so onEndEdit_ carries the original text; onValueChanged_
            // is raised only if the text differed.
            if (original_ != buffer_.text()) edited(buffer_.setText(original_));
            deactivate();
            break;
        default:
            // Letters only act with Ctrl; typed letters arrive as text events.
            if (!ctrl) return false;
            if (k == SDLK_a)
                buffer_.selectAll(), edited(false);
            else if (k == SDLK_c || k == SDLK_x) {
                // Copying comes first, since the cut below erases the selection.
                if (buffer_.hasSelection() && clipboard) clipboard->setText(buffer_.selectedText());
                if (k == SDLK_x && buffer_.hasSelection()) edited(buffer_.backspace());
            } else if (k == SDLK_v && clipboard) {
                // Pasting takes the same path as typing: it replaces the selection and obeys the
                // kind and limit.
                if (auto clip = clipboard->text()) edited(buffer_.insert(utf8::sanitize(*clip, false)));
            }
            break;
    }
    return true;
}

}  // namespace eng::ui
