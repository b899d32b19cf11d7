// A simulated ad network, shaped like a network's SDK: initialise with the user's consent, load
// an ad of a kind and hear later whether it filled, show it and hear it shown, closed, failed
// or rewarded. Its ads are house ads that the app draws itself (AdPresenter). Its clock is the
// game's unscaled ticks, advanced by its owner, so a paused game still sees its answers and
// tests stay deterministic; fills are drawn from its own seeded stream.
//
// How well it serves is a setting (fill rate, latency, a failure mode), so tests and the
// developer console can make it slow, empty or failing. Like a real SDK it keeps answering a
// load whose ad is no longer wanted: the caller tells its answers apart by request number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace decider {

enum class AdKind : int { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };

enum class AdFailure : int {
    None = 0,
    FailLoad = 1,  // every load answers with an error
    Hang = 2,      // nothing answers: initialisation, loads, shows
    FailShow = 3,  // loads fill as usual; every show answers with an error
};

struct SimAdSettings {
    int FillRate = 100;    // percent of loads that fill, 0 to 100
    float Latency = 0.5f;  // seconds of unscaled time before an initialisation or a load answers
    AdFailure Failure = AdFailure::None;
};

// What a shown full-screen ad reports back.
struct AdShowEvents {
    std::function<void()> shown, closed, rewarded;
    std::function<void(const std::string& error)> failed;
};

// Draws the networks' house ads. A full-screen card stays until the user closes it (then
// `closed`); a rewarded card calls `rewarded` when its countdown ends.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // False when there is nothing to draw on.
    virtual bool ShowFullScreen(AdKind kind, const std::string& network, AdShowEvents events) = 0;
    // `position` is the configuration's BannerPosition: 0 bottom, 1 top.
    virtual bool ShowBanner(const std::string& network, int position) = 0;
    virtual void HideBanner(const std::string& network) = 0;
};

class SimAdNetwork {
public:
    SimAdNetwork(std::string name, std::uint64_t seed);

    const std::string& Name() const { return name_; }

    // --- settings: any time; a change applies to requests made from then on ---
    SimAdSettings& Settings() { return settings_; }
    void SetFillRate(int percent);
    void SetLatency(float seconds);
    void SetFailure(AdFailure failure) { settings_.Failure = failure; }
    void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }

    // --- the SDK ---
    // `personalised` false: the user declined, ads are non-personalised. Nothing leaves the
    // machine either way. `done(ok, error)` answers after the latency.
    void Initialize(bool personalised, std::function<void(bool ok, const std::string& error)> done);
    bool IsInitialized() const { return initialized_; }
    bool Personalised() const { return personalised_; }
    // The user changed their mind: ads from now on follow the new choice.
    void SetPersonalised(bool personalised) { personalised_ = personalised; }
    // Answers `done(request, filled, error)` after the latency; returns the request's number.
    using LoadAnswer = std::function<void(int request, bool filled, const std::string& error)>;
    int Load(AdKind kind, const std::string& unitId, LoadAnswer done);
    // Shows a full-screen ad of a kind that the caller holds loaded. The events come later
    // (shown as soon as the card is up, the rest from the card), never during this call.
    void Show(AdKind kind, AdShowEvents events);
    // A banner shows itself as soon as it has loaded; these show and hide it again.
    void ShowBanner(int position);
    void HideBanner();

    // --- the clock ---
    void Advance(double unscaledSeconds);
    double Now() const { return now_; }
    // Answers not yet given (hung ones are never queued).
    std::size_t Pending() const { return pending_.size(); }
    int Loads() const { return loads_; }

private:
    struct Answer {
        double at;
        std::uint64_t order;
        std::function<void()> run;
    };
    void Later(double delay, std::function<void()> run);

    std::string name_;
    eng::Random random_;
    SimAdSettings settings_;
    AdPresenter* presenter_ = nullptr;
    bool initialized_ = false;
    bool personalised_ = false;
    double now_ = 0;
    int nextRequest_ = 1;
    int loads_ = 0;
    std::uint64_t order_ = 0;
    std::vector<Answer> pending_;
};

}  // namespace decider
