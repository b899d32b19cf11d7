// The UI manager's layer rules and the element bases' life, through templates: small fixture
// elements (tests/fixtures/ui) where they show a rule best, the game's own where the rule is
// about them (the notices, the release lists).
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/ui/framework/FullScreenImage.h"
#include "game/ui/framework/UiComponents.h"
#include "game/ui/screens/NotifyCommon1Button.h"
#include "game/ui/screens/NotifyToast.h"
#include "game/ui/screens/PopupMusic.h"
#include "game/ui/screens/PopupPause.h"
#include "game/ui/screens/PopupSetting.h"
#include "game/ui/screens/ScreenMenu.h"
#include "support/UiTestApp.h"

namespace decider {
namespace {

using testing::UiTestApp;

// Every step of the fixture elements and listeners, in order, as "Class.Step".
std::vector<std::string>& steps() {
    // One log serves every fixture in the process and lives from test to test, so FrameworkApp
    // empties it on construction. Without that, a test would also see the steps of the tests run
    // before it.
    static std::vector<std::string> log;
    return log;
}

// Wraps a layer's base class so that a test can see which life steps the manager ran and how
// often. Each override calls the base first and logs afterwards, so whatever the base logs through
// its listeners comes before the element's own entry. Hide has no override here: a hide reaches
// the log only through listeners.
template <class Base>
class Counting : public Base {
public:
    void Init() override {
        Base::Init();
        steps().push_back(std::string(this->ClassName()) + ".Init");
        // Sampled straight after the base's Init, because the show that follows makes the element
        // visible and the state Init left could no longer be read.
        hiddenAfterInit = this->IsHided();
        ++inits;
    }
    void Show(const BusValue& data) override {
        Base::Show(data);
        steps().push_back(std::string(this->ClassName()) + ".Show");
        last = data;
        ++shows;
    }
    void Clear() override {
        Base::Clear();
        steps().push_back(std::string(this->ClassName()) + ".Clear");
        ++clears;
    }
    void Remove() override {
        Base::Remove();
        steps().push_back(std::string(this->ClassName()) + ".Remove");
    }
    // The pointer form of any_cast gives null instead of throwing when no data came or it holds
    // another type, and the result is then -1. ShowScreen<FixtureScreen>(7) makes this 7, while a
    // show without an int makes it -1. Tests must therefore not pass -1 as their data.
    int lastInt() const {
        auto* v = std::any_cast<int>(&last);
        return v ? *v : -1;
    }
    int inits = 0, shows = 0, clears = 0;
    bool hiddenAfterInit = false;
    BusValue last;
};

// The bodies are empty because the tests need only distinct types: the manager finds and registers
// each element by its class. FixtureNoBase and FixtureMissing are left out of FrameworkApp's
// registrations, since the missing-template test uses them to provoke errors.
class FixtureScreen : public Counting<BaseScreen> {};
class FixturePopup : public Counting<BasePopup> {};
class FixtureOtherPopup : public Counting<BasePopup> {};
class FixtureKeptColour : public Counting<BasePopup> {};
class FixtureNoBase : public Counting<BasePopup> {};
class FixtureMissing : public Counting<BasePopup> {};
class FixtureNotice : public Counting<BaseNotify> {};
class FixtureHud : public Counting<BaseHud> {};
class FixtureOverlap : public Counting<BaseOverlap> {};

// Logs under its tag rather than its class name, so two listeners on one element can be told apart
// and their order checked. The element logs nothing for Hide, so these entries are the only trace
// of one.
class FixtureListener : public eng::Component, public IUIListenerElement {
public:
    const char* typeName() const override { return "FixtureListener"; }
    std::string tag;
    void Init() override { steps().push_back(tag + ".Init"); }
    void Hide() override { steps().push_back(tag + ".Hide"); }
    void Show() override { steps().push_back(tag + ".Show"); }
    void Clear() override { steps().push_back(tag + ".Clear"); }
    void Remove() override { steps().push_back(tag + ".Remove"); }
};

// The log is cleared once the UiTestApp base is built, so a test starts counting from its own
// first call. The registrations must come before any show, because a show builds the element from
// a template that refers to these components by name.
struct FrameworkApp : UiTestApp {
    explicit FrameworkApp(const std::filesystem::path& folder) : UiTestApp(folder) {
        steps().clear();
        AddUIElement<FixtureScreen>(registry, "FixtureScreen");
        AddUIElement<FixturePopup>(registry, "FixturePopup");
        AddUIElement<FixtureOtherPopup>(registry, "FixtureOtherPopup");
        AddUIElement<FixtureKeptColour>(registry, "FixtureKeptColour");
        AddUIElement<FixtureNotice>(registry, "FixtureNotice");
        AddUIElement<FixtureHud>(registry, "FixtureHud");
        AddUIElement<FixtureOverlap>(registry, "FixtureOverlap");
        // Binding the field lets each template give its listener a tag of its own. Without it the
        // tags would stay empty and "first.Init" would be logged as ".Init".
        registry.add<FixtureListener>("FixtureListener").field("tag", &FixtureListener::tag);
    }
};

// Keeps the registry's own iteration order, so comparing the result with a vector checks the order
// of the names as well as which ones are there.
template <class Registry>
std::vector<std::string> namesOf(const Registry& r) {
    std::vector<std::string> out;
    for (const auto& [name, e] : r) out.push_back(name);
    return out;
}

TEST(UIManagerLayers, AScreenHidesEveryLayerButKeepsTheirEntries) {
    FrameworkApp a(testing::freshFolder("data"));
    UIManager& ui = a.ui();
    // One element goes up in each of the four other layers first, so the later screen has
    // something to hide everywhere. None of these shows hides another's element, which the check
    // before the screen confirms.
    auto* popup = ui.ShowPopup<FixturePopup>();
    auto* notice = ui.ShowNotify<NotifyCommon1Button>();
    auto* hud = ui.ShowHud<FixtureHud>();
    auto* overlap = ui.ShowOverlap<FixtureOverlap>();
    ASSERT_TRUE(popup && notice && hud && overlap);
    EXPECT_FALSE(popup->IsHided() || notice->IsHided() || hud->IsHided() || overlap->IsHided());

    auto* screen = ui.ShowScreen<FixtureScreen>(7);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsHided());
    EXPECT_EQ(screen->lastInt(), 7);
    EXPECT_TRUE(popup->IsHided() && notice->IsHided() && hud->IsHided() && overlap->IsHided());
    // Hiding only changes how the elements look: the registries must still hold them, so that a
    // later show can bring back the same object. FixturePopup and NotifyCommon1Button are both off
    // the release lists; a listed element would be gone here.
    EXPECT_EQ(namesOf(ui.Popups()), std::vector<std::string>{"FixturePopup"});
    EXPECT_EQ(namesOf(ui.Notifies()), std::vector<std::string>{"NotifyCommon1Button"});
    EXPECT_EQ(ui.CurScreen(), screen);
    a.tick();
    EXPECT_TRUE(a.hittable(*screen, "Button"));
    EXPECT_FALSE(a.hittable(*popup, "Button")) << "hidden: presses pass through";
}

// Walks through the two stacking rules side by side: within the popup layer only one is visible at
// a time, while notices pile up and neither layer hides the other.
TEST(UIManagerLayers, APopupHidesTheOtherPopupsWhileNoticesStackInFront) {
    FrameworkApp a(testing::freshFolder("data"));
    UIManager& ui = a.ui();
    auto* first = ui.ShowPopup<FixturePopup>();
    ui.ShowToastMessage("Hello");
    auto* toast = ui.GetExistNotify<NotifyToast>();
    auto* message = ui.ShowNotify<NotifyCommon1Button>();
    ASSERT_TRUE(first && toast && message);
    EXPECT_FALSE(first->IsHided()) << "a notice leaves the popup shown";
    EXPECT_FALSE(toast->IsHided());
    EXPECT_EQ(ui.CurNotify(), message);
    const auto& notices = message->object().parent()->children();
    // The last child is the one drawn last, hence in front. The toast was shown first, so the
    // message must have been placed after it.
    EXPECT_EQ(notices.back(), &message->object()) << "the newest notice in front";

    auto* second = ui.ShowPopup<FixtureOtherPopup>();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->IsHided());
    EXPECT_FALSE(second->IsHided());
    EXPECT_FALSE(toast->IsHided() || message->IsHided()) << "popups leave notices alone";
    EXPECT_EQ(ui.CurPopup(), second);

