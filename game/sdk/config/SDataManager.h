// The in-house configuration service: loads the configuration record once per run (a
// downloaded copy first, else the packaged one), merges one app of the downloaded global
// cross-promotion list, drops incomplete entries, runs the one-shots the configuration asks
// for, counts app starts and keeps the in-house flags in the preferences store.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/core/SSingleton.h"
#include "game/sdk/config/SDataModel.h"

namespace decider {

class SDataManager : public SSingleton<SDataManager> {
public:
    const char* typeName() const override { return "SDataManager"; }

    // Editor-set: a downloaded configuration whose ConfigURL names this host (a plain
    // substring test) still points at the retired server and is ignored.
    std::string LegacyConfigHost = "legacy-config.tessarin.invalid";

    // The configuration record; none when nothing could be loaded.
    std::optional<SDataModel> Data;

    void OnInited() override;
    void LoadConfig();

    std::filesystem::path GetRemoteConfigPath() const;
    std::filesystem::path GetGobalSuggestPath() const;

    bool IsDoneRatedApp() const;
    void DoneRatedApp();
    bool IsDoneSuggestApp(const std::string& name) const;
    void DoneSuggestApp(const std::string& name);
    bool IsDoneClearData() const;
    void DoneClearData();
    bool IsDoneClearRate() const;
    void DoneClearRate();
    int GetOpenAppCount() const;
    void SetOpenAppCount(int v);
    void IncreaseOpenAppCount() { SetOpenAppCount(GetOpenAppCount() + 1); }

    void ShowList(const std::vector<SuggestItemModel>& list) const;

private:
    void LoadLocalConfig();
    void MergeGlobalSuggest();
    void CleanData();
};

// Whether `id` may name a file: a plain name (no separators, no parent step, nothing
// unprintable, not too long).
bool IsPlainFileName(const std::string& id);
std::string TrimSpace(const std::string& s);

}  // namespace decider
