// The tour's pictures of the participant editor: each catalogue, the filter panel, the user's
// photos (none yet, then some), the gallery and the cropping view they come through, and the
// options popup after an edit.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "app/tour/tour.h"
#include "engine/core/log.h"
#include "engine/image/image.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/core/LevelManager.h"
#include "game/core/Platform.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/participants/NotifyParticipantAdd.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenLoading.h"

namespace app::tour {
namespace {

using namespace decider;
namespace fs = std::filesystem;

// Builds the stages that show the participant editor, driving the real popup, editor, gallery and
// cropper through taps on object paths. Each step opens the editor from a new match's options
// popup, picks a catalogue and goes on from there. Photo stages first write sample pictures to the
// data folder and install a desktop gallery that reads them, then pass each pick through the
// cropper. The gallery and cropper are shared through the platform's device services, so the
// gallery must be in place before the upload button is tapped.
const char* kEditor = "Notifies/NotifyParticipantAdd/";

// A failed tap is only logged and the stage carries on, so a wrong path shows up as a warning and
// an unexpected picture.
void tap(Context& c, const std::string& path) {
    eng::ui::UiDriver driver(c.world());
    if (auto r = driver.click(path); !r.ok()) eng::logWarning("tour: ", r.error().message);
    c.tick(2);
}

// The editor opened from the options popup for the first slot, its first selection landed.
void openEditor(Context& c, int slot = 0) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
    LevelManager::Instance()->MatchId = 1;
    LevelManager::Instance()->NewMatch();
    c.tick(2);
    // Slots count from 0: `slot` 1 presses BtnEdit1, the second participant.
    tap(c, "Popups/PopupOption/Panel/Teams/BtnEdit" + std::to_string(slot));
    c.tick(4);
}

// Callers check the result for null, since the editor may not be open.
NotifyParticipantAdd* editor() {
    return UIManager::Instance()->GetExistNotify<NotifyParticipantAdd>();
}

void pickCatalogue(Context& c, ParticipantType type) {
    if (NotifyParticipantAdd* e = editor())
        for (ParticipantAddTitleItemView* v : e->titleListController->ActiveCells())
            if (v->Data() && v->Data()->Type == type) {
                // The tap ticks the app, which may change the cells being walked, so the loop is
                // left at once. If no active cell has the wanted type, nothing is tapped.
                tap(c, std::string(kEditor) + "Panel/Titles/Content/" + v->object().name());
                return;
            }
}

// A few made-up photos: soft gradients with a sun, a ball or a stripe, so the thumbnails and
// the icons look like pictures.
fs::path samplePictures() {
    const fs::path dir = Platform::Get()->folders.data / "Pictures";
    fs::create_directories(dir);
    const eng::Rgba tops[] = {{255, 176, 59, 255}, {64, 160, 220, 255}, {24, 112, 62, 255},
                              {230, 90, 110, 255}, {120, 90, 200, 255}, {250, 220, 120, 255},
                              {40, 60, 90, 255},   {90, 200, 160, 255}};
    for (int k = 0; k < 8; ++k) {
        const int w = 640, h = 480;
        eng::Image img(w, h);
        // The lower colour is the one three places on, wrapping at the end: picture 6 fades from
        // tops[6] to tops[1].
        const eng::Rgba top = tops[k], bottom = tops[(k + 3) % 8];
        // The disc's centre is a fraction of the size and its radius is in pixels: picture 0 has
        // it at (160, 168) with radius 70, and each later one lies further right and is larger.
        const float sx = 0.25f + 0.07f * k, sy = 0.35f + 0.04f * (k % 3), sr = 70.0f + 8 * k;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float t = float(y) / h;
                // Blends by height and drops the fraction: in picture 0, halfway down, red goes
                // from 255 towards 230 and gives 242.
                auto mix = [t](int a, int b) { return static_cast<std::uint8_t>(a + (b - a) * t); };
                eng::Rgba px{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
                const float d = std::hypot(x - sx * w, y - sy * h);
                if (d < sr) px = {255, 250, 235, 255};
                // Even-numbered pictures get a green band from row 346 down, as 0.72 of 480 is
                // 345.6.
                if (k % 2 == 0 && y > h * 0.72f) px = {18, 98, 54, 255};
                img.at(x, y) = px;
            }
        (void)eng::savePng(img, dir / ("photo_" + std::to_string(k + 1) + ".png"));
    }
    return dir;
}

// The desktop gallery on the sample pictures, open from the upload button, thumbnails in.
eng::ui::DesktopGalleryPicker* openGallery(Context& c) {
    const fs::path dir = samplePictures();
    eng::DeviceServices& device = *Platform::Get()->device;
    auto gallery = std::make_unique<eng::ui::DesktopGalleryPicker>(c.world(), false,
                                                                   c.world().system<eng::InputSystem>(), dir);
    // The plain pointer is taken before ownership moves to the device services, and is valid only
    // while they keep this gallery.
    auto* g = gallery.get();
    device.gallery = std::move(gallery);
    tap(c, std::string(kEditor) + "Panel/Custom/BtnUpload");
    // The thumbnails decode on the gallery's worker; the picture waits for them (a few seconds
    // at most).
    for (int i = 0; i < 5000 && g->thumbnailsReady() < 8; ++i) {
        c.tick(1);
        // Ticks alone could use up the rounds before the worker has decoded anything, so real time
        // has to pass too.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return g;
}

void addPhotos(Context& c, int n) {
    eng::ui::DesktopGalleryPicker* g = openGallery(c);
    // Gives null when another kind of cropper is installed, and the loop below then adds no
    // photos.
    auto* cropper = dynamic_cast<eng::ui::DesktopImageCropper*>(Platform::Get()->device->cropper.get());
    for (int i = 0; i < n && g && cropper; ++i) {
        // The first round finds the gallery still open from openGallery; later rounds open it
        // again if the pick before closed it.
        if (!g->isOpen()) tap(c, std::string(kEditor) + "Panel/Custom/BtnUpload");
        g->pick(g->listing().pictures[static_cast<std::size_t>(i) % g->listing().pictures.size()]);
        c.tick(1);
        // Each photo is cropped closer than the last: three uploads use 1.0, 1.3 and 1.6. The tick
        // before this lets the cropping view take the picked picture.
        cropper->zoom(1.0f + 0.3f * i);
        cropper->accept();
        c.tick(2);
    }
}

}  // namespace

std::vector<Stage> editorStages() {
    return {
        {"editor_countries.png", "The participant editor for the first slot: the flags, Brazil marked",
         [](Context& c) { openEditor(c); }},
        {"editor_avatars.png", "The avatars catalogue, the first face picked (the name stays)",
         [](Context& c) {
             openEditor(c);
             pickCatalogue(c, ParticipantType::Avatar);
             tap(c, std::string(kEditor) + "Panel/Grid/Content/Row0/Item0");
         }},
        {"editor_filters.png", "The filter panel open on the flags, Africa turned off",
         [](Context& c) {
             openEditor(c, 1);
             tap(c, std::string(kEditor) + "Panel/BtnFilter");
             // The filter is tapped only after the panel holding it has been opened.
             tap(c, std::string(kEditor) + "Panel/Filters/Content/Filter0");
         }},
        {"editor_custom_empty.png", "The user's own photos, none yet: the hint and the upload button",
         [](Context& c) {
             openEditor(c);
             pickCatalogue(c, ParticipantType::Custom);
         }},
        {"editor_gallery.png", "The gallery the upload button opens: the pictures folder, newest first",
         [](Context& c) {
             openEditor(c);
             pickCatalogue(c, ParticipantType::Custom);
             openGallery(c);
         }},
        {"editor_cropper.png", "The cropping view: the picked picture under the circular window",
         [](Context& c) {
             openEditor(c);
             pickCatalogue(c, ParticipantType::Custom);
             eng::ui::DesktopGalleryPicker* g = openGallery(c);
             // The crop is not accepted here, so the cropping view stays up for the picture.
             if (g && !g->listing().pictures.empty()) g->pick(g->listing().pictures.front());
             c.tick(2);
         }},
        {"editor_custom_photos.png", "The user's photos after three uploads, the second picked",
         [](Context& c) {
             openEditor(c);
             pickCatalogue(c, ParticipantType::Custom);
             addPhotos(c, 3);
             // Rows and items count from 0, so Item1 is the second photo.
             tap(c, std::string(kEditor) + "Panel/Grid/Content/Row0/Item1");
         }},
        {"options_after_edit.png", "The options popup after both slots were edited: a photo and an avatar",
         [](Context& c) {
             openEditor(c);
             pickCatalogue(c, ParticipantType::Custom);
             addPhotos(c, 1);
             tap(c, std::string(kEditor) + "Panel/Grid/Content/Row0/Item0");
             // The name is set after the photo is picked and before Apply, which closes the edit
             // of the first slot.
             if (NotifyParticipantAdd* e = editor()) e->ifName->setText("Grandpa Joe");
             tap(c, std::string(kEditor) + "Panel/BtnApply");
             // openEditor is not used for the second slot, because it would set up a new match;
             // the edit button is tapped directly, with the same four ticks for the first
             // selection to land.
             tap(c, "Popups/PopupOption/Panel/Teams/BtnEdit1");
             c.tick(4);
             pickCatalogue(c, ParticipantType::Avatar);
             // Second row, fourth item, as both count from 0.
             tap(c, std::string(kEditor) + "Panel/Grid/Content/Row1/Item3");
             if (NotifyParticipantAdd* e = editor()) e->ifName->setText("The Champ");
             tap(c, std::string(kEditor) + "Panel/BtnApply");
         }},
    };
}

}  // namespace app::tour
