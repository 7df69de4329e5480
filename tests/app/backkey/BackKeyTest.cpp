// The back key through the runtime's key dispatch on the manual clock: popups,
// the exit window on top-level screens and each other screen's way back.
#include "app/popups/PopupFixture.h"

#include "app/BackKeyRules.h"
#include "app/Main.h"
#include "app/StartClass.h"
#include "app/ane/SpeechAne.h"
#include "app/enum/ViewEnum.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Keys.h"
#include "platform/runtime/Lifecycle.h"

#include <QFileInfo>

#include <algorithm>

namespace {

using popuptest::nativeCalls;
using Ids = std::vector<std::string>;

// Kept outside FakeSpeech because the registry's factory makes that object and the tests never
// hold it.
Ids& speechCalls()
{
    static Ids calls;
    return calls;
}

class FakeSpeech : public kp::NativeExtension {
public:
    kp::Value call(const std::string& name, const std::vector<kp::Value>&) override
    {
        speechCalls().push_back(name);
        return nullptr;
    }
};

// Counts only entries that equal "Tip:" plus the exit text exactly, so other toasts do not disturb
// the number.
long exitTips()
{
    return std::count(nativeCalls().begin(), nativeCalls().end(), std::string("Tip:") + BackKeyRules::EXIT_TIP);
}

bool exited() { return kp::Lifecycle::instance().hasExited(); }

// The runtime's side of every test: no key listeners, exit recorded but not quitting.
void resetRuntime()
{
    // The quit flag is set after reset(), so the reset cannot undo it; an exit then leaves the
    // test process running and can be read through exited().
    kp::Keys::reset();
    kp::Device::reset();
    kp::Lifecycle::instance().reset();
    kp::Lifecycle::instance().setQuitsApplication(false);
}

class BackKey : public popuptest::PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function; without this check
        // the rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        resetRuntime();
        speechCalls().clear();
        kp::ExtensionRegistry::registerNative(SpeechAne::EXTENSION_ID,
                                              [](const std::string&) { return std::make_unique<FakeSpeech>(); });
        SpeechAne::reset();
        // A school and a book are both set by default, so the school and book screens may be left;
        // rows that need the blocked case override these values.
        Statement& s = Statement::getInstance();
        s.schoolId = 3;
        s.bookId = 7;
        // Made last, because the rules bring their own key listener and the Keys::reset() in
        // resetRuntime() would remove it.
        rules = std::make_unique<BackKeyRules>();
    }
    void TearDown() override
    {
        // The rules go first, while the key dispatch they listen to and the base fixture are still
        // in place.
        rules.reset();
        SpeechAne::reset();
        kp::ExtensionRegistry::unregisterNative(SpeechAne::EXTENSION_ID);
        resetRuntime();
        PopupFixture::TearDown();
    }
    // The last id becomes the current screen and those before it form the history that the way
    // back may depend on.
    static void visit(const Ids& screens)
    {
        for (const std::string& id : screens)
            Framework::showScreen(id);
    }
    static std::string current() { return Framework::currentId.value_or("(unset)"); }
    // One back press; the runtime must never be left to its default action.
    void press()
    {
        // dispatchKeyDown returns true when a listener has prevented the default, so every press
        // made through this helper checks that too.
        EXPECT_TRUE(kp::Keys::dispatchKeyDown(kp::Keys::BACK)) << "default not prevented on " << current();
    }

    std::unique_ptr<BackKeyRules> rules;
};

struct ExitCase {
    const char* name;
    Ids screens;             // shown in this order before the first press
    std::vector<int> gaps;   // ms before each press after the first
    long tips;
    bool exits;              // on the last press, never before
};

