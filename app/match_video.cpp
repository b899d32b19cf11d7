/*
 * Plays one match offscreen and turns it into a video. After each tick the recorded sound changes
 * go into the mixer; on each tick that completes a frame, the drawn picture and the sound mixed up
 * to that frame's end are queued for an encoder thread. Ticks are counted from the one before the
 * first tick seen, so picture and sound share one zero. The first fault is kept and makes the
 * later per-tick calls do nothing until it is reported. The encoder thread must be closed before
 * the encoder is finished, since both work on the same encoder.
 */
#include "app/match_video.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/video/video.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/SceneController.h"

namespace app {
namespace {

// Divides evenly by the tick rate and by both frame rates: 800 samples a tick, 1600 a frame at 30
// fps and 800 at 60. The integer divisions below therefore lose nothing.
constexpr int kAudioRate = 48'000;
constexpr int kTicksPerSecond = 60;
// The countdown before kick-off, for the progress estimate only.
constexpr double kCountdownSeconds = 4;

std::string lowered(std::string s) {
    // std::tolower is undefined for negative values, which a signed char gives for bytes above
    // 127, hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<MatchVideo> failWith(MatchVideoError* error, MatchVideoError::Kind kind, std::string message) {
    // A null `error` is allowed: the caller then learns only that there is no video.
    if (error) *error = {kind, std::move(message)};
    return std::nullopt;
}

// Turns what the recorder heard into the mixer's voices, tick by tick, and hands the mixed
// samples to the encoder. A tick's changes sound from the start of that tick.
class SoundTrack {
public:
    // Keeps references only, so the recorder and the mixer must both outlive this object.
    SoundTrack(const eng::SoundTrackRecorder& recorder, eng::video::SoundMixer& mixer)
        : recorder_(recorder), mixer_(mixer) {}

    // The music to play in place of the match's own: its file and volume, or none at all.
    void replaceMusic(std::vector<eng::SoundTrackRecorder::FileBytes> matchMusic,
                      eng::SoundTrackRecorder::FileBytes track, float volume) {
        matchMusic_ = std::move(matchMusic);
        // A null track together with `replacing_` is how the match's music is silenced: its Play
        // changes then find no file to start.
        track_ = std::move(track);
        trackVolume_ = volume;
        replacing_ = true;
    }

    // Applies the changes recorded up to now at `tickIndex` (from 1: the first tick of the video).
    eng::Result<void> catchUp(std::uint64_t firstTick) {
        // `next_` survives between calls, so each change is applied once. Every call must pass the
        // same `firstTick`, or the sample positions would shift.
        const auto& changes = recorder_.changes();
        for (; next_ < changes.size(); ++next_) {
            const eng::SoundTrackRecorder::Change& c = changes[next_];
            if (c.event.tick <= firstTick) continue;  // before the video began
            // The sound up to the start of the change's tick is mixed before the change is
            // applied, so it still has the old state. A change at firstTick + 1 mixes to sample 0,
            // one at firstTick + 31 to 30 * 48000 / 60 = 24000, half a second in. The skip above
            // also keeps this unsigned difference from wrapping below zero.
            mixer_.mixTo(static_cast<std::int64_t>(c.event.tick - firstTick - 1) * kAudioRate /
                         kTicksPerSecond);
            const eng::VoiceId voice = c.event.voice;
            switch (c.event.kind) {
                case eng::AudioEvent::Kind::Play: {
                    eng::SoundTrackRecorder::FileBytes file = c.file;
                    float volume = c.event.volume;
                    if (replacing_ &&
                        std::find(matchMusic_.begin(), matchMusic_.end(), file) != matchMusic_.end()) {
                        file = track_;
                        // Music started at volume 0 stays at 0 when replaced; otherwise the
                        // replacement's own volume is used.
                        if (volume > 0) volume = trackVolume_;
                    }
                    if (!file) break;
                    auto sound = decoded(file, c.event.clip);
                    if (!sound) return sound.error();
                    mixer_.play(voice, *sound, volume, c.event.loop);
                    break;
                }
                case eng::AudioEvent::Kind::Stop:
                    mixer_.stop(voice);
                    break;
                case eng::AudioEvent::Kind::Pause:
                    mixer_.pause(voice, true);
                    break;
                case eng::AudioEvent::Kind::Resume:
                    mixer_.pause(voice, false);
                    break;
                case eng::AudioEvent::Kind::Volume:
                    mixer_.setVolume(voice, c.event.volume);
                    break;
            }
        }
        return {};
    }

private:
    eng::Result<std::shared_ptr<const eng::video::StereoSamples>> decoded(
        const eng::SoundTrackRecorder::FileBytes& file, const std::string& name) {
        // Each file is decoded once and then shared by all its plays. A failed decode leaves the
        // slot null, so asking again would decode again.
        auto& slot = sounds_[file.get()];
        if (!slot) {
            auto sound = eng::video::decodeSound(*file, kAudioRate, name);
            if (!sound) return sound.error();
            slot = std::make_shared<const eng::video::StereoSamples>(std::move(*sound));
        }
        return slot;
    }

