// The app booted into a match's options popup, with the participant editor one tap away;
// the gallery and the cropping view are the recording doubles.
#pragma once

#include <string>
#include <string_view>

#include "game/analytics/AnalyticManager.h"
#include "game/ui/participants/NotifyParticipantAdd.h"
#include "game/ui/screens/NotifyToast.h"
#include "ui/play/PlayTestApp.h"

namespace decider::testing {

struct EditorTestApp : PlayTestApp {
    explicit EditorTestApp(const std::string& folder) : PlayTestApp(folder) { NewMatch(); }

    NotifyParticipantAdd* editor() { return a.ui().GetExistNotify<NotifyParticipantAdd>(); }

    // Taps an Edit button of the options popup and waits for the first selection to land.
    NotifyParticipantAdd* Open(int slot) {
        EXPECT_TRUE(Tap(options(), "Panel/Teams/BtnEdit" + std::to_string(slot)));
        a.tick(3);
        return editor();
    }

    // The catalogue cell of `type` in view, tapped.
    ::testing::AssertionResult PickCatalogue(ParticipantType type) {
        NotifyParticipantAdd* e = editor();
        if (!e) return ::testing::AssertionFailure() << "the editor is not open";
        for (ParticipantAddTitleItemView* v : e->titleListController->ActiveCells())
            if (v->Data() && v->Data()->Type == type)
                return Tap(e, "Panel/Titles/Content/" + v->object().name());
        return ::testing::AssertionFailure() << "no title cell of type " << static_cast<int>(type);
    }

    // Taps slot `slot` of grid row `row` (both in data order).
    ::testing::AssertionResult PickIcon(int row, int slot) {
        return Tap(editor(), "Panel/Grid/Content/Row" + std::to_string(row) + "/Item" + std::to_string(slot));
    }

    eng::ui::TextInput* Name() { return editor() ? editor()->ifName.get() : nullptr; }

    eng::RecordingGalleryPicker& gallery() { return *a.device.gallery; }
    eng::RecordingImageCropper& cropper() { return *a.device.cropper; }
    const std::vector<std::string>& records() { return AnalyticManager::Instance()->Records(); }
    CatalogueRef custom() { return DataManager::Instance()->UserListDefaultSO(); }
    const std::filesystem::path& dataFolder() { return a.app.platform.folders.data; }

    // The toast's text while it shows, or "".
    std::string Toast() {
        auto* n = a.ui().GetExistNotify<NotifyToast>();
        return n && !n->IsHided() && n->tmpMsg.get() ? n->tmpMsg->text() : std::string();
    }
    bool EditorUp() { return editor() && !editor()->IsHided(); }
    void PressBack() {
        a.driver->input().pressBack();
        a.tick();
    }
};

}  // namespace decider::testing
