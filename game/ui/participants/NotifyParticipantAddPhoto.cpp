// The editor's photo pipeline: gallery pick, bounded decode, crop, a 128 x 128 icon written to
// the data folder, a new entry at the end of the user's catalogue.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/analytics/AnalyticManager.h"
#include "game/core/Platform.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/participants/CustomPhoto.h"
#include "game/ui/participants/NotifyParticipantAdd.h"

namespace decider {
namespace {

// Null when there are no platform services; callers test for that first and then for the one
// service they need.
eng::DeviceServices* Device() {
    PlatformServices* p = Platform::Get();
    return p ? p->device : nullptr;
}

}  // namespace

void NotifyParticipantAdd::TakePhotoFromGallery() {
    eng::DeviceServices* device = Device();
    eng::GalleryPicker* picker = device ? device->gallery.get() : nullptr;
    if (!picker || !picker->canPick()) return;
    // The picker answers through a callback, and the dialog may be gone by then, so the callback
    // keeps a handle and looks the dialog up instead of holding this.
    const eng::Handle<NotifyParticipantAdd> self(this);
    picker->pickImage("Select A Photo", "image/*", [self](std::optional<std::filesystem::path> file) {
        if (NotifyParticipantAdd* n = self.get()) n->OnPicked(file);
    });
}

void NotifyParticipantAdd::OnPicked(const std::optional<std::filesystem::path>& file) {
    if (!file) return;
    // A picture that cannot be loaded ends the upload with a log line only. Nothing has been
    // stored yet, so there is nothing to undo.
    auto picture = eng::loadPickedImage(*file, Constant::SIZE_TEXTURE_CUSTOM);
    if (!picture) {
        eng::logInfo("editor: the picked picture is not used: ", picture.error().message);
        return;
    }
    eng::DeviceServices* device = Device();
    eng::ImageCropper* cropper = device ? device->cropper.get() : nullptr;
    if (!cropper) {
        eng::logInfo("editor: no cropping view on this platform");
        return;
    }
    const eng::Handle<NotifyParticipantAdd> self(this);
    cropper->crop(
        std::move(picture.value()), PhotoCropSettings(),
        [self](bool ok, const eng::Image&, const eng::Image& cropped) {
            // Of the two images handed to the callback only the cropped one is used; a dialog that
            // is gone by now drops the answer.
            if (NotifyParticipantAdd* n = self.get()) n->OnCropped(ok, cropped);
        },
        [](int&, int&) {});
}

void NotifyParticipantAdd::OnCropped(bool ok, const eng::Image& cropped) {
    if (!ok) return;
    DataManager* store = DataManager::HasInstance() ? DataManager::Instance() : nullptr;
    CatalogueRef catalogue = store ? store->UserListDefaultSO() : nullptr;
    std::filesystem::path file;
    bool appended = false;
    try {
        // Thrown inside the try so that a missing catalogue ends in the same toast as other
        // failures; file is still empty then, so the cleanup deletes nothing.
        if (!store || !catalogue) throw std::runtime_error("no user catalogue");
        eng::Image icon = ResizeTexture(cropped, kCustomIconSide, kCustomIconSide);
        // The id is only read here and advanced after the save has succeeded, so a failed upload
        // leaves the same id and file path for the next try.
        const int id = store->GetUserListDefaultId();
        file = store->CustomIconPath(id);
        // The code is not examined: a folder that could not be made shows up as savePng failing.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        // The file has to be written before the sprite is built, because that step moves the
        // pixels out of icon.
        if (!eng::savePng(icon, file)) throw std::runtime_error("could not write " + file.string());
        if (!catalogue->Items) catalogue->Items = std::vector<ItemRef>{};
        auto entry = std::make_shared<ListDefaultItem>();
        entry->Id = id;
        entry->Name = "Player " + std::to_string(id);
        entry->sprIcon = std::make_shared<eng::Sprite>(
            eng::Sprite::whole(std::make_shared<eng::Texture>(std::move(icon)), {0.5f, 0.5f}, 100));
        catalogue->Items->push_back(std::move(entry));
        // Set only once the entry is in the list, so that the rollback cannot pop an older entry.
        appended = true;
        // The filters' lists were built at start; the new entry must be in them too.
        catalogue->SetData();
        SetUploadInteractable();
        if (!store->SaveUserListDefault()) throw std::runtime_error("could not save the user catalogue");
        store->IncreaseUserListDefaultId();
    } catch (const std::exception& e) {
        eng::logError("editor: the photo was not added: ", e.what());
        // Nothing of the failed upload stays: no entry, no file.
        if (appended && catalogue && catalogue->Items) {
            // The new entry was pushed last, so popping the back removes exactly that one; SetData
            // then rebuilds the filters' lists without it.
            catalogue->Items->pop_back();
            catalogue->SetData();
        }
        if (!file.empty()) {
            std::error_code ec;
            std::filesystem::remove(file, ec);
        }
        SetUploadInteractable();
        // Showing the toast can itself throw when its UI element is missing; that is logged so the
        // exception does not leave the handler.
        try {
            UIManager::Instance()->ShowToastMessage("Error!!!");
        } catch (const MissingUIElementError& m) {
            eng::logError(m.what());
        }
        return;
    }
    // The count includes the new entry: a catalogue that held 2 entries is recorded as 3.
    AnalyticManager::Instance()->Record(PhotoEventName(catalogue->Items->size()));
    OnSelectTitleItem(curTitle.get(), false, true);
}

}  // namespace decider
