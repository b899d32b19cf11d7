// The desktop's gallery picker: an in-app gallery in the look of a phone's (a grid of
// thumbnails of the pictures in a folder, newest first, the folder's sub-folders above them,
// a way up to the parent folder), opened on the user's pictures folder. Dropping a picture
// file onto the window answers an open pick too. Thumbnails decode lazily on a worker thread
// and arrive through the main-thread queue, so a folder of thousands opens at once; pictures
// that do not decode are marked broken and cannot be picked. Only the answer (a path or none)
// reaches the caller, on the main thread.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/gallery_picker.h"
#include "engine/device/user_folders.h"

namespace eng {
class InputSystem;
}  // namespace eng

namespace eng::ui {

// What a folder holds for the gallery: its sub-folders by name, its picture files (by
// extension) newest first. Unreadable entries and loops are skipped; at most `limit` pictures.
struct FolderListing {
    std::vector<std::filesystem::path> folders;
    std::vector<std::filesystem::path> pictures;
};
FolderListing listPictureFolder(const std::filesystem::path& folder, std::size_t limit = 20000);

class DesktopGalleryPicker : public GalleryPicker {
public:
    // With `windowDrops`, a file dropped on the world's window while the gallery is open is the
    // answer; `input` (may be null) brings Back.
    DesktopGalleryPicker(World& world, bool windowDrops, InputSystem* input,
                         std::optional<std::filesystem::path> start = userFolder(UserFolder::Pictures));
    ~DesktopGalleryPicker() override;
    DesktopGalleryPicker(const DesktopGalleryPicker&) = delete;
    DesktopGalleryPicker& operator=(const DesktopGalleryPicker&) = delete;

    bool canPick() const override;
    void pickImage(const std::string& title, const std::string& mimeFilter, Answer answer) override;

    bool isOpen() const;
    // What a user does: open a folder, go up, pick a shown picture, drop a file, give up.
    void openFolder(const std::filesystem::path& folder);
    void goUp();
    void pick(const std::filesystem::path& file);
    void drop(const std::filesystem::path& file);
    void cancel();

    const std::filesystem::path& currentFolder() const;
    const FolderListing& listing() const;
    // Thumbnails decoded so far and those found broken (tests and benchmarks).
    int thumbnailsReady() const;
    bool isBroken(const std::filesystem::path& file) const;
    Object* overlay() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace eng::ui
