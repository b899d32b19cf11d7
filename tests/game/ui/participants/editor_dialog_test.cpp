// The participant editor driven as a user drives it: from the options popup's Edit buttons,
// by taps on the catalogue titles, the icons, the name field and Apply or Back.
#include <gtest/gtest.h>

#include <string>

#include "game/ui/participants/ParticipantNames.h"
#include "ui/participants/EditorTestApp.h"

namespace decider::testing {
namespace {

// The first grid slot (row, slot) that shows the entry named `name`, or (-1, -1).
std::pair<int, int> FindIcon(EditorTestApp& t, const std::string& name) {
    // Only rows currently active are searched, so an entry scrolled out of view counts as not
    // found. The row's data index is returned, not its place in this loop, because PickIcon
    // addresses rows in data order.
    for (ParticipantAddDetailRowItemView* row : t.editor()->detailListController->ActiveRows())
        for (std::size_t i = 0; i < row->Data().Items.size(); ++i)
            if (row->Data().Items[i]->Name == name) return {row->dataIndex(), static_cast<int>(i)};
    return {-1, -1};
}

// The entries of the cells marked selected, by name.
std::vector<std::string> Marked(EditorTestApp& t) {
    std::vector<std::string> out;
    for (ParticipantAddDetailRowItemView* row : t.editor()->detailListController->ActiveRows())
        for (const auto& h : row->Items)
            if (h.get() && h->object().activeSelf() && h->IsSelected()) out.push_back(h->Data()->Name);
    return out;
}

TEST(ParticipantEditor, OpensOnTheSlotsCatalogueWithItsIconMarked) {
    EditorTestApp t("open");
    // Open also waits a few ticks, because the first selection is made only after the dialog has
    // appeared.
    NotifyParticipantAdd* e = t.Open(1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->CurIndex(), 1);
    ASSERT_TRUE(e->CurTitle());
    EXPECT_EQ(e->CurTitle()->Data()->Type, ParticipantType::Country);
    EXPECT_TRUE(e->CurTitle()->IsHighlighted());
    EXPECT_EQ(t.Name()->text(), t.user().Participants[1].Name);
    // Comparing the whole list proves that exactly one cell is marked, not just that the right one
    // is among them.
    EXPECT_EQ(Marked(t), std::vector<std::string>{t.user().Participants[1].Name});
    EXPECT_FALSE(e->gCustom->activeSelf()) << "the upload group is only for the user's photos";
}

TEST(ParticipantEditor, AFlagRenamesAnAvatarKeepsTheNameAndApplyStoresBoth) {
    EditorTestApp t("apply");
    t.Open(0);
    auto [row, slot] = FindIcon(t, "Canada");
    // FindIcon gives -1 when the entry is not in view, and that would otherwise end up in the path
    // of the cell to tap.
    ASSERT_GE(row, 0);
    ASSERT_TRUE(t.PickIcon(row, slot));
    EXPECT_EQ(t.Name()->text(), "Canada");
    ASSERT_TRUE(t.PickCatalogue(ParticipantType::Avatar));
    ASSERT_TRUE(t.PickIcon(0, 2));
    EXPECT_EQ(t.Name()->text(), "Canada") << "an avatar keeps the name";
    // Taken from the editor's working copy before Apply, so that the stored id can be compared
    // with what the user actually picked.
    const int avatarId = t.editor()->CurPar().Id;
    EXPECT_EQ(t.user().Participants[0].Type, ParticipantType::Country) << "nothing stored before Apply";

    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnApply"));
    t.a.tick(2);
    EXPECT_FALSE(t.EditorUp());
    // One snapshot of the saved data, taken after Apply: it must combine the flag's name with the
    // avatar's type and id.
    const UDModelApp stored = t.stored();
    EXPECT_EQ(stored.Participants[0].Name, "Canada");
    EXPECT_EQ(stored.Participants[0].Type, ParticipantType::Avatar);
    EXPECT_EQ(stored.Participants[0].Id, avatarId);
    EXPECT_EQ(t.TextAt(*t.options(), "Panel/Teams/Slot0/Name"), "Canada") << "the options popup shows it";
    EXPECT_EQ(t.options()->participants[0]->Data().Id, avatarId);
}

TEST(ParticipantEditor, BackAndEscapeStoreNothing) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Back");
        EditorTestApp t("back");
        // A copy, not a reference, since a reference would follow any change the editor made and
        // hide it from the checks.
        const ParticipantItemModel before = t.user().Participants[0];
        t.Open(0);
        // Catalogue, icon and name are all changed before leaving, so a leak of the name or the id
        // would show up below, both in the live data and in the stored copy.
        ASSERT_TRUE(t.PickCatalogue(ParticipantType::Avatar));
        ASSERT_TRUE(t.PickIcon(1, 1));
        t.Name()->setText("Someone else");
        if (escape)
            t.PressBack();
        else
            ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnBack"));
        t.a.tick();
        EXPECT_FALSE(t.EditorUp());
        EXPECT_EQ(t.user().Participants[0].Name, before.Name);
        EXPECT_EQ(t.user().Participants[0].Id, before.Id);
        EXPECT_EQ(t.stored().Participants[0].Id, before.Id);
        EXPECT_EQ(t.TextAt(*t.options(), "Panel/Teams/Slot0/Name"), before.Name);
        EXPECT_TRUE(t.options() && !t.options()->IsHided()) << "Back closes only the editor";
    }
}

