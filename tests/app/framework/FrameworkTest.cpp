/*
 * Checks the framework's static state in five areas: screen history, platform flags, screen
 * metrics, the timed start and the debug text. That state outlives a single test, so the tests
 * reset it around their work. The history tests put FakeNavigator in place of a real one, so a
 * transition ends when the test calls endTransition. The start tests run the real init on
 * temporary folders and move the manual scheduler forward, so a wait of 1000 ms is exact and costs
 * no real time.
 */
#include "app/mobile/framework/Framework.h"

#include "FakeNavigator.h"
#include "support/AppStart.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/event/FrameworkEvent.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/debug.h"
#include "platform/display/Engine.h"
#include "platform/display/StatsDisplay.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<std::string>;

// Makes an unset id distinct from an empty one in comparisons and failure texts: nullopt gives
// "<unset>", while an id of "" stays "".
std::string opt(const std::optional<std::string>& v)
{
    return v ? *v : "<unset>";
}

class Navigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        Framework::reset();
        // An id has to be added before it is shown: getScreen returns null for an unknown id, and
        // add is what gives the view the log its hooks write to.
        for (const char* id : {"settingView", "schoolView", "schoolListView", "schoolSencondaryListView", "unitView"})
            nav.add(id);
        Framework::setNavigator(&nav);
    }
    // Framework was given a bare pointer to nav. TearDown runs before the fixture's members are
    // destroyed, so the reset comes while nav still exists.
    void TearDown() override { Framework::reset(); }
    FakeNavigator nav;
};

TEST_F(Navigation, HistoryStepByStep)
{
    Framework::showScreen("settingView");
    EXPECT_EQ(opt(Framework::currentId), "settingView");
    EXPECT_EQ(opt(Framework::previousId), "<unset>");
    Framework::showScreen("schoolView");
    EXPECT_EQ(opt(Framework::previousId), "settingView");
    EXPECT_EQ(opt(Framework::secondaryId), "<unset>");
    Framework::showScreen("schoolListView");
    EXPECT_EQ(opt(Framework::secondaryId), "<unset>") << "two ids before the third call";
    Framework::showScreen("schoolSencondaryListView");
    EXPECT_EQ(opt(Framework::previousId), "schoolListView");
    // Three ids are in the list before this call, and secondaryId takes the oldest of them,
    // settingView, not schoolView, which stands right before previousId.
    EXPECT_EQ(opt(Framework::secondaryId), "settingView");
    EXPECT_EQ(Framework::visits(), (Ids{"settingView", "schoolView", "schoolListView", "schoolSencondaryListView"}));

    // Back to a screen in the list: it moves to the end, secondaryId is the one before it.
    Framework::showScreen("schoolListView");
    EXPECT_EQ(opt(Framework::previousId), "schoolSencondaryListView");
    EXPECT_EQ(opt(Framework::secondaryId), "schoolView");
    EXPECT_EQ(Framework::visits(), (Ids{"settingView", "schoolView", "schoolSencondaryListView", "schoolListView"}));
    // The navigator is asked again for a repeated screen, so five calls give five entries here,
    // while visits holds four ids because the repeated one was moved.
    EXPECT_EQ(nav.shown, (Ids{"settingView", "schoolView", "schoolListView", "schoolSencondaryListView", "schoolListView"}));
}

TEST_F(Navigation, GoingBackToPreviousIdItself)
{
    Framework::showScreen("settingView");
    Framework::showScreen("schoolView");
    // The argument is the same string that the call goes on to change: previousId turns from
    // settingView into schoolView. The wanted id must survive that write, or the wrong screen
    // becomes current.
    Framework::showScreen(*Framework::previousId); // a screen's own back button
    EXPECT_EQ(opt(Framework::currentId), "settingView");
    EXPECT_EQ(opt(Framework::previousId), "schoolView");
    EXPECT_EQ(Framework::visits(), (Ids{"schoolView", "settingView"}));
}

TEST_F(Navigation, SecondaryIdKeepsItsValueWhileTheListIsShort)
{
    Framework::showScreen("unitView");
    Framework::showScreen("settingView");
    // The repeat moves unitView to the end instead of adding a third entry. The list stays at two
    // ids, too short to give secondaryId a value.
    Framework::showScreen("unitView"); // list: settingView, unitView
    EXPECT_EQ(opt(Framework::secondaryId), "<unset>");
    EXPECT_EQ(Framework::visits(), (Ids{"settingView", "unitView"}));
}

