// TextInput: a one-line text field. A press on it takes the keyboard focus (and asks SDL for
// text input, which brings up on-screen keyboards), puts the caret at the pressed character
// and, dragged while focused, selects. Typed UTF-8 goes in at the caret, filtered by the
// content type and the character limit (text_edit.h). Keys: Backspace, Delete, Left, Right
// (Shift selects), Home, End, Ctrl+A/C/X/V, Enter (submit, then end), Escape (back to the text
// it had when focused, then end). Losing the focus (a press elsewhere, deactivate()) ends the
// edit: onEndEdit gets the text. onValueChanged gets the text after every change.
//
// The field shows its text through `textComponent` (rich text off) and shows `placeholder`
// only while the text is empty. The caret blinks on unscaled time.
#pragma once

#include <string>

#include "engine/ui/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/text_edit.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

class TextInput : public Selectable, public KeyboardHandler {
public:
    const char* typeName() const override { return "TextInput"; }

    const std::string& text() const { return buffer_.text(); }
    // Filtered as typing is; raises onValueChanged when it changes.
    void setText(std::string_view text);
    void setTextWithoutNotify(std::string_view text);

    ContentType contentType() const { return buffer_.contentType(); }
    void setContentType(ContentType type);
    int characterLimit() const { return buffer_.characterLimit(); }
    void setCharacterLimit(int limit);

    Text* textComponent() const { return text_.get(); }
    void setTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* placeholder);
    Color caretColor() const { return caretColor_; }
    void setCaretColor(Color c) { caretColor_ = c; }
    Color selectionColor() const { return selectionColor_; }
    void setSelectionColor(Color c) { selectionColor_ = c; }
    // Blinks per second; 0 keeps the caret on.
    float caretBlinkRate() const { return blinkRate_; }
    void setCaretBlinkRate(float rate) { blinkRate_ = rate; }

    bool isFocused() const;
    void activate();
    void deactivate();

    std::size_t caretPosition() const { return buffer_.caret(); }
    std::size_t selectionAnchor() const { return buffer_.anchor(); }
    void setSelection(std::size_t anchor, std::size_t caret);
    void selectAll();

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }
    Event<const std::string&>& onSubmit() { return onSubmit_; }

    bool handlesPointer(PointerEventType type) const override;
    void onPointer(const PointerEventData& event) override;
    bool onText(const TextEvent& event) override;
    bool onKey(const KeyEvent& event) override;
    void onFocusLost() override;

protected:
    void onCreate() override;
    void onTick(float dt) override;
    void onDisable() override;

private:
    friend void registerUiComponents(ComponentRegistry&);
    void show();
    void edited(bool changed);
    std::size_t byteAt(Vec2 world) const;

    TextEditBuffer buffer_;
    Handle<Text> text_;
    Handle<Graphic> placeholder_;
    Color caretColor_{0.1f, 0.1f, 0.1f, 1};
    Color selectionColor_{0.55f, 0.75f, 1.0f, 0.6f};
    float blinkRate_ = 0.85f;
    // Template values, applied when created.
    std::string initialText_;
    ContentType initialType_ = ContentType::Standard;
    int initialLimit_ = 0;

    bool focused_ = false;
    bool selecting_ = false;
    std::string original_;
    double blinkStart_ = 0;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
    Event<const std::string&> onSubmit_;
};

}  // namespace eng::ui
