/*
 * Makes the UI components buildable from JSON templates. The first part teaches the field reader
 * two kinds of value, colour blocks and enums written as names; registerUiComponents then ties
 * each JSON key to a data member through a pointer to member. Members are bound directly, so
 * loading runs no setter and raises no event, and a component has to bring its look in line
 * itself, as Toggle does in onCreate. The specialisations come first because they must be declared
 * before registration uses them.
 */
#include "engine/ui/ui_registry.h"

#include "engine/resources/component_registry.h"
#include "engine/resources/field_value.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"

namespace eng {

// "colors": {"normal": ..., "pressed": ..., "disabled": ..., "colorMultiplier": 1, "fadeDuration": 0.1};
// keys left out keep their defaults.
template <>
struct FieldValue<ui::ColorBlock> {
    // Reads on top of what out already holds, which is how missing keys keep their defaults; an
    // empty object is valid and changes nothing. Reading stops at the first bad entry, but values
    // read before it are already written, so out may be half filled after a failure.
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, ui::ColorBlock& out) {
        if (!j.is_object()) return b.fail(at, "expected an object of colours");
        for (const auto& [key, value] : j.items()) {
            // The pointer is extended by the key, so a problem is placed at the entry itself, such
            // as "pressed", and not at the whole block.
            const JsonPointer here = at / key;
            bool ok = false;
            // Keys are matched exactly. An unknown one such as "hover" is an error, so a misspelt
            // key cannot pass for one left at its default.
            if (key == "normal")
                ok = readColor(value, here, b, out.normal);
            else if (key == "pressed")
                ok = readColor(value, here, b, out.pressed);
            else if (key == "disabled")
                ok = readColor(value, here, b, out.disabled);
            else if (key == "colorMultiplier")
                ok = readFloat(value, here, b, out.colorMultiplier);
            else if (key == "fadeDuration")
                ok = readFloat(value, here, b, out.fadeDuration);
            else
                return b.fail(here, "unknown colour '" + key + "'");
            if (!ok) return false;
        }
        return true;
    }
};