    // The earlier popup comes back in front, cleared; the other one hides.
    ASSERT_EQ(ui.ShowPopup<FixturePopup>(), first);
    // The first popup was hidden by the second, so its return counts as a fresh show. Its clears
    // reach 2: one before the first show, since Init leaves an element hidden, and one now.
    EXPECT_TRUE(second->IsHided());
    EXPECT_EQ(first->clears, 2) << "hidden elements are cleared before each show, the first one included";
    EXPECT_EQ(first->object().parent()->children().back(), &first->object());
    a.tick();
    // Notices are drawn over popups: the message's button is on top of everything.
    EXPECT_TRUE(a.hittable(*message, "Panel/BtnOke"));
}

// The outcome depends on whether the popup is visible and whether the second argument is true.
// Data 1 is shown, 2 is dropped, 3 is forced through without a clear, and 4 comes after a hide, so
// it is cleared and shown. The popup ends with three shows, two clears and one Init.
TEST(UIManagerLayers, ShowingAVisibleElementAgainChangesNothingUnlessForced) {
    FrameworkApp a(testing::freshFolder("data"));
    UIManager& ui = a.ui();
    auto* p = ui.ShowPopup<FixturePopup>(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ui.ShowPopup<FixturePopup>(2), p);
    EXPECT_EQ(p->shows, 1);
    EXPECT_EQ(p->lastInt(), 1) << "the new data is not delivered";
    EXPECT_EQ(p->clears, 1) << "only before the first show";

    ui.ShowPopup<FixturePopup>(3, true);
    EXPECT_EQ(p->shows, 2);
    EXPECT_EQ(p->lastInt(), 3);
    EXPECT_EQ(p->clears, 1) << "a forced show does not clear";
    EXPECT_FALSE(p->IsHided());

    ui.HidePopup<FixturePopup>();
    EXPECT_TRUE(p->IsHided());
    // Emptied here so that the log holds the second showing alone. The missing FixturePopup.Init
    // in the expected steps proves that the kept object was reused.
    steps().clear();
    ui.ShowPopup<FixturePopup>(4);
    EXPECT_EQ(steps(), (std::vector<std::string>{"FixturePopup.Clear", "FixturePopup.Show"}));
    EXPECT_EQ(p->lastInt(), 4);
    EXPECT_EQ(p->inits, 1) << "kept elements are made once";
}

