// The desktop's share sheet, over the app: Copy text (the title, text and link to the clipboard),
// Save picture (into the user's pictures folder, never over a file there), Open folder (where
// it was saved) and Cancel; Back or Escape is Cancel. A copy and every failure are told in a
// toast; a saved picture's name shows under it.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/sdk/native/SNativeMobile.h"
#include "game/sdk/ui/SDKBasePopup.h"

namespace decider {

class ShareSheet : public SDKBasePopup {
public:
    const char* typeName() const override { return "ShareSheet"; }

    // Editor-set: the buttons, their labels, the title, the picture and the line under it.
    eng::Handle<eng::ui::Button> btnCopy, btnSave, btnFolder, btnCancel;
    eng::Handle<eng::ui::Text> tmpCopy, tmpSave, tmpFolder, tmpCancel, tmpTitle, tmpStatus;
    eng::Handle<eng::ui::Image> imgPicture;

    void Init() override;
    // `value` is a SNativeMobile::ShareRequest; without one the sheet hides.
    void Show(const BusValue& value) override;
    void OnClickedBackButton() override { OnClickedCancelButton(); }

    // Copies and closes the sheet.
    void OnClickedCopyButton();
    // Saves the picture and stays, so that its folder can be opened.
    void OnClickedSaveButton();
    // Shows the saved picture's folder and closes the sheet.
    void OnClickedFolderButton();
    void OnClickedCancelButton();

    const std::optional<SNativeMobile::ShareRequest>& Request() const { return request; }
    // The picture saved from this sheet, if any.
    const std::optional<std::filesystem::path>& Saved() const { return saved; }

private:
    void Refresh();
    void Say(const char* english, const char* vietnamese) const;

    std::optional<SNativeMobile::ShareRequest> request;
    std::optional<std::filesystem::path> saved;
};

}  // namespace decider
