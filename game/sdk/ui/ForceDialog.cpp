/*
 * Shows the forced-update dialog and opens the update's address when its button is pressed. Show
 * copies the record it is given into data, and the click handler reads the address from there
 * later, so data has to stay set while the dialog is up. Both a show and a click with data are
 * reported through SListenerManager.
 */
#include "game/sdk/ui/ForceDialog.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "game/audio/AudioManager.h"
#include "game/core/Platform.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"

namespace decider {

void ForceDialog::Init() {
    SDKBasePopup::Init();
    if (eng::ui::Button* b = btnDownload.get()) {
        // The listener holds a handle, so a click that arrives after the dialog is destroyed does
        // nothing.
        const eng::Handle<ForceDialog> self(this);
        b->onClick().addListener([self] {
            if (ForceDialog* d = self.get()) d->OnClickedDownloadButton();
        });
    }
}

void ForceDialog::Show(const BusValue& value) {
    SDKBasePopup::Show(value);
    const auto* record = std::any_cast<ForceUpdateModel>(&value);
    // Emptied for a value of another type, so a click cannot open the address of an earlier show.
    data = record ? std::optional<ForceUpdateModel>(*record) : std::nullopt;
    if (!data || TrimSpace(data->AppUrl).empty()) Hide();
    SListenerManager::Instance()->Broadcast(SListenType::ANALYTIS_RECORD,
                                            BusValue(std::string("s_force_show")));
}

void ForceDialog::OnClickedDownloadButton() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
    if (!data) return;
    SListenerManager::Instance()->Broadcast(SListenType::ANALYTIS_RECORD,
                                            BusValue(std::string("s_force_download")));
    const std::string url = TrimSpace(data->AppUrl);
    auto* p = Platform::Get();
    // Without an opener the press is only logged; the dialog stays up.
    if (!p || !p->device || !p->device->urlOpener) {
        eng::logWarning("force update: no URL opener for " + url);
        return;
    }
    // The opener refuses anything that is not a web page or a store link.
    (void)p->device->urlOpener->openUrl(url);
}

}  // namespace decider
