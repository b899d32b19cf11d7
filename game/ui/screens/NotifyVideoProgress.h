// The notice that follows a match video being saved in the background: "Saving video… 40%"
// and a bar, over whatever the user does meanwhile (a new match included); when the video is
// done it hides and a toast says where it went or why it could not be saved.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/ui/framework/LayerBases.h"
#include "game/ui/screens/BackgroundVideo.h"

namespace decider {

class NotifyVideoProgress : public BaseNotify {
public:
    static constexpr const char* kClassName = "NotifyVideoProgress";
    const char* ClassName() const override { return kClassName; }

    // Set in the template: the message and the bar whose width shows the share done.
    eng::Handle<eng::ui::Text> tmpMsg;
    eng::Handle<eng::Object> gBar;

    // Follows `job`, which writes `file` (claimed empty beforehand, removed if the job fails).
    void Follow(std::unique_ptr<BackgroundVideo> job, std::filesystem::path file);
    bool Busy() const { return job_ != nullptr; }
    // Not a dialog: Back goes to what lies behind it.
    bool OnBackPressed() override { return false; }

protected:
    void onTick(float dt) override;
    void onDestroy() override { job_.reset(); }

private:
    void showProgress(double done);

    std::unique_ptr<BackgroundVideo> job_;
    std::filesystem::path file_;
    float barWidth_ = -1;
};

}  // namespace decider