// One typed name and the name expected in storage; a null pointer there means that Apply must
// refuse it.
struct NameCase {
    const char* typed;
    const char* stored;  // null: refused
};

TEST(ParticipantEditor, NamesAreTrimmedAndBlankOnesRefused) {
    // Trimming covers tabs, the no-break space and the ideographic space as well as plain blanks,
    // while blanks inside a name stay. A name made only of such characters counts as empty.
    const NameCase cases[] = {
        {"  Ana  ", "Ana"}, {"\t Bé Na \u00a0", "Bé Na"}, {"שלום עולם", "שלום עולם"}, {"   ", nullptr},
        {"", nullptr},      {"\u3000\u00a0", nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EditorTestApp t("names");
        const std::string before = t.user().Participants[1].Name;
        t.Open(1);
        // Drops the sounds made while opening the dialog, so the error sound counted below can
        // only come from what follows.
        t.a.clearSounds();
        t.Name()->setText(c.typed);
        ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnApply"));
        t.a.tick(2);
        if (c.stored) {
            EXPECT_EQ(t.stored().Participants[1].Name, c.stored);
            EXPECT_FALSE(t.EditorUp());
        } else {
            // A refused name leaves the old one stored and the dialog open, so the user can
            // correct it.
            EXPECT_EQ(t.stored().Participants[1].Name, before);
            EXPECT_TRUE(t.EditorUp()) << "the dialog stays";
            EXPECT_EQ(t.a.plays(SoundGame::Sound_Error), 1u);
            EXPECT_EQ(t.Toast(), "Player name is name. \n Please input!");
        }
    }
}

TEST(ParticipantEditor, ALongNameIsCutWhereShownAndKeptWhole) {
    EditorTestApp t("long");
    t.Open(0);
    std::string longName;
    // Plain ASCII letters take one byte each, so the byte counts of size() and substr() match the
    // field's limit in characters.
    for (int i = 0; i < 200; ++i) longName += static_cast<char>('a' + i % 26);
    t.Name()->setText(longName);
    EXPECT_EQ(t.Name()->text().size(), static_cast<std::size_t>(kNameCharacterLimit)) << "the field's limit";
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnApply"));
    t.a.tick(2);
    EXPECT_EQ(t.stored().Participants[0].Name, longName.substr(0, kNameCharacterLimit));
    // The expected text is built from the uncut name. That works as long as the field's limit is
    // larger than kNameShownCodePoints, since both names then begin alike and both need the
    // ellipsis.
    EXPECT_EQ(t.TextAt(*t.options(), "Panel/Teams/Slot0/Name"), FitName(longName, kNameShownCodePoints));
    // The ellipsis counts towards the limit: nine letters and the ellipsis make ten.
    EXPECT_EQ(FitName(longName, 10), "abcdefghi\u2026");
    EXPECT_EQ(FitName("Ana", 10), "Ana");
    // Six code points leave room for five, which are the first word and a blank. The blank is
    // dropped, so the result is only five long.
    EXPECT_EQ(FitName("Việt Nam Đẹp", 6), "Việt\u2026") << "cut on code points, no blank before the ellipsis";
}

TEST(ParticipantEditor, ASlotTypeWithoutCatalogueSelectsNothingAndStillStoresTheName) {
    EditorTestApp t("nocatalogue");
    // Changed in the live data before opening, because the editor picks its first catalogue from
    // the slot's type.
    t.user().Participants[0].Type = ParticipantType::Any;
    t.Open(0);
    EXPECT_FALSE(t.editor()->CurTitle());
    EXPECT_TRUE(t.editor()->detailListController->Data().empty());
    t.Name()->setText("Zed");
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnApply"));
    t.a.tick(2);
    EXPECT_EQ(t.stored().Participants[0].Name, "Zed");
    // With no icon picked, Apply changes the name alone and leaves the slot's type as it was.
    EXPECT_EQ(t.stored().Participants[0].Type, ParticipantType::Any);
}

TEST(ParticipantEditor, TheNextMatchPlaysTheEditedParticipant) {
    EditorTestApp t("nextmatch");
    t.Open(1);
    ASSERT_TRUE(t.PickCatalogue(ParticipantType::Avatar));
    ASSERT_TRUE(t.PickIcon(0, 0));
    t.Name()->setText("Grinner");
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnApply"));
    t.a.tick(2);
    // Looks the participant up from the slot through the configuration, so the test covers the
    // step from saved choice to drawn item and not only the saved values.
    ItemRef item = t.user().Participants[1].DefaultItem(t.config());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Id, t.stored().Participants[1].Id);
    EXPECT_EQ(t.user().Participants[1].Icon(t.config()), item->sprIcon)
        << "what the scoreboard and scenes draw";
}

}  // namespace
}  // namespace decider::testing
