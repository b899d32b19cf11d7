#include "engine/audio/sdl_mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/audio/simulated_audio_device.h"
#include "engine/core/log.h"

namespace eng {

namespace {

constexpr int kMaxChannels = 256;

// The ALSA library prints its own diagnostics to stderr (eight lines when there is no sound
// card) before SDL's driver gives up; our one warning says the same. SDL loads the library
// itself, so it is reached the same way; without it there is nothing to quieten.
extern "C" void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietenAlsa() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(ErrorHandler);
    // Kept open for the process so the handler outlives SDL's own load and unload of it.
    static void* const library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(quietAlsaError);
}

// SDL's audio subsystem and the opened mixer, shut down when the device and every clip it
// decoded are gone (a chunk must be freed while the mixer that converted it is still open).
class MixerSession {
public:
    static Result<std::shared_ptr<MixerSession>> open(const AudioOpenOptions& options) {
        if (Mix_QuerySpec(nullptr, nullptr, nullptr) > 0)
            return Error{"the mixer is already open in this process"};
        if (!options.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
        quietenAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{std::string("SDL audio: ") + SDL_GetError()};
        if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) logInfo("audio: no OGG decoder: ", Mix_GetError());
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
            std::string why = std::string("Mix_OpenAudio: ") + Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return Error{why};
        }
        // The mixer stamps a pause with SDL's tick count and reads a zero stamp as "not paused",
        // so a pause in the first millisecond after start-up would not hold.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        auto session = std::shared_ptr<MixerSession>(new MixerSession());
        Mix_QuerySpec(&session->frequency_, &session->format_, &session->outputChannels_);
        return session;
    }

    ~MixerSession() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Seconds that `bytes` of mixed output last.
    double seconds(Uint32 bytes) const {
        const double frameBytes = SDL_AUDIO_BITSIZE(format_) / 8.0 * outputChannels_;
        return frameBytes > 0 && frequency_ > 0 ? bytes / frameBytes / frequency_ : 0;
    }

private:
    MixerSession() = default;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int outputChannels_ = 0;
};

class MixerClip : public AudioClip::Data {
public:
    MixerClip(Mix_Chunk* chunk, std::shared_ptr<MixerSession> session)
        : session_(std::move(session)), chunk_(chunk) {}
    ~MixerClip() override { Mix_FreeChunk(chunk_); }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    std::shared_ptr<MixerSession> session_;
    Mix_Chunk* chunk_;
};

int mixVolume(float volume) {
    return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}

class SdlMixerDevice : public AudioDevice {
public:
    SdlMixerDevice(std::shared_ptr<MixerSession> session, int channels) : session_(std::move(session)) {
        channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(channels)));
    }
    ~SdlMixerDevice() override { Mix_HaltChannel(-1); }

    std::string_view kind() const override { return "sdl_mixer"; }

    Result<ClipRef> decodeClip(std::span<const std::byte> bytes, std::string name) override {
        if (bytes.empty()) return Error{"clip '" + name + "': empty file"};
        if (bytes.size() > static_cast<std::size_t>(INT_MAX))
            return Error{"clip '" + name + "': file too large"};
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) return Error{"clip '" + name + "': " + Mix_GetError()};
        const double length = session_->seconds(chunk->alen);
        return ClipRef(std::make_shared<const AudioClip>(std::move(name), length,
                                                         std::make_unique<const MixerClip>(chunk, session_)));
    }

    VoiceId play(const AudioClip& clip, float volume, bool loop) override {
        const auto* data = dynamic_cast<const MixerClip*>(clip.data());
        if (!data) {
            logDebug("audio: clip '", clip.name(), "' has no samples for this device; not played");
            return kNoVoice;
        }
        const int channel = freeChannel();
        if (channel < 0) {
            if (!warnedBusy_) logWarning("audio: all ", channels_.size(), " channels busy; dropping sounds");
            warnedBusy_ = true;
            return kNoVoice;
        }
        Mix_Volume(channel, mixVolume(volume));
        if (Mix_PlayChannel(channel, data->chunk(), loop ? -1 : 0) < 0) {
            logWarning("audio: cannot play '", clip.name(), "': ", Mix_GetError());
            return kNoVoice;
        }
        const VoiceId id = nextVoice_++;
        channels_[static_cast<std::size_t>(channel)] = Channel{id, data->chunk()};
        return id;
    }

    void stop(VoiceId voice) override {
        if (int c = channelOf(voice); c >= 0) {
            Mix_HaltChannel(c);
            channels_[static_cast<std::size_t>(c)] = Channel{};
        }
    }
    void pause(VoiceId voice) override {
        if (int c = channelOf(voice); c >= 0) Mix_Pause(c);
    }
    void resume(VoiceId voice) override {
        if (int c = channelOf(voice); c >= 0) Mix_Resume(c);
    }
    void setVolume(VoiceId voice, float volume) override {
        if (int c = channelOf(voice); c >= 0) Mix_Volume(c, mixVolume(volume));
    }
    bool isActive(VoiceId voice) const override { return channelOf(voice) >= 0; }
    bool isPaused(VoiceId voice) const override {
        const int c = channelOf(voice);
        return c >= 0 && Mix_Paused(c) != 0;
    }

private:
    struct Channel {
        VoiceId voice = kNoVoice;
        const Mix_Chunk* chunk = nullptr;
    };

    // A voice is on its channel until the channel finishes (the mixer then frees it, on its own
    // thread) or we hand the channel to another voice; polling keeps that thread out of our state.
    int channelOf(VoiceId voice) const {
        if (voice == kNoVoice) return -1;
        for (std::size_t i = 0; i < channels_.size(); ++i) {
            if (channels_[i].voice != voice) continue;
            const int c = static_cast<int>(i);
            return Mix_Playing(c) != 0 && Mix_GetChunk(c) == channels_[i].chunk ? c : -1;
        }
        return -1;
    }

    int freeChannel() {
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
        const int had = static_cast<int>(channels_.size());
        if (had >= kMaxChannels) return -1;
        const int now = Mix_AllocateChannels(std::min(kMaxChannels, std::max(1, had * 2)));
        channels_.resize(static_cast<std::size_t>(now));
        return now > had ? had : -1;
    }

    std::shared_ptr<MixerSession> session_;
    std::vector<Channel> channels_;
    VoiceId nextVoice_ = 1;
    bool warnedBusy_ = false;
};

}  // namespace

Result<std::unique_ptr<AudioDevice>> openSdlMixerDevice(const AudioOpenOptions& options) {
    auto session = MixerSession::open(options);
    if (!session) return session.error();
    return std::unique_ptr<AudioDevice>(std::make_unique<SdlMixerDevice>(
        std::move(session.value()), std::clamp(options.channels, 1, kMaxChannels)));
}

std::unique_ptr<AudioDevice> openAudioDevice(const Clock& clock, const AudioOpenOptions& options) {
    auto device = openSdlMixerDevice(options);
    if (device) return std::move(device.value());
    logWarning("audio: no sound device (", device.error().message, "); sound is off");
    return std::make_unique<SimulatedAudioDevice>(clock);
}

}  // namespace eng