    const eng::SoundTrackRecorder& recorder_;
    eng::video::SoundMixer& mixer_;
    std::size_t next_ = 0;
    // Keyed by the address of the file's bytes, so an entry holds only while those bytes stay
    // where they are.
    std::map<const std::vector<std::byte>*, std::shared_ptr<const eng::video::StereoSamples>> sounds_;
    bool replacing_ = false;
    std::vector<eng::SoundTrackRecorder::FileBytes> matchMusic_;
    eng::SoundTrackRecorder::FileBytes track_;
    float trackVolume_ = 1;
};

// Encodes on a thread of its own while the main thread draws the next frames: a few frames
// queued at most, so memory stays bounded and a slow encoder slows the drawing. The first
// error stops the encoding; push() reports it.
class EncodeThread {
public:
    explicit EncodeThread(eng::video::VideoEncoder& encoder)
        : encoder_(encoder), thread_([this] { run(); }) {}
    // Joins on early returns too, after the queued frames are dealt with; destroying a std::thread
    // that is still joinable would end the program.
    ~EncodeThread() { close(); }

    std::optional<eng::Error> push(eng::Image frame, eng::video::StereoSamples sound) {
        std::unique_lock lock(mutex_);
        // An error must wake this wait as well: the thread has returned by then and would never
        // make room, so the caller would block for good.
        room_.wait(lock, [this] { return queue_.size() < kDepth || error_; });
        if (error_) return error_;
        queue_.push_back({std::move(frame), std::move(sound)});
        ready_.notify_one();
        return std::nullopt;
    }
    // Waits for everything queued; the encoder is the caller's again after it.
    std::optional<eng::Error> close() {
        {
            std::lock_guard lock(mutex_);
            // Closing discards nothing: run() returns only once the queue is empty, or on an
            // error.
            closed_ = true;
            ready_.notify_one();
        }
        // The check allows a second call, as when the destructor follows an explicit close().
        // After the join no other thread touches `error_`, so it is read without the lock.
        if (thread_.joinable()) thread_.join();
        return error_;
    }

private:
    static constexpr std::size_t kDepth = 3;
    struct Item {
        eng::Image frame;
        eng::video::StereoSamples sound;
    };

    void run() {
        for (;;) {
            Item item;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !queue_.empty() || closed_; });
                // Empty here means closed as well, because the wait ends only on an item or on
                // closing.
                if (queue_.empty()) return;
                item = std::move(queue_.front());
                queue_.pop_front();
                room_.notify_one();
            }
            // Runs with the mutex released, so the main thread can queue more meanwhile. The item
            // has already left the queue, so at most three wait while a fourth is encoded.
            auto added = encoder_.addFrame(item.frame);
            if (added) added = encoder_.addAudio(item.sound);
            if (!added) {
                std::lock_guard lock(mutex_);
                error_ = added.error();
                // The queued frames are dropped because nothing will encode them, and a push()
                // waiting for room is woken to return the error.
                queue_.clear();
                room_.notify_all();
                return;
            }
        }
    }

    eng::video::VideoEncoder& encoder_;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<Item> queue_;
    bool closed_ = false;
    std::optional<eng::Error> error_;
    std::thread thread_;  // last: started once the rest is ready
};

// The named track: its number from 1, or its name in any case. nullopt: no such track.
std::optional<std::size_t> findTrack(const std::vector<decider::MusicAssetModel>& musics,
                                     const std::string& name) {
    // The first match in list order wins: if track 1 is named "2", asking for "2" gives track 1.
    // Numbers are compared as text, so "02" does not mean track 2.
    for (std::size_t i = 0; i < musics.size(); ++i)
        if (lowered(musics[i].Name) == lowered(name) || std::to_string(i + 1) == name) return i;
    return std::nullopt;
}

}  // namespace

