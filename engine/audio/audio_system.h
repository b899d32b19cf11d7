// The world's audio: owns the device every AudioSource plays through. Audio runs on real
// (unscaled) time: a world at time scale 0 keeps its sounds going; the game pauses sources.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/core/world.h"

namespace eng {

class AudioSystem : public WorldSystem {
public:
    // The silent device on the world's clock: what a world gets when nobody chose a device
    // (an AudioSource added to a world without the system makes this one).
    explicit AudioSystem(World& world);
    // `device` is owned from here on (openAudioDevice for the app, a RecordingAudioDevice on
    // the world's clock for tests).
    AudioSystem(World& world, std::unique_ptr<AudioDevice> device);

    AudioDevice& device() { return *device_; }
    // Puts another device in place of this one (a recorder for an offline mix). Only before
    // any clip is decoded or voice started: clips and voices belong to the device that made them.
    void replaceDevice(std::unique_ptr<AudioDevice> device) {
        if (device) device_ = std::move(device);
    }

    Result<ClipRef> loadClip(const std::filesystem::path& path) { return loadClipFile(*device_, path); }
    Result<ClipRef> decodeClip(std::span<const std::byte> bytes, std::string name) {
        return device_->decodeClip(bytes, std::move(name));
    }

private:
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace eng
