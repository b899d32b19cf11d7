// Sound clips: decoded audio with a name and a length. A clip is made by an AudioDevice (the
// decoded form belongs to that device) and shared by whoever plays it; it stays valid for as
// long as someone holds it, even after the device is gone.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class AudioClip;
using ClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // The device's decoded samples; each device knows its own kind and ignores the others.
    class Data {
    public:
        virtual ~Data() = default;
    };

    AudioClip(std::string name, double lengthSeconds, std::unique_ptr<const Data> data = nullptr);

    // A clip without samples, of the given length: devices time it like any other clip but
    // nothing is heard. For tests and for sounds whose file is missing.
    static ClipRef silent(std::string name, double lengthSeconds);

    // The file name without its folder and extension, or the name it was made with.
    const std::string& name() const { return name_; }
    // Seconds of playback at normal speed.
    double length() const { return length_; }
    // Null for a silent clip.
    const Data* data() const { return data_.get(); }

private:
    std::string name_;
    double length_;
    std::unique_ptr<const Data> data_;
};

}  // namespace eng