TEST_F(BackKey, ExitWindowOnTopLevelScreens)
{
    // The window runs from the first press and excludes its end: 1999 ms exits, 2000 ms does not.
    // With gaps 2500 and 1999 the presses fall at 0, 2500 and 4499: the second comes too late,
    // shows tip 2 and opens a new window, and the third is 1999 ms into that one and exits.
    const std::vector<ExitCase> cases = {
        {"second press 500 ms later", {"startView", "unitView"}, {500}, 1, true},
        {"just inside the window", {"startView", "unitView"}, {1999}, 1, true},
        {"exactly 2000 ms is too late", {"startView", "unitView"}, {2000}, 2, false},
        {"a late press starts a new window", {"startView", "unitView"}, {2500, 1999}, 2, true},
        {"the new window ends too", {"startView", "unitView"}, {2500, 2000}, 3, false},
        {"first screen of a start", {"gradeView"}, {1000}, 1, true},
        {"settings", {"unitView", "settingView"}, {300}, 1, true},
        {"daily report", {"unitView", "homeView"}, {300}, 1, true},
        {"start screen after sign-out", {"unitView", "settingView", "startView"}, {300}, 1, true},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp and TearDown once per test, so each case renews the fixture by hand.
        // TearDown comes first because a SetUp has already run, and gtest's own TearDown closes
        // the last case.
        TearDown();
        SetUp();
        advance(5000); // the first press's time is not the clock's start
        visit(c.screens);
        press();
        EXPECT_EQ(rules->firstPressTime(), kp::Scheduler::instance().now());
        for (int gap : c.gaps) {
            // Checked before each further press, so an exit that comes too early fails even when
            // the final state is right.
            EXPECT_FALSE(exited());
            advance(gap);
            press();
        }
        EXPECT_EQ(exitTips(), c.tips);
        EXPECT_EQ(exited(), c.exits);
        EXPECT_EQ(current(), c.screens.back()) << "the exit rule changes no screen";
    }
}

TEST_F(BackKey, APressOnAnotherScreenEndsTheExitSequence)
{
    visit({"startView", "unitView"});
    press();
    ASSERT_EQ(exitTips(), 1);
    Framework::showScreen(ViewEnum::COURSE_VIEW);
    advance(100);
    press(); // back to the unit map; the count starts again
    EXPECT_EQ(current(), ViewEnum::UNIT_VIEW);
    EXPECT_EQ(rules->pressCount(), 0);
    // This press comes 400 ms after the very first one, well inside its window, so it would exit
    // if the press on the course screen had not set the count back to 0.
    advance(300);
    press();
    EXPECT_EQ(exitTips(), 2);
    EXPECT_FALSE(exited());
    EXPECT_EQ(rules->firstPressTime(), kp::Scheduler::instance().now());
    advance(1500);
    press();
    EXPECT_TRUE(exited());
}

// The school and book ids are put into Statement before the screens are shown; speech lists the
// native speech calls the press must cause, in order.
struct Row {
    Ids screens;
    int schoolId, bookId;
    std::string goesTo; // empty: the screen stays
    Ids speech;
};

