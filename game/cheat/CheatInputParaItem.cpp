/*
 * Runs one parameter row of the console, which holds a text field, a toggle and a dropdown and
 * shows the one that suits the parameter's type. Show prepares the row and remembers the
 * parameter; GetParaValue later reads the matching input according to that remembered type. Show
 * must therefore come before GetParaValue.
 */
#include "game/cheat/CheatInputParaItem.h"

#include "engine/core/object.h"
#include "game/cheat/CheatParse.h"

namespace decider {
namespace {

// Switches the whole object that carries the component, and does nothing if the handle is empty.
template <class T>
void SetShown(const eng::Handle<T>& h, bool shown) {
    if (T* c = h.get()) c->object().setActive(shown);
}

}  // namespace

void CheatInputParaItem::onCreate() {
    // The toggle's lit look is a small tree (a pill and its knob): shown whole or not at all.
    if (auto* t = tggBool.get()) t->onValueChanged().addListener([this](bool) { ShowToggleState(); });
    if (auto* l = lblName.get()) l->setText("");
    if (auto* f = ifPara.get()) f->setTextWithoutNotify("");
    HideInputs();
}

void CheatInputParaItem::HideInputs() {
    SetShown(ifPara, false);
    SetShown(tggBool, false);
    SetShown(ddInput, false);
}

void CheatInputParaItem::Show(const CheatParam& parameter) {
    object().setActive(true);
    // Moving the row to the end makes the rows follow the order of the Show calls, even when old
    // rows are used again.
    object().setAsLastSibling();
    if (auto* l = lblName.get()) l->setText(parameter.name);
    if (auto* f = ifPara.get()) f->setTextWithoutNotify("");
    info = parameter;
    enumType.clear();
    // A reused row may still show the input of its previous parameter, so all three are hidden
    // before one is chosen.
    HideInputs();
    const std::optional<CheatValue>& d = parameter.defaultValue;
    switch (parameter.type) {
        case CheatParamType::Bool:
            SetShown(tggBool, true);
            if (auto* t = tggBool.get())
                t->setIsOnWithoutNotify(d && std::holds_alternative<bool>(*d) ? std::get<bool>(*d) : false);
            // The value was set without notifying, so the listener from onCreate did not run and
            // the lit look has to be refreshed by hand.
            ShowToggleState();
            return;
        case CheatParamType::Enum:
            enumType = parameter.typeName;
            SetShown(ddInput, true);
            if (auto* dd = ddInput.get()) {
                dd->setOptions(parameter.enumNames);
                const auto* e = d ? std::get_if<CheatEnumValue>(&*d) : nullptr;
                // Without a default of the enum kind, the first option is selected.
                dd->setValueWithoutNotify(e ? e->index : 0);
                dd->refreshShownValue();
            }
            return;
        case CheatParamType::Int:
        case CheatParamType::Float:
        case CheatParamType::String:
            break;
    }
    SetShown(ifPara, true);
    eng::ui::TextInput* field = ifPara.get();
    if (!field) return;
    // Texts take any characters: titles have spaces, match codes dashes.
    field->setContentType(parameter.type == CheatParamType::Int     ? eng::ui::ContentType::IntegerNumber
                          : parameter.type == CheatParamType::Float ? eng::ui::ContentType::DecimalNumber
                                                                    : eng::ui::ContentType::Standard);
    // A default is used only if its stored type matches the parameter's: an int default on a Float
    // parameter leaves the field empty.
    const bool fits =
        d && ((parameter.type == CheatParamType::String && std::holds_alternative<std::string>(*d)) ||
              (parameter.type == CheatParamType::Int && std::holds_alternative<int>(*d)) ||
              (parameter.type == CheatParamType::Float && std::holds_alternative<float>(*d)));
    field->setTextWithoutNotify(fits ? CheatValueText(parameter, *d) : "");
}

void CheatInputParaItem::ShowToggleState() {
    const eng::ui::Toggle* t = tggBool.get();
    if (eng::ui::Graphic* lit = t ? t->graphic() : nullptr) lit->object().setActive(t->isOn());
}

eng::Result<CheatValue> CheatInputParaItem::GetParaValue() const {
    switch (info.type) {
        case CheatParamType::Enum: {
            const eng::ui::Dropdown* dd = ddInput.get();
            // A missing dropdown is passed on as -1, which is no option's index.
            return CheatEnumAt(info, dd ? dd->value() : -1);
        }
        case CheatParamType::Bool: {
            const eng::ui::Toggle* t = tggBool.get();
            return CheatValue(t && t->isOn());
        }
        case CheatParamType::Int:
        case CheatParamType::Float:
        case CheatParamType::String:
            break;
    }
    const eng::ui::TextInput* field = ifPara.get();
    // A missing field is parsed as empty text, so ParseCheatText decides the result in both cases.
    return ParseCheatText(info, field ? std::string_view(field->text()) : std::string_view());
}

}  // namespace decider
