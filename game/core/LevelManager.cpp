/*
 * Drives a match from set-up to result by calling the scene controller, UI, audio and clock in a
 * set order. NewMatch clears the old scene, seeds the random streams, draws the scene for MatchId
 * and opens the play screen; ReadyMatch, StartMatch and EndMatch then pass each step on to
 * whatever scene is current. The seed, the slot swap and the tournament hooks carry state between
 * these calls, so their order matters. The rest covers ads, rating, vibration and store links.
 */
#include "game/core/LevelManager.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/ads/SAdsManager.h"
#include "game/analytics/AnalyticManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/Platform.h"
#include "game/data/DataManager.h"
#include "game/scenes/MissingSceneError.h"
#include "game/scenes/SceneClasses.h"
#include "game/scenes/SceneController.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/ScreenStubs.h"

namespace decider {
namespace {

void stopMusic() {
    // HasInstance is false once the audio service has been destroyed; Instance would then return
    // null.
    if (AudioManager::HasInstance()) AudioManager::Instance()->StopMusic();
}

}  // namespace

void LevelManager::OnInited() {
    SSingleton<LevelManager>::OnInited();
    // Does nothing if the scene controller is already initialised, so it doesn't matter whether
    // GameManager got there first.
    SceneController::Instance()->Init(false);
}

void LevelManager::keepScreenAwake(bool awake) {
    if (auto* p = Platform::Get(); p && p->device && p->device->screenSleep)
        p->device->screenSleep->setKeepAwake(awake);
}

void LevelManager::StartApp() {
    // Cached here so that ActiveVibrate need not ask the data service each time; SetVibrate keeps
    // the two in step.
    isVibrated = DataManager::Instance()->IsVibrated();
    MatchId = -1;
    UIManager::Instance()->ShowScreen<ScreenLoading>({}, false);
}

void LevelManager::NewGame() {
    UIManager::Instance()->ShowScreen<ScreenMenu>({}, false);
}

// Builds the hex from the lowest digit up, then pads to eight digits and on to a multiple of four.
// 0x1F gives "0000-001F", 0x123456789 gives "0001-2345-6789", and 0, which skips the loop, gives
// "0000-0000".
std::string LevelManager::MatchCode(std::uint64_t seed) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (std::uint64_t v = seed; v != 0; v >>= 4) hex.insert(hex.begin(), kDigits[v & 0xF]);
    if (hex.size() < 8) hex.insert(0, 8 - hex.size(), '0');
    if (const std::size_t odd = hex.size() % 4) hex.insert(0, 4 - odd, '0');
    std::string code;
    for (std::size_t i = 0; i < hex.size(); i += 4) {
        if (i) code += '-';
        code += hex.substr(i, 4);
    }
    return code;
}

// A time set by SetMatchTime is returned as it is, without the clamping a stored time gets.
// Without a data service or app model the result is 0.
int LevelManager::MatchTime() const {
    if (matchTime) return *matchTime;
    if (!DataManager::HasInstance()) return 0;
    DataManager* data = DataManager::Instance();
    const UDModelApp* app = data->UdmApp();
    return app ? ClampedMatchTime(app->Time, data->AppConfigSO) : 0;
}

// A seed set in advance is used once, at its full 64 bits, and then forgotten.
void LevelManager::seedMatch() {
    // Drawn seeds keep to 32 bits so the code stays two groups.
    matchSeed = nextMatchSeed ? *nextMatchSeed : world().random().next() & 0xFFFFFFFFull;
    nextMatchSeed.reset();
    matchRandom.reseed(matchSeed);
    // The XOR gives the sounds a different starting point from the match draws while still
    // depending on the match seed alone.
    matchSoundRandom.reseed(matchSeed ^ 0x50554E44534F4E47ull);
}

void LevelManager::NewMatch() {
    matchOn = false;
    // Cleared before the hooks run, so a swap lasts for one match only; ReplaySwapped sets it
    // again after this method returns.
    DataManager::Instance()->SetSlotsSwapped(false);
    // A copy: setting up may end the tournament and its hooks with it.
    if (tournamentHooks && tournamentHooks->setUp)
        if (auto setUp = tournamentHooks->setUp; !setUp()) return;
    stopMusic();
    AnalyticManager::Instance()->RecordPlayCount();
    keepScreenAwake(false);
    // A match left while paused would otherwise hand its time scale of 0 to the new one.
    world().clock().setTimeScale(1);
    SceneController* scenes = SceneController::Instance();
    scenes->CleanScene();
    seedMatch();
    ParameterScreenPlay parameter;
    try {
        switch (MatchId) {
            case 1:
                parameter.IsTheme = true;
                if (DataManager::Instance()->UdmApp() && DataManager::Instance()->UdmApp()->IsNightMode)
                    scenes->DrawScene<SceneCircleNight>();
                else
                    scenes->DrawScene<SceneCircle>();
                break;
            case 2:
                scenes->DrawScene<SceneGrandstand>();
                break;
            case 3:
                scenes->DrawScene<SceneStadium>();
                break;
            case 4:
                scenes->DrawScene<SceneKeeper>();
                break;
            case 5:
                scenes->DrawScene<SceneMatch>();
                break;
            case 6:
                scenes->DrawScene<SceneFall>();
                break;
            default:
                break;
        }
    } catch (const MissingSceneError& e) {
        // A mode whose scene is not packaged stops here, as the rest of the set-up would, but
        // leaves the app running where it was.
        eng::logError(e.what());
        return;
    }
    UIManager::Instance()->ShowScreen<ScreenPlay>(parameter, true);
    UIManager::Instance()->ShowPopup<PopupOption>({}, false);
}

