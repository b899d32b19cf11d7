/*
 * Builds the audio system around a device, replacing a null one with the silent device so device()
 * can always dereference it.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/simulated_audio_device.h"

namespace eng {

AudioSystem::AudioSystem(World& world) : device_(std::make_unique<SimulatedAudioDevice>(world.clock())) {}

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (!device_) device_ = std::make_unique<SimulatedAudioDevice>(world.clock());
}

}  // namespace eng
