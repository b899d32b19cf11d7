/*
 * Turns the configuration's reminder texts into a plan whenever the app pauses. Init keeps a
 * pointer to the model's list, a pause rebuilds plan_ from that list through SendNotification, and
 * SetNotify appends to the same plan. Until Init has taken a list, a pause leaves the plan as it
 * was.
 */
#include "game/sdk/notify/SPushNotification.h"

#include "engine/core/world.h"
#include "game/scenes/SUtil.h"
#include "game/sdk/config/SDataManager.h"

namespace decider {

void SPushNotification::Init(PushNotiModel& model) {
    if (model.Packpages.empty()) return;
    if (!SDataManager::HasInstance() || !SDataManager::Instance()->Data) return;
    // A pointer, not a copy: the model has to outlive this component's use of it, and
    // ScheduleNotification reorders the model's own list.
    packpages = &model.Packpages;
    channelID += SDataManager::Instance()->Data->App.GameID;
}

void SPushNotification::onAppPause(bool paused) {
    if (paused) ScheduleNotification();
}

void SPushNotification::ScheduleNotification() {
    if (!packpages || packpages->empty()) return;
    plan_.clear();
    eng::Random& random = world().random();
    SUtil::Shuffle(*packpages, random);
    // Stops at the shorter of the list and `days`: six texts give four reminders at 48, 72, 96 and
    // 120 hours, two texts give 48 and 72.
    for (std::size_t i = 0; i < packpages->size() && i < days.size(); ++i) {
        const PushNotiItemModel& item = (*packpages)[i];
        const std::chrono::hours delay(days[i] * 24);
        const std::string icon = "icon_" + std::to_string(random.range(0, 3));
        SendNotification(static_cast<int>(i), item.Title, item.Content, delay, icon);
    }
}

void SPushNotification::SendNotification(int index, const std::string& title, const std::string& text,
                                         std::chrono::seconds timeDelayFromNow, const std::string& smallIcon,
                                         const std::string& largeIcon, const std::string& customData) {
    plan_.push_back({index, title, text, timeDelayFromNow, smallIcon, largeIcon, customData});
}

void SPushNotification::SetNotify(const std::string& title, const std::string& content, int min) {
    IsTest = true;
    SendNotification(1, title, content, std::chrono::minutes(min), "icon_01");
}

}  // namespace decider
