#include "engine/audio/deferred_audio_device.h"

#include <iterator>

#include "engine/core/log.h"

namespace eng {

namespace {

// A clip made before the real device was there: the stand-in's clip, the file's bytes, and
// the real device's clip once one was made from them.
class DeferredClip : public AudioClip::Data {
public:
    DeferredClip(ClipRef standIn, std::vector<std::byte> bytes)
        : standIn_(std::move(standIn)), bytes_(std::move(bytes)) {}
    const AudioClip& standIn() const { return *standIn_; }
    // The clip on `device`, decoded on first use; null when it does not decode there.
    const AudioClip* on(AudioDevice& device, const std::string& name) const {
        // Set before decoding, so a clip that fails is logged once and stays null on later plays
        // instead of being tried again.
        if (!tried_) {
            tried_ = true;
            auto decoded = device.decodeClip(bytes_, name);
            if (decoded)
                real_ = decoded.value();
            else
                logWarning("audio: ", decoded.error().message);
            // Swapping with an empty vector gives the memory back, which clear() would not. The
            // bytes have no further use, whether or not decoding worked.
            std::vector<std::byte>().swap(bytes_);
        }
        return real_.get();
    }

private:
    ClipRef standIn_;
    // Mutable because a clip is handed around as const, yet its first play on the real device
    // fills these in.
    mutable std::vector<std::byte> bytes_;
    mutable ClipRef real_;
    mutable bool tried_ = false;
};

}  // namespace

void DeferredAudioDevice::attach(std::unique_ptr<AudioDevice> device) {
    if (real_ || !device) return;
    real_ = std::move(device);
}

Result<ClipRef> DeferredAudioDevice::decodeClip(std::span<const std::byte> bytes, std::string name) {
    if (real_) return real_->decodeClip(bytes, std::move(name));
    // The name is copied here, since the deferred clip below still needs it.
    auto standIn = standIn_.decodeClip(bytes, name);
    if (!standIn) return standIn.error();
    const double length = standIn.value()->length();
    // The bytes are copied because the span belongs to the caller and may be gone by the first
    // play.
    return ClipRef(std::make_shared<const AudioClip>(
        std::move(name), length,
        std::make_unique<const DeferredClip>(standIn.value(),
                                             std::vector<std::byte>(bytes.begin(), bytes.end()))));
}

VoiceId DeferredAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    // Ended voices leave the table here, so it holds about as many as are playing.
    std::erase_if(voices_, [this](const auto& v) { return !deviceOf(v.second)->isActive(v.second.inner); });
    Route route;
    const auto* deferred = dynamic_cast<const DeferredClip*>(clip.data());
    if (real_) {
        // A clip decoded after attach() is already the real device's own and is passed on as it
        // is.
        const AudioClip* onReal = deferred ? deferred->on(*real_, clip.name()) : &clip;
        if (!onReal) return kNoVoice;
        route = {true, real_->play(*onReal, volume, loop)};
    } else {
        route = {false, standIn_.play(deferred ? deferred->standIn() : clip, volume, loop)};
    }
    // A refused play takes no id and leaves no entry in the table.
    if (route.inner == kNoVoice) return kNoVoice;
    // The inner id cannot serve as the public one: the two devices number their voices separately,
    // so both may hand out 1.
    const VoiceId id = nextVoice_++;
    voices_[id] = route;
    return id;
}

const DeferredAudioDevice::Route* DeferredAudioDevice::routeOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// As in the calls below, an id that is not in the table is ignored.
void DeferredAudioDevice::stop(VoiceId voice) {
    if (const Route* r = routeOf(voice)) deviceOf(*r)->stop(r->inner);
}
void DeferredAudioDevice::pause(VoiceId voice) {
    if (const Route* r = routeOf(voice)) deviceOf(*r)->pause(r->inner);
}
void DeferredAudioDevice::resume(VoiceId voice) {
    if (const Route* r = routeOf(voice)) deviceOf(*r)->resume(r->inner);
}
void DeferredAudioDevice::setVolume(VoiceId voice, float volume) {
    if (const Route* r = routeOf(voice)) deviceOf(*r)->setVolume(r->inner, volume);
}
bool DeferredAudioDevice::isActive(VoiceId voice) const {
    const Route* r = routeOf(voice);
    return r && deviceOf(*r)->isActive(r->inner);
}
bool DeferredAudioDevice::isPaused(VoiceId voice) const {
    const Route* r = routeOf(voice);
    return r && deviceOf(*r)->isPaused(r->inner);
}

}  // namespace eng
