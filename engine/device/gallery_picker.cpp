/*
 * Decodes a picked file within a side limit, and holds the recording picker's open request until
 * the test answers it or a newer pick replaces it.
 */
#include "engine/device/gallery_picker.h"

#include <utility>

#include "engine/image/image.h"

namespace eng {

Result<Image> loadPickedImage(const std::filesystem::path& file, int maxSide) {
    DecodeLimits limits;
    limits.maxSide = maxSide;
    return decodeImageFile(file, limits);
}

void RecordingGalleryPicker::pickImage(const std::string& title, const std::string& mimeFilter,
                                       Answer answer) {
    requests_.push_back({title, mimeFilter});
    if (pending_) {
        Answer earlier = std::move(pending_);
        // A moved-from std::function is left in an unspecified state, so it is cleared explicitly
        // for open() to report false.
        pending_ = nullptr;
        earlier(std::nullopt);
    }
    pending_ = std::move(answer);
}

bool RecordingGalleryPicker::answer(std::optional<std::filesystem::path> file) {
    if (!pending_) return false;
    // Taken out first: the answer may start the next pick.
    Answer done = std::move(pending_);
    pending_ = nullptr;
    done(std::move(file));
    return true;
}

}  // namespace eng
