/*
 * Runs the application's start from Main on the manual clock and checks what happens when. Probe
 * models, controllers and views take the place of the real screens and write what they hear to one
 * shared list, so a single comparison proves both content and order. That list, the screen table,
 * the manager hooks and Statement are shared by the process, so probes and hooks go in before
 * addedToStage and the fixture puts the tables back afterwards. The last two tests need no running
 * start: they call the landing geometry and the choice of the first screen directly.
 */
#include "support/AppStart.h"
#include "app/Main.h"
#include "app/StartClass.h"

#include "app/enum/ViewEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/controller/ControllerBase.h"
#include "app/mobile/framework/event/FrameworkEvent.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/model/ModelBase.h"
#include "app/mobile/framework/view/ViewBase.h"
#include "app/model/Statement.h"
#include "platform/display/Engine.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Scheduler.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<std::string>;
constexpr const char* PROBE = "probeStartUp";

// The one log that all probes write to. It lives as long as the process, so SetUp empties it, and
// tests clear it between phases to compare just the entries that follow.
Ids& heard()
{
    static Ids h;
    return h;
}

// Each part registers its listener in its constructor, as screens do.
struct ProbeModel : ModelBase {
    explicit ProbeModel(std::string id)
    {
        Messager::getInstance().addEventListener(PROBE, this, [id](AppEvent&) { heard().push_back("model " + id); });
    }
    // The model registers itself as the owner of its listener, so it must withdraw it here.
    // Otherwise the messenger would keep a listener for a destroyed object.
    ~ProbeModel() override { Messager::getInstance().removeListenersOf(this); }
};
struct ProbeController : ControllerBase {
    ProbeController(std::shared_ptr<ModelBase> m, std::string id) : ControllerBase(std::move(m))
    {
        messager->addEventListener(PROBE, this, [id](AppEvent&) { heard().push_back("controller " + id); });
    }
};
struct ProbeView : ViewBase {
    ProbeView(std::shared_ptr<ModelBase> m, std::shared_ptr<IController> c, std::string id)
        : ViewBase(std::move(m), std::move(c)), id_(id)
    {
        messager->addEventListener(PROBE, this, [id](AppEvent&) { heard().push_back("view " + id); });
    }
    void update(const kp::Value&) override { heard().push_back("update " + id_); }
    void clean() override { heard().push_back("clean " + id_); }
    std::string id_;
};

class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshProcess();
        heard().clear();
        kp::Folders::setApplicationDir(app.path().toStdString());
        kp::Folders::setStorageDir(store.path().toStdString());
        QDir(app.path()).mkpath("asset");
        QFile::copy(KELTURA_SOURCE_DIR "/tools/config/config.xml", app.path() + "/asset/config.xml");
        // Opening for writing creates an empty file, which is enough because the start copies the
        // database and these tests read nothing from it.
        QFile db(app.path() + "/1.5.0.db");
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
        QImage landing(540, 960, QImage::Format_RGB32);
        landing.fill(Qt::white);
        ASSERT_TRUE(landing.save(app.path() + "/Default-Portrait@2x.png"));
        initListener = Messager::getInstance().addEventListener(FrameworkEvent::INIT_COMPLETE, [this](AppEvent&) {
            heard().push_back("initComplete");
            initAt = kp::Scheduler::instance().now();
        });
    }
    void TearDown() override
    {
        Messager::getInstance().removeEventListener(FrameworkEvent::INIT_COMPLETE, initListener);
        main.reset();
        support::freshProcess();
        // The screen table and the manager hooks are static. Without these two lines the probes
        // and the lambdas of one test, some of which refer to its local variables, would remain
        // for the next.
        StartClass::resetScreenTable();
        StartClass::managers() = {};
        kp::Folders::reset();
    }
    // Call this before addedToStage, so that the start builds probes instead of real screens. Each
    // factory creates the model first, then the controller, then the view, and this sets the order
    // in which their listeners run.
    void probeEveryScreen()
    {
        for (const StartClass::Row& row : StartClass::screenTable()) {
            // The factory runs long after this loop has ended, so it keeps its own copy of the id.
            const std::string id = row.id;
            StartClass::registerScreen(id, [id] {
                auto model = std::make_shared<ProbeModel>(id);
                auto controller = std::make_shared<ProbeController>(model, id);
                return std::make_shared<ProbeView>(model, controller, id);
            });
        }
    }
    // Gives null when the root is not a StartClass. The engine itself must already exist, so call
    // it after addedToStage.
    StartClass* root() const { return dynamic_cast<StartClass*>(Framework::engine()->root()); }

    QTemporaryDir app, store;
    std::unique_ptr<Main> main = std::make_unique<Main>();
    Messager::Id initListener = 0;
    std::int64_t initAt = -1;
};