TEST(UIManagerLayers, AForcedScreenShownWhileCurrentHidesAllAndTakesTheNewData) {
    FrameworkApp a(testing::freshFolder("data"));
    UIManager& ui = a.ui();
    auto* s = ui.ShowScreen<FixtureScreen>(1);
    auto* p = ui.ShowPopup<FixturePopup>();
    ASSERT_TRUE(s && p);
    // The screen being shown is itself among the elements a screen show could hide. It must come
    // out visible with the new data, while the popup above it is hidden. As it was visible when
    // the call came, it is not cleared, and its count stays at 1.
    ui.ShowScreen<FixtureScreen>(2, true);
    EXPECT_TRUE(p->IsHided());
    EXPECT_FALSE(s->IsHided());
    EXPECT_EQ(s->lastInt(), 2);
    EXPECT_EQ(s->clears, 1) << "only before its first show";
}

// Differs from popups in one point: a forced show of a visible overlap clears it first. The
// unforced show with 2 is dropped, so the forced one with 3 brings the clears to 2, where a popup
// would still have 1.
TEST(UIManagerLayers, OverlapsShowAgainOnlyWhenForcedAndClearEvenThen) {
    FrameworkApp a(testing::freshFolder("data"));
    UIManager& ui = a.ui();
    auto* o = ui.ShowOverlap<FixtureOverlap>(1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->clears, 1) << "cleared before every show";
    ui.ShowOverlap<FixtureOverlap>(2);
    EXPECT_EQ(o->lastInt(), 1);
    ui.ShowOverlap<FixtureOverlap>(3, true);
    EXPECT_EQ(o->lastInt(), 3);
    EXPECT_EQ(o->clears, 2);
    auto* p = ui.ShowPopup<FixturePopup>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(o->IsHided()) << "nothing else hides an overlap but a screen";
}

