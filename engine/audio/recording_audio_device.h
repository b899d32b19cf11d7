// The recording device for tests: a silent device that also keeps every change it made, in
// order, stamped with the tick and unscaled time of the call.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/simulated_audio_device.h"

namespace eng {

class RecordingAudioDevice : public SimulatedAudioDevice {
public:
    using SimulatedAudioDevice::SimulatedAudioDevice;

    std::string_view kind() const override { return "recording"; }

    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // The Play events of `clip`, in order.
    std::vector<AudioEvent> playsOf(const std::string& clip) const;

protected:
    void changed(const AudioEvent& event) override { events_.push_back(event); }

private:
    std::vector<AudioEvent> events_;
};

}  // namespace eng
