/*
 * Binds component classes and their template-set members to text names in the registry, so that
 * templates can refer to them by string. Each add names a type, and the chained field calls tie a
 * name to a member pointer. It only describes types; no component is created here.
 */
#include "game/sdk/SdkComponents.h"

#include "game/sdk/config/SDataManager.h"
#include "game/sdk/promo/SSuggestApp.h"
#include "game/sdk/promo/SuggestPopup.h"
#include "game/sdk/ui/ForceDialog.h"
#include "game/sdk/ui/LeaderboardPopup.h"
#include "game/sdk/ui/SContainer.h"
#include "game/sdk/ui/ShareSheet.h"
#include "game/sdk/ui/ToastMessage.h"

namespace decider {

// The strings are a contract with the templates and are independent of the C++ names. A member can
// be renamed by changing its pointer alone, but changing a string also means changing each
// template that uses it.
void RegisterSdkComponents(eng::ComponentRegistry& registry) {
    // Placed in a boot scene, the configuration service takes its legacy host from there.
    registry.add<SDataManager>("SDataManager")
        .field("AlreadyCreated", &SDataManager::AlreadyCreated)
        .field("LegacyConfigHost", &SDataManager::LegacyConfigHost);
    // No fields are bound, so a template can place this component but has nothing to set on it
    // through here.
    registry.add<SContainer>("SContainer");
    registry.add<ToastMessage>("ToastMessage")
        .field("tmpMessage", &ToastMessage::tmpMessage)
        .field("pContainer", &ToastMessage::pContainer);
    // pContainer is bound through SDKBasePopup, the class that the popups share it from, yet each
    // popup type must list it again under its own registration.
    registry.add<ForceDialog>("ForceDialog")
        .field("pContainer", &SDKBasePopup::pContainer)
        .field("btnDownload", &ForceDialog::btnDownload);
    registry.add<SuggestPopup>("SuggestPopup")
        .field("pContainer", &SDKBasePopup::pContainer)
        .field("imgGame", &SuggestPopup::imgGame)
        .field("tmpTitle", &SuggestPopup::tmpTitle)
        .field("tmpPlay", &SuggestPopup::tmpPlay)
        .field("tmpNameGame", &SuggestPopup::tmpNameGame)
        .field("videoGame", &SuggestPopup::videoGame)
        .field("btnPlay", &SuggestPopup::btnPlay)
        .field("btnClose", &SuggestPopup::btnClose);
    registry.add<SSuggestApp>("SSuggestApp");
    registry.add<ShareSheet>("ShareSheet")
        .field("pContainer", &SDKBasePopup::pContainer)
        .field("btnCopy", &ShareSheet::btnCopy)
        .field("btnSave", &ShareSheet::btnSave)
        .field("btnFolder", &ShareSheet::btnFolder)
        .field("btnCancel", &ShareSheet::btnCancel)
        .field("tmpCopy", &ShareSheet::tmpCopy)
        .field("tmpSave", &ShareSheet::tmpSave)
        .field("tmpFolder", &ShareSheet::tmpFolder)
        .field("tmpCancel", &ShareSheet::tmpCancel)
        .field("tmpTitle", &ShareSheet::tmpTitle)
        .field("tmpStatus", &ShareSheet::tmpStatus)
        .field("imgPicture", &ShareSheet::imgPicture);
    // Members left out of this chain cannot be filled by name, so a new template-set member needs
    // its own field call.
    registry.add<LeaderboardPopup>("LeaderboardPopup")
        .field("pContainer", &SDKBasePopup::pContainer)
        .field("tmpTitle", &LeaderboardPopup::tmpTitle)
        .field("tmpBoard", &LeaderboardPopup::tmpBoard)
        .field("tmpEmpty", &LeaderboardPopup::tmpEmpty)
        .field("tmpClose", &LeaderboardPopup::tmpClose)
        .field("btnClose", &LeaderboardPopup::btnClose)
        .field("rows", &LeaderboardPopup::rows);
}

}  // namespace decider