TEST(UIManagerLayers, HideOneAndHideAllOnlyTouchVisibleElementsUnlessForced) {
    FrameworkApp a(testing::freshFolder("data"));
    UIManager& ui = a.ui();
    auto* n = ui.ShowNotify<FixtureNotice>();
    ui.ShowToastMessage("x");
    ASSERT_NE(n, nullptr);
    ui.HideNotify<FixtureNotice>();
    EXPECT_TRUE(n->IsHided());
    // Dropping the entries of the first hide lets the next check read an empty log as proof that
    // the repeated hide ran no listener at all.
    steps().clear();
    ui.HideNotify<FixtureNotice>();
    EXPECT_TRUE(steps().empty()) << "already hidden: nothing";
    ui.HideNotify<FixtureNotice>(true);
    EXPECT_EQ(steps(), (std::vector<std::string>{"first.Hide", "second.Hide"})) << "forced: hidden again";
    ui.HideAllNotifys();
    EXPECT_TRUE(ui.GetExistNotify<NotifyToast>()->IsHided());
    ui.HidePopup<FixturePopup>();  // never shown: nothing to hide
    // Asking for an existing element only looks it up. It gives null for one not shown yet and
    // does not build it, so callers must check the result.
    EXPECT_EQ(ui.GetExistPopup<FixturePopup>(), nullptr);
}

