// The leaderboard popup as SGameCenter opens it: the best places with rank, name and score, the
// local player's row marked, long names cut; an empty board says so; Close and Escape hide it.
#include <gtest/gtest.h>

#include <string>

#include "game/core/Platform.h"
#include "game/sdk/core/SManager.h"
#include "game/sdk/ui/LeaderboardPopup.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

using testing::SdkFolder;
using testing::SdkStart;

struct BoardRun {
    BoardRun() {
        f.config["GameCenter"] = {{"IsOn", 1}, {"LeaderboardID", " weekly "}};
        s = std::make_unique<SdkStart>(f);
    }
    SGameCenter& center() { return *s->sdk().GameCenter(); }
    void report(const std::string& player, std::int64_t score) {
        Platform::Get()->store->scores()->report("weekly", player, score);
    }
    LeaderboardPopup* popup() {
        eng::Object* o = s->sdk().LeaderboardObject();
        return o ? o->getComponent<LeaderboardPopup>() : nullptr;
    }
    bool up() { return popup() && !popup()->IsHide(); }
    std::string text(const std::string& path) {
        eng::Object* o = s->a->find(*popup(), path);
        auto* t = o ? o->getComponent<eng::ui::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    bool shown(const std::string& path) {
        eng::Object* o = s->a->find(*popup(), path);
        return o && o->activeInHierarchy();
    }
    // "rank name score" of a row, or "-" when it is not shown.
    std::string row(int i) {
        const std::string at = "Panel/Rows/Row" + std::to_string(i);
        if (!shown(at)) return "-";
        return text(at + "/Rank") + " " + text(at + "/Name") + " " + text(at + "/Score") +
               (shown(at + "/Mark") ? " *" : "");
    }
    SdkFolder f;
    std::unique_ptr<SdkStart> s;
};

TEST(LeaderboardPopup, ShowsThePlacesWithSharedRanksTheLocalRowMarkedAndLongNamesCut) {
    BoardRun b;
    ASSERT_NE(b.s->sdk().GameCenter(), nullptr);
    b.report("ann", 12840);
    b.report("Maximiliana Wolfeschlegelsteinhausen", 900);
    b.report("bo", 900);
    b.center().ReportScore(1500);
    for (int i = 0; i < 12; ++i) b.report("filler" + std::to_string(i), 10 + i);

    b.center().ShowLeaderboardUI();
    ASSERT_TRUE(b.up());
    EXPECT_TRUE(b.s->a->hittable(*b.popup(), "Panel/BtnClose"));
    EXPECT_EQ(b.text("Panel/Title"), "Leaderboard");
    EXPECT_EQ(b.text("Panel/Board"), "weekly");
    EXPECT_EQ(b.text("Panel/Empty"), "");
    EXPECT_EQ(b.row(0), "1 ann 12,840");
    EXPECT_EQ(b.row(1), "2 " + b.center().LocalPlayer() + " 1,500 *");
    // Equal scores share a rank; the name is cut to 16 code points, the last an ellipsis.
    EXPECT_EQ(b.row(2), "3 Maximiliana Wol\u2026 900");
    EXPECT_EQ(b.row(3), "3 bo 900");
    EXPECT_EQ(b.row(9), "10 filler6 16");
    ASSERT_EQ(b.popup()->rows.size(), static_cast<std::size_t>(SGameCenter::kShownPlaces));

    // A board with fewer places hides the rows it does not need; an empty one says so.
    struct Case {
        const char* id;
        int places;
    };
    for (const Case c : {Case{"one", 1}, Case{"none", 0}}) {
        SCOPED_TRACE(c.id);
        if (c.places) Platform::Get()->store->scores()->report(c.id, "solo", 3);
        b.s->sdk().ShowLeaderboard(c.id, b.center().Places(c.id));
        ASSERT_TRUE(b.up());
        EXPECT_EQ(b.row(0), c.places ? "1 solo 3" : "-");
        EXPECT_EQ(b.row(1), "-");
        EXPECT_EQ(b.text("Panel/Empty"), c.places ? "" : "No scores yet");
    }
}

TEST(LeaderboardPopup, CloseAndEscapeHideIt) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Close");
        BoardRun b;
        b.center().ShowLeaderboardUI();
        ASSERT_TRUE(b.up());
        if (escape) {
            b.s->a->driver->input().pressBack();
            b.s->a->tick();
        } else {
            ASSERT_TRUE(b.s->a->click(*b.popup(), "Panel/BtnClose").ok());
        }
        EXPECT_FALSE(b.up());
    }
}

TEST(LeaderboardPopup, FormatsScoresWithThousandsSeparators) {
    struct Case {
        std::int64_t score;
        const char* shown;
    };
    for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{-1234567, "-1,234,567"},
                         Case{INT64_MIN, "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(LeaderboardPopup::FormatScore(c.score), c.shown);
}

}  // namespace
}  // namespace decider
