// The cross-promotion popup playing real clips with the app's clip player: frames follow game
// time and loop, a clip that turns out broken ends as a missing one, hiding stops the player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/render.h"
#include "engine/video/video.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "game/sdk/promo/ClipSuggestVideoPlayer.h"
#include "game/sdk/promo/SuggestPopup.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

using testing::App;
using testing::ReadAll;
using testing::SdkFolder;
using testing::SdkStart;
using testing::WriteAll;

// Runs the promotion popup inside whole app starts over temporary folders: a test writes a sound
// or damaged clip, sets the player factory, ticks once and asks for the popup. Decoding happens on
// a worker, so a test first ticks game time and then blocks in WaitUntilCurrent before it looks at
// the picture. Outcomes are read from the popup's image, from the done mark in SDataManager and
// from whether the popup object is still alive.
constexpr eng::Rgba kRed{220, 30, 30, 255};
constexpr eng::Rgba kBlue{30, 60, 220, 255};
constexpr int kFps = 10;
constexpr int kFramesPerColour = 5;  // so the clip is 1 s: red for 0.5 s, then blue

// Runs of solid colours, kFramesPerColour frames each at kFps.
void WriteClip(const std::filesystem::path& file, const std::vector<eng::Rgba>& colours) {
    std::filesystem::create_directories(file.parent_path());
    auto encoder = eng::video::VideoEncoder::create(file, {.size = {64, 48}, .frameRate = kFps});
    // The fatal asserts need a void function, and a failing one leaves only this helper, not the
    // test that called it.
    ASSERT_TRUE(encoder) << encoder.error().message;
    for (eng::Rgba c : colours)
        for (int i = 0; i < kFramesPerColour; ++i)
            ASSERT_TRUE(encoder.value()->addFrame(eng::Image(64, 48, c)));
    ASSERT_TRUE(encoder.value()->finish());
}

// Gives null both when there is no popup object and when it is no longer alive, so call it again
// after a tick instead of keeping the pointer.
SuggestPopup* PopupOf(SdkStart& s) {
    eng::Object* o = s.sdk().SuggestPopupObject();
    return o && o->alive() ? o->getComponent<SuggestPopup>() : nullptr;
}

// Accepts null, which lets PlayerOf(PopupOf(s)) be written in one go; a player of another class
// also comes back as null.
ClipSuggestVideoPlayer* PlayerOf(SuggestPopup* p) {
    return p ? dynamic_cast<ClipSuggestVideoPlayer*>(p->Player()) : nullptr;
}

