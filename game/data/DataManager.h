// The game data store: owns the user's data and catalogue of photos, the app configuration
// they are merged into, and the game's preference values. Every change is saved on request.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/core/SSingleton.h"
#include "game/data/DataModel.h"

namespace eng {
class Preferences;
class SaveFiles;
}  // namespace eng

namespace decider {

class DataManager : public SSingleton<DataManager> {
public:
    const char* typeName() const override { return "DataManager"; }

    // Editor-set (the boot scene fills them from the packaged data).
    decider::AppConfigSO AppConfigSO;
    UDModelApp defaultUDMApp;
    CatalogueRef defaultUserListDefaultSO;

    void OnInited() override;

    UDModelApp* UdmApp() { return udmApp ? &*udmApp : nullptr; }
    CatalogueRef UserListDefaultSO() const { return userListDefaultSO; }
    void SetUserListDefaultSO(CatalogueRef catalogue) { userListDefaultSO = std::move(catalogue); }

    // Saves the user's data as the user chose it: with stand-ins on, the user's own two
    // participants and night mode; with the slots swapped, their stored order.
    void SaveUserData();
    // A tournament match plays its two entrants in slots 0 and 1, in the day arena, without
    // touching what the user chose: EndStandIns puts the user's two and night mode back. Both
    // drop a swap of the slots.
    void PlayStandIns(const ParticipantItemModel& home, const ParticipantItemModel& away);
    void EndStandIns();
    bool HasStandIns() const { return kept_.has_value(); }
    // Slots 0 and 1 exchanged in memory for one match (a replay with sides swapped); the store
    // keeps its order. False puts the stored order back. Nothing without two participants.
    void SetSlotsSwapped(bool swapped);
    bool SlotsSwapped() const { return slotsSwapped; }
    // False (logged by the store) when the catalogue could not be written.
    bool SaveUserListDefault();

    bool IsDoneFirstPlay() const;
    void SetEndFirstPlay();
    bool IsVibrated() const;
    void SetVibrate(bool on);
    bool IsDoneTutorial() const;
    void SetDoneTutorial(int isDone);
    // The id the next uploaded photo gets: one more than the larger of the stored counter and
    // the highest id in the user's catalogue, so ids stay unique even after the preferences
    // were cleared while the catalogue was kept.
    int GetUserListDefaultId() const;
    void IncreaseUserListDefaultId();
    int GetMusicIndex() const;
    void SetMusicIndex(int index);

    // What the user is to be told about the store opened at start (repaired, reset, not
    // kept), handed out once; the loading screen shows it when it hands over to the menu.
    std::optional<std::string> TakeStoreNotice() { return std::exchange(storeNotice_, std::nullopt); }

    // The custom icon file of an entry id under the persistent data folder.
    std::filesystem::path CustomIconPath(int id) const;

private:
    void HandleData();
    void LoadCustomIcons();
    void BuildFilters();
    eng::Preferences* prefs() const;
    eng::SaveFiles* saves() const;

    std::optional<UDModelApp> udmApp;
    bool slotsSwapped = false;
    CatalogueRef userListDefaultSO;
    std::filesystem::path persistentDataPath;
    bool appended_ = false;
    std::optional<std::string> storeNotice_;
    struct Kept {
        ParticipantItemModel home, away;
        bool night = false;
    };
    std::optional<Kept> kept_;
};

}  // namespace decider