TEST_F(BackKey, EachScreensWayBack)
{
    // The target is not simply the previous screen: courseView goes to unitView even from
    // homeView, registerView skips loginView, and classView and bookView skip profileView.
    // sentenceView stops playback and recording only when it came from courseView. schoolView
    // stays put with schoolId -1 or bookId 0, and bookView with bookId 0.
    const std::vector<Row> rows = {
        {{"startView", "loginView"}, 3, 7, "startView", {}},
        {{"unitView", "settingView", "loginView"}, 3, 7, "settingView", {}},
        {{"startView", "loginView", "registerView"}, 3, 7, "startView", {}},
        {{"unitView", "courseView"}, 3, 7, "unitView", {}},
        {{"homeView", "courseView"}, 3, 7, "unitView", {}},
        {{"homeView", "sentenceView"}, 3, 7, "homeView", {}},
        {{"unitView", "courseView", "sentenceView"}, 3, 7, "courseView", {"StopPlayAudio", "EndRecord"}},
        {{"settingView", "schoolView"}, 3, 7, "settingView", {}},
        {{"settingView", "schoolView"}, 3, 0, "", {}},
        {{"settingView", "schoolView"}, -1, 7, "", {}},
        {{"settingView", "schoolView", "schoolListView"}, 3, 7, "schoolView", {}},
        {{"unitView", "schoolView", "searchSchoolView"}, 3, 7, "schoolView", {}},
        {{"schoolView", "schoolListView", "schoolSencondaryListView"}, 3, 7, "schoolListView", {}},
        {{"schoolView", "searchSchoolView", "schoolSencondaryListView"}, 3, 7, "searchSchoolView", {}},
        {{"settingView", "profileView", "classView"}, 3, 7, "settingView", {}},
        {{"settingView", "profileView", "bookView"}, 3, 7, "settingView", {}},
        {{"settingView", "profileView", "bookView"}, 3, 0, "", {}},
        {{"settingView", "aboutView"}, 3, 7, "settingView", {}},
        {{"startView", "policyView"}, 3, 7, "startView", {}},
        {{"settingView", "problemView"}, 3, 7, "settingView", {}},
        {{"settingView", "profileView"}, 3, 7, "settingView", {}},
        {{"schoolView", "gradeView"}, 3, 7, "schoolView", {}},
        {{"gradeView", "realnameView"}, 3, 7, "gradeView", {}},
    };
    for (const Row& r : rows) {
        const std::string from = r.screens.back();
        // Every row needs at least two screens, since the index size() - 2 would wrap around for a
        // single one.
        SCOPED_TRACE(from + " after " + r.screens[r.screens.size() - 2]);
        TearDown();
        SetUp();
        // Has to follow SetUp, which puts the ids back to 3 and 7.
        Statement::getInstance().schoolId = r.schoolId;
        Statement::getInstance().bookId = r.bookId;
        visit(r.screens);
        // A copy taken before the press. Comparing it afterwards also catches a request to show
        // the same screen again, which the current id alone would not reveal.
        const Ids asked = nav.shown;
        press();
        if (r.goesTo.empty()) {
            EXPECT_EQ(current(), from);
            EXPECT_EQ(nav.shown, asked) << "no navigation";
        } else {
            EXPECT_EQ(current(), r.goesTo);
            EXPECT_EQ(nav.shown.back(), r.goesTo);
            EXPECT_EQ(Framework::previousId.value_or(""), from) << "the history follows like any showScreen";
            EXPECT_EQ(Framework::visits().back(), r.goesTo);
        }
        EXPECT_EQ(speechCalls(), r.speech);
        EXPECT_EQ(rules->pressCount(), 0);
        EXPECT_EQ(exitTips(), 0);
        EXPECT_FALSE(exited());
    }
}

TEST_F(BackKey, FullScreenCartoonFirstThenTheUnitMap)
{
    visit({"unitView", "courseView"});
    // The first press is used up by leaving full screen, so the screen changes only on the second.
    kp::Device::setDisplayState(kp::Device::FULL_SCREEN_INTERACTIVE);
    press();
    EXPECT_EQ(current(), ViewEnum::COURSE_VIEW);
    EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
    press();
    EXPECT_EQ(current(), ViewEnum::UNIT_VIEW);
}

// Over the unit map (top-level) as over the course list: the first press leaves
// full screen and starts no exit sequence; the next one is a first press.
TEST_F(BackKey, FullScreenCartoonOverTheUnitMapIsLeftFirst)
{
    visit({"unitView", "settingView", "unitView"});
    press();
    ASSERT_EQ(exitTips(), 1) << "an exit sequence under way";
    kp::Device::setDisplayState(kp::Device::FULL_SCREEN_INTERACTIVE);
    // The clock has not moved since the first press, so this one lies inside the exit window and
    // would exit if it counted. It must set the count to 0 instead, which makes the next press a
    // first press with a second tip.
    press();
    EXPECT_EQ(current(), ViewEnum::UNIT_VIEW);
    EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
    EXPECT_EQ(exitTips(), 1) << "no toast while the cartoon was full screen";
    EXPECT_FALSE(exited());
    EXPECT_EQ(rules->pressCount(), 0);
    press();
    EXPECT_EQ(exitTips(), 2);
    EXPECT_FALSE(exited()) << "the press that left full screen does not count towards the exit";
}

