// Device services: vibration, screen sleep, multi-touch, frame rate, URL opening, the
// clipboard, the user's folders, showing a folder, the gallery picker and the cropping view, each an
// interface with a desktop implementation and a recording double. The app makes one DeviceServices at
// start-up and passes it to the game; nothing here is global.
//
//   auto device = eng::makeDesktopDevice(world.clock(), window, [&](bool on) { input.setMultiTouch(on); });
//   device.services.screenSleep->setKeepAwake(true);
//   ... each window frame: device.vibration->advanceFrame();
#pragma once

#include <functional>
#include <memory>

#include "engine/device/clipboard.h"
#include "engine/device/folder_opener.h"
#include "engine/device/frame_rate.h"
#include "engine/device/gallery_picker.h"
#include "engine/device/image_cropper.h"
#include "engine/device/multi_touch.h"
#include "engine/device/screen_sleep.h"
#include "engine/device/url_opener.h"
#include "engine/device/user_folders.h"
#include "engine/device/vibration.h"

struct SDL_Window;

namespace eng {

struct DeviceServices {
    explicit DeviceServices(Clock& clock) : frameRate(clock) {}

    std::unique_ptr<Vibration> vibration;
    std::unique_ptr<ScreenSleep> screenSleep;
    std::unique_ptr<MultiTouch> multiTouch;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<Clipboard> clipboard;
    // Shows a folder of ours (a saved picture's) in the file manager.
    std::unique_ptr<FolderOpener> folderOpener;
    // None where the platform has no gallery (the capability check then fails).
    std::unique_ptr<GalleryPicker> gallery;
    std::unique_ptr<ImageCropper> cropper;
    FrameRate frameRate;
};

// The desktop set. `window` may be null (headless: vibration is a log line only); the
// DesktopVibration stays reachable for the window loop's advanceFrame and setWindow.
struct DesktopDevice {
    DeviceServices services;
    DesktopVibration* vibration;  // owned by services
};
DesktopDevice makeDesktopDevice(Clock& clock, SDL_Window* window = nullptr,
                                std::function<void(bool)> applyMultiTouch = {});

// Recording doubles for tests; the pointers stay valid while `services` lives (moves included).
struct RecordingDevice {
    DeviceServices services;
    RecordingVibration* vibration;
    RecordingScreenSleep* screenSleep;
    RecordingMultiTouch* multiTouch;
    RecordingUrlOpener* urlOpener;
    RecordingClipboard* clipboard;
    RecordingGalleryPicker* gallery;
    RecordingImageCropper* cropper;
    RecordingFolderOpener* folderOpener;
};
RecordingDevice makeRecordingDevice(Clock& clock);

}  // namespace eng