// Covers two kinds of failure: classes with no usable template, and FixtureNoBase, whose name is
// registered but whose template lacks the component. Both must raise the same error type, worded
// for the layer, and leave the manager as it was.
TEST(UIManagerLayers, AMissingTemplateRaisesTheLayersErrorAndRegistersNothing) {
    FrameworkApp a(testing::freshFolder("data"));
    UIManager& ui = a.ui();
    AddUIElement<FixtureNoBase>(a.registry, "FixtureNoBase");
    class NotifyNowhere : public BaseNotify {};
    class ScreenNowhere : public BaseScreen {};
    class HudNowhere : public BaseHud {};
    class OverlapNowhere : public BaseOverlap {};
    ui.ShowPopup<FixturePopup>();
    const auto popupsBefore = namesOf(ui.Popups());
    // The count is taken while one good popup is shown, and compared again after the failed shows.
    // A half-built object left in the container would raise it.
    const std::size_t popupObjects = ui.gPopupContainer->children().size();

    // Turns each failing show into its error text, so one comparison checks both that it threw and
    // what it said. A show that does not throw yields "no error" and fails the comparison, and an
    // exception of another type passes through to the test runner.
    auto message = [](auto&& show) -> std::string {
        try {
            show();
        } catch (const MissingUIElementError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([&] { ui.ShowPopup<FixtureMissing>(); }), "Cant found FixtureMissing popup. !!!");
    EXPECT_EQ(message([&] { ui.ShowPopup<FixtureNoBase>(); }), "Cant found FixtureNoBase popup. !!!")
        << "a template without the layer's component";
    EXPECT_EQ(message([&] { ui.ShowNotify<NotifyNowhere>(); }), "Cant found NotifyNowhere notify. !!!");
    EXPECT_EQ(message([&] { ui.ShowScreen<ScreenNowhere>(); }), "Cant found ScreenNowhere screen. !!!");
    EXPECT_EQ(message([&] { ui.ShowHud<HudNowhere>(); }), "Cant found HudNowhere hud. !!!");
    EXPECT_EQ(message([&] { ui.ShowOverlap<OverlapNowhere>(); }), "Cant found OverlapNowhere overlap. !!!");

    EXPECT_EQ(namesOf(ui.Popups()), popupsBefore);
    EXPECT_TRUE(ui.Notifies().empty() && ui.Screens().empty() && ui.Huds().empty() && ui.Overlaps().empty());
    EXPECT_FALSE(ui.GetExistPopup<FixturePopup>()->IsHided()) << "the shown popup is untouched";
    // The tick comes before the count because destroyed objects leave only at its end. Counting
    // earlier could still find the remains of the FixtureNoBase attempt.
    a.tick();
    EXPECT_EQ(ui.gPopupContainer->children().size(), popupObjects)
        << "nothing of the faulty template is left";
}

TEST(UIManagerLayers, ReleaseListsAreTheGamesElementsDestroyedWhenHidden) {
    FrameworkApp a(testing::freshFolder("data"));
    UIManager& ui = a.ui();
    using V = std::vector<std::string>;
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces. Lists of one or no name do without them.
    EXPECT_EQ(ui.ReleaseList(UIType::Screen), (V{"ScreenLoading", "ScreenMenu"}));
    EXPECT_EQ(ui.ReleaseList(UIType::Hud), V{});
    EXPECT_EQ(ui.ReleaseList(UIType::Popup), (V{"PopupSetting", "PopupMusic"}));
    EXPECT_EQ(ui.ReleaseList(UIType::Notify), V{"NotifyParticipantAdd"});
    EXPECT_EQ(ui.ReleaseList(UIType::Overlap), V{});
}

// Release happens in two stages: the hide takes the entry out of its registry at once, and the
// object itself goes at the end of the tick. Elements off the lists stay registered and come back
// as the same object.
TEST(UIManagerLayers, HidingAReleasedElementDestroysItAndItsNextShowBuildsItAfresh) {
    FrameworkApp a(testing::freshFolder("data"));
    UIManager& ui = a.ui();
    for (bool music : {true, false}) {
        SCOPED_TRACE(music ? "PopupMusic" : "PopupSetting");
        // The casts give both branches of the conditional one common type, as pointers to two
        // unrelated popup classes could not be mixed.
        BaseUIElement* first = music ? static_cast<BaseUIElement*>(ui.ShowPopup<PopupMusic>())
                                     : static_cast<BaseUIElement*>(ui.ShowPopup<PopupSetting>());
        ASSERT_NE(first, nullptr);
        // A handle turns false once its object is destroyed, so it can be tested after the tick.
        // The raw pointer cannot tell and must not be used from then on.
        const eng::Handle<BaseUIElement> held(first);
        if (music)
            ui.HidePopup<PopupMusic>();
        else
            ui.HidePopup<PopupSetting>();
        EXPECT_TRUE(ui.Popups().empty());
        EXPECT_EQ(ui.GetExistPopup<PopupMusic>(), nullptr);
        a.tick();
        EXPECT_FALSE(held) << "destroyed at the end of the tick";
        BaseUIElement* again = music ? static_cast<BaseUIElement*>(ui.ShowPopup<PopupMusic>())
                                     : static_cast<BaseUIElement*>(ui.ShowPopup<PopupSetting>());
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->IsInited()) << "made from its template again: Init ran";
        EXPECT_FALSE(again->IsHided());
        // Hiding all releases the rebuilt popup too. The next round needs this, since it expects
        // the popup registry to be completely empty after its own hide.
        ui.HideAllPopups();
        a.tick();
    }

    // A popup off the lists is kept.
    auto* pause = ui.ShowPopup<PopupPause>();
    ASSERT_NE(pause, nullptr);
    ui.HidePopup<PopupPause>();
    a.tick();
    EXPECT_EQ(ui.GetExistPopup<PopupPause>(), pause);
    EXPECT_EQ(ui.ShowPopup<PopupPause>(), pause);

    // A screen on the list goes when the next screen hides it.
    auto* menu = ui.ShowScreen<ScreenMenu>();
    ASSERT_NE(menu, nullptr);
    const eng::Handle<BaseUIElement> heldMenu(menu);
    ui.ShowScreen<FixtureScreen>();
    // The entry has to be gone right after the next screen's show, before any tick; only the
    // object's destruction waits for the tick below.
    EXPECT_EQ(ui.GetExistScreen<ScreenMenu>(), nullptr);
    EXPECT_EQ(namesOf(ui.Screens()), std::vector<std::string>{"FixtureScreen"});
    a.tick();
    EXPECT_FALSE(heldMenu);
}