TEST_F(Navigation, HooksRunWhenTheTransitionEnds)
{
    Framework::showScreen("unitView");
    EXPECT_TRUE(nav.hooks.empty()) << "no hook before the navigator reports the end";
    nav.endTransition();
    EXPECT_EQ(nav.hooks, (Ids{"update unitView"})); // first screen: nothing to clean
    Framework::showScreen("settingView");
    nav.endTransition();
    // The new screen is updated before the old one is cleaned, and both wait for the end of the
    // transition. A clean hook must therefore not undo what the next screen's update has just
    // prepared.
    EXPECT_EQ(nav.hooks, (Ids{"update unitView", "update settingView", "clean unitView"}));
}

TEST(Platform, FlagsFromManufacturerAndOsTexts)
{
    struct Case {
        const char* manufacturer;
        const char* os;
        bool ios, android, air, newIos;
    };
    // newIos depends on the text having both "iPhone" and a 7 anywhere in it, not on a parsed
    // version number. "iPhone OS 6.1 iPhone4,7" therefore counts as new, "iPad OS 9.1 iPad3,4"
    // does not, and "Windows 7" has the digit but not the word.
    const Case cases[] = {
        {"Adobe iOS", "iPhone OS 6.1.4 iPhone5,1", true, false, false, false},
        {"Adobe iOS", "iPhone OS 6.1 iPhone4,7", true, false, false, true}, // a 7 in the model name
        {"Adobe iOS", "iPhone OS 7.0.4 iPhone6,2", true, false, false, true},
        {"Adobe iOS", "iPad OS 9.1 iPad3,4", true, false, false, false},   // no "iPhone"
        {"Android Linux", "Linux 3.4.0-perf", false, true, false, false},
        {"Adobe Windows", "Windows 7", false, false, true, false},
    };
    for (const auto& c : cases) {
        Framework::setPlatform(c.manufacturer, c.os);
        EXPECT_EQ(Framework::isIOS, c.ios) << c.os;
        EXPECT_EQ(Framework::isAndroid, c.android) << c.os;
        EXPECT_EQ(Framework::isAir, c.air) << c.os;
        EXPECT_EQ(Framework::isNewIOS, c.newIos) << c.os;
    }
    Framework::reset();
}

TEST(Metrics, VisibleAreaGivesScaleAndScaledHeight)
{
    Framework::reset();
    // The base width is set by hand after the reset, since no configuration is read here. The
    // scale is measured against it.
    Framework::baseWidth = 640;
    Framework::setPlatform("Android Linux", "Linux");
    kp::DeviceProfile p;
    p.resolutionX = 720;
    p.resolutionY = 1000;
    p.visibleWidth = 720;
    p.visibleHeight = 960;
    // The scale is the visible width over the base width, 720 / 640 = 1.125. The scaled height is
    // 960 / 1.125 = 853.33, cut to 853, and the status bar is what the visible height leaves of
    // the resolution, 1000 - 960 = 40.
    Framework::computeMetrics(p, 720, 1000);
    EXPECT_DOUBLE_EQ(Framework::scale, 1.125);
    EXPECT_EQ(Framework::scaledEnabledHeight, 853);
    EXPECT_EQ(Framework::statusBarHeight, 40);
    EXPECT_EQ(Framework::viewPort, QRect(0, 0, 720, 960));

    Framework::setPlatform("Adobe iOS", "iPhone OS 7.1 iPhone6,1");
    p.resolutionX = 640;
    p.resolutionY = 1136;
    p.visibleWidth = 640;
    p.visibleHeight = 1096;
    Framework::computeMetrics(p, 640, 1136);
    // The 40 left over from 1136 - 1096 becomes the top offset here, whereas the Android case
    // above keeps its view port at 0 and has the same 40 as its status bar height.
    EXPECT_EQ(Framework::viewPort, QRect(0, 40, 640, 1096)) << "new iOS draws below the status bar";

    Framework::setPlatform("Adobe Windows", "Windows 7");
    // The profile still holds the 640 x 1096 of the phone case, but on the desktop the size passed
    // in counts: 1300 less a bar of 20 gives 1280, 960 / 640 gives 1.5, and 1280 / 1.5 is cut to
    // 853.
    Framework::computeMetrics(p, 960, 1300);
    EXPECT_EQ(Framework::enabledWidth, 960);
    EXPECT_EQ(Framework::enabledHeight, 1280);
    EXPECT_EQ(Framework::statusBarHeight, 20);
    EXPECT_DOUBLE_EQ(Framework::scale, 1.5);
    EXPECT_EQ(Framework::scaledEnabledHeight, 853);
    Framework::reset();
}

