// Reminders that bring the user back: each time the app goes to the background (the window is
// minimised) up to four reminder texts of the configuration, in a random order, are planned
// for the 2nd to 5th day from then. The desktop has no notification service to post them to,
// so the plan is kept for the developer console to show.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/sdk/config/SDataModel.h"

namespace decider {

class SPushNotification : public eng::Component {
public:
    const char* typeName() const override { return "SPushNotification"; }

    // One notification as it was handed to the device.
    struct Planned {
        int index = 0;
        std::string title, text;
        std::chrono::seconds timeDelayFromNow{0};
        std::string smallIcon, largeIcon, customData;
    };

    std::string channelID = "tessarin_notify_";
    // The configuration's own list (shuffled in place with it); none until Init took one.
    std::vector<PushNotiItemModel>* packpages = nullptr;
    bool isInited = false;
    std::array<int, 4> days = {2, 3, 4, 5};
    // Set by the developer console's test notification.
    bool IsTest = false;

    void onStart() override { isInited = true; }
    void onAppPause(bool paused) override;

    // Takes `model`'s list when it has texts and a configuration is loaded.
    void Init(PushNotiModel& model);
    void ScheduleNotification();
    // Posts nothing here: the notification joins the plan.
    void SendNotification(int index, const std::string& title, const std::string& text,
                          std::chrono::seconds timeDelayFromNow, const std::string& smallIcon,
                          const std::string& largeIcon = "", const std::string& customData = "");
    // The developer console's test: notification 1 in `min` minutes.
    void SetNotify(const std::string& title, const std::string& content, int min);
    std::optional<std::string> IsOpenFromNotify() const { return std::nullopt; }
    void CleanNotify() {}

    // What the last pause planned, then any test notification since.
    const std::vector<Planned>& Plan() const { return plan_; }

private:
    std::vector<Planned> plan_;
};

}  // namespace decider