TEST(UIManagerBoot, TheBootSceneGivesOneCanvasWithTheLayersInDrawingOrder) {
    UiTestApp a(testing::freshFolder("data"), testing::UiBoot::App);
    UIManager& ui = a.ui();
    ASSERT_NE(ui.uiCanvas.get(), nullptr);
    // Listed from the back layer to the front one: screens, huds, popups, notices, overlaps. The
    // loop relies on this order when it demands a growing sibling index.
    eng::Object* containers[] = {ui.gScreenContainer.get(), ui.gHudContainer.get(), ui.gPopupContainer.get(),
                                 ui.gNotifyContainer.get(), ui.gOverlapContainer.get()};
    // Starts below every valid index, so the first container passes even at index 0.
    int previous = -1;
    for (eng::Object* c : containers) {
        ASSERT_NE(c, nullptr);
        ASSERT_NE(eng::ui::RectTransform::of(*c), nullptr);
        EXPECT_EQ(eng::ui::RectTransform::of(*c)->size(), eng::Vec2(1080, 1920))
            << c->name() << " fills the canvas";
        EXPECT_GT(c->siblingIndex(), previous) << c->name() << " draws over the layer before it";
        previous = c->siblingIndex();
    }
    ASSERT_NE(ui.CurScreen(), nullptr);
    EXPECT_STREQ(ui.CurScreen()->ClassName(), "ScreenLoading") << "the app has started";
    EXPECT_EQ(ui.CurScreen()->object().parent(), containers[0]);
}

// Start-up leaves the containers empty, whatever the boot scene held.
TEST(UIManagerLayers, ReleaseEmptiesEveryRegistryAndContainer) {
    FrameworkApp a(testing::freshFolder("data"));
    UIManager& ui = a.ui();
    ui.ShowScreen<FixtureScreen>();
    ui.ShowPopup<FixturePopup>();
    ui.ShowNotify<FixtureNotice>();
    // Fetched before the release and used after it: Release must destroy the container's children
    // but leave the container itself, which later shows need as a parent.
    eng::Object* popups = ui.gPopupContainer.get();
    ASSERT_NE(popups, nullptr);
    ui.Release();
    a.tick();
    EXPECT_TRUE(ui.Screens().empty() && ui.Popups().empty() && ui.Notifies().empty());
    EXPECT_TRUE(popups->children().empty());
    EXPECT_EQ(ui.CurPopup(), nullptr) << "the destroyed current element counts as gone";
    auto* again = ui.ShowPopup<FixturePopup>();
    ASSERT_NE(again, nullptr);
    // A count of 1 shows a newly built popup: the manager stays usable after Release and makes its
    // elements from their templates again.
    EXPECT_EQ(again->inits, 1);
}

// --- the element bases ---