TEST_F(BackKey, EveryPressClosesThePopupsFirst)
{
    visit({"unitView", "settingView"});
    PopupManager::showNetworkPopup();
    PopupManager::showWaitingPopup("同步需要一会儿，请耐心等待");
    ASSERT_EQ(popups().size(), 2u);
    // One press closes both popups, not just the top one, and then still follows the screen's own
    // rule, here the first press of an exit sequence.
    press();
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(exitTips(), 1) << "closing the popups does not use up the press";

    // On another screen the press closes them and still goes back.
    Framework::showScreen(ViewEnum::ABOUT_VIEW);
    PopupManager::showNetworkPopup();
    press();
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(current(), ViewEnum::SETTING_VIEW);
}

TEST_F(BackKey, OtherKeysAreLeftAlone)
{
    visit({"unitView", "settingView"});
    PopupManager::showNetworkPopup();
    // BACK + 1 makes sure the key code is compared for equality, not as a range. The popup must
    // survive all four keys.
    for (int key : {int(Qt::Key_A), int(Qt::Key_Return), int(Qt::Key_Menu), kp::Keys::BACK + 1}) {
        EXPECT_FALSE(kp::Keys::dispatchKeyDown(key)) << key;
    }
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_EQ(exitTips(), 0);
    EXPECT_EQ(rules->pressCount(), 0);

    // Destroying the rules here is allowed for TearDown, whose own reset() of the then empty
    // pointer does nothing.
    rules.reset();
    EXPECT_FALSE(kp::Keys::dispatchKeyDown(kp::Keys::BACK)) << "the listener goes with the rules";
    EXPECT_EQ(exitTips(), 0);
}

// The real start on the built application folder: the root navigator takes the
// key when the framework is ready, before any screen is shown.
TEST(BackKeyStart, ListensFromTheRootNavigatorsStart)
{
    ASSERT_TRUE(QFileInfo::exists(KELTURA_APP_DIR "/asset/config.xml")) << "keltura_appdir comes first";
    QTemporaryDir store;
    // This test has no fixture, so it prepares the process-wide state itself and restores it at
    // the end.
    support::freshProcess();
    resetRuntime();
    // The list is shared with the fixture tests, and exitTips() counts over all of it.
    nativeCalls().clear();
    kp::ExtensionRegistry::registerNative("com.tavrin.Expand.ExpandFlexExtension",
                                          [](const std::string&) { return std::make_unique<popuptest::FakeExpand>(); });
    ExpandFlexExtension::reset();
    kp::Folders::setApplicationDir(KELTURA_APP_DIR);
    kp::Folders::setStorageDir(store.path().toStdString());
    auto main = std::make_unique<Main>();
    main->addedToStage(nullptr);

    kp::Scheduler::instance().advance(500);
    EXPECT_FALSE(kp::Keys::dispatchKeyDown(kp::Keys::BACK)) << "nothing listens before the framework is ready";
    // 1100 ms after the start in all: late enough for the framework to be ready, early enough that
    // no screen is shown yet. The press 300 ms later still comes before the first screen and falls
    // inside the exit window.
    kp::Scheduler::instance().advance(600);
    ASSERT_NE(dynamic_cast<StartClass*>(Framework::engine()->root()), nullptr) << Framework::startError();
    ASSERT_FALSE(Framework::currentId) << "the first screen comes 500 ms after the start";
    EXPECT_TRUE(kp::Keys::dispatchKeyDown(kp::Keys::BACK));
    EXPECT_EQ(exitTips(), 1);
    kp::Scheduler::instance().advance(300);
    EXPECT_TRUE(kp::Keys::dispatchKeyDown(kp::Keys::BACK));
    EXPECT_TRUE(exited()) << "no screen yet counts as top-level";

    // Main is destroyed before the native side is unregistered and the folders are reset, so what
    // it was started with is still there while it goes.
    main.reset();
    support::freshProcess();
    ExpandFlexExtension::reset();
    kp::ExtensionRegistry::unregisterNative("com.tavrin.Expand.ExpandFlexExtension");
    kp::Folders::reset();
    resetRuntime();
}

} // namespace
