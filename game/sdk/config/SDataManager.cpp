/*
 * Loads the configuration record at start-up and answers questions about flags and counts kept in
 * the preferences store. LoadConfig chooses between the downloaded and the packaged text, then
 * merges one global suggestion and removes incomplete entries. OnInited runs that first, because
 * the one-shot clears depend on what the record asks for. Path and preference helpers tolerate a
 * missing platform or store by giving empty paths, zero counts and unset flags.
 */
#include "game/sdk/config/SDataManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "game/core/Platform.h"
#include "game/sdk/config/SConstant.h"
#include "game/sdk/util/SLogger.h"

namespace decider {
namespace {

// Gives none for an empty path, a missing or non-regular file, or a failed read. An empty file
// gives an empty string instead, which callers test for separately. Binary mode keeps the bytes as
// they are on disk.
std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return text.str();
}

eng::Preferences* prefs() {
    return Platform::Prefs();
}

// Only a stored 1 counts as set; a missing key, another number or no store reads as false.
bool flag(const std::string& key) {
    auto* p = prefs();
    return p && p->getInt(key, 0) == 1;
}

void setFlag(const std::string& key, int v) {
    if (auto* p = prefs()) p->setInt(key, v);
}

bool blank(const std::string& s) {
    return TrimSpace(s).empty();
}

}  // namespace

// Trims both ends and keeps inner spaces: for "  a b " the first kept index is 2 and the last is
// 4, so 3 characters, "a b", are returned. Text made only of whitespace becomes empty.
std::string TrimSpace(const std::string& s) {
    constexpr const char* kSpace = " \t\n\r\f\v";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Accepts 1 to 100 bytes of printable ASCII without spaces or the listed separators and wildcards.
// "a..b" passes, while "." and ".." on their own do not.
bool IsPlainFileName(const std::string& id) {
    if (id.empty() || id.size() > 100 || id == "." || id == "..") return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F && c != '/' && c != '\\' && c != ':' && c != '*' && c != '?' &&
               c != '"' && c != '<' && c != '>' && c != '|';
    });
}

void SDataManager::OnInited() {
    SSingleton<SDataManager>::OnInited();
    LoadConfig();
    // Without a record the one-shots are skipped and the start count is left unchanged.
    if (!Data) return;
    if (Data->App.IsClearRate == 1 && !IsDoneClearRate()) {
        DoneClearRate();
        setFlag(SConstant::PLAY_PREF_RATE_APP, 0);
    }
    if (Data->App.IsClearData == 1 && !IsDoneClearData()) {
        // The wipe must come before its mark is written; the other way round it would erase the
        // mark and repeat on the next start. The count is raised later still, so after a wipe it
        // goes from 0 to 1.
        if (auto* p = prefs()) p->deleteAll();
        DoneClearData();
    }
    IncreaseOpenAppCount();  // this start counts
}

std::filesystem::path SDataManager::GetRemoteConfigPath() const {
    auto* p = Platform::Get();
    return p && !p->folders.data.empty() ? p->folders.data / SConstant::REMOTE_CONFIG_FILE
                                         : std::filesystem::path();
}

std::filesystem::path SDataManager::GetGobalSuggestPath() const {
    auto* p = Platform::Get();
    return p && !p->folders.data.empty() ? p->folders.data / SConstant::GLOBAL_SUGGEST_FILE
                                         : std::filesystem::path();
}

// A packagedConfig path, when set, is the only source tried: if it cannot be read, the resource is
// not used instead. Data changes only when text was read, which is why LoadConfig resets it first.
void SDataManager::LoadLocalConfig() {
    auto* p = Platform::Get();
    std::optional<std::string> text;
    if (p && !p->packagedConfig.empty()) {
        SLogger::Log(Channel::Tessarin, " ==== LoadLocalConfig ==== " + p->packagedConfig.string());
        text = readFile(p->packagedConfig);
        if (!text) eng::logWarning("config: cannot read " + p->packagedConfig.string());
    } else if (p && p->resources) {
        SLogger::Log(Channel::Tessarin,
                     std::string(" ==== LoadLocalConfig ==== ") + SConstant::LOCAL_CONFIG_PATH);
        auto read = p->resources->readText(SConstant::LOCAL_CONFIG_PATH, {".json"});
        if (read.ok()) text = read.value();
    }
    if (text) Data = ParseSDataModel(*text);
}