TEST(UIElementBase, InitMarksHiddenThenShowAndHideSwitchTheCanvasGroup) {
    FrameworkApp a(testing::freshFolder("data"));
    auto* n = a.ui().ShowNotify<FixtureNotice>(5);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->hiddenAfterInit);
    EXPECT_TRUE(n->IsInited());
    EXPECT_EQ(n->UIType(), UIType::Notify);
    // The first show runs Init, Clear and Show, each going through both listeners before the
    // element, which makes nine entries. Comparing the whole log also rules out extra steps, such
    // as a second Init.
    EXPECT_EQ(steps(), (std::vector<std::string>{"first.Init", "second.Init", "FixtureNotice.Init",
                                                 "first.Clear", "second.Clear", "FixtureNotice.Clear",
                                                 "first.Show", "second.Show", "FixtureNotice.Show"}))
        << "listeners first, in list order";
    ASSERT_NE(n->CanvasGroup(), nullptr);
    EXPECT_EQ(n->CanvasGroup()->alpha(), 1);
    EXPECT_TRUE(n->CanvasGroup()->blocksRaycasts());

    n->Hide();
    EXPECT_TRUE(n->IsHided());
    EXPECT_EQ(n->CanvasGroup()->alpha(), 0);
    EXPECT_FALSE(n->CanvasGroup()->blocksRaycasts());
    EXPECT_TRUE(n->object().activeInHierarchy()) << "hidden by its group, not deactivated";

    // The wrapper fills the element and loses its picture.
    eng::Object* wrapper = n->rtWrapper->object().parent() ? &n->rtWrapper->object() : nullptr;
    ASSERT_NE(wrapper, nullptr);
    EXPECT_FALSE(wrapper->getComponent<eng::ui::Image>()->enabled());
    EXPECT_EQ(n->rtWrapper->size(), eng::ui::RectTransform::of(n->object())->size());
    EXPECT_EQ(eng::ui::RectTransform::of(n->object())->size(), eng::Vec2(1080, 1920));
}

// Each show hides the popup before it, yet the colours can still be read afterwards: hiding works
// on the canvas group's alpha and leaves the root image's colour alone. FixtureKeptColour keeps
// its own colour but still gets the full-screen background.
TEST(UIElementBase, APopupDimsItsRootImageUnlessItKeepsItsColour) {
    FrameworkApp a(testing::freshFolder("data"));
    auto* dim = a.ui().ShowPopup<FixturePopup>();
    auto* kept = a.ui().ShowPopup<FixtureKeptColour>();
    auto* bare = a.ui().ShowPopup<FixtureOtherPopup>();
    ASSERT_TRUE(dim && kept && bare);
    const eng::Color black40{0, 0, 0, 0.4f};
    EXPECT_EQ(dim->object().getComponent<eng::ui::Image>()->color(), black40);
    EXPECT_NE(dim->object().getComponent<FullScreenImage>(), nullptr);
    EXPECT_EQ(kept->object().getComponent<eng::ui::Image>()->color(),
              eng::Color::rgba8(0x12, 0x34, 0x56, 0x80));
    EXPECT_NE(kept->object().getComponent<FullScreenImage>(), nullptr);
    EXPECT_EQ(bare->object().getComponent<FullScreenImage>(), nullptr) << "no root image: no background";
}

TEST(UIElementBase, HideAfterTheManagerIsGoneOnlyHides) {
    FrameworkApp a(testing::freshFolder("data"));
    auto* n = a.ui().ShowNotify<FixtureNotice>();
    ASSERT_NE(n, nullptr);
    // The notice outlives the manager (moved out of its containers), as at shutdown.
    n->object().setParent(nullptr, true);
    a.world().destroy(&a.ui().object());
    a.tick();
    // Guards the point of the test: Hide must run with no manager to turn to, which holds only
    // once the tick has completed the destruction.
    ASSERT_FALSE(UIManager::HasInstance());
    n->Hide();
    EXPECT_TRUE(n->IsHided());
}

}  // namespace
}  // namespace decider
