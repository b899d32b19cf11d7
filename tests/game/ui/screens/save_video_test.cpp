// "Save video" of the result popup: the file names made from typed names, and the popup's
// handing of the match to a background worker (a double here; the real one is an app test).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/ui/screens/BackgroundVideo.h"
#include "game/ui/screens/NotifyToast.h"
#include "game/ui/screens/NotifyVideoProgress.h"
#include "game/ui/screens/PopupComplete.h"
#include "support/TestFolder.h"
#include "ui/screens/ScreensTestApp.h"

namespace decider {
namespace {

using testing::ScreensTestApp;

// Walks the string one character at a time. The lead byte's top bits give the length n: 0xC3 >> 5
// is 6, so é takes 2 bytes, and 0xE6 >> 4 is 14, so 日 takes 3. A byte that can start no character,
// such as 0xFF or a stray continuation byte, gives 0 and fails.
bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // The length check comes before the loop below, which would otherwise read past the end
        // when a character was cut in half.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

TEST(MatchVideoFileName, TypedNamesBecomeSafeFileNames) {
    struct Case {
        std::string home, away;
        int n;
        std::string want;  // "" : only the rules are checked
    };
    const std::string longName(300, 'a');
    std::string accents;
    // 150 of them make 300 bytes, more than a whole file name may have, so the name has to be cut.
    // A cut at an odd byte would split an é and show up in ValidUtf8.
    for (int i = 0; i < 150; ++i) accents += "\xC3\xA9";  // é, two bytes each
    // Slashes, backslashes and control characters each become one underscore, and so does a dot
    // that follows a dot: ".." turns into "._". Bytes that are not UTF-8 are replaced one by one,
    // so two give "__", and an empty name becomes "_". The long names go with 10000 to add a long
    // number at the end as well.
    const Case cases[] = {
        {"Brazil", "Argentina", 1, "Decider-Brazil-Argentina-7F3A-21C9.mp4"},
        {"Brazil", "Argentina", 3, "Decider-Brazil-Argentina-7F3A-21C9-3.mp4"},
        {"AC/DC", "..", 1, "Decider-AC_DC-._-7F3A-21C9.mp4"},
        {"../../etc/passwd", "a\\b", 1, "Decider-.__.__etc_passwd-a_b-7F3A-21C9.mp4"},
        {"tab\there", "new\nline\x7F", 1, "Decider-tab_here-new_line_-7F3A-21C9.mp4"},
        {"", "\xFF\xFE", 1, "Decider-_-__-7F3A-21C9.mp4"},
        {"Việt Nam", "日本", 1, "Decider-Việt Nam-日本-7F3A-21C9.mp4"},
        {longName, longName, 10000, ""},
        {accents, accents + "x", 1, ""},
        {"a...b", "....", 1, ""},
    };
    for (const Case& c : cases) {
        const std::string name = MatchVideoFileName(c.home, c.away, "7F3A-21C9", c.n);
        SCOPED_TRACE(name);
        if (!c.want.empty()) {
            EXPECT_EQ(name, c.want);
        }
        // size() counts bytes, so the limit holds for accented names too, not just for plain
        // letters.
        EXPECT_LE(name.size(), 200u);
        EXPECT_TRUE(ValidUtf8(name)) << "cut on a character boundary";
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
        for (char ch : name) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F);
        EXPECT_TRUE(name.starts_with("Decider-"));
        // The first video carries no number, while 3 adds "-3" after the code. Checking the very
        // end shows that shortening took from the names and not from here.
        EXPECT_TRUE(
            name.ends_with("7F3A-21C9" + std::string(c.n > 1 ? "-" + std::to_string(c.n) : "") + ".mp4"))
            << "the code is always whole";
    }
}

// A worker the test moves by hand.
struct FakeVideo : BackgroundVideo {
    // Points at the test's own State, which must outlive the worker. poll copies it, so whatever
    // the test wrote last is what the next poll reports.
    State* state;
    explicit FakeVideo(State* s) : state(s) {}
    State poll() override { return *state; }
};

// A toast that is missing or hidden gives a text no real message has, so a stale message cannot
// pass for a new one.
std::string Toast(ScreensTestApp& t) {
    auto* toast = t.a.ui().GetExistNotify<NotifyToast>();
    return toast && !toast->IsHided() ? toast->tmpMsg->text() : "<no toast>";
}

// HOME and the XDG configuration pointed at a folder of the test's own while it lives.
class HomeFolder {
public:
    explicit HomeFolder(const std::filesystem::path& home) {
        // The old values are copied before setenv runs, because it may invalidate the pointers
        // from getenv. An unset variable is kept as nullopt, which is different from an empty one.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* v = ::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    }
    ~HomeFolder() {
        // The same order as in the constructor, since saved_ is matched by position. A variable
        // that was unset before is removed again instead of being left empty.
        const char* names[] = {"HOME", "XDG_CONFIG_HOME"};
        for (std::size_t i = 0; i < 2; ++i) {
            if (saved_[i])
                ::setenv(names[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(names[i]);
        }
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST(PopupComplete, SaveVideoRendersTheMatchInTheBackgroundIntoTheVideosFolder) {
    const std::filesystem::path home = testing::freshFolder("home");
    // Set up before the app, so the app sees the test's folder from its start. Locals are
    // destroyed in reverse order, so the app is also gone before the environment is restored.
    HomeFolder env(home);
    ScreensTestApp t;
    t.ToMatch();
    t.level().EndMatch();
    auto* p = t.a.ui().GetExistPopup<PopupComplete>();
    ASSERT_NE(p, nullptr);

    std::vector<MatchVideoJob> jobs;
    BackgroundVideo::State state;
    bool refuse = false;
    // The double records the job first and then decides, so a refused start is noted in jobs as
    // well. Returning null stands for a worker that could not be started.
    t.a.app.platform.startMatchVideo = [&](const MatchVideoJob& job) -> std::unique_ptr<BackgroundVideo> {
        jobs.push_back(job);
        if (refuse) return nullptr;
        return std::make_unique<FakeVideo>(&state);
    };

    ASSERT_TRUE(t.Tap(p, "Panel/BtnSaveVideo"));
    EXPECT_EQ(Toast(t), "No videos folder: make ~/Videos to save videos");
    EXPECT_TRUE(jobs.empty());

    std::filesystem::create_directories(home / "Videos");
    // Built from the same names and match code as the popup uses, without a number. That name is
    // therefore taken, and the new video has to move on to "-2".
    const std::filesystem::path earlier =
        home / "Videos" /
        MatchVideoFileName(t.data().UdmApp()->Participants[0].Name, t.data().UdmApp()->Participants[1].Name,
                           LevelManager::MatchCode(t.level().MatchSeed()));
    std::ofstream(earlier) << "an earlier video, kept";
    ASSERT_TRUE(t.Tap(p, "Panel/BtnSaveVideo"));
    ASSERT_EQ(jobs.size(), 1u);
    // This reference holds until the next job is recorded, as push_back may move the items. Its
    // last use comes before the refused start adds one.
    const MatchVideoJob& job = jobs[0];
    EXPECT_EQ(job.mode, t.level().MatchId);
    EXPECT_EQ(job.seed, t.level().MatchSeed());
    EXPECT_EQ(job.time, t.level().MatchTime());
    EXPECT_FALSE(job.swapped);
    EXPECT_EQ(job.dataDir, t.a.app.platform.folders.data);
    EXPECT_EQ(job.out.parent_path(), home / "Videos");
    EXPECT_TRUE(job.out.filename().string().ends_with("-2.mp4")) << job.out << ": never over the earlier one";
    EXPECT_FALSE(p->IsHided()) << "the popup stays";

    auto* notice = t.a.ui().GetExistNotify<NotifyVideoProgress>();
    ASSERT_NE(notice, nullptr);
    state.progress = 0.42;
    t.a.tick();
    EXPECT_FALSE(notice->IsHided());
    EXPECT_EQ(notice->tmpMsg->text(), "Saving video\u2026 42%");
    // With the first worker unfinished, a second tap is turned down before the platform is asked,
    // so jobs stays at one.
    ASSERT_TRUE(t.Tap(p, "Panel/BtnSaveVideo"));
    EXPECT_EQ(Toast(t), "A video is being saved already");
    EXPECT_EQ(jobs.size(), 1u);

    // A new match meanwhile: the notice stays over it.
    ASSERT_TRUE(t.Tap(p, "Panel/BtnPlay"));
    t.a.tick();
    t.a.tick();
    EXPECT_FALSE(notice->IsHided());

    // Both fields are set before the tick, so a single poll reports the end together with its
    // reason.
    state.finished = true;
    state.error = "no room left";
    t.a.tick();
    EXPECT_TRUE(notice->IsHided());
    EXPECT_EQ(Toast(t), "The video could not be saved: no room left");
    EXPECT_FALSE(std::filesystem::exists(job.out)) << "the claimed empty file goes with the failure";
    EXPECT_TRUE(std::filesystem::exists(earlier));

    refuse = true;
    // The play button started a new match, so that one is ended to get the result popup back. The
    // taps go on through p, which relies on the popup being kept while hidden.
    t.level().EndMatch();
    ASSERT_TRUE(t.Tap(p, "Panel/BtnSaveVideo"));
    EXPECT_EQ(Toast(t), "The video could not be started");
    // A refused start must leave no claimed file behind, so the count is the same as before the
    // tap.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home / "Videos"), {}), 1)
        << "only the earlier video is left";

    // An empty function means the platform offers no recording at all, which has its own message,
    // apart from a start that failed.
    t.a.app.platform.startMatchVideo = nullptr;
    ASSERT_TRUE(t.Tap(p, "Panel/BtnSaveVideo"));
    EXPECT_EQ(Toast(t), "Videos cannot be saved in this run");
}

}  // namespace
}  // namespace decider
