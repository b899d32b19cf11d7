// The forced-update dialog: covers the app and takes every touch; its one button opens the
// new version's address. There is no way out of it for the rest of the run.
#pragma once

#include <optional>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/sdk/config/SDataModel.h"
#include "game/sdk/ui/SDKBasePopup.h"

namespace decider {

class ForceDialog : public SDKBasePopup {
public:
    const char* typeName() const override { return "ForceDialog"; }

    // Editor-set: the download button.
    eng::Handle<eng::ui::Button> btnDownload;

    std::optional<ForceUpdateModel> data;

    void Init() override;
    // `value` is a ForceUpdateModel; without one, or with a blank address, the dialog hides.
    void Show(const BusValue& value) override;
    void OnClickedDownloadButton();
};

}  // namespace decider
