#include "ui_test_support.h"

namespace {

using namespace ui_test;

// The edit rules alone.
struct KindRow {
    ContentType type;
    const char* typed;
    const char* kept;
};

constexpr KindRow kKindRows[] = {
    {ContentType::Standard, "-12a3.4-5 ễ", "-12a3.4-5 ễ"},
    {ContentType::IntegerNumber, "-12a3.4-5 ễ", "-12345"},
    {ContentType::DecimalNumber, "-12a3.4-5.6", "-123.456"},
    {ContentType::Alphanumeric, "-12a3.4-5 ễB", "12a345B"},
    {ContentType::IntegerNumber, "5-", "5"},
    {ContentType::DecimalNumber, ".5.", ".5"},
};

TEST(TextEditBuffer, KeepsWhatTheContentKindAllows) {
    for (const KindRow& row : kKindRows) {
        TextEditBuffer typed;
        typed.setContentType(row.type);
        typed.insert(row.typed);
        EXPECT_EQ(typed.text(), row.kept) << row.typed << " as kind " << static_cast<int>(row.type);
        // Setting the text filters it the same way.
        TextEditBuffer set;
        set.setContentType(row.type);
        set.setText(row.typed);
        EXPECT_EQ(set.text(), row.kept);
    }
    // A '-' may not go in behind the front of a number, nor a digit in front of its '-'.
    TextEditBuffer n;
    n.setContentType(ContentType::IntegerNumber);
    n.insert("12");
    n.moveEnd(false);
    n.insert("-");
    n.moveHome(false);
    n.insert("-");
    n.moveHome(false);
    n.insert("3");
    EXPECT_EQ(n.text(), "-12");
}

TEST(TextEditBuffer, EditsWholeCodePointsAndCountsTheLimitInThem) {
    TextEditBuffer b;
    b.setCharacterLimit(5);
    b.insert("Việt Nam");
    EXPECT_EQ(b.text(), "Việt ");
    b.backspace();
    b.backspace();
    EXPECT_EQ(b.text(), "Việ");
    b.backspace();
    EXPECT_EQ(b.text(), "Vi");
    b.insert("ệt");
    b.moveLeft(false);
    b.moveLeft(true);  // selects "ệ"
    EXPECT_EQ(b.selectedText(), "ệ");
    b.insert("e");
    EXPECT_EQ(b.text(), "Viet");
    b.setSelection(2, 3);  // inside nothing but ASCII: fine
    EXPECT_EQ(b.selectedText(), "e");
    b.setText("ễ");
    b.setSelection(0, 1);  // byte 1 is inside the code point: moved back onto a boundary
    EXPECT_EQ(b.caret(), 0u);
}

class TextInputTest : public UiFixture {
protected:
    TextInputTest() {
        Image* box = image("Name", {540, 960}, {600, 100});
        input = box->object().addComponent<TextInput>();
        text = label("Text", "", &box->object());
        text->setHorizontalOverflow(HorizontalOverflow::Overflow);
        text->setAlignment(TextAnchor::MiddleLeft);
        placeholder = label("Placeholder", "Enter a name", &box->object());
        input->setTextComponent(text);
        input->setPlaceholder(placeholder);
        input->onValueChanged().addListener([this](const std::string& s) { changes.push_back(s); });
        input->onEndEdit().addListener([this](const std::string& s) { ends.push_back(s); });
        button("Elsewhere", {540, 300});
    }
    // The world goes after these members, and a focused field ends its edit when it goes.
    ~TextInputTest() override {
        input->onValueChanged().removeAllListeners();
        input->onEndEdit().removeAllListeners();
    }
    TextInput* input = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(TextInputTest, TakesUtf8TypingThroughTheKeyboardPath) {
    EXPECT_EQ(placeholder->tint().a, 1);
    ASSERT_TRUE(driver->type("Name", "Nguyễn Văn Ánh").ok());
    EXPECT_TRUE(input->isFocused());
    EXPECT_TRUE(world.system<UiSystem>()->input().textInputActive());
    EXPECT_EQ(input->text(), "Nguyễn Văn Ánh");
    EXPECT_EQ(text->text(), "Nguyễn Văn Ánh");
    EXPECT_EQ(placeholder->tint().a, 0);
    ASSERT_TRUE(text->editView().has_value());
    EXPECT_EQ(text->editView()->caret, input->text().size());
    driver->pressKey(SDLK_BACKSPACE);
    EXPECT_EQ(input->text(), "Nguyễn Văn Án");
    EXPECT_EQ(changes.back(), "Nguyễn Văn Án");
    EXPECT_TRUE(ends.empty());
    driver->pressKey(SDLK_RETURN);
    EXPECT_FALSE(input->isFocused());
    EXPECT_FALSE(world.system<UiSystem>()->input().textInputActive());
    EXPECT_EQ(ends, (std::vector<std::string>{"Nguyễn Văn Án"}));
    // Typing with no field focused reaches nothing.
    driver->typeText("x");
    EXPECT_EQ(input->text(), "Nguyễn Văn Án");
}

// Ctrl+C, X and V go through the UiSystem's clipboard; without one they do nothing.
TEST_F(TextInputTest, CopyCutAndPasteUseTheBoundClipboard) {
    struct CtrlHeld {
        CtrlHeld() { SDL_SetModState(KMOD_LCTRL); }
        ~CtrlHeld() { SDL_SetModState(KMOD_NONE); }
    };
    eng::RecordingClipboard clipboard;
    UiSystem& ui = *world.system<UiSystem>();
    ASSERT_TRUE(driver->type("Name", "Anna").ok());
    {
        CtrlHeld ctrl;
        driver->pressKey(SDLK_a);
        driver->pressKey(SDLK_c);  // no clipboard yet
        ui.setClipboard(&clipboard);
        driver->pressKey(SDLK_x);
    }
    EXPECT_EQ(clipboard.contents(), "Anna");
    EXPECT_EQ(clipboard.copies(), 1);
    EXPECT_EQ(input->text(), "");
    {
        CtrlHeld ctrl;
        driver->pressKey(SDLK_v);
        driver->pressKey(SDLK_v);
        clipboard.unavailable = true;  // as a desktop without a window system
        driver->pressKey(SDLK_v);
    }
    EXPECT_EQ(input->text(), "AnnaAnna");
    ui.setClipboard(nullptr);
}

TEST_F(TextInputTest, ContentKindsFilterTyping) {
    input->setContentType(ContentType::DecimalNumber);
    ASSERT_TRUE(driver->type("Name", "-3,5.25x.1").ok());
    EXPECT_EQ(input->text(), "-35.251");
    input->setContentType(ContentType::IntegerNumber);  // filters what is there
    EXPECT_EQ(input->text(), "-35251");
}

TEST_F(TextInputTest, APressElsewhereEndsTheEditAndEscapeRestores) {
    input->setText("Anna");
    changes.clear();
    ASSERT_TRUE(driver->type("Name", " Lee").ok());
    ASSERT_TRUE(driver->click("Elsewhere").ok());
    EXPECT_FALSE(input->isFocused());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], input->text());
    EXPECT_NE(input->text().find("Lee"), std::string::npos);

    const std::string kept = input->text();
    ASSERT_TRUE(driver->type("Name", "zzz").ok());
    driver->pressKey(SDLK_ESCAPE);
    EXPECT_EQ(input->text(), kept);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1], kept);
}

TEST_F(TextInputTest, APressPutsTheCaretAtTheNearestCharacter) {
    input->setText("abcdef");
    // Left edge of the field: before the first character.
    driver->input().click({540 - 295, 960});
    EXPECT_TRUE(input->isFocused());
    EXPECT_EQ(input->caretPosition(), 0u);
    driver->typeText("X");
    EXPECT_EQ(input->text(), "Xabcdef");
    // Far right: after the last one.
    driver->input().click({540 + 290, 960});
    EXPECT_EQ(input->caretPosition(), input->text().size());
    // Made non-interactable while focused: it stops taking text at once.
    input->setInteractable(false);
    ASSERT_TRUE(driver->type("Name", "q").ok());
    EXPECT_EQ(input->text().find('q'), std::string::npos);
    world.tick();
    EXPECT_FALSE(input->isFocused());
}

}  // namespace
