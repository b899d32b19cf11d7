#include "game/data/DataManager.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "game/core/Platform.h"
#include "game/data/Constant.h"
#include "game/data/DataJson.h"
#include "game/data/StoreNotice.h"

namespace decider {
namespace {

constexpr const char* kFirstPlay = "PLAY_PREF_FIRST_PLAY";
constexpr const char* kSound = "PLAY_PREF_SOUND";
constexpr const char* kMusic = "PLAY_PREF_MUSIC";
constexpr int kFirstCustomId = 51001;
constexpr std::size_t kInlineIconLimit = 7;  // from this many photos on, decoding waits a frame

// Loads the record under `key`. A record that exists but cannot be read is kept aside under a
// key of its own and the caller starts from its packaged default, so nothing crashes and the
// user's bytes stay available.
template <class T>
std::optional<T> loadKeepingAside(eng::SaveFiles& saves, const char* key) {
    if (!saves.keyExists(key)) return std::nullopt;
    if (auto value = saves.load<T>(key)) return value;
    // The bytes have to move away now, because OnInited goes on to save the default under `key`
    // and would overwrite them.
    const std::string aside = std::string(key) + ".unreadable";
    if (saves.renameKey(key, aside))
        eng::logWarning("data: the saved '", key, "' could not be read; kept as '", aside,
                        "' and the packaged default used instead");
    else
        eng::logWarning("data: the saved '", key,
                        "' could not be read; the packaged default is used instead");
    return std::nullopt;
}

}  // namespace

eng::Preferences* DataManager::prefs() const {
    return Platform::Prefs();
}

eng::SaveFiles* DataManager::saves() const {
    auto* p = Platform::Get();
    return p && p->store ? &p->store->saveFiles() : nullptr;
}

void DataManager::OnInited() {
    SSingleton<DataManager>::OnInited();
    if (auto* p = Platform::Get()) {
        persistentDataPath = p->folders.data;
        storeNotice_ = StoreNoticeText(p->store);
    }

    // Without preferences this holds at every start, so each step has to bear repeating: the flags
    // are skipped and an existing folder is left alone.
    if (!IsDoneFirstPlay()) {
        SetEndFirstPlay();
        if (auto* pr = prefs()) {
            pr->setInt(kSound, 1);
            pr->setInt(kMusic, 1);
        }
        std::error_code ec;
        if (!persistentDataPath.empty() && !std::filesystem::exists(persistentDataPath / "data/user", ec))
            std::filesystem::create_directories(persistentDataPath / "data/user", ec);
        if (ec) eng::logWarning("data: could not make the photo folder: ", ec.message());
    }

    std::optional<UDModelApp> loadedApp;
    CatalogueRef loadedCatalogue;
    if (auto* s = saves()) {
        loadedApp = loadKeepingAside<UDModelApp>(*s, Constant::ES3_UDM_APP);
        if (auto c = loadKeepingAside<ListDefaultSO>(*s, Constant::ES3_USER_LIST_DEFAULT))
            loadedCatalogue = std::make_shared<ListDefaultSO>(std::move(*c));
    }
    if (loadedApp) {
        udmApp = std::move(loadedApp);
    } else {
        // Assigned before the save because SaveUserData writes from udmApp.
        udmApp = defaultUDMApp;
        SaveUserData();
    }
    if (loadedCatalogue) {
        userListDefaultSO = std::move(loadedCatalogue);
    } else {
        // A clone, so that edits to the user's catalogue leave the packaged one and its entry
        // objects untouched. Without a packaged default it stays null and nothing is saved.
        userListDefaultSO = defaultUserListDefaultSO ? defaultUserListDefaultSO->Clone() : nullptr;
        SaveUserListDefault();
    }
    HandleData();
}

void DataManager::HandleData() {
    if (userListDefaultSO) {
        if (!userListDefaultSO->Items) userListDefaultSO->Items = std::vector<ItemRef>{};
        // AppConfigSO lists the same object, not a copy, so edits to the catalogue show in both.
        // appended_ keeps a repeated call from listing it twice.
        if (!appended_) {
            AppConfigSO.ListDefaults.push_back(userListDefaultSO);
            appended_ = true;
        }
    }
    const std::size_t n =
        userListDefaultSO && userListDefaultSO->Items ? userListDefaultSO->Items->size() : 0;
    // Six photos are decoded right here; from seven on the work is queued, so icons and filters
    // are not ready yet when OnInited returns. An empty catalogue needs only its filters.
    if (n < kInlineIconLimit) {
        if (n >= 1) LoadCustomIcons();
        BuildFilters();
        return;
    }
    // The queued task may outlive this object, so it holds a handle and does nothing when that
    // gives null.
    eng::Handle<DataManager> self(this);
    world().mainThreadQueue().enqueue([self] {
        if (DataManager* d = self.get()) {
            d->LoadCustomIcons();
            d->BuildFilters();
        }
    });
}

void DataManager::LoadCustomIcons() {
    if (!userListDefaultSO || !userListDefaultSO->Items) return;
    auto* platform = Platform::Get();
    for (auto& entry : *userListDefaultSO->Items) {
        if (!entry) continue;
        const auto path = CustomIconPath(entry->Id);
        std::error_code ec;
        SpriteRef sprite;
        if (std::filesystem::exists(path, ec)) {
            // The loader logs why a file is refused, once.
            if (platform && platform->loadSprite) sprite = platform->loadSprite(path);
        }
        // The none-icon stands in when the file is missing or refused, or no sprite loader is set.
        // Entries are shared, so whoever holds one sees the new icon.
        entry->sprIcon = sprite ? sprite : AppConfigSO.sprNoneIcon;
    }
}

void DataManager::BuildFilters() {
    for (auto& catalogue : AppConfigSO.ListDefaults)
        if (catalogue) catalogue->SetData();
}

std::filesystem::path DataManager::CustomIconPath(int id) const {
    return persistentDataPath / ("data/user/" + std::to_string(id) + ".png");
}

void DataManager::SaveUserData() {
    auto* s = saves();
    if (!s || !udmApp) return;
    if ((!kept_ && !slotsSwapped) || udmApp->Participants.size() < 2) {
        s->save(Constant::ES3_UDM_APP, *udmApp);
        return;
    }
    UDModelApp own = *udmApp;
    if (slotsSwapped) std::swap(own.Participants[0], own.Participants[1]);
    if (kept_) {
        own.Participants[0] = kept_->home;
        own.Participants[1] = kept_->away;
        own.IsNightMode = kept_->night;
    }
    s->save(Constant::ES3_UDM_APP, own);
}

void DataManager::PlayStandIns(const ParticipantItemModel& home, const ParticipantItemModel& away) {
    if (!udmApp || udmApp->Participants.size() < 2) return;
    SetSlotsSwapped(false);  // the user's own order is what is kept
    if (!kept_) kept_ = Kept{udmApp->Participants[0], udmApp->Participants[1], udmApp->IsNightMode};
    udmApp->Participants[0] = home;
    udmApp->Participants[1] = away;
    udmApp->IsNightMode = false;
}

void DataManager::EndStandIns() {
    if (!kept_ || !udmApp || udmApp->Participants.size() < 2) return;
    slotsSwapped = false;  // a swap of the stand-ins ends with them
    udmApp->Participants[0] = kept_->home;
    udmApp->Participants[1] = kept_->away;
    udmApp->IsNightMode = kept_->night;
    kept_.reset();
}

void DataManager::SetSlotsSwapped(bool swapped) {
    // An unchanged state must return early, since exchanging the pair again would reverse it.
    if (swapped == slotsSwapped || !udmApp || udmApp->Participants.size() < 2) return;
    std::swap(udmApp->Participants[0], udmApp->Participants[1]);
    slotsSwapped = swapped;
}

bool DataManager::SaveUserListDefault() {
    if (auto* s = saves(); s && userListDefaultSO)
        return s->save(Constant::ES3_USER_LIST_DEFAULT, *userListDefaultSO);
    return false;
}

bool DataManager::IsDoneFirstPlay() const {
    auto* p = prefs();
    return p && p->getInt(kFirstPlay, 0) == 1;
}

void DataManager::SetEndFirstPlay() {
    if (auto* p = prefs()) p->setInt(kFirstPlay, 1);
}

// Vibration counts as on when nothing is stored or there are no preferences, whereas the tutorial
// and first-play flags then count as not done.
bool DataManager::IsVibrated() const {
    auto* p = prefs();
    return !p || p->getInt(Constant::PLAY_PREF_VIBRATE, 1) == 1;
}

void DataManager::SetVibrate(bool on) {
    if (auto* p = prefs()) p->setInt(Constant::PLAY_PREF_VIBRATE, on ? 1 : 0);
}

bool DataManager::IsDoneTutorial() const {
    auto* p = prefs();
    return p && p->getInt(Constant::PLAY_PREF_TUTORIAL, 0) == 1;
}

void DataManager::SetDoneTutorial(int isDone) {
    if (auto* p = prefs()) p->setInt(Constant::PLAY_PREF_TUTORIAL, isDone);
}

// The stored counter is itself the next id: with 51001 stored and no photos the result is 51001,
// and with a highest id of 51007 it is 51008. Nothing is written, so repeated calls agree until
// the catalogue or the counter changes.
int DataManager::GetUserListDefaultId() const {
    auto* p = prefs();
    int next = p ? p->getInt(Constant::PLAY_PREF_USER_ID, kFirstCustomId) : kFirstCustomId;
    if (userListDefaultSO && userListDefaultSO->Items)
        for (const auto& item : *userListDefaultSO->Items)
            if (item) next = std::max(next, item->Id + 1);
    return next;
}

void DataManager::IncreaseUserListDefaultId() {
    auto* p = prefs();
    if (!p) return;
    // The stored counter plus one, but never at or below an id the catalogue already holds.
    int next = p->getInt(Constant::PLAY_PREF_USER_ID, kFirstCustomId) + 1;
    // If 51008 was just added while the counter still says 51001, 51002 loses to 51009, which is
    // stored.
    if (userListDefaultSO && userListDefaultSO->Items)
        for (const auto& item : *userListDefaultSO->Items)
            if (item) next = std::max(next, item->Id + 1);
    p->setInt(Constant::PLAY_PREF_USER_ID, next);
}

int DataManager::GetMusicIndex() const {
    auto* p = prefs();
    return p ? p->getInt(Constant::PLAY_PREF_MUSIC_INDEX, 0) : 0;
}

void DataManager::SetMusicIndex(int index) {
    if (auto* p = prefs()) p->setInt(Constant::PLAY_PREF_MUSIC_INDEX, index);
}

}  // namespace decider