// An application folder with a configuration and a shipped database, and a storage folder.
class Start : public ::testing::Test {
public:
    // Besides running before each test, this is called again by hand for each failure case. It
    // therefore rewrites the database and the configuration, which undoes the damage of the case
    // before.
    void SetUp() override
    {
        support::freshProcess();
        kp::Folders::setApplicationDir(app.path().toStdString());
        kp::Folders::setStorageDir(store.path().toStdString());
        // writeApp creates files but no folders, so "asset" has to exist before the configuration
        // is written.
        QDir(app.path()).mkpath("asset");
        writeApp("1.5.0.db", "shipped");
        writeConfig(config());
        // Each event adds the clock's time, so the size of initAt tells how often the start
        // completed and its first entry tells when.
        listener = Messager::getInstance().addEventListener(FrameworkEvent::INIT_COMPLETE, [this](AppEvent&) {
            initAt.push_back(kp::Scheduler::instance().now());
        });
        kp::Log::startCapture();
    }
    void TearDown() override
    {
        kp::Log::stopCapture();
        // The listener holds this fixture's address, so it must be removed before the fixture is
        // destroyed.
        Messager::getInstance().removeEventListener(FrameworkEvent::INIT_COMPLETE, listener);
        kp::Folders::reset();
        support::freshProcess();
    }
    // The extra text goes in at the end of the colour list, so an item passed there comes after
    // the standard ones. The key "samll" is looked up in exactly this spelling by a test below.
    static std::string config(const std::string& storeDir = "storage", const std::string& extra = "")
    {
        return R"(<?xml version="1.0" encoding="utf-8"?><data><useBitmapFont>false</useBitmapFont>
            <baseWidth>640</baseWidth><baseHeight>920</baseHeight><db>1.5.0.db</db><storeDir>)" +
               storeDir + R"(</storeDir>
            <font><item type="iOS" name="Helvetica"/><item type="Android" name="sans"/></font>
            <size><item name="max" value="64"/><item name="samll" value="24"/></size>
            <color><item name="background" value="0xf0f0f0"/><item name="main" value="0x3B9EE3"/>)" +
               extra + R"(</color><style><![CDATA[.red { color: #FD576E; }]]></style></data>)";
    }
    void writeApp(const QString& name, const QByteArray& bytes)
    {
        QFile f(app.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void writeConfig(const std::string& text) { writeApp("asset/config.xml", QByteArray::fromStdString(text)); }
    // The default of 1100 ms covers the 1000 ms wait before the configuration step and leaves time
    // for loading. Without the advance nothing timed would run, because the clock is manual.
    void startAndWait(std::int64_t ms = 1100)
    {
        Framework::init(Framework::CONFIG_URL, nullptr, nullptr, true, false);
        kp::Scheduler::instance().advance(ms);
    }
    QString stored(const QString& name) const { return store.path() + "/" + name; }

    QTemporaryDir app, store;
    std::vector<std::int64_t> initAt;
    Messager::Id listener = 0;
};

TEST_F(Start, InitCompleteComesOnce1000MsAfterTheEngineStarts)
{
    Framework::init(Framework::CONFIG_URL, nullptr, nullptr, true, false);
    ASSERT_NE(Framework::engine(), nullptr);
    EXPECT_TRUE(Framework::engine()->isStarted());
    kp::Scheduler::instance().advance(999);
    EXPECT_TRUE(initAt.empty());
    EXPECT_EQ(Framework::db, "") << "the configuration step waits 1000 ms";
    kp::Scheduler::instance().advance(1);
    EXPECT_EQ(Framework::db, "1.5.0.db");
    // The long advance gives a second event the chance to show up, so the size of one proves that
    // the event is not repeated.
    kp::Scheduler::instance().advance(5000);
    ASSERT_EQ(initAt.size(), 1u);
    EXPECT_LE(initAt[0], 1002) << "no atlas files: loading ends at the next tick";
    EXPECT_EQ(Framework::startError(), "");

    EXPECT_EQ(Framework::storeDir, kp::Folders::storageDir());
    EXPECT_EQ(Framework::db, "1.5.0.db");
    // The configured text 0xf0f0f0 is read as hexadecimal: 240 * 65536 + 240 * 256 + 240 =
    // 15790320.
    EXPECT_EQ(Framework::colors["background"], 15790320u);
    EXPECT_EQ(Framework::sizes["samll"], 24);
    EXPECT_NE(Framework::style.find(".red"), std::string::npos);
    EXPECT_NE(Framework::style.find(".font { font-family: sans; }"), std::string::npos) << "android profile";
    EXPECT_EQ(DataAccess::databasePath(), stored("1.5.0.db").toStdString());
    for (const char* sub : {"resource", "record"}) {
        EXPECT_TRUE(QFileInfo(stored(sub)).isDir());
        EXPECT_TRUE(kp::Folders::isExcludedFromBackup(stored(sub).toStdString()));
    }
}

TEST_F(Start, ExistingDatabaseAndFoldersAreLeftAlone)
{
    QFile f(stored("1.5.0.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // This text differs from the "shipped" bytes in the application folder, so a start that copied
    // over an existing database would be noticed.
    f.write("pupil's own");
    f.close();
    QDir(store.path()).mkpath("record");
    startAndWait(1100);
    ASSERT_EQ(initAt.size(), 1u);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "pupil's own");
    EXPECT_FALSE(kp::Folders::isExcludedFromBackup(stored("record").toStdString())) << "marked only when made";
    EXPECT_TRUE(kp::Folders::isExcludedFromBackup(stored("resource").toStdString()));
}

// useBitmapFont is read by nothing: the control set has the native renderer only.
TEST_F(Start, LaterDuplicateColourWinsAndAnyBitmapFontValueStarts)
{
    std::string text = config("cache", R"(<item name="background" value="0x000001"/>)");
    // The 20 replaced characters are the 15 of the opening tag and the 5 of "false". The closing
    // tag stays as it is, so the text remains valid XML.
    text.replace(text.find("<useBitmapFont>false"), 20, "<useBitmapFont>true");
    writeConfig(text);
    startAndWait();
    EXPECT_EQ(Framework::colors["background"], 1u);
    EXPECT_EQ(Framework::startError(), "");
    EXPECT_EQ(Framework::storeDir, kp::Folders::cacheDir());
}

TEST_F(Start, FailuresEndTheStartWithAClearMessage)
{
    struct Case {
        const char* what;
        std::function<void(Start&)> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"missing configuration", [](Start& t) { QFile::remove(t.app.path() + "/asset/config.xml"); },
         "the configuration cannot be read"},
        {"not XML", [](Start& t) { t.writeConfig("<data><baseWidth>640"); }, "the configuration cannot be read"},
        {"unknown storeDir", [](Start& t) { t.writeConfig(config("sdcard")); }, "unknown storeDir \"sdcard\""},
        {"no shipped database", [](Start& t) { QFile::remove(t.app.path() + "/1.5.0.db"); },
         "cannot copy the database"},
    };
    for (const auto& c : cases) {
        // The test framework calls SetUp and TearDown once per test, so the loop repeats them
        // itself. The two temporary folders are kept across the cases. An earlier case must
        // therefore fail before the database is copied, since a copy already in storage would be
        // left alone and the last case would no longer fail.
        TearDown(); // a fresh start for each case
        SetUp();
        c.arrange(*this);
        std::string reported;
        Framework::onStartFailed([&](const std::string& why) { reported = why; });
        // Waiting well past the usual 1100 ms shows that a failed start does not complete late
        // either.
        startAndWait(3000);
        EXPECT_TRUE(initAt.empty()) << c.what;
        EXPECT_NE(Framework::startError().find(c.message), std::string::npos) << c.what << ": " << Framework::startError();
        EXPECT_EQ(reported, Framework::startError()) << c.what;
        EXPECT_TRUE(kp::Log::contains("Keltura cannot start: ")) << c.what;
    }
}

// Nothing in the app calls it; a developer's call before the start or after it
// puts the engine's figures at the right bottom corner.
TEST_F(Start, ShowStateTurnsOnTheEnginesStatistics)
{
    // No engine exists yet at this point, so the request has to be remembered until init creates
    // one. The call further down finds a running engine and takes effect at once.
    Framework::showState();
    startAndWait();
    ASSERT_NE(Framework::engine(), nullptr);
    kp::StatsDisplay* stats = Framework::engine()->stats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->framesPerSecond(), 60);
    const QRectF place = stats->getBounds(&Framework::engine()->stage());
    EXPECT_DOUBLE_EQ(place.right(), Framework::engine()->stage().stageWidth());
    EXPECT_DOUBLE_EQ(place.bottom(), Framework::engine()->stage().stageHeight());

    // The reset must also drop the remembered request, or the second start would show the figures
    // again.
    Framework::reset();
    startAndWait();
    EXPECT_EQ(Framework::engine()->stats(), nullptr) << "off in a new start";
    Framework::showState();
    EXPECT_NE(Framework::engine()->stats(), nullptr);
}

TEST(Debug, WritesNothingUntilShown)
{
    Framework::reset();
    // Text written before showDebug is dropped, not saved for later: "before" is missing from the
    // text checked below.
    debug("before");
    EXPECT_EQ(Framework::debugText(), "");
    Framework::showDebug(nullptr);
    debug("a");
    Framework::debug("b<2", false);
    // Each entry ends with a line break tag, and the "<" inside an entry is escaped so that it
    // cannot be taken for markup.
    EXPECT_EQ(Framework::debugText(), "a<br/>b&lt;2<br/>");
    Framework::clear();
    EXPECT_EQ(Framework::debugText(), "");
    Framework::reset();
}

} // namespace