::testing::AssertionResult ShowsColour(const eng::ui::Image& screen, eng::Rgba want) {
    const eng::Sprite* sprite = screen.sprite();
    if (!sprite || !sprite->texture) return ::testing::AssertionFailure() << "no frame on the screen";
    const eng::Image& px = sprite->texture->image();
    // One pixel is enough because each test frame is a single solid colour; the middle stays clear
    // of the edges.
    const eng::Rgba got = px.at(px.width() / 2, px.height() / 2);
    // The encoder is lossy; solid colours come back within a few steps.
    auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
    // A tolerance of 24 cannot confuse the two test colours: their red channels, 220 and 30, are
    // 190 apart, and so are their blue ones.
    if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the screen shows " << int(got.r) << "," << int(got.g) << "," << int(got.b) << ", not "
           << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

// One start whose only suggestion is the clip "v", played by the app's own player.
struct ClipStart {
    explicit ClipStart(SdkFolder& f) : s(f, false) {
        s.a->app.platform.makeSuggestVideoPlayer = []() -> std::unique_ptr<SuggestVideoPlayer> {
            return std::make_unique<ClipSuggestVideoPlayer>();
        };
        // The factory is set before this first tick, so whatever the tick starts already finds it.
        s.a->tick();
    }
    SdkStart s;
};

SdkFolder ClipFolder() {
    SdkFolder f;
    // Only the configuration entry is made here; the caller writes the clip to f.Video("v") before
    // it starts the app.
    f.config["Suggest"]["Packages"] = {App("v", "video", "")};
    return f;
}

TEST(SuggestVideo, ShowsTheFrameOfTheGameTimeAndLoops) {
    SdkFolder f = ClipFolder();
    WriteClip(f.Video("v"), {kRed, kBlue});
    ClipStart c(f);
    SdkStart& s = c.s;
    s.sdk().ShowSuggestPopup();
    SuggestPopup* p = PopupOf(s);
    ASSERT_NE(p, nullptr);
    ClipSuggestVideoPlayer* player = PlayerOf(p);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(p->videoGame->object().activeSelf());
    EXPECT_FALSE(p->imgGame->object().activeSelf());

    struct Step {
        int ticks;  // run before looking
        eng::Rgba colour;
    };
    // 0.2 s into the red half, 0.6 s into the blue one, 1.2 s: round again to red.
    const Step steps[] = {{12, kRed}, {24, kBlue}, {36, kRed}};
    int total = 0;
    for (const Step& step : steps) {
        total += step.ticks;
        SCOPED_TRACE(total);
        s.a->tick(step.ticks);
        // The clip's time is not wrapped when it loops: after 12 + 24 + 36 = 72 ticks it reads 72
        // / 60 = 1.2, while the picture is the one for 0.2 s.
        EXPECT_NEAR(player->Clip().time(), total / 60.0, 1e-5) << "one tick of game time per tick";
        // Waiting for the worker keeps the colour check independent of how fast the machine
        // decodes.
        ASSERT_TRUE(player->WaitUntilCurrent()) << player->Clip().error();
        EXPECT_TRUE(ShowsColour(*p->videoGame, step.colour));
    }
    EXPECT_TRUE(p->IsShowed());
    EXPECT_FALSE(SDataManager::Instance()->IsDoneSuggestApp("v"));

    // Scaled time, as the popup's show animation: a paused game holds the clip.
    s.a->world().clock().setTimeScale(0);
    // At normal speed these 30 ticks would add 0.5 s, so an unchanged time shows that the scale is
    // obeyed.
    s.a->tick(30);
    EXPECT_NEAR(player->Clip().time(), total / 60.0, 1e-5);
    s.a->world().clock().setTimeScale(1);
}

TEST(SuggestVideo, ABrokenClipEndsAsAMissingOne) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string whole;
    {
        SdkFolder scratch;
        WriteClip(scratch.Video("v"), {kRed, kBlue});
        whole = ReadAll(scratch.Video("v"));
    }
    // Makes sure the half-length case below starts from a real file and still has bytes in it.
    ASSERT_GT(whole.size(), 100u);
    const Case cases[] = {
        {"empty", ""},
        {"not a clip", "this is not an mp4 file at all"},
        {"cut short", whole.substr(0, whole.size() / 2)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SdkFolder f = ClipFolder();
        WriteAll(f.Video("v"), k.bytes);
        ClipStart c(f);
        SdkStart& s = c.s;
        std::vector<bool> shows;
        struct Rec {
            std::vector<bool>* out;
            void On(const BusValue& v) { out->push_back(std::any_cast<bool>(v)); }
        } rec{&shows};
        // Registered before the popup opens, so that the opening "true" is recorded as well as the
        // closing "false".
        SListenerManager::Instance()->Register(SListenType::SUGGEST_APP_SHOW,
                                               BusHandler::Make(&rec, &Rec::On));
        s.sdk().ShowSuggestPopup();
        ClipSuggestVideoPlayer* player = PlayerOf(PopupOf(s));
        ASSERT_NE(player, nullptr) << "the file is there, so the popup starts playing it";
        EXPECT_FALSE(player->WaitUntilCurrent()) << "the worker finds it broken";
        EXPECT_FALSE(player->Clip().error().empty());
        // The worker has already failed, but the popup reacts only in its own tick, so nothing is
        // marked yet.
        EXPECT_FALSE(SDataManager::Instance()->IsDoneSuggestApp("v"));

        s.a->tick();  // the popup hears of it
        EXPECT_TRUE(SDataManager::Instance()->IsDoneSuggestApp("v")) << "not offered again";
        EXPECT_FALSE(s.sdk().IsShowedSuggest());
        EXPECT_EQ(shows, (std::vector<bool>{true, false}));
        s.a->tick();
        EXPECT_EQ(PopupOf(s), nullptr) << "a hidden popup is gone";
        // The listener manager outlives this loop turn while rec does not, so the handler is taken
        // out again, named by the same object and method.
        SListenerManager::Instance()->Unregister(SListenType::SUGGEST_APP_SHOW,
                                                 BusHandler::Make(&rec, &Rec::On));
    }
}

TEST(SuggestVideo, AClipDamagedPastItsFirstFramesIsDroppedWhenItGetsThere) {
    SdkFolder f = ClipFolder();
    WriteClip(f.Video("v"), {kRed, kBlue, kRed, kBlue});
    std::string bytes = ReadAll(f.Video("v"));
    // The index comes first and lists every packet, so the damage is found only by decoding.
    for (std::size_t i = bytes.size() - 24; i < bytes.size() - 4; ++i) bytes[i] = char(0xA5);
    // Twenty bytes, from the 24th to the 5th before the end, were overwritten; the length is
    // unchanged and the earlier frames stay decodable.
    WriteAll(f.Video("v"), bytes);
    ClipStart c(f);
    SdkStart& s = c.s;
    s.sdk().ShowSuggestPopup();
    int shown = 0;
    // The popup is looked up afresh on each turn, and the loop ends once it or its player is gone.
    while (ClipSuggestVideoPlayer* player = PlayerOf(PopupOf(s))) {
        // Counts ticks rather than distinct frames: at 10 frames a second, one frame covers 6
        // ticks.
        if (player->WaitUntilCurrent()) ++shown;
        // The clip lasts 4 x 5 / 10 = 2 s, so 600 ticks allow five full rounds before giving up.
        ASSERT_LT(shown, 600) << "the damage was never found";
        s.a->tick();
    }
    EXPECT_GT(shown, 0) << "the frames before the damage played";
    EXPECT_TRUE(SDataManager::Instance()->IsDoneSuggestApp("v"));
    EXPECT_FALSE(s.sdk().IsShowedSuggest());
}

// Counts what happens to the player the popup holds.
struct Watch {
    // These values live outside the player because hiding destroys it, and the test reads them
    // afterwards.
    int stops = 0;
    int alive = 0;
    bool closedAtStop = false;
    bool screenClearedAtStop = false;
};

class WatchedPlayer : public ClipSuggestVideoPlayer {
public:
    explicit WatchedPlayer(Watch* w) : w_(w) { ++w_->alive; }
    ~WatchedPlayer() override { --w_->alive; }
    bool Play(const std::filesystem::path& file, eng::ui::Image& screen) override {
        screen_ = &screen;
        return ClipSuggestVideoPlayer::Play(file, screen);
    }
    void Stop() override {
        // The base class stops first, so the lines below record the state it leaves behind.
        ClipSuggestVideoPlayer::Stop();
        ++w_->stops;
        w_->closedAtStop = Clip().state() == eng::video::ClipPlayer::State::Closed;
        // Stays false if Play never supplied a screen, so a true value means a known screen was
        // emptied.
        w_->screenClearedAtStop = screen_ && screen_->sprite() == nullptr;
    }

private:
    Watch* w_;
    eng::Handle<eng::ui::Image> screen_;
};

TEST(SuggestVideo, HidingStopsThePlayer) {
    for (const char* button : {"Panel/BtnClose", "Panel/BtnPlay"}) {
        SCOPED_TRACE(button);
        SdkFolder f = ClipFolder();
        WriteClip(f.Video("v"), {kRed});
        // ClipStart is not used here because it installs the plain player, and this test needs the
        // watched one.
        SdkStart s(f, false);
        Watch watch;
        s.a->app.platform.makeSuggestVideoPlayer = [&watch]() -> std::unique_ptr<SuggestVideoPlayer> {
            return std::make_unique<WatchedPlayer>(&watch);
        };
        s.a->tick();
        s.sdk().ShowSuggestPopup();
        SuggestPopup* p = PopupOf(s);
        ASSERT_NE(p, nullptr);
        s.a->tick(3);
        ASSERT_TRUE(PlayerOf(p)->WaitUntilCurrent());
        s.a->tick();
        ASSERT_TRUE(ShowsColour(*p->videoGame, kRed));
        EXPECT_EQ(watch.alive, 1);

        // Only the difference counts, so a Stop made while the popup was opening does not disturb
        // the check.
        const int stopsBefore = watch.stops;
        ASSERT_TRUE(s.a->click(*p, button).ok());
        // No tick lies between the click and these checks: stopping and releasing the player must
        // happen within the click itself.
        EXPECT_EQ(watch.stops, stopsBefore + 1);
        EXPECT_TRUE(watch.closedAtStop) << "its worker ended";
        EXPECT_EQ(watch.alive, 0) << "and the popup let go of it";
        EXPECT_TRUE(watch.screenClearedAtStop) << "no frame left on the screen";
        s.a->tick();
        EXPECT_EQ(PopupOf(s), nullptr);
    }
}

}  // namespace
}  // namespace decider
