/*
 * Reads a whole sound file into memory and has the given device decode it. Failures to read the
 * file go through one helper that logs and builds the error, while a decoding failure is logged
 * here and the device's own result is returned unchanged.
 */
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Far above any sound or track the game ships; a bigger file is a mistake, not a clip.
constexpr std::uintmax_t kMaxClipFileBytes = 256u << 20;

Error refuse(const std::filesystem::path& path, const std::string& why) {
    logWarning("audio: cannot load '", path.string(), "': ", why);
    return Error{"audio clip '" + path.string() + "': " + why};
}

}  // namespace

Result<ClipRef> loadClipFile(AudioDevice& device, const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The error-code overload reports a missing file here instead of throwing.
    if (ec) return refuse(path, ec.message());
    if (size > kMaxClipFileBytes) return refuse(path, "file too large");

    std::ifstream in(path, std::ios::binary);
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    // A file that shrank since its size was taken fails here, as read() must deliver every byte.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return refuse(path, "cannot read the file");

    // The clip is named by the file name without folder or extension: "sounds/hit.wav" gives
    // "hit".
    Result<ClipRef> clip = device.decodeClip(bytes, path.stem().string());
    if (!clip) logWarning("audio: cannot load '", path.string(), "': ", clip.error().message);
    return clip;
}

}  // namespace eng
