// What each kind of ad broadcasts on the in-house bus from show to close, the sound silenced
// around full-screen ads, the cards' close button and countdown on unscaled time, Back on a
// card, the banner strip and the consent dialog.
#include <gtest/gtest.h>

#include "ads/AdsTestApp.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/screens/ScreenLoading.h"
#include "game/ui/screens/ScreenMenu.h"

namespace decider::testing {
namespace {

// An app-open cap of zero keeps app-open cards away, so the first card a test sees is the one it
// asked for.
void NoOpen(nlohmann::json& c) {
    c["AdsModel"]["OpenTime"] = 0;
}

// Keeps the recorded events in the order they were sent and drops analytics records and banner
// loads, so the expected lists can be compared whole, order included.
std::vector<SListenType> LifeCycle(const BusRecorder& r) {
    std::vector<SListenType> out;
    for (SListenType t : r.events)
        if (t != SListenType::ANALYTIS_RECORD && t != SListenType::ADS_BANNER_LOADED) out.push_back(t);
    return out;
}

using L = SListenType;

// Each row puts a single network in both orders, so the ad can come from nowhere else. The events
// are compared twice, once with the card still open and once after it closes.
TEST(AdsLifeCycle, EachKindBroadcastsItsEventsAndFullScreenAdsSilenceTheSoundUntilTheyClose) {
    struct Case {
        const char* name;
        const char* network;
        AdKind kind;
        // Both lists run from the moment the recorder is attached, so afterClose repeats
        // whileShown and adds to it. The rewarded rows differ by network: admob reports finished
        // and rewarded while the card is still open, vireo only once it is closed.
        std::vector<L> whileShown, afterClose;
        bool silences;
    } cases[] = {
        {"admob interstitial",
         "admob",
         AdKind::Interstitial,
         {L::ADS_INTERSITITIAL_SHOW},
         {L::ADS_INTERSITITIAL_SHOW, L::ADS_INTERSITITIAL_CLOSE},
         true},
        {"vireo interstitial",
         "vireo",
         AdKind::Interstitial,
         {L::ADS_INTERSITITIAL_SHOW},
         {L::ADS_INTERSITITIAL_SHOW, L::ADS_INTERSITITIAL_CLOSE},
         true},
        {"admob rewarded",
         "admob",
         AdKind::Rewarded,
         {L::ADS_VIDEO_SHOWING, L::ADS_VIDEO_FINISHED, L::ADS_VIDEO_REWARDED},
         {L::ADS_VIDEO_SHOWING, L::ADS_VIDEO_FINISHED, L::ADS_VIDEO_REWARDED, L::ADS_VIDEO_CLOSED},
         true},
        {"vireo rewarded",
         "vireo",
         AdKind::Rewarded,
         {L::ADS_VIDEO_SHOWING},
         {L::ADS_VIDEO_SHOWING, L::ADS_VIDEO_FINISHED, L::ADS_VIDEO_REWARDED, L::ADS_VIDEO_CLOSED},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsStart s(freshFolder("data"), [&](nlohmann::json& j) {
            NoOpen(j);
            j["AdsModel"]["InterstitialOrder"] = {c.network};
            j["AdsModel"]["RewardVideoOrder"] = {c.network};
        });
        // Gives the network time to start and load; an ad asked for earlier might find nothing
        // ready.
        s.RunFor(1.5);
        AudioManager* audio = AudioManager::Instance();
        audio->PlayMusic();
        ASSERT_TRUE(audio->MusicdAudioSource);
        // The volume is taken before the ad and must be above zero, or the later checks for
        // silence and for its return would pass without proving anything.
        const float volume = audio->MusicdAudioSource->volume();
        ASSERT_GT(volume, 0);
        // Attached only now, so events sent during the start stay out of the lists.
        s.recorder.Attach();
        if (c.kind == AdKind::Rewarded)
            s.ads().ShowRewardVideo("code");
        else
            s.ads().ShowInterstitial(false);
        ASSERT_TRUE(s.cardShown());
        EXPECT_EQ(s.card()->Kind(), c.kind);
        // Past a rewarded card's countdown, before anyone closes it.
        s.RunFor(AdCard::kRewardSeconds + 0.2);
        EXPECT_EQ(LifeCycle(s.recorder), c.whileShown);
        EXPECT_EQ(audio->MusicdAudioSource->volume(), c.silences ? 0 : volume);
        // For a rewarded card the countdown has already run out here, so this close earns the
        // reward and the recorder must hold true.
        ASSERT_TRUE(s.CloseCard());
        s.RunFor(0.1);
        EXPECT_EQ(LifeCycle(s.recorder), c.afterClose);
        if (c.kind == AdKind::Rewarded) {
            EXPECT_EQ(s.recorder.rewarded, std::optional<bool>(true));
        }
        EXPECT_EQ(audio->MusicdAudioSource->volume(), volume);
        EXPECT_FALSE(s.cardShown());
    }
}

// With a cap of 1 no second app-open ad can follow the close and hide the banner again. The
// recorder is attached before the first frame, because this card comes up by itself during the
// start.
TEST(AdsLifeCycle, AnAppOpenAdHidesTheBannerWhileItShowsAndBringsItBack) {
    AdsStart s(freshFolder("data"), [](nlohmann::json& c) { c["AdsModel"]["OpenTime"] = 1; });
    s.recorder.Attach();
    ASSERT_TRUE(s.RunUntil([&] { return s.cardShown(); }, 3));
    EXPECT_EQ(s.card()->Kind(), AdKind::AppOpen);
    s.RunFor(0.1);
    ASSERT_TRUE(s.views().Banner());
    EXPECT_FALSE(s.views().Banner()->IsShown());
    EXPECT_EQ(LifeCycle(s.recorder), std::vector<L>{L::ADS_OPEN_SHOW});
    ASSERT_TRUE(s.CloseCard());
    s.RunFor(0.1);
    EXPECT_EQ(LifeCycle(s.recorder), (std::vector<L>{L::ADS_OPEN_SHOW, L::ADS_OPEN_CLOSE}));
    EXPECT_TRUE(s.views().Banner()->IsShown());
    // The banner's record is the only one: the app-open ad sends its show and close events but
    // leaves no analytics record.
    EXPECT_EQ(s.recorder.records, std::vector<std::string>{"ads_ba_admob"});
}

// Position 0 is the bottom edge and 1 the top. The strip's anchor and the height reserved in the
// UI manager must agree on the side, and hiding the strip must give the reserved height back.
TEST(AdsLifeCycle, TheBannerStripSitsAtTheConfiguredEdgeAndTheArenaCameraKeepsClearOfIt) {
    for (int position : {0, 1}) {
        SCOPED_TRACE(position);
        AdsStart s(freshFolder("data"), [&](nlohmann::json& c) {
            NoOpen(c);
            c["AdsModel"]["BannerPosition"] = position;
        });
        s.RunFor(1.5);
        AdBanner* banner = s.views().Banner();
        ASSERT_TRUE(banner);
        EXPECT_TRUE(banner->IsShown());
        EXPECT_EQ(banner->Position(), position);
        const auto* rt = eng::ui::RectTransform::of(banner->object());
        ASSERT_TRUE(rt);
        // The anchor's y runs from 0 at the bottom to 1 at the top, so here it equals the position
        // number.
        EXPECT_EQ(rt->anchorMin().y, position == 1 ? 1 : 0);
        UIManager& ui = s.a->ui();
        EXPECT_EQ(position == 0 ? ui.ReservedBottom : ui.ReservedTop, AdBanner::kHeight);
        s.ads().HideBanner();
        EXPECT_FALSE(banner->IsShown());
        EXPECT_EQ(ui.ReservedBottom + ui.ReservedTop, 0);
    }
}

// Time is stopped only after the networks have loaded, so the one thing left to run under a time
// scale of 0 is the card's own timer.
TEST(AdsLifeCycle, TheCloseButtonAppearsOnUnscaledTimeAndBackClosesOnlyOnceItShows) {
    AdsStart s(freshFolder("data"), NoOpen);
    s.RunFor(1.5);
    s.a->world().clock().setTimeScale(0);  // a paused game
    s.ads().ShowInterstitial(false);
    ASSERT_TRUE(s.cardShown());
    auto& input = s.a->world().systemOrAdd<eng::InputSystem>();
    // Press and release are sent with no frame between them, and the checks follow at once, so the
    // card has to act on the key event itself and not on a later tick.
    auto back = [&] {
        input.key(SDLK_ESCAPE, true);
        input.key(SDLK_ESCAPE, false);
    };
    s.RunFor(AdCard::kCloseDelay - 0.5);
    EXPECT_FALSE(s.card()->IsCloseShown());
    back();
    EXPECT_TRUE(s.cardShown()) << "Back does nothing before the close button shows";
    // Together with the wait above this makes the close delay plus 0.1 s, just past the moment the
    // button appears.
    s.RunFor(0.6);
    EXPECT_TRUE(s.card()->IsCloseShown()) << "the card's timer runs while the game is paused";
    back();
    EXPECT_FALSE(s.cardShown());
}

// Passing nullopt starts the app with no stored answer. The inner scope ends the first app before
// the second opens the same data folder, so the second can know the answer only from what was
// saved there.
TEST(AdsConsent, TheDialogAsksOnceAndEitherAnswerStartsTheNetworks) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept" : "decline");
        const auto data = freshFolder("data");
        {
            AdsStart s(data, NoOpen, std::nullopt);
            s.RunFor(1.5);
            ConsentDialog* dialog = s.views().Consent();
            ASSERT_TRUE(dialog);
            EXPECT_FALSE(dialog->IsHide());
            EXPECT_EQ(s.admob().Loads(), 0) << "nothing is asked of the first network before the answer";
            EXPECT_TRUE(s.vireo().IsInitialized()) << "the second network starts at once";
            ASSERT_TRUE(s.a->click(*dialog, accept ? "Panel/BtnAccept" : "Panel/BtnDecline").ok());
            EXPECT_TRUE(dialog->IsHide());
            EXPECT_EQ(AdConsent::Stored(), std::optional<bool>(accept));
            // The first network starts only after the answer, so it needs its own time to
            // initialise and load before its state is checked.
            s.RunFor(1.5);
            EXPECT_TRUE(s.admob().IsInitialized());
            EXPECT_EQ(s.admob().Personalised(), accept);
            EXPECT_TRUE(s.ads().AdmobAds()->IsLoadedInterstitial());
        }
        AdsStart next(data, NoOpen, std::nullopt);
        next.RunFor(1.5);
        // Either outcome counts as not asking: the dialog was never created, or it exists and is
        // hidden.
        EXPECT_TRUE(!next.views().Consent() || next.views().Consent()->IsHide()) << "asked once";
        EXPECT_EQ(next.admob().Personalised(), accept);
    }
}

// Boots the real screens, so the loading screen is replaced by the menu while the dialog is open.
// The same dialog object must still be shown afterwards, and its button must be reachable and not
// covered by the new screen.
TEST(AdsConsent, TheDialogStaysOverAScreenChangeOfTheGamesLayers) {
    AdsStart s(freshFolder("data"), NoOpen, std::nullopt, UiBoot::App);
    s.RunFor(0.5);
    ConsentDialog* dialog = s.views().Consent();
    ASSERT_TRUE(dialog && !dialog->IsHide());
    s.RunFor(ScreenLoading::kMaxDuration + 0.5);  // the loading screen gives way to the menu
    ASSERT_TRUE(s.a->ui().GetExistScreen<ScreenMenu>());
    EXPECT_FALSE(dialog->IsHide());
    EXPECT_TRUE(s.a->hittable(*dialog, "Panel/BtnAccept"));
}

// Starts with consent already given. No frame runs between the click and the checks, so the stored
// answer and both running networks must change within the click itself.
TEST(AdsConsent, AskingAgainStoresTheNewChoiceAndTheNetworksFollowIt) {
    AdsStart s(freshFolder("data"), NoOpen, true);
    s.RunFor(1.5);
    ASSERT_TRUE(s.admob().Personalised());
    s.ads().AskConsentAgain();
    ConsentDialog* dialog = s.views().Consent();
    ASSERT_TRUE(dialog && !dialog->IsHide());
    ASSERT_TRUE(s.a->click(*dialog, "Panel/BtnDecline").ok());
    EXPECT_EQ(AdConsent::Stored(), std::optional<bool>(false));
    EXPECT_FALSE(s.admob().Personalised());
    EXPECT_FALSE(s.vireo().Personalised());
}

}  // namespace
}  // namespace decider::testing
