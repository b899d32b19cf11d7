// Picking one picture of the user's: the platform's gallery. The answer (a file or none when
// the user gave up) arrives once per pick, on the main thread; nothing but the path reaches
// the caller, who decodes the file itself.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/image/image.h"

namespace eng {

// The picked file as a picture no larger than `maxSide` on its long side, upright; an error
// for anything that is not a picture the decoder's limits allow.
Result<Image> loadPickedImage(const std::filesystem::path& file, int maxSide);

class GalleryPicker {
public:
    using Answer = std::function<void(std::optional<std::filesystem::path>)>;

    virtual ~GalleryPicker() = default;
    // Whether a pick can be offered at all (there is somewhere to pick from).
    virtual bool canPick() const = 0;
    // One image; `title` heads the picker, `mimeFilter` narrows what it offers ("image/*").
    // A pick started while another is open answers the earlier one with none first.
    virtual void pickImage(const std::string& title, const std::string& mimeFilter, Answer answer) = 0;
};

// Answers what the test tells it to.
class RecordingGalleryPicker : public GalleryPicker {
public:
    struct Request {
        std::string title;
        std::string mimeFilter;
    };

    bool available = true;
    bool canPick() const override { return available; }
    void pickImage(const std::string& title, const std::string& mimeFilter, Answer answer) override;

    const std::vector<Request>& requests() const { return requests_; }
    bool open() const { return static_cast<bool>(pending_); }
    // Answers the open pick (a file, or none for cancel); false when none is open.
    bool answer(std::optional<std::filesystem::path> file);

private:
    std::vector<Request> requests_;
    Answer pending_;
};

}  // namespace eng
