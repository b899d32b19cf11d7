/*
 * Runs the share sheet from two pieces of state: the request being shared and the path its picture
 * was saved to. Show sets the first and clears the second, and Refresh derives the Save and Open
 * folder buttons and the status line from both. The button handlers pass the real work to
 * SNativeMobile and report the outcome through Say. Copy and Open folder close the sheet when they
 * succeed; Save keeps it up so that Open folder can follow.
 */
#include "game/sdk/ui/ShareSheet.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/render.h"
#include "game/audio/AudioManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/ClickBinding.h"

namespace decider {
namespace {

constexpr int kPreviewSide = 720;

bool english() {
    return !SManager::HasInstance() || SManager::Instance()->IsEN();
}

// Chooses at the moment of the call, so labels already set keep their language until the next
// Show.
const char* pick(const char* en, const char* vn) {
    return english() ? en : vn;
}

void setText(const eng::Handle<eng::ui::Text>& text, const std::string& value) {
    if (eng::ui::Text* t = text.get()) t->setText(value);
}

void setInteractable(const eng::Handle<eng::ui::Button>& button, bool on) {
    if (eng::ui::Button* b = button.get()) b->setInteractable(on);
}

void buttonSound() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
}

// Null while no SManager exists; Copy, Save and Open folder then end after the click sound.
SNativeMobile* native() {
    return SManager::HasInstance() ? SManager::Instance()->Native() : nullptr;
}

}  // namespace

void ShareSheet::Init() {
    SDKBasePopup::Init();
    BindClickTo(btnCopy, this, &ShareSheet::OnClickedCopyButton);
    BindClickTo(btnSave, this, &ShareSheet::OnClickedSaveButton);
    BindClickTo(btnFolder, this, &ShareSheet::OnClickedFolderButton);
    BindClickTo(btnCancel, this, &ShareSheet::OnClickedCancelButton);
}

void ShareSheet::Show(const BusValue& value) {
    SDKBasePopup::Show(value);
    const auto* r = std::any_cast<SNativeMobile::ShareRequest>(&value);
    request = r ? std::optional<SNativeMobile::ShareRequest>(*r) : std::nullopt;
    // The path belongs to one request. Left set, it would mark a new picture as saved already and
    // keep its Save button off.
    saved.reset();
    if (!request) {
        Hide();
        return;
    }
    setText(tmpTitle, pick("Share", "Chia sẻ"));
    setText(tmpCopy, request->link.empty() ? pick("Copy text", "Sao chép nội dung")
                                           : pick("Copy text and link", "Sao chép nội dung và liên kết"));
    setText(tmpSave, pick("Save picture", "Lưu ảnh"));
    setText(tmpFolder, pick("Open folder", "Mở thư mục"));
    setText(tmpCancel, pick("Cancel", "Hủy"));
    if (eng::ui::Image* img = imgPicture.get()) {
        // A screen-sized picture, shown small: decoded at a preview's size.
        auto picture = request->picture ? eng::loadPickedImage(*request->picture, kPreviewSide)
                                        : eng::Result<eng::Image>(eng::Error{"no picture"});
        // A picture that is missing or cannot be loaded gets an empty sprite, so the one from an
        // earlier request does not linger, and its object is switched off below.
        if (picture)
            img->setSprite(eng::Sprite::whole(std::make_shared<eng::Texture>(std::move(picture.value()))));
        else
            img->setSprite(eng::Sprite{});
        img->setPreserveAspect(true);
        img->object().setActive(picture.ok());
    }
    Refresh();
}

// Call it after each change to request or saved. A picture not yet saved enables Save and leaves
// the line blank; once saved, Save goes off, Open folder goes on and the line names the file; with
// no picture both are off and the line says so.
void ShareSheet::Refresh() {
    const bool picture = request && request->picture;
    setInteractable(btnSave, picture && !saved);
    setInteractable(btnFolder, saved.has_value());
    std::string status;
    if (saved)
        status = pick("Saved as ", "Đã lưu: ") + saved->filename().string();
    else if (!picture)
        status = pick("No picture to save", "Không có ảnh để lưu");
    setText(tmpStatus, status);
}

void ShareSheet::Say(const char* en, const char* vn) const {
    if (SManager::HasInstance()) SManager::Instance()->ShowMessage(pick(en, vn));
}

void ShareSheet::OnClickedCopyButton() {
    buttonSound();
    SNativeMobile* n = native();
    if (!request || !n) return;
    // A failed copy leaves the sheet up, so the user can try again or choose another action.
    if (!n->CopyShareText(*request)) {
        Say("Nothing could be copied to the clipboard", "Không thể sao chép");
        return;
    }
    Hide();
    // Hide leaves request in place, which is why the link can still be read here.
    if (request->link.empty())
        Say("Text copied", "Đã sao chép nội dung");
    else
        Say("Text and link copied", "Đã sao chép nội dung và liên kết");
}

void ShareSheet::OnClickedSaveButton() {
    buttonSound();
    SNativeMobile* n = native();
    // Once saved is set a further press does nothing, so one show of the sheet saves the picture
    // at most once.
    if (!request || !request->picture || saved || !n) return;
    // PicturesFolder is a callable that may be unset; that case and an empty answer are told to
    // the user alike.
    const std::optional<std::filesystem::path> folder =
        n->PicturesFolder ? n->PicturesFolder() : std::nullopt;
    if (!folder) {
        Say("There is no pictures folder to save in", "Không tìm thấy thư mục ảnh");
        return;
    }
    eng::Result<std::filesystem::path> file = n->SavePicture(*request, *folder);
    if (!file) {
        // The exact cause goes to the log, while the toast stays general.
        eng::logWarning("share: " + file.error().message);
        Say("The picture could not be saved", "Không thể lưu ảnh");
        return;
    }
    // Must be set before Refresh, which reads it.
    saved = file.value();
    // The line under the picture says it, and a toast would sit over Open folder.
    Refresh();
}

void ShareSheet::OnClickedFolderButton() {
    buttonSound();
    SNativeMobile* n = native();
    if (!saved || !n) return;
    if (!n->OpenSavedFolder(*saved)) {
        Say("The folder could not be opened", "Không thể mở thư mục");
        return;
    }
    Hide();
}

void ShareSheet::OnClickedCancelButton() {
    buttonSound();
    Hide();
}

}  // namespace decider
