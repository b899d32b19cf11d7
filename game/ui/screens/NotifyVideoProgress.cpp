/*
 * Polls a background video job on each tick and turns its state into a percentage, a bar width and
 * finally a toast. Follow takes ownership of the job; onTick releases it once it has finished, and
 * from then on Busy is false.
 */
#include "game/ui/screens/NotifyVideoProgress.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/ui/rect_transform.h"
#include "game/ui/framework/UIManager.h"

namespace decider {

void NotifyVideoProgress::Follow(std::unique_ptr<BackgroundVideo> job, std::filesystem::path file) {
    job_ = std::move(job);
    file_ = std::move(file);
    showProgress(0);
}

void NotifyVideoProgress::showProgress(double done) {
    // Rounded down, so 0.999 still reads 99% and 100% appears only for a full share.
    const int percent = static_cast<int>(std::floor(std::clamp(done, 0.0, 1.0) * 100));
    if (eng::ui::Text* t = tmpMsg.get()) t->setText("Saving video\u2026 " + std::to_string(percent) + "%");
    eng::Object* bar = gBar.get();
    auto* rect = bar ? bar->getComponent<eng::ui::RectTransform>() : nullptr;
    if (!rect || !bar->parent()) return;
    auto* track = bar->parent()->getComponent<eng::ui::RectTransform>();
    if (!track) return;
    // The full width is the parent's, read once at the first draw that finds it: a track 400 wide
    // at 40% gives a bar of 160.
    if (barWidth_ < 0) barWidth_ = track->sizeDelta().x;
    rect->setSizeDelta({barWidth_ * static_cast<float>(percent) / 100.0f, rect->sizeDelta().y});
}

void NotifyVideoProgress::onTick(float) {
    // Not the base's: it would tell the world this type needs no ticks.
    if (!job_) return;
    const BackgroundVideo::State state = job_->poll();
    if (!state.finished) {
        // Showing a screen (a new match) hides every notice; this one stays while it works.
        if (IsHided()) UIManager::Instance()->ShowNotify<NotifyVideoProgress>({}, false);
        showProgress(state.progress);
        return;
    }
    // The state is a copy, so its error can still be read after the job is gone.
    job_.reset();
    Hide();
    if (state.error.empty()) {
        UIManager::Instance()->ShowToastMessage("Video saved: " + file_.string());
        return;
    }
    std::error_code ec;
    // Only an empty file is deleted; one with content stays. The error_code forms keep a file that
    // has already vanished from throwing.
    if (std::filesystem::is_regular_file(file_, ec) && std::filesystem::file_size(file_, ec) == 0)
        std::filesystem::remove(file_, ec);
    UIManager::Instance()->ShowToastMessage("The video could not be saved: " + state.error);
}

}  // namespace decider