void SDataManager::LoadConfig() {
    Data.reset();
    bool remoteGave = false;
    if (auto text = readFile(GetRemoteConfigPath())) {
        // An empty download is treated like a missing one, without a warning.
        if (!text->empty()) {
            if (auto parsed = ParseSDataModel(*text)) {
                Data = std::move(parsed);
                remoteGave = true;
            } else {
                eng::logWarning(
                    "config: the downloaded configuration is not usable; the packaged one is used");
            }
        }
    }
    if (!remoteGave) LoadLocalConfig();
    if (remoteGave && !LegacyConfigHost.empty() &&
        Data->ConfigURL.find(LegacyConfigHost) != std::string::npos) {
        eng::logInfo(
            "config: the downloaded configuration points at the retired server; the packaged one is used");
        // Resetting first means that an unreadable packaged file leaves no record, rather than the
        // rejected download.
        Data.reset();
        LoadLocalConfig();
    }
    // Merging comes before cleaning so that the inserted suggestion passes the same blank-field
    // test as the others.
    MergeGlobalSuggest();
    CleanData();
}

// Takes at most one item, the first that fits, and puts it ahead of the configured ones. When
// App.ApplyLang is 1, items with ApplyLang 0 are passed over: from 0, -1, 1 the second is chosen.
// With any other App.ApplyLang the first item is taken.
void SDataManager::MergeGlobalSuggest() {
    if (!Data) return;
    auto text = readFile(GetGobalSuggestPath());
    if (!text || text->empty()) return;
    auto global = ParseSuggestGlobalModel(*text);
    if (!global) return;
    const bool english = Data->App.ApplyLang == 1;
    auto& items = global->Packages;
    auto it = std::find_if(items.begin(), items.end(),
                           [english](const SuggestItemModel& m) { return !english || m.ApplyLang != 0; });
    if (it != items.end()) Data->Suggest.Packages.insert(Data->Suggest.Packages.begin(), *it);
}

void SDataManager::CleanData() {
    if (!Data) return;
    auto& push = Data->PushNoti.Packpages;
    push.erase(std::remove_if(push.begin(), push.end(),
                              [](const PushNotiItemModel& m) { return blank(m.Content) || blank(m.Title); }),
               push.end());
    auto& apps = Data->Suggest.Packages;
    apps.erase(std::remove_if(apps.begin(), apps.end(),
                              [](const SuggestItemModel& m) {
                                  // One blank field is enough to drop the entry, and a field
                                  // holding only spaces counts as blank.
                                  return blank(m.GameID) || blank(m.AppID) || blank(m.GameName);
                              }),
               apps.end());
}

bool SDataManager::IsDoneRatedApp() const {
    return flag(SConstant::PLAY_PREF_RATE_APP);
}
void SDataManager::DoneRatedApp() {
    setFlag(SConstant::PLAY_PREF_RATE_APP, 1);
}
bool SDataManager::IsDoneSuggestApp(const std::string& name) const {
    return flag(SConstant::PLAY_PREF_SUGGEST_ + name);
}
void SDataManager::DoneSuggestApp(const std::string& name) {
    setFlag(SConstant::PLAY_PREF_SUGGEST_ + name, 1);
}
bool SDataManager::IsDoneClearData() const {
    return flag(SConstant::PLAY_PREF_CLEAR_DATA);
}
void SDataManager::DoneClearData() {
    setFlag(SConstant::PLAY_PREF_CLEAR_DATA, 1);
}
bool SDataManager::IsDoneClearRate() const {
    return flag(SConstant::PLAY_PREF_CLEAR_RATE);
}
void SDataManager::DoneClearRate() {
    setFlag(SConstant::PLAY_PREF_CLEAR_RATE, 1);
}

int SDataManager::GetOpenAppCount() const {
    auto* p = prefs();
    return p ? p->getInt(SConstant::PLAY_PREF_OPEN_APP_COUNT, 0) : 0;
}

// The setter stores whatever number it is given, so it serves counts as well as 0 and 1 flags.
void SDataManager::SetOpenAppCount(int v) {
    setFlag(SConstant::PLAY_PREF_OPEN_APP_COUNT, v);
}

void SDataManager::ShowList(const std::vector<SuggestItemModel>& list) const {
    SLogger::Log(" ============================== ");
    for (std::size_t i = 0; i < list.size(); ++i)
        SLogger::Log(std::to_string(i) + " - " + list[i].GameID + " : " + list[i].LocalPath + " : " +
                     list[i].ResUrl);
}

}  // namespace decider
