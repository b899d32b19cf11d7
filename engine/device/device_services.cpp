/*
 * Builds the two sets of device services, one for the desktop and one that records for tests. Each
 * service is created under its concrete type, a raw pointer is kept where the caller needs that
 * type, and ownership then moves into DeviceServices behind the interface. The raw pointers own
 * nothing and are valid only as long as the services are.
 */
#include "engine/device/device.h"

namespace eng {

DesktopDevice makeDesktopDevice(Clock& clock, SDL_Window* window, std::function<void(bool)> applyMultiTouch) {
    DesktopDevice device{DeviceServices(clock), nullptr};
    auto vibration = std::make_unique<DesktopVibration>(window);
    // Must be read before the move below empties the local pointer. The object itself stays where
    // it is on the heap, so the address also survives a move of the whole device.
    device.vibration = vibration.get();
    device.services.vibration = std::move(vibration);
    device.services.screenSleep = std::make_unique<DesktopScreenSleep>();
    device.services.multiTouch = std::make_unique<DesktopMultiTouch>(std::move(applyMultiTouch));
    device.services.urlOpener = std::make_unique<DesktopUrlOpener>();
    device.services.clipboard = std::make_unique<DesktopClipboard>();
    device.services.folderOpener = std::make_unique<DesktopFolderOpener>();
    // The gallery and cropper are left null in this set, so callers must test them before use.
    return device;
}

RecordingDevice makeRecordingDevice(Clock& clock) {
    // The raw pointers start as null, and all eight are filled in before the return.
    RecordingDevice device{
        DeviceServices(clock), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    auto vibration = std::make_unique<RecordingVibration>(&clock);
    auto screenSleep = std::make_unique<RecordingScreenSleep>();
    auto multiTouch = std::make_unique<RecordingMultiTouch>();
    auto urlOpener = std::make_unique<RecordingUrlOpener>();
    auto clipboard = std::make_unique<RecordingClipboard>();
    device.vibration = vibration.get();
    device.screenSleep = screenSleep.get();
    device.multiTouch = multiTouch.get();
    device.urlOpener = urlOpener.get();
    device.clipboard = clipboard.get();
    auto gallery = std::make_unique<RecordingGalleryPicker>();
    auto cropper = std::make_unique<RecordingImageCropper>();
    device.gallery = gallery.get();
    device.cropper = cropper.get();
    // Unlike the desktop set, this one has a gallery and a cropper.
    device.services.gallery = std::move(gallery);
    device.services.cropper = std::move(cropper);
    device.services.vibration = std::move(vibration);
    device.services.screenSleep = std::move(screenSleep);
    device.services.multiTouch = std::move(multiTouch);
    device.services.urlOpener = std::move(urlOpener);
    device.services.clipboard = std::move(clipboard);
    auto folderOpener = std::make_unique<RecordingFolderOpener>();
    device.folderOpener = folderOpener.get();
    device.services.folderOpener = std::move(folderOpener);
    return device;
}

}  // namespace eng