TEST_F(StartUp, OnTheManualClock)
{
    probeEveryScreen();
    std::string fontWhenPopupsInit = "unset";
    StartClass::managers().dataManager = [] { heard().push_back("dataManager"); };
    StartClass::managers().serviceManager = [] { heard().push_back("serviceManager"); };
    StartClass::managers().popupManager = [&] {
        heard().push_back("popupManager");
        fontWhenPopupsInit = UiManager::font;
    };
    Statement& s = Statement::getInstance();
    // Everything but the real name is filled in, so the first screen has to be realnameView.
    s.studentId = 12;
    s.schoolId = 3;
    s.className = "（1）班";
    s.realname = "";
    s.bookId = 7;

    main->addedToStage(nullptr);
    ASSERT_NE(Framework::engine(), nullptr);
    kp::Scheduler::instance().advance(999);
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(UiManager::isLandingShown());
    // The configuration step runs at 1000 ms; loading the queue takes a tick per file.
    kp::Scheduler::instance().advance(10);
    EXPECT_EQ(heard(), (Ids{"initComplete", "dataManager", "serviceManager", "popupManager"}));
    EXPECT_GE(initAt, 1000);
    EXPECT_LE(initAt, 1006);
    EXPECT_EQ(fontWhenPopupsInit, "") << "the UI manager comes after the popup manager";
    EXPECT_EQ(UiManager::font, "sans");
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(root()->screenIds().size(), 20u);

    // Listeners run in the order of construction: table order, model, controller, view.
    heard().clear();
    Messager::getInstance().dispatchEvent(AppEvent(PROBE));
    // 20 screens with three probes each give 60 entries, so every part is built once and listens
    // once.
    ASSERT_EQ(heard().size(), 60u);
    EXPECT_EQ(Ids(heard().begin(), heard().begin() + 6),
              (Ids{"model sentenceView", "controller sentenceView", "view sentenceView", "model courseView",
                   "controller courseView", "view courseView"}));
    EXPECT_EQ(heard().back(), "view aboutView");

    heard().clear();
    // The clock already stands at 1009, past initAt, so the step is worked out from there. With
    // initAt at 1003 it is 1003 + 499 - 1009 = 493, which ends 1 ms before the first screen is
    // due.
    kp::Scheduler::instance().advance(initAt + 499 - kp::Scheduler::instance().now());
    EXPECT_FALSE(Framework::currentId);
    EXPECT_TRUE(UiManager::isLandingShown()) << "the landing covers the built screens";
    kp::Scheduler::instance().advance(1);
    EXPECT_EQ(Framework::currentId.value_or(""), ViewEnum::REALNAME_VIEW);
    EXPECT_FALSE(UiManager::isLandingShown());
    EXPECT_FALSE(Framework::previousId);
    kp::Scheduler::instance().advance(20);
    // There is no previous screen, so no clean entry appears. The hook arrives within 20 ms, which
    // shows that the first screen does not wait for a 0.4 s slide.
    EXPECT_EQ(heard(), (Ids{"update realnameView"}));
    EXPECT_EQ(root()->activeScreen(), root()->getScreen(ViewEnum::REALNAME_VIEW));
}

TEST_F(StartUp, ScreensSlideAndTheHooksFollowTheEnd)
{
    probeEveryScreen();
    main->addedToStage(nullptr); // nobody signed in: "startView"
    // The 1600 ms cover the 1000 ms before the configuration, a few ticks of loading and the 500
    // ms before the first screen.
    kp::Scheduler::instance().advance(1600);
    ASSERT_EQ(Framework::currentId.value_or(""), ViewEnum::START_VIEW);
    heard().clear();
    Framework::showScreen(ViewEnum::LOGIN_VIEW);
    kp::Scheduler::instance().advance(200);
    EXPECT_TRUE(heard().empty()) << "halfway through the 0.4 s slide";
    auto* login = dynamic_cast<kp::DisplayObject*>(root()->getScreen(ViewEnum::LOGIN_VIEW));
    EXPECT_GT(login->x(), 0) << "pushed in from the right";
    // 200 + 300 ms is past the 400 ms slide, so both hooks have run and the new screen rests at 0.
    kp::Scheduler::instance().advance(300);
    EXPECT_EQ(heard(), (Ids{"update loginView", "clean startView"}));
    EXPECT_EQ(login->x(), 0);
}

