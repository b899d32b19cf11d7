/*
 * Simulates an ad network by queuing initialisation and load answers with a due time and running
 * them from Advance, where the clock moves. The failure mode is read when a request is made, so a
 * later change of setting leaves queued answers alone. Full-screen events go to the presenter with
 * the card, while the shown answer is queued here.
 */
#include "game/ads/SimAdNetwork.h"

#include <algorithm>
#include <utility>

namespace decider {

SimAdNetwork::SimAdNetwork(std::string name, std::uint64_t seed) : name_(std::move(name)), random_(seed) {}

void SimAdNetwork::SetFillRate(int percent) {
    settings_.FillRate = std::clamp(percent, 0, 100);
}

void SimAdNetwork::SetLatency(float seconds) {
    settings_.Latency = seconds > 0 ? seconds : 0;
}

// Even a zero delay waits for the next Advance, so a caller never hears its answer during its own
// call. The order number breaks ties between equal due times.
void SimAdNetwork::Later(double delay, std::function<void()> run) {
    pending_.push_back({now_ + std::max(0.0, delay), order_++, std::move(run)});
}

void SimAdNetwork::Initialize(bool personalised, std::function<void(bool, const std::string&)> done) {
    if (settings_.Failure == AdFailure::Hang) return;
    Later(settings_.Latency, [this, personalised, done = std::move(done)] {
        initialized_ = true;
        personalised_ = personalised;
        if (done) done(true, "");
    });
}

int SimAdNetwork::Load(AdKind kind, const std::string& unitId, LoadAnswer done) {
    (void)kind;
    const int request = nextRequest_++;
    ++loads_;
    const AdFailure failure = settings_.Failure;
    // A hung load still uses up a request number and counts in loads_.
    if (failure == AdFailure::Hang) return request;
    const int fill = settings_.FillRate;
    Later(settings_.Latency, [this, request, failure, fill, unitId, done = std::move(done)] {
        if (!done) return;
        // Checked when the answer runs, so a load may be requested right after Initialize: with
        // equal latency both fall due together and the initialisation, queued first, runs first.
        if (!initialized_) return done(request, false, "not initialised");
        if (unitId.empty()) return done(request, false, "no ad unit");
        if (failure == AdFailure::FailLoad) return done(request, false, "internal error");
        // The draw is made for every answer, filled or not, so one setting's fills do not
        // depend on what came before it.
        const bool filled = random_.range(0, 100) < fill;
        done(request, filled, filled ? "" : "no fill");
    });
    return request;
}

void SimAdNetwork::Show(AdKind kind, AdShowEvents events) {
    switch (settings_.Failure) {
        case AdFailure::Hang:
            return;
        case AdFailure::FailShow:
            Later(0, [failed = std::move(events.failed)] {
                if (failed) failed("the ad could not be shown");
            });
            return;
        default:
            break;
    }
    auto shown = std::move(events.shown);
    // Copied, not moved, because the presenter needs it too and events is gone after the call
    // below.
    auto failed = events.failed;
    if (!presenter_ || !presenter_->ShowFullScreen(kind, name_, std::move(events))) {
        Later(0, [failed] {
            if (failed) failed("nothing to show the ad on");
        });
        return;
    }
    Later(0, [shown] {
        if (shown) shown();
    });
}

void SimAdNetwork::ShowBanner(int position) {
    if (presenter_) presenter_->ShowBanner(name_, position);
}

void SimAdNetwork::HideBanner() {
    if (presenter_) presenter_->HideBanner(name_);
}

void SimAdNetwork::Advance(double unscaledSeconds) {
    now_ += std::max(0.0, unscaledSeconds);
    // Due answers in the order they were queued; an answer may queue more, which wait for
    // the next advance.
    std::vector<Answer> due;
    // The tolerance absorbs rounding in the summed clock: ten ticks of 0.1 give just under 1.0 and
    // must still release an answer due at 1.0.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [this](const Answer& a) { return a.at > now_ + 1e-9; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    // Removed before anything runs, since a callback may queue into pending_ and invalidate its
    // iterators.
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(), [](const Answer& a, const Answer& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    for (Answer& a : due) a.run();
}

}  // namespace decider
