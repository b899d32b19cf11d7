// One parameter input of the console: a label with the parameter's name and one of three
// inputs, shown by the parameter's type (a toggle for bool, a drop-down for an enumeration, a
// text field for the rest).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/result.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "game/cheat/CheatMethod.h"

namespace decider {

class CheatInputParaItem : public eng::Component {
public:
    const char* typeName() const override { return "CheatInputParaItem"; }

    // Set in the template; each input is the object of its component.
    eng::Handle<eng::ui::Text> lblName;
    eng::Handle<eng::ui::TextInput> ifPara;
    eng::Handle<eng::ui::Toggle> tggBool;
    eng::Handle<eng::ui::Dropdown> ddInput;
    // The parameter shown; an enumeration parameter's type name.
    CheatParam info;
    std::string enumType;

    void Show(const CheatParam& parameter);
    // The typed value; text that cannot be read as the parameter's type is an error naming
    // the parameter.
    eng::Result<CheatValue> GetParaValue() const;

protected:
    void onCreate() override;

private:
    void HideInputs();
    void ShowToggleState();
};

}  // namespace decider