std::optional<MatchVideo> renderMatchVideo(const MatchVideoRequest& request, const VideoProgress& progress,
                                           MatchVideoError* error) {
    using Kind = MatchVideoError::Kind;
    if (request.fps != 30 && request.fps != 60) return failWith(error, Kind::BadRequest, "--fps is 30 or 60");
    if (auto wrong = scenarios::checkMode(request.match.mode, request.match.night))
        return failWith(error, Kind::BadRequest, wrong->message);
    // Ticks per frame: 2 at 30 fps, 1 at 60. The check on fps above keeps this exact and never
    // zero.
    const int step = kTicksPerSecond / request.fps;

    // Opened before the app, so it outlasts everything the app draws with.
    auto sdl = eng::SdlVideo::start(true);
    if (!sdl) eng::logWarning("video: ", sdl.error().message, "; drawing offscreen anyway");

    scenarios::MatchRequest match = request.match;
    eng::SoundTrackRecorder* recorder = nullptr;
    // The app owns the device and only a plain pointer is kept here, so `recorder` may be used no
    // longer than the session lives. It stays null if the app never asks for a device, which is
    // refused below.
    match.audioDevice = [&recorder](const eng::Clock& clock) {
        auto device = std::make_unique<eng::SoundTrackRecorder>(clock);
        recorder = device.get();
        return device;
    };
    scenarios::MatchError matchError;
    std::unique_ptr<scenarios::MatchSession> session = scenarios::MatchSession::open(match, &matchError);
    if (!session)
        return failWith(
            error, matchError.kind == scenarios::MatchError::Kind::Failed ? Kind::Failed : Kind::BadRequest,
            matchError.message);
    if (!recorder) return failWith(error, Kind::Failed, "the app has no sound to record");
    // In the session's own copy of the data, for good: NewMatch would undo a swap for one match.
    if (decider::UDModelApp* app = decider::DataManager::Instance()->UdmApp();
        request.swapSlots && app && app->Participants.size() >= 2)
        std::swap(app->Participants[0], app->Participants[1]);
    eng::World& world = session->world();
    eng::Renderer& renderer = world.systemOrAdd<eng::Renderer>();
    renderer.setScreenSize(request.size);

    eng::video::SoundMixer mixer(kAudioRate);
    SoundTrack track(*recorder, mixer);
    if (request.music) {
        const auto& musics = decider::AudioManager::Instance()->musics;
        std::vector<eng::SoundTrackRecorder::FileBytes> files;
        // Tracks without a clip have no file to recognise and are left out.
        for (const auto& m : musics)
            if (m.AudioClip) files.push_back(eng::SoundTrackRecorder::fileOf(*m.AudioClip));
        if (lowered(*request.music) == "none") {
            track.replaceMusic(files, nullptr, 0);
        } else if (auto at = findTrack(musics, *request.music)) {
            const auto& chosen = musics[*at];
            track.replaceMusic(
                files, chosen.AudioClip ? eng::SoundTrackRecorder::fileOf(*chosen.AudioClip) : nullptr,
                chosen.Volume);
        } else {
            std::string names;
            for (std::size_t i = 0; i < musics.size(); ++i)
                names += (i ? ", " : "") + std::to_string(i + 1) + " '" + musics[i].Name + "'";
            return failWith(error, Kind::BadRequest,
                            "--music: no track '" + *request.music + "' (tracks: " + names + ", or none)");
        }
    }

    eng::video::EncoderSettings settings;
    settings.size = request.size;
    settings.frameRate = request.fps;
    settings.preset = request.preset;
    settings.quality = request.quality;
    settings.audioRate = kAudioRate;
    auto encoder = eng::video::VideoEncoder::create(request.out, settings);
    if (!encoder) return failWith(error, Kind::CannotWrite, encoder.error().message);
    // Declared after the encoder, so on every return it is destroyed first and its thread has
    // ended before the encoder goes.
    EncodeThread encoding(**encoder);

    MatchVideo video;
    std::optional<std::uint64_t> firstTickSeen;  // the tick before the first one after play
    const int time = request.match.time.value_or(45);
    // With the defaults this is (45 + 4 + 3) * 60 = 3120 ticks. It feeds only the progress
    // estimate; the match decides the real length.
    const double expectedTicks = (time + kCountdownSeconds + request.resultSeconds) * kTicksPerSecond;
    std::optional<eng::Error> fault;
    bool stopped = false;
    int lastGoals = 0;
    double shown = -1;
    // After every tick from play pressed: the sound first, then a frame every `step` ticks.
    auto afterTick = [&] {
        if (fault) return;
        if (request.stopRequested && request.stopRequested()) {
            stopped = true;
            fault = eng::Error{"stopped before the end; nothing was written"};
            return;
        }
        // Set on the first call, when that tick is already counted. Subtracting one gives the
        // first tick index 1, the numbering catchUp() expects.
        if (!firstTickSeen) firstTickSeen = world.clock().tickCount() - 1;
        const std::uint64_t firstTick = *firstTickSeen;
        const std::uint64_t index = world.clock().tickCount() - firstTick;
        if (auto r = track.catchUp(firstTick); !r) {
            fault = r.error();
            return;
        }
        decider::BaseScene* scene = decider::SceneController::Instance()->CurScene();
        if (decider::MatchInfo* info = scene ? scene->matchInfo.get() : nullptr) {
            const int goals = info->Score_1() + info->Score_2();
            // Adds one entry per point, so two goals within one tick give two entries with the
            // same tick.
            for (; lastGoals < goals; ++lastGoals) {
                // Rounds up to the next drawn frame, counted from 0. With step 2, a goal at index
                // 7 gives (7 + 1) / 2 - 1 = frame 3, drawn after tick 8; a goal at index 8 gives
                // the same frame.
                const auto frame = static_cast<int>((index + step - 1) / step) - 1;
                video.goals.push_back({index, static_cast<std::uint64_t>(frame + 1) * step, frame});
            }
        }
        if (index % step != 0) return;
        std::optional<eng::Image> picture = renderer.renderToImage(request.size);
        if (!picture) {
            fault = eng::Error{"a frame could not be drawn"};
            return;
        }
        ++video.frames;
        // The frame is counted first, so the sound is mixed to the frame's end: frame 1 at 30 fps
        // goes to sample 1600. The 64-bit cast matters because the product would pass the int
        // range after 44739 frames, about 25 minutes at 30 fps.
        mixer.mixTo(static_cast<std::int64_t>(video.frames) * kAudioRate / request.fps);
        if (auto failed = encoding.push(std::move(*picture), mixer.mixed())) {
            fault = failed;
            return;
        }
        // Cleared once queued, so the next frame carries only its own samples.
        mixer.clearMixed();
        // Held at 0.99 so that 1 is reported only after the file is finished, even when the match
        // outlasts the estimate. `shown` starts at -1, so the first frame always reports.
        const double done = std::min(0.99, static_cast<double>(index) / expectedTicks);
        if (progress && done - shown >= 0.005) {
            shown = done;
            progress(done);
        }
    };
    session->request().everyTick = afterTick;
    std::optional<scenarios::MatchResult> result = session->play(&matchError);
    // The hook returns nothing and so cannot end play itself. A fault is checked before the
    // match's result, so it takes precedence over the match's own error.
    if (fault) return failWith(error, stopped ? Kind::Stopped : Kind::CannotWrite, fault->message);
    if (!result)
        return failWith(
            error, matchError.kind == scenarios::MatchError::Kind::Failed ? Kind::Failed : Kind::BadRequest,
            matchError.message);
    // The result popup, as long as a person would look at it.
    const auto held = static_cast<int>(request.resultSeconds * kTicksPerSecond);
    for (int i = 0; i < held && !fault; ++i) {
        world.tick();
        afterTick();
    }
    if (fault) return failWith(error, stopped ? Kind::Stopped : Kind::CannotWrite, fault->message);
    // Errors in the last queued frames surface only here, as push() reports just those already
    // known when it is called.
    if (auto failed = encoding.close()) return failWith(error, Kind::CannotWrite, failed->message);
    if (auto r = (*encoder)->finish(); !r) return failWith(error, Kind::CannotWrite, r.error().message);
    if (progress) progress(1);
    video.match = std::move(*result);
    // Counted from frames, not ticks: at 30 fps a last odd tick that completed no frame adds no
    // length.
    video.seconds = static_cast<double>(video.frames) / request.fps;
    return video;
}

}  // namespace app
