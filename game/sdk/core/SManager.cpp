/*
 * Brings up the in-house SDK, shows its popups and runs work posted from other threads.
 * Initialisation loads the configuration and builds the UI container, then either stops at the
 * forced-update dialog or sets up the native links and the services that are switched on; onStart
 * follows with ads and the start-up suggestion. Popups are built on demand under the one container
 * through CreateElement and clear the others away before they show, while a toast leaves them up.
 * The work queue is static, so posting needs no instance, but the actions run only while one
 * exists.
 */
#include "game/sdk/core/SManager.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"
#include "game/ads/SAdsManager.h"
#include "game/core/Platform.h"
#include "game/sdk/config/SConstant.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "game/sdk/notify/SPushNotification.h"
#include "game/sdk/promo/SSuggestApp.h"
#include "game/sdk/promo/SuggestPopup.h"
#include "game/sdk/ui/ForceDialog.h"
#include "game/sdk/ui/LeaderboardPopup.h"
#include "game/sdk/ui/SContainer.h"
#include "game/sdk/ui/SDKBasePopup.h"
#include "game/sdk/ui/SdkBackGuard.h"
#include "game/sdk/ui/ShareSheet.h"
#include "game/sdk/ui/ToastMessage.h"
#include "game/sdk/util/AES.h"