TEST_F(StartUp, AndroidLandingCoversTheStage)
{
    main->addedToStage(nullptr);
    kp::Scheduler::instance().advance(1);
    kp::DisplayObject* landing = UiManager::landing();
    ASSERT_NE(landing, nullptr);
    // 720 x 1280 against 640 x 920: the height decides, the sides are cut.
    EXPECT_NEAR(landing->height(), 1280, 1e-9);
    EXPECT_NEAR(landing->width(), 640 * 1280 / 920.0, 1e-9);
    EXPECT_NEAR(landing->x(), (720 - 640 * 1280 / 920.0) / 2, 1e-9);
    EXPECT_EQ(landing->parent(), &Framework::engine()->stage());
}

TEST(Landing, FileAndGeometry)
{
    EXPECT_EQ(UiManager::landingFile(true, 768, 1024), "Default-Portrait@2x.png");
    EXPECT_EQ(UiManager::landingFile(false, 768, 1024), "Default-Portrait.png");
    EXPECT_EQ(UiManager::landingFile(false, 640, 960), "Default@2x.png");
    EXPECT_EQ(UiManager::landingFile(false, 640, 1136), "Default-568h@2x.png");
    // The height ratio 960 / 920 = 1.0435 beats 540 / 640 = 0.84, so the width is 640 * 1.0435 =
    // 667.83 and x is (540 - 667.83) / 2 = -63.91.
    const QRectF a = UiManager::landingRect(true, QSizeF(540, 960), QSize(540, 960), 640, 920);
    EXPECT_NEAR(a.width(), 667.83, 0.01);
    EXPECT_NEAR(a.height(), 960, 1e-9);
    EXPECT_NEAR(a.x(), -63.91, 0.01);
    EXPECT_NEAR(a.y(), 0, 1e-9);
    // Here the width ratio wins, 600 / 640 = 0.9375, so the height is 920 * 0.9375 = 862.5 and the
    // overhang of 62.5 is split evenly above and below.
    const QRectF b = UiManager::landingRect(true, QSizeF(600, 800), QSize(600, 800), 640, 920);
    EXPECT_EQ(b, QRectF(0, -31.25, 600, 862.5));
    // With false as the first argument nothing is scaled by ratio: the rectangle is the full 640 x
    // 1136, and the 600 x 800 has no effect.
    EXPECT_EQ(UiManager::landingRect(false, QSizeF(600, 800), QSize(640, 1136), 640, 920), QRectF(0, 0, 640, 1136));
}

TEST(FirstScreen, FirstMissingStepWins)
{
    struct Case {
        int studentId, schoolId;
        std::optional<std::string> className, realname;
        int bookId;
        const char* screen;
    };
    // Zero and negative ids count as missing, and so do an unset and an empty text. The third row
    // lacks everything and still gives startView, so the student is checked first; the other rows
    // have at most one gap.
    const Case cases[] = {
        {12, 3, "（1）班", "", 7, "realnameView"},
        {0, 3, "（1）班", "Ann", 7, "startView"},
        {-1, 0, std::nullopt, std::nullopt, 0, "startView"},
        {12, 0, "（1）班", "Ann", 7, "schoolView"},
        {12, -1, "（1）班", "Ann", 7, "schoolView"},
        {12, 3, std::nullopt, "Ann", 7, "gradeView"},
        {12, 3, "", "Ann", 7, "gradeView"},
        {12, 3, "（1）班", std::nullopt, 7, "realnameView"},
        {12, 3, "（1）班", "Ann", 0, "bookView"},
        {12, 3, "（1）班", "Ann", 7, "unitView"},
    };
    Statement& s = Statement::getInstance();
    for (const auto& c : cases) {
        s.studentId = c.studentId;
        s.schoolId = c.schoolId;
        s.className = c.className;
        s.realname = c.realname;
        s.bookId = c.bookId;
        EXPECT_EQ(StartClass::firstScreen(s), c.screen) << c.studentId << "/" << c.schoolId << "/" << c.bookId;
    }
    // Statement is shared by the process, so without the reset the last row's student would still
    // be signed in for whatever runs next.
    s.reset();
}

} // namespace