// The strings in these tables are the template format. Renaming an enumerator in C++ leaves
// templates working as long as its string stays; changing a string breaks the templates that use
// it.
template <>
struct EnumNames<ui::ScaleMode> {
    // The count has to grow with the list: one too small does not compile, one too large leaves
    // value-initialised entries at the end.
    static constexpr std::array<EnumName<ui::ScaleMode>, 2> kNames{
        {{"ConstantPixelSize", ui::ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", ui::ScaleMode::ScaleWithScreenSize}}};
};
template <>
struct EnumNames<ui::ScreenMatchMode> {
    static constexpr std::array<EnumName<ui::ScreenMatchMode>, 2> kNames{
        {{"MatchWidthOrHeight", ui::ScreenMatchMode::MatchWidthOrHeight},
         {"Expand", ui::ScreenMatchMode::Expand}}};
};
template <>
struct EnumNames<ui::ImageType> {
    static constexpr std::array<EnumName<ui::ImageType>, 3> kNames{{{"Simple", ui::ImageType::Simple},
                                                                    {"Sliced", ui::ImageType::Sliced},
                                                                    {"Filled", ui::ImageType::Filled}}};
};
template <>
struct EnumNames<ui::FillMethod> {
    static constexpr std::array<EnumName<ui::FillMethod>, 2> kNames{
        {{"Horizontal", ui::FillMethod::Horizontal}, {"Vertical", ui::FillMethod::Vertical}}};
};
// Start and End name no side, so the same two values serve both the horizontal and the vertical
// fill.
template <>
struct EnumNames<ui::FillOrigin> {
    static constexpr std::array<EnumName<ui::FillOrigin>, 2> kNames{
        {{"Start", ui::FillOrigin::Start}, {"End", ui::FillOrigin::End}}};
};
template <>
struct EnumNames<ui::TextAnchor> {
    static constexpr std::array<EnumName<ui::TextAnchor>, 9> kNames{{
        {"UpperLeft", ui::TextAnchor::UpperLeft},
        {"UpperCenter", ui::TextAnchor::UpperCenter},
        {"UpperRight", ui::TextAnchor::UpperRight},
        {"MiddleLeft", ui::TextAnchor::MiddleLeft},
        {"MiddleCenter", ui::TextAnchor::MiddleCenter},
        {"MiddleRight", ui::TextAnchor::MiddleRight},
        {"LowerLeft", ui::TextAnchor::LowerLeft},
        {"LowerCenter", ui::TextAnchor::LowerCenter},
        {"LowerRight", ui::TextAnchor::LowerRight},
    }};
};
template <>
struct EnumNames<ui::HorizontalOverflow> {
    static constexpr std::array<EnumName<ui::HorizontalOverflow>, 2> kNames{
        {{"Wrap", ui::HorizontalOverflow::Wrap}, {"Overflow", ui::HorizontalOverflow::Overflow}}};
};
// "Overflow" is also a name in the horizontal table; each table belongs to its own enum type, so
// the two do not clash.
template <>
struct EnumNames<ui::VerticalOverflow> {
    static constexpr std::array<EnumName<ui::VerticalOverflow>, 2> kNames{
        {{"Truncate", ui::VerticalOverflow::Truncate}, {"Overflow", ui::VerticalOverflow::Overflow}}};
};
template <>
struct EnumNames<ui::Transition> {
    static constexpr std::array<EnumName<ui::Transition>, 2> kNames{
        {{"None", ui::Transition::None}, {"ColorTint", ui::Transition::ColorTint}}};
};
template <>
struct EnumNames<ui::SliderDirection> {
    static constexpr std::array<EnumName<ui::SliderDirection>, 4> kNames{{
        {"LeftToRight", ui::SliderDirection::LeftToRight},
        {"RightToLeft", ui::SliderDirection::RightToLeft},
        {"BottomToTop", ui::SliderDirection::BottomToTop},
        {"TopToBottom", ui::SliderDirection::TopToBottom},
    }};
};
template <>
struct EnumNames<ui::ContentType> {
    static constexpr std::array<EnumName<ui::ContentType>, 4> kNames{{
        {"Standard", ui::ContentType::Standard},
        {"IntegerNumber", ui::ContentType::IntegerNumber},
        {"DecimalNumber", ui::ContentType::DecimalNumber},
        {"Alphanumeric", ui::ContentType::Alphanumeric},
    }};
};
template <>
struct EnumNames<ui::MovementType> {
    static constexpr std::array<EnumName<ui::MovementType>, 3> kNames{{
        {"Unrestricted", ui::MovementType::Unrestricted},
        {"Elastic", ui::MovementType::Elastic},
        {"Clamped", ui::MovementType::Clamped},
    }};
};
template <>
struct EnumNames<ui::ListDirection> {
    static constexpr std::array<EnumName<ui::ListDirection>, 2> kNames{
        {{"Vertical", ui::ListDirection::Vertical}, {"Horizontal", ui::ListDirection::Horizontal}}};
};

}  // namespace eng

namespace eng::ui {
namespace {

// Gets the component class back out of its ComponentType, so a lambda handed the entry for Toggle
// can name Toggle. The general template is only declared, so any other argument fails to compile.
template <class>
struct ComponentOf;
template <class T>
struct ComponentOf<ComponentType<T>> {
    using type = T;
};

}  // namespace

void registerUiComponents(ComponentRegistry& registry) {
    // Lambdas, so that they share this function's friendship with the components.
    auto selectableFields = [](auto& type) {
        using T = typename ComponentOf<std::remove_reference_t<decltype(type)>>::type;
        // T must have all four members or this does not compile. Toggle, for one, inherits them,
        // so these are pointers to members of a base class and field has to accept such pointers.
        type.field("interactable", &T::interactable_)
            .field("transition", &T::transition_)
            .field("colors", &T::colors_)
            .field("targetGraphic", &T::target_);
    };
    // raycastTarget is what the UiSystem's raycast checks: a graphic with it off lets the pointer
    // through to whatever lies behind.
    auto graphicFields = [](auto& type) {
        using T = typename ComponentOf<std::remove_reference_t<decltype(type)>>::type;
        type.field("color", &T::color_).field("raycastTarget", &T::raycastTarget_);
    };

    registry.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchoredPosition", &RectTransform::anchored_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("maxAspect", &RectTransform::maxAspect_);
    registry.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder_);
    // Watch the capital: "matchWidthOrHeight" is a key that fills match_, while
    // "MatchWidthOrHeight" is one of the values of "screenMatchMode".
    registry.add<CanvasScaler>("CanvasScaler")
        .field("scaleMode", &CanvasScaler::mode_)
        .field("referenceResolution", &CanvasScaler::reference_)
        .field("matchWidthOrHeight", &CanvasScaler::match_)
        .field("screenMatchMode", &CanvasScaler::screenMatch_)
        .field("scaleFactor", &CanvasScaler::constant_);
    registry.add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha_)
        .field("interactable", &CanvasGroup::interactable_)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    // Has no fields, but must be registered for templates to name it.
    registry.add<RectMask>("RectMask");

    // The entry is kept by reference because the lambda takes an lvalue and more fields follow. It
    // is used up before the next add, so nothing here relies on it staying valid after that; the
    // same goes for the entries below.
    auto& image = registry.add<Image>("Image");
    graphicFields(image);
    image.field("sprite", &Image::spriteRef_)
        .field("type", &Image::type_)
        .field("preserveAspect", &Image::preserveAspect_)
        .field("border", &Image::border_)
        .field("pixelsPerUnitMultiplier", &Image::ppuMultiplier_)
        .field("fillCenter", &Image::fillCenter_)
        .field("fillMethod", &Image::fillMethod_)
        .field("fillOrigin", &Image::fillOrigin_)
        .field("fillAmount", &Image::fillAmount_)
        .field("cornerRadius", &Image::cornerRadius_);

    auto& text = registry.add<Text>("Text");
    graphicFields(text);
    text.field("text", &Text::text_)
        .field("font", &Text::fontPath_)
        .field("boldFont", &Text::boldFontPath_)
        .field("fontSize", &Text::fontSize_)
        .field("alignment", &Text::alignment_)
        .field("horizontalOverflow", &Text::horizontal_)
        .field("verticalOverflow", &Text::vertical_)
        .field("richText", &Text::rich_)
        .field("lineSpacing", &Text::lineSpacing_)
        .field("bestFit", &Text::bestFit_)
        .field("minFontSize", &Text::minFontSize_);

    // Button offers just the shared selectable fields.
    selectableFields(registry.add<Button>("Button"));
    auto& toggle = registry.add<Toggle>("Toggle");
    selectableFields(toggle);
    // A toggle loaded as on raises no onValueChanged, since the flag is set directly;
    // Toggle::onCreate calls showState to match the graphic to it.
    toggle.field("isOn", &Toggle::isOn_).field("graphic", &Toggle::graphic_);
    auto& slider = registry.add<Slider>("Slider");
    selectableFields(slider);
    slider.field("value", &Slider::value_)
        .field("minValue", &Slider::min_)
        .field("maxValue", &Slider::max_)
        .field("wholeNumbers", &Slider::whole_)
        .field("direction", &Slider::direction_)
        .field("fillRect", &Slider::fill_)
        .field("handleRect", &Slider::handle_);
    auto& input = registry.add<TextInput>("TextInput");
    selectableFields(input);
    // The first three keys fill the initial members, not the edit buffer. The live text, type and
    // limit are in the buffer, which is what text(), contentType() and characterLimit() read.
    input.field("text", &TextInput::initialText_)
        .field("contentType", &TextInput::initialType_)
        .field("characterLimit", &TextInput::initialLimit_)
        .field("textComponent", &TextInput::text_)
        .field("placeholder", &TextInput::placeholder_)
        .field("caretColor", &TextInput::caretColor_)
        .field("selectionColor", &TextInput::selectionColor_)
        .field("caretBlinkRate", &TextInput::blinkRate_);
    auto& dropdown = registry.add<Dropdown>("Dropdown");
    selectableFields(dropdown);
    dropdown.field("options", &Dropdown::options_)
        .field("value", &Dropdown::value_)
        .field("captionText", &Dropdown::caption_);

    registry.add<ScrollView>("ScrollView")
        .field("content", &ScrollView::content_)
        .field("viewport", &ScrollView::viewport_)
        .field("horizontal", &ScrollView::horizontal_)
        .field("vertical", &ScrollView::vertical_)
        .field("movementType", &ScrollView::movement_)
        .field("elasticity", &ScrollView::elasticity_)
        .field("inertia", &ScrollView::inertia_)
        .field("decelerationRate", &ScrollView::deceleration_)
        .field("scrollSensitivity", &ScrollView::sensitivity_);
    registry.add<ListView>("ListView")
        .field("direction", &ListView::direction_)
        .field("spacing", &ListView::spacing_)
        .field("paddingStart", &ListView::paddingStart_)
        .field("paddingEnd", &ListView::paddingEnd_);
    // A template can add this component but has no fields to configure it with.
    registry.add<EventTrigger>("EventTrigger");
}

}  // namespace eng::ui
