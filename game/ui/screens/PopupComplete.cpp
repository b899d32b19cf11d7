/*
 * Shows how a match ended and starts what comes next. Show copies the scores from the scoreboard
 * it is given and words the play button and the draw note by the tournament state that
 * LevelManager holds. The button handlers pass the work on to LevelManager, the ad manager or the
 * native services. Saving a video checks what it needs, claims a file, starts a job and hands that
 * job to the progress notice, which owns it from then on.
 */
#include "game/ui/screens/PopupComplete.h"

#include <any>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/device/user_folders.h"
#include "game/ads/SAdsManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Platform.h"
#include "game/data/DataManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/NativeFeedback.h"
#include "game/ui/screens/NotifyToast.h"
#include "game/ui/screens/NotifyVideoProgress.h"

namespace decider {
namespace {

void setText(const eng::Handle<eng::ui::Text>& text, const std::string& value) {
    if (eng::ui::Text* t = text.get()) t->setText(value);
}

void setShown(const eng::Handle<eng::Object>& mark, bool shown) {
    if (eng::Object* o = mark.get()) o->setActive(shown);
}

}  // namespace

void PopupComplete::Init() {
    BasePopup::Init();
    BindClick(btnPlay, &PopupComplete::OnClickedPlayButton);
    BindClick(btnHome, &PopupComplete::OnClickedHomeButton);
    BindClick(btnShare, &PopupComplete::OnClickedShareButton);
    BindClick(btnRate, &PopupComplete::OnClickedRateButton);
    BindClick(btnMore, &PopupComplete::OnClickedMoreButton);
    BindClick(btnSwap, &PopupComplete::OnClickedSwapButton);
    BindClick(btnSaveVideo, &PopupComplete::OnClickedSaveVideoButton);
}

void PopupComplete::Show(const BusValue& data) {
    BasePopup::Show(data);
    // The pointer form of any_cast gives null for another type instead of throwing. The stored
    // type must be exactly MatchInfo*; the next test also turns away a null pointer stored as one.
    auto* m = std::any_cast<MatchInfo*>(&data);
    if (m && *m) {
        MatchInfo* info = *m;
        matchInfo = info;
        Score_1 = info->Score_1();
        Score_2 = info->Score_2();
        setText(tmpScore_1, std::to_string(Score_1));
        setText(tmpScore_2, std::to_string(Score_2));
        // The popup can be shown again, so the marks of the last result are cleared before one is
        // set. For 1 to 2 only gWin_2 ends up shown.
        setShown(gDraw, false);
        setShown(gWin_2, false);
        setShown(gWin_1, false);
        if (Score_1 == Score_2)
            setShown(gDraw, true);
        else if (Score_1 < Score_2)
            setShown(gWin_2, true);
        else
            setShown(gWin_1, true);
        setText(tmpCode, "Match code " + LevelManager::MatchCode(LevelManager::Instance()->MatchSeed()));
        if (UDModelApp* app = DataManager::Instance()->UdmApp()) {
            setText(tmpTime, std::to_string(LevelManager::Instance()->MatchTime()) + "'");
            // Views beyond the template's are skipped rather than read past its end.
            for (std::size_t i = 0; i < app->Participants.size() && i < participants.size(); ++i)
                if (ParticipantInfo* view = participants[i].get()) view->InitData(app->Participants[i]);
        }
    }
    // A tournament's next match is its own; a swapped replay would play that one instead.
    const bool tournament = LevelManager::Instance()->InTournament();
    if (eng::ui::Button* swap = btnSwap.get()) swap->object().setActive(!tournament);
    if (eng::ui::Button* play = btnPlay.get())
        if (auto* label = play->object().getComponentInChildren<eng::ui::Text>()) {
            // The template's own label is kept before it is first overwritten, so that a match
            // outside a tournament can bring it back. An empty string means it has not been read
            // yet.
            if (playLabel.empty()) playLabel = label->text();
            const bool follows = LevelManager::Instance()->TournamentMatchFollows();
            label->setText(!tournament ? playLabel : follows ? kNextMatchLabel : kChampionLabel);
        }
    // A tournament's level match is no invitation to play again: it says what comes of it.
    if (eng::ui::Text* note = tmpDrawNote.get()) {
        // Kept for the same reason as the play label: a verdict replaces this text, and an empty
        // verdict restores it.
        if (drawNote.empty()) drawNote = note->text();
        const std::string verdict =
            tournament ? LevelManager::Instance()->TournamentVerdict() : std::string();
        note->setText(verdict.empty() ? drawNote : verdict);
    }
    LevelManager::Instance()->ActiveVibrate(VibrateType::Bigo);
}

void PopupComplete::OnClickedPlayButton() {
    Hide();
    // The popup is hidden before the ad is asked for, and the new match is requested last.
    SAdsManager::Instance()->ShowInterstitial(true);
    LevelManager::Instance()->NewMatch();
}

void PopupComplete::OnClickedHomeButton() {
    Hide();
    SAdsManager::Instance()->ShowInterstitial(true);
    LevelManager::Instance()->BackToMenu();
}

void PopupComplete::OnClickedShareButton() {
    SNativeMobile* native = SManager::Instance()->Native();
    if (!native) return;
    // An earlier toast would be in the picture; the share's own comes after the capture.
    UIManager::Instance()->HideNotify<NotifyToast>();
    // The callback captures nothing, so the result can arrive after this popup has closed.
    native->ShareWithScreenshot([](NativeResult r) { ShowNativeFeedback(r, NativeTarget::Share); });
}

void PopupComplete::OnClickedRateButton() {
    ShowNativeFeedback(LevelManager::Instance()->OnRateButton(), NativeTarget::StorePage);
}

void PopupComplete::OnClickedMoreButton() {
    ShowNativeFeedback(LevelManager::Instance()->OnMoreButton(), NativeTarget::StorePage);
}

void PopupComplete::OnClickedSwapButton() {
    Hide();
    LevelManager::Instance()->ReplaySwapped();
}

// Goes from the cheapest checks to the real work; nothing is put on disk until the platform, the
// running job, the folder and the match have all been checked.
void PopupComplete::OnClickedSaveVideoButton() {
    UIManager* ui = UIManager::Instance();
    PlatformServices* platform = Platform::Get();
    // The platform may exist without a video starter, so the function itself is tested before it
    // is called further down.
    if (!platform || !platform->startMatchVideo) {
        ui->ShowToastMessage("Videos cannot be saved in this run");
        return;
    }
    // One video at a time: Follow replaces the job it holds, so a second call would destroy the
    // one still running.
    if (auto* notice = ui->GetExistNotify<NotifyVideoProgress>(); notice && notice->Busy()) {
        ui->ShowToastMessage("A video is being saved already");
        return;
    }
    const std::optional<std::filesystem::path> folder = eng::userFolder(eng::UserFolder::Videos);
    if (!folder) {
        ui->ShowToastMessage("No videos folder: make ~/Videos to save videos");
        return;
    }
    LevelManager* level = LevelManager::Instance();
    DataManager* data = DataManager::Instance();
    UDModelApp* app = data->UdmApp();
    // Slots 0 and 1 are indexed just below, so fewer than two participants must stop here.
    if (!app || app->Participants.size() < 2 || level->MatchId < 1) return;
    // The names as the match played them (a swapped replay's sides).
    const std::string code = LevelManager::MatchCode(level->MatchSeed());
    const std::string home = app->Participants[0].Name, away = app->Participants[1].Name;
    // The callback builds a candidate name for each number n it is asked for. Once a file is
    // claimed it exists, empty, so a failure to start has to remove it again.
    const std::optional<std::filesystem::path> file =
        eng::claimNewFile(*folder, [&](int n) { return MatchVideoFileName(home, away, code, n); });
    if (!file) {
        ui->ShowToastMessage("Cannot write a video in " + folder->string());
        return;
    }
    MatchVideoJob job;
    // The job gets the mode, seed, time and sides of the match just played, which is what playing
    // it again takes; a change to any of these in between would give another match.
    job.mode = level->MatchId;
    // Night applies to mode 1 alone; another mode gets false even while the user's night setting
    // is on.
    job.night = level->MatchId == 1 && app->IsNightMode;
    job.seed = level->MatchSeed();
    job.time = level->MatchTime();
    job.swapped = data->SlotsSwapped();
    job.dataDir = platform->folders.data;
    job.out = *file;
    std::unique_ptr<BackgroundVideo> started = platform->startMatchVideo(job);
    if (!started) {
        std::error_code ec;
        // Takes the claimed name back so that no empty file is left in the folder; the error_code
        // form keeps a failed removal from throwing.
        std::filesystem::remove(*file, ec);
        ui->ShowToastMessage("The video could not be started");
        return;
    }
    // Shown first so that the notice exists to be looked up; the job is then moved into it, and
    // started is empty afterwards.
    ui->ShowNotify<NotifyVideoProgress>({}, false);
    if (auto* notice = ui->GetExistNotify<NotifyVideoProgress>()) notice->Follow(std::move(started), *file);
}

bool PopupComplete::OnBackPressed() {
    OnClickedHomeButton();
    return true;
}

}  // namespace decider