namespace decider {
namespace {

constexpr const char* kContainerPath = "Prefabs/S_Container";

// Identifiers and the fan page address are trimmed, so a value made of blanks becomes empty, which
// is what the native actions test before they open a link. The share texts are taken as written:
// English when ApplyLang is 1, the VN ones for any other value.
SNativeMobile::Links LinksFrom(const SDataModel& d) {
    SNativeMobile::Links l;
    const bool en = d.App.ApplyLang == 1;
    l.AppID = TrimSpace(d.Developer.AppID);
    l.DeveloperID = TrimSpace(d.Developer.DeveloperID);
    l.FanpageUrl = TrimSpace(d.Social.FanpageUrl);
    l.TitleShare = en ? d.Social.TitleShareEN : d.Social.TitleShareVN;
    l.ContentShare = en ? d.Social.ContentShareEN : d.Social.ContentShareVN;
    return l;
}

}  // namespace

SManager::SManager() = default;
SManager::~SManager() = default;

// A function-local static is built on first use, so a post made during another file's static
// initialisation still finds its lock. It is recursive because DrainQueue holds it while actions
// run, and an action that posts more work locks it again on the same thread.
std::recursive_mutex& SManager::QueueLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::deque<std::function<void()>>& SManager::ExecutionQueue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

std::atomic<bool>& SManager::QueueHasWork() {
    static std::atomic<bool> pending{false};
    return pending;
}

// Null in two cases: there is no data manager, or it has no record loaded. The pointer aims into
// what the manager holds, so ask for it again instead of keeping it.
SDataModel* SManager::Data() const {
    if (!SDataManager::HasInstance()) return nullptr;
    auto& d = SDataManager::Instance()->Data;
    return d ? &*d : nullptr;
}

// With no configuration the language falls back to English, while IsVertical falls back to
// horizontal.
bool SManager::IsEN() const {
    const SDataModel* d = Data();
    return !d || d->App.ApplyLang == 1;
}

bool SManager::IsVertical() const {
    const SDataModel* d = Data();
    return d && d->App.IsVertical == 1;
}

bool SManager::IsDoneRated() const {
    return SDataManager::HasInstance() && SDataManager::Instance()->IsDoneRatedApp();
}

void SManager::OnInited() {
    SSingleton<SManager>::OnInited();
    // The data manager has to be up before the steps below, since Data() is null without it.
    SListenerManager::Instance()->Init(false);
    SDataManager::Instance()->Init(false);
    if (SDataManager::HasInstance()) IsRated = IsDoneRated();
    LoadCipherSettings();
    CreateSDKContainer();
    SDataModel* d = Data();
    if (!d) return;
    IsFocreUpdate = d->ForceUpdate.IsOn == 1;
    // A forced update ends the set-up here, before the links, reminders, cross-promotion and
    // leaderboards. While the flag is set, ShowMessage, ShowShareSheet and ShowLeaderboard refuse
    // to open anything over the dialog.
    if (IsFocreUpdate) {
        ShowForceUpdate();
        return;
    }
    if (native_) {
        native_->data = LinksFrom(*d);
        // A blank address keeps the built-in one: the check must ask somewhere.
        const std::string check = TrimSpace(d->InternetCheckUrl);
        native_->InternetCheckUrl = check.empty() ? SConstant::INTERNET_CHECK_URL : check;
    }
    if (d->PushNoti.IsOn == 1) {
        // A component already on this object is reused and one is added only when there is none,
        // so a scene may supply its own. The suggestion service and the game centre follow the
        // same pattern.
        SPushNotification* n = object().getComponent<SPushNotification>();
        if (!n) n = object().addComponent<SPushNotification>();
        noti = n;
        n->Init(d->PushNoti);
    }
    if (d->Suggest.IsOn == 1) {
        SSuggestApp* s = object().getComponent<SSuggestApp>();
        if (!s) s = object().addComponent<SSuggestApp>();
        suggest = s;
        s->Init();
    }
    if (d->GameCenter.IsOn > 0) CreateGameCenter();
}

SGameCenter* SManager::CreateGameCenter() {
    SGameCenter* g = object().getComponent<SGameCenter>();
    if (!g) g = object().addComponent<SGameCenter>();
    gameCenter = g;
    // Our own popup draws the board, unless someone (the console) draws it already.
    if (!g->showLeaderboard)
        g->showLeaderboard = [](const std::string& id, const std::vector<eng::ScoreEntry>& places) {
            // The instance is looked up when the board is asked for instead of capturing this, so
            // a call after the service has gone does nothing.
            if (HasInstance()) Instance()->ShowLeaderboard(id, places);
        };
    SDataModel* d = Data();
    g->Init(d ? d->GameCenter : GameCenterModel{});
    return g;
}

void SManager::LoadCipherSettings() {
    auto* p = Platform::Get();
    if (!p || !p->resources) return;
    auto settings = AES::LoadSettings(*p->resources, p->folders.data);
    // A failed load becomes the same kind of result as a failed configuration, so one warning
    // reports either and start-up goes on.
    eng::Result<void> configured = settings ? AES::Configure(settings.value()) : settings.error();
    if (!configured) eng::logWarning("cipher settings: " + configured.error().message);
}

void SManager::onStart() {
    SAdsManager::Instance()->Init(false);
    SDataModel* d = Data();
    // The UI canvas may come after this service in the boot order: the dialog that could not
    // be built at initialisation is built now, before anything else can be touched.
    if (IsFocreUpdate && !pForce) ShowForceUpdate();
    if (!IsFocreUpdate && d && suggest) {
        suggest->GetRemoteResources();
        // The suggestion shows only with open ads off, enough launches and a lucky draw, which is
        // made last. With OpenAppCount 3 and ShowFrequency 40, a count of 2 shows nothing; at 3, a
        // draw of 39 shows the popup and a draw of 40 does not.
        const bool openAdsOff = d->AdsModel.OpenTime <= 0;
        const int opens = SDataManager::HasInstance() ? SDataManager::Instance()->GetOpenAppCount() : 0;
        if (openAdsOff && opens >= d->Suggest.OpenAppCount &&
            world().random().range(0, 100) < d->Suggest.ShowFrequency)
            ShowSuggestPopup();
    }
}

void SManager::onTick(float dt) {
    (void)dt;
    // A post that misses this look is served on the next tick, as one racing the lock would be.
    if (QueueHasWork().load(std::memory_order_acquire)) DrainQueue();
}

void SManager::onDestroy() {
    backGuard_.reset();
    // What is still queued belongs to this run's objects.
    {
        std::lock_guard lock(QueueLock());
        // Dropping an EnqueueAsync action destroys its promise unfulfilled, so a thread waiting on
        // that future gets a broken-promise error instead of waiting for ever.
        ExecutionQueue().clear();
        QueueHasWork().store(false, std::memory_order_release);
    }
    SSingleton<SManager>::onDestroy();
}

eng::Object* SManager::GetRootCanvas() const {
    auto* canvas = world().findObjectOfType<eng::ui::Canvas>();
    return canvas ? &canvas->object() : nullptr;
}

// Returns at once when a scene supplied the container or an earlier call built it. A missing
// canvas or a prefab that fails to build leaves the handle empty, and Container and CreateElement
// try again on their next call.
void SManager::CreateSDKContainer() {
    if (containerUI) return;
    eng::Object* root = GetRootCanvas();
    if (!root) return;
    auto* p = Platform::Get();
    if (!p || !p->registry || !p->resources) return;
    auto built = eng::instantiate(world(), *p->registry, *p->resources, kContainerPath, root);
    if (!built) return;
    eng::Object* c = built.value();
    c->setAsLastSibling();
    containerUI = c;
    if (auto* sc = c->getComponent<SContainer>()) sc->Init();
    if (!backGuard_)
        backGuard_ = std::make_unique<SdkBackGuard>(containerUI, world().systemOrAdd<eng::InputSystem>());
}

eng::Object* SManager::Container() {
    if (!containerUI) CreateSDKContainer();
    return containerUI.get();
}

// The field is the cache: a live element is returned as it is, so the path counts only on the call
// that builds one, and a later change of language or orientation does not swap the prefab. Once an
// element has destroyed itself, the next call builds a fresh one and runs its Init. On null the
// field has not been given a new element.
eng::Object* SManager::CreateElement(eng::Handle<eng::Object>& field, const char* path) {
    if (field && field->alive()) return field.get();
    if (!containerUI) CreateSDKContainer();
    if (!containerUI) return nullptr;
    auto* p = Platform::Get();
    auto built = eng::instantiate(world(), *p->registry, *p->resources, path, containerUI.get());
    if (!built) return nullptr;
    eng::Object* o = built.value();
    field = o;
    if (auto* e = o->getComponent<SBaseElement>()) e->Init();
    return o;
}

void SManager::HideAllPopup() {
    eng::Object* c = containerUI.get();
    if (!c) return;
    // Handles are collected before the first Hide, because hiding may destroy a popup and change
    // the list of children being walked. A popup that went away in the meantime yields null and is
    // skipped.
    std::vector<eng::Handle<SDKBasePopup>> popups;
    for (eng::Object* child : c->children())
        if (auto* popup = child->getComponent<SDKBasePopup>()) popups.emplace_back(popup);
    for (auto& h : popups)
        if (SDKBasePopup* popup = h.get()) popup->Hide();
}

void SManager::ShowMessage(const std::string& mess) {
    ShowMessage(mess, SConstant::TIME_DELTA_TOAST, SConstant::MOVE_DELTA_TOAST);
}

void SManager::ShowMessage(const std::string& mess, float dt, float dtMove) {
    if (IsFocreUpdate) return;
    const char* path =
        IsVertical() ? "Tessarin/Prefabs/pToast-vertical" : "Tessarin/Prefabs/pToast-horizontal";
    eng::Object* o = CreateElement(pToast, path);
    if (!o) return;
    // Above a sheet or popup built after it: a toast often speaks about what one just did.
    o->setAsLastSibling();
    if (auto* toast = o->getComponent<ToastMessage>()) toast->ShowMesage(mess, dt, dtMove);
}

void SManager::ShowDisconnectMessage() {
    ShowMessage(IsEN() ? "Unable to connect to the internet !" : "Không có kết nối mạng !");
}

void SManager::ShowThankMessage() {
    ShowMessage(IsEN() ? "Thanks for your support ^^ " : "Cảm ơn bạn nhiều ^^ ");
}

void SManager::ShowForceUpdate() {
    eng::Object* o =
        CreateElement(pForce, IsEN() ? "Tessarin/Prefabs/pForce-en" : "Tessarin/Prefabs/pForce-vn");
    if (!o) return;
    auto* dialog = o->getComponent<ForceDialog>();
    if (!dialog) return;
    // Comes after the dialog is in hand, so a prefab that fails to build leaves the open popups
    // alone. The suggestion, share sheet and leaderboard keep the same order.
    HideAllPopup();
    const SDataModel* d = Data();
    dialog->Show(d ? BusValue(d->ForceUpdate) : BusValue());
}

void SManager::ShowSuggestPopup() {
    SSuggestApp* s = suggest.get();
    if (!s) return;
    // Asked before anything is built: with no suggestion ready, no popup is created and none is
    // hidden.
    std::optional<SuggestItemModel> ready = s->GetReadySuggest();
    if (!ready) return;
    const char* path =
        IsVertical() ? "Tessarin/Prefabs/pSuggest-vertical" : "Tessarin/Prefabs/pSuggest-horizontal";
    eng::Object* o = CreateElement(pSuggest, path);
    if (!o) return;
    auto* popup = o->getComponent<SuggestPopup>();
    if (!popup) return;
    HideAllPopup();
    popup->Show(BusValue(*ready));
}

bool SManager::ShowShareSheet(const SNativeMobile::ShareRequest& request) {
    if (IsFocreUpdate) return false;
    eng::Object* o = CreateElement(pShare, "Tessarin/Prefabs/pShareSheet");
    auto* sheet = o ? o->getComponent<ShareSheet>() : nullptr;
    if (!sheet) return false;
    HideAllPopup();
    sheet->Show(BusValue(request));
    return true;
}

void SManager::ShowLeaderboard(const std::string& leaderboardID, const std::vector<eng::ScoreEntry>& places) {
    if (IsFocreUpdate) return;
    eng::Object* o = CreateElement(pLeaderboard, "Tessarin/Prefabs/pLeaderboard");
    auto* popup = o ? o->getComponent<LeaderboardPopup>() : nullptr;
    if (!popup) return;
    HideAllPopup();
    const std::string player = gameCenter ? gameCenter->LocalPlayer() : std::string();
    popup->Show(BusValue(LeaderboardPopup::Places{leaderboardID, places, player}));
}

bool SManager::IsShowedSuggest() const {
    eng::Object* o = pSuggest.get();
    auto* popup = o ? o->getComponent<SuggestPopup>() : nullptr;
    return popup && popup->IsShowed();
}

void SManager::RateUs(bool force) {
    if (IsFocreUpdate || IsShowedSuggest() || !native_ || IsRated) return;
    if (IsDoneRated() && !force) return;
    IsRated = true;
}

// Fits a plain callback to the routine queue. The action is taken by value because a coroutine
// keeps its by-value parameters in its own frame, whereas a reference could outlive the queue
// entry it points into.
eng::Routine SManager::ActionWrapper(std::function<void()> action) {
    if (action) action();
    co_await eng::wait::nextTick();
}

// The factory is queued, not the routine, which is created on the main thread when the entry runs.
// The entry is destroyed right after that, so a lambda that is itself a coroutine must not use its
// captures after its first wait; values passed as parameters stay in the frame.
void SManager::Enqueue(std::function<eng::Routine()> routine) {
    std::lock_guard lock(QueueLock());
    ExecutionQueue().push_back([routine = std::move(routine)] {
        if (!routine || !HasInstance()) return;
        Instance()->startRoutine(routine());
    });
    // Raised with the lock still held. Raised before taking it, the flag could be cleared by a
    // drain ahead of the push, and the entry would sit there until a later post.
    QueueHasWork().store(true, std::memory_order_release);
}

void SManager::RunOnMainThread(std::function<void()> action) {
    Enqueue([action = std::move(action)] { return ActionWrapper(action); });
}

std::future<bool> SManager::EnqueueAsync(std::function<void()> action) {
    // std::function needs a copyable callable and a promise can only be moved, hence the shared
    // pointer. Do not block on the future from the main thread: that would hold up the tick that
    // has to run the action.
    auto promise = std::make_shared<std::promise<bool>>();
    std::future<bool> done = promise->get_future();
    RunOnMainThread([promise, action = std::move(action)] {
        try {
            if (action) action();
            promise->set_value(true);
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return done;
}

int SManager::DrainQueue() {
    // Held for the whole drain, so other threads that post meanwhile wait. An action posting from
    // this thread gets through and its entry runs in the same drain: two entries, the first of
    // which posts a third, return 3. An action that directly posts itself again each time would
    // keep the loop from ending.
    std::lock_guard lock(QueueLock());
    auto& queue = ExecutionQueue();
    int ran = 0;
    while (!queue.empty()) {
        // Moved out and popped before it runs, so the queue is consistent if the action posts more
        // work or drains again.
        std::function<void()> action = std::move(queue.front());
        queue.pop_front();
        ++ran;
        action();
    }
    QueueHasWork().store(false, std::memory_order_release);
    return ran;
}

std::size_t SManager::QueuedActions() {
    std::lock_guard lock(QueueLock());
    return ExecutionQueue().size();
}

}  // namespace decider