// The flag is set before the scene is told, so IsMatchOn already holds inside the scene's own
// ReadyMatch.
void LevelManager::ReadyMatch() {
    matchOn = true;
    if (BaseScene* scene = SceneController::Instance()->CurScene()) scene->ReadyMatch({});
    UIManager::Instance()->ShowNotify<NotifyCounter>({}, false);
}

void LevelManager::StartMatch() {
    // How long the options popup stayed open must not shift the physics steps against the
    // ticks, or the same match code would play a different match in a window.
    world().clock().restartPhysicsPhase();
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayMusic();
    keepScreenAwake(true);
    if (auto* play = UIManager::Instance()->GetExistScreen<ScreenPlay>()) play->StartMatch();
    if (BaseScene* scene = SceneController::Instance()->CurScene()) scene->StartMatch({});
}

void LevelManager::PauseMatch(bool paused) {
    world().clock().setTimeScale(paused ? 0.0f : 1.0f);
    if (BaseScene* scene = SceneController::Instance()->CurScene()) scene->PauseMatch(paused);
}

// A tournament gets the scores before the play screen and the scene handle the end, so its verdict
// can already count this match.
void LevelManager::EndMatch() {
    matchOn = false;
    stopMusic();
    keepScreenAwake(false);
    BaseScene* ending = SceneController::Instance()->CurScene();
    if (tournamentHooks && tournamentHooks->ended && ending && ending->matchInfo) {
        // Called through a copy, since the hook may replace or clear the tournament hooks while it
        // runs.
        const auto ended = tournamentHooks->ended;
        ended(ending->matchInfo->Score_1(), ending->matchInfo->Score_2());
    }
    if (auto* play = UIManager::Instance()->GetExistScreen<ScreenPlay>()) play->EndMatch();
    // The scene is looked up again because the hook and the play screen have run since the first
    // lookup.
    if (BaseScene* scene = SceneController::Instance()->CurScene()) scene->EndMatch({});
}

void LevelManager::ReplaySwapped() {
    if (InTournament()) return;
    DataManager* data = DataManager::Instance();
    // Read before NewMatch, which resets the swap to false. From a normal match this gives true;
    // from a swapped replay it gives false, the original sides.
    const bool swap = !data->SlotsSwapped();
    // Makes seedMatch reuse the current seed instead of drawing a new one.
    SetNextMatchSeed(matchSeed);
    NewMatch();
    data->SetSlotsSwapped(swap);
    // The options popup was filled before the swap; it is left at once, as its play button does.
    if (auto* options = UIManager::Instance()->GetExistPopup<PopupOption>(); options && !options->IsHided())
        options->OnClickedPlayButton();
}

void LevelManager::BackToMenu() {
    matchOn = false;
    DataManager::Instance()->SetSlotsSwapped(false);
    stopMusic();
    world().clock().setTimeScale(1);
    SceneController::Instance()->CleanScene();
    // Runs after the scene is cleared; a hook that returns true has taken over, and the menu is
    // not shown.
    if (tournamentHooks && tournamentHooks->home)
        if (const auto home = tournamentHooks->home; home()) return;
    UIManager::Instance()->ShowScreen<ScreenMenu>({}, false);
}

void LevelManager::ShowAdsAtChanging(int frequency, std::function<void()> OnComplete, bool isCustomAds) {
    (void)isCustomAds;
    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    const std::string id = eng::tweenIdOf(*this);
    // The id belongs to this object, so a pending sequence from an earlier call is dropped here.
    tweens.killById(id, false);
    eng::World* w = &world();
    tweens.sequence(id)
        .setOwner(this)
        .appendCallback([w, frequency] {
            // With a frequency of 0 no draw is low enough, so no ad is requested; OnComplete still
            // runs.
            if (w->random().range(0, 100) < frequency) SAdsManager::Instance()->ShowInterstitial(false);
        })
        .onComplete([done = std::move(OnComplete)] {
            if (done) done();
        });
}

// Asks after more than two app opens, or earlier once IsSatisfiedTime is set. IsRated is set when
// the notice is shown, whatever the user answers, so it also stops repeat prompts.
void LevelManager::ShowRateUs() {
    SManager* sdk = SManager::Instance();
    if (sdk->IsRated) return;
    SDataManager* data = SDataManager::Instance();
    const int opens = data->GetOpenAppCount();
    if ((opens > 2 || AnalyticManager::Instance()->IsSatisfiedTime) && !data->IsDoneRatedApp()) {
        UIManager::Instance()->ShowNotify<NotifyRate>({}, false);
        sdk->IsRated = true;
    }
}

void LevelManager::ActiveVibrate(VibrateType v) {
    if (!isVibrated) return;
    auto* p = Platform::Get();
    if (!p || !p->device || !p->device->vibration) return;
    switch (v) {
        case VibrateType::Bigo:
            p->device->vibration->vibrate();
            break;
        case VibrateType::Click:
            p->device->vibration->hapticTap();
            break;
        // Accepted but deliberately silent: no vibration is made for this type.
        case VibrateType::Wrong:
            break;
    }
}

// Updates both the cached flag and the stored setting; changing only the stored one would leave
// ActiveVibrate on the old value until StartApp runs again.
void LevelManager::SetVibrate(bool on) {
    isVibrated = on;
    DataManager::Instance()->SetVibrate(on);
}

NativeResult LevelManager::OnLikeButton() {
    return SManager::Instance()->Native()->GotoFanpage();
}
NativeResult LevelManager::OnRateButton() {
    return SManager::Instance()->Native()->GotoRateAppByUrl();
}
NativeResult LevelManager::OnMoreButton() {
    return SManager::Instance()->Native()->GoToMyStore();
}
NativeResult LevelManager::OnShareButton() {
    return SManager::Instance()->Native()->ShareWithContent();
}

}  // namespace decider
