// A new pupil's whole journey through the real window against keltura-service:
// registration (with the agreement page), the school by search and by area,
// grade and class, real name, book, a unit's download, a sentence listened to
// and recorded from a spoken WAV file, play-all, the video cartoon, the daily
// report, every settings row, the profile, sign-out, and a sign-in on a fresh
// storage whose synchronisation brings the scores back. Input goes to the
// window only: taps at screen positions, typing into the native editors, and
// the back key to the focused widget.
#include "WindowDriver.h"

#include "XScreenCheck.h"
#include "support/ScreenCheck.h"

#include "app/BackKeyRules.h"
#include "app/enum/ViewEnum.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/model/Statement.h"
#include "app/view/BookView.h"
#include "app/view/GradeView.h"
#include "app/view/LoginView.h"
#include "app/view/ProblemView.h"
#include "app/view/ProfileView.h"
#include "app/view/RealnameView.h"
#include "app/view/RegisterView.h"
#include "app/view/SchoolListView.h"
#include "app/view/SchoolSecondaryListView.h"
#include "app/view/SchoolView.h"
#include "app/view/SearchSchoolView.h"
#include "app/view/SentenceView.h"
#include "app/view/SettingView.h"
#include "app/view/UnitView.h"
#include "app/view/element/BookGroup.h"
#include "app/view/element/WebPageScreen.h"
#include "app/view/element/BookItem.h"
#include "app/view/element/ControlBarMc.h"
#include "app/view/element/FlvPlayer.h"
#include "app/view/element/SwfPlayer.h"
#include "platform/movie/Clip.h"
#include "app/view/element/Foot.h"
#include "app/view/element/RecordCircleButton.h"
#include "app/view/element/ReportItem.h"
#include "app/view/element/ScoreCircle.h"
#include "app/view/element/SentenceItem.h"
#include "app/view/element/SoundCircleButton.h"
#include "app/view/element/UnitItem.h"
#include "app/view/element/UnitTestItem.h"
#include "app/manager/DataManager.h"
#include "app/manager/UiManager.h"
#include "extensions/speech/SpeechNative.h"
#include "extensions/speech/VoiceActivity.h"
#include "extensions/speech/WavFile.h"
#include "extensions/webview/WebView.h"
#include "platform/controls/Button.h"
#include "platform/controls/List.h"
#include "platform/controls/TextRenderer.h"
#include "platform/controls/ToggleSwitch.h"
#include "platform/display/Image.h"
#include "platform/runtime/Device.h"
#include "service/ServiceProcess.h"
#include "extensions/speech/SpeechSamples.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <cmath>

namespace {

constexpr const char* PASSWORD = "Pw_journey1";
const char* const SENTENCE = "This is a photo of my family.";

// Where speech lies in a 16 kHz recording: first and last loud 10 ms frame, in ms.
std::pair<int, int> speechSpan(const std::string& wav)
{
    std::vector<std::int16_t> s;
    kx::WavFile::read(wav, s);
    int first = -1, last = -1;
    for (std::size_t f = 0; f + 160 <= s.size(); f += 160) {
        double sum = 0;
        for (std::size_t i = f; i < f + 160; ++i)
            sum += double(s[i]) * s[i];
        if (std::sqrt(sum / 160) > 500) {
            last = int(f / 16);
            if (first < 0)
                first = last;
        }
    }
    return {first, last + 10};
}

class Journey : public ::testing::Test {
protected:
    void SetUp() override
    {
        service = std::make_unique<servicetest::ServiceProcess>(QStringList{}, KELTURA_BINARY_DIR "/content");
        ASSERT_TRUE(service->running());
        ASSERT_TRUE(samples.ok());
        wav = samples.speak("sentence", SENTENCE);
        ASSERT_FALSE(wav.empty()) << "espeak-ng and sox make the recording";
        username = "journeypupil1"; // the service starts empty for each run
    }
    void TearDown() override { app.stop(); }

    std::vector<std::string> options() const
    {
        return {"--gateway", service->base().toStdString(), "--web", service->base().toStdString(), "--speech-input",
                wav};
    }
    // Names the step in the log; what must hold after every step is checked here.
    void step(const std::string& name)
    {
        app.advance(100);
        // What the pupil sees, painted incrementally with the native widgets, is a full repaint's picture.
        if (app.onX())
            EXPECT_TRUE(xscreen::isCurrent(app.window(), QString::fromStdString(name))) << "after " << name;
        else
            EXPECT_TRUE(screencheck::windowIsCurrent(app.window())) << "after " << name;
        std::fprintf(stderr, "journey: %s (on %s)\n", name.c_str(), WindowDriver::current().c_str());
        ASSERT_FALSE(HasFailure()) << "the journey broke before " << name;
    }
    // A popup's button, then its slide.
    void confirm(const std::string& label)
    {
        app.tapText(label);
        app.advance(100);
    }
    // An information page loaded, tapped inside so that it holds the focus, and drawn.
    void pageInFocus(const char* screen, const QString& title)
    {
        auto& page = WindowDriver::screen<WebPageScreen>(screen);
        ASSERT_NE(page.webView(), nullptr);
        QWebEngineView* web = page.webView()->widget();
        ASSERT_TRUE(app.waitUntil([&] { return web->title() == title; })) << web->title().toStdString();
        ASSERT_TRUE(app.waitUntil([&] { return web->focusProxy() != nullptr; }));
        // A tap inside the page gives it the focus, as on the device.
        app.clickOn(*web->focusProxy(), QPoint(200, 300));
        web->focusProxy()->setFocus(Qt::MouseFocusReason);
        app.advance(100);
        ASSERT_EQ(app.window().focusWidget(), web->focusProxy()) << "the focus lies inside the page";
        ASSERT_TRUE(app.waitUntil([&] { return WindowDriver::drawn(web); })) << "the page is never drawn";
    }
    // A cartoon on the native stage, over the unit map: the back key with the
    // focus on the player only leaves full screen (no exit toast, though the unit
    // map is top-level); then the bar's back button closes the player.
    void backKeyThenBarBack(CartoonPlayer& player)
    {
        // A tap on the picture leaves the focus on the player.
        app.clickOnScreen(QPointF(10, 10));
        if (!app.onX())
            player.setFocus(Qt::MouseFocusReason);
        app.advance(600);
        QWidget* focused = app.window().focusWidget();
        ASSERT_TRUE(focused == &player || player.isAncestorOf(focused)) << "the focus lies on the player";
        app.back();
        EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
        EXPECT_EQ(WindowDriver::current(), ViewEnum::UNIT_VIEW);
        EXPECT_FALSE(app.overlayShows("再按一次退出")) << "the press only left full screen";
        if (!player.isBarShown()) { // a tap on the picture brings the bar back
            app.clickOnScreen(QPointF(10, 10));
            app.advance(600);
        }
        ASSERT_TRUE(player.isBarShown());
        // Where the screen shows the button (the player covers it whole, scene on device pixels).
        app.clickOnScreen(player.bar()->backMc->sceneBoundingRect().center());
        app.advance(1200);
    }
    // ---- the steps both journeys take
    // The school search, from the school screen and back to it.
    void schoolBySearch()
    {
        auto& schools = WindowDriver::screen<SchoolView>(ViewEnum::SCHOOL_VIEW);
        ASSERT_TRUE(app.waitUntil([&] { return app.showsText("河北省"); })) << "no provinces";
        app.tap(*schools.searchButton);
        ASSERT_TRUE(app.reach(ViewEnum::SEARCH_SCHOOL_VIEW));
        auto& search = WindowDriver::screen<SearchSchoolView>(ViewEnum::SEARCH_SCHOOL_VIEW);
        app.typeInto(*search.searchInput, "明远");
        app.tap(*search.searchIcon);
        ASSERT_TRUE(app.waitUntil([&] { return app.showsText("正定县明远中学"); })) << "no search results";
        app.back();
        ASSERT_TRUE(app.reach(ViewEnum::SCHOOL_VIEW));
        step("school search");
    }
    // The school by area, grade and class, real name and the first book: on the unit map.
    void schoolGradeRealNameAndBook()
    {
        ASSERT_TRUE(app.waitUntil([&] { return app.showsText("河北省"); }));
        app.tapText("河北省");
        ASSERT_TRUE(app.waitUntil([&] { return app.showsText("石家庄市"); })) << "no cities";
        app.tapText("石家庄市");
        ASSERT_TRUE(app.reach(ViewEnum::SCHOOL_LIST_VIEW));
        ASSERT_TRUE(app.waitUntil([&] { return app.showsText("正定县"); })) << "no counties";
        app.tapText("正定县");
        ASSERT_TRUE(app.reach(ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW));
        ASSERT_TRUE(app.waitUntil([&] { return app.showsText("正定县明远中学"); })) << "no schools";
        app.tapText("正定县明远中学");
        ASSERT_TRUE(app.showsText("您的学校是：正定县明远中学"));
        confirm("确定");
        ASSERT_TRUE(app.reach(ViewEnum::GRADE_VIEW));
        EXPECT_EQ(state().schoolId, 1030);
        step("school by area");

        // ---- grade and class, real name, book
        auto& grade = WindowDriver::screen<GradeView>(ViewEnum::GRADE_VIEW);
        grade.gradeList->validate();
        app.tap(*grade.gradeList->rendererAt(0));
        app.advance(100);
        grade.classList->validate();
        app.tap(*grade.classList->rendererAt(1));
        confirm("确定");
        ASSERT_TRUE(app.reach(ViewEnum::REALNAME_VIEW));
        step("grade and class");

        auto& realname = WindowDriver::screen<RealnameView>(ViewEnum::REALNAME_VIEW);
        app.typeInto(*realname.realnameInput, "王小明");
        app.picture("live-realnameView-typing");
        app.tap(*realname.nextBtn);
        confirm("确定");
        ASSERT_TRUE(app.reach(ViewEnum::BOOK_VIEW));
        EXPECT_EQ(state().realname, std::optional<std::string>("王小明"));
        step("real name");

        ASSERT_TRUE(app.waitUntil([&] { return !WindowDriver::screen<BookView>(ViewEnum::BOOK_VIEW).groups().empty(); }));
        BookItem* book = nullptr;
        for (const auto& g : WindowDriver::screen<BookView>(ViewEnum::BOOK_VIEW).groups())
            for (const auto& item : g->items())
                if (item->nameText() && item->nameText()->text().find("必修一") != std::string::npos)
                    book = item.get();
        ASSERT_NE(book, nullptr) << "the first book is not on the shelf";
        app.tap(*book);
        ASSERT_TRUE(app.reach(ViewEnum::UNIT_VIEW));
        EXPECT_EQ(state().bookId, 1);
        step("book");
    }
    Statement& state() { return Statement::getInstance(); }
    kp::Value rows(const std::string& sql) const
    {
        kp::Value r = DataAccess().execute({sql, {}}).rows;
        return r.is_null() ? kp::Value::array() : r;
    }

    WindowDriver app;
    std::unique_ptr<servicetest::ServiceProcess> service;
    SpeechSamples samples;
    std::string wav, username;
    QTemporaryDir storage, freshStorage;
};

TEST_F(Journey, ANewPupilFromRegistrationToScoresSyncedBack)
{
    app.start(storage.path(), options());
    ASSERT_TRUE(app.reach(ViewEnum::START_VIEW)) << "the app did not start";
    step("start screen");

    // ---- registration, with a look at the agreement page
    app.tapText("注 册");
    ASSERT_TRUE(app.reach(ViewEnum::REGISTER_VIEW));
    auto& reg = WindowDriver::screen<RegisterView>(ViewEnum::REGISTER_VIEW);
    app.tap(*reg.agreementLine);
    ASSERT_TRUE(app.reach(ViewEnum::POLICY_VIEW));
    pageInFocus(ViewEnum::POLICY_VIEW, "Keltura服务协议");
    if (HasFatalFailure())
        return;
    app.picture("live-policyView");
    app.back();
    EXPECT_EQ(WindowDriver::screen<WebPageScreen>(ViewEnum::POLICY_VIEW).webView(), nullptr)
        << "its web view is gone at the press, before the slide";
    ASSERT_TRUE(app.reach(ViewEnum::REGISTER_VIEW)) << "the back key in the page leaves it";
    EXPECT_FALSE(app.overlayShows("再按一次退出")) << "one press, one back key";
    step("agreement page and back");

    // The back key with the focus in a native text editor: one press, back to the start screen.
    app.typeInto(*reg.usernameInput, "pupil");
    ASSERT_EQ(app.window().focusWidget(), reg.usernameInput->editor()) << "the focus lies in the editor";
    app.back();
    ASSERT_TRUE(app.reach(ViewEnum::START_VIEW)) << "the back key in the editor leaves the registration";
    EXPECT_FALSE(app.overlayShows("再按一次退出")) << "one press, one back key";
    EXPECT_TRUE(!reg.usernameInput->editor() || !reg.usernameInput->editor()->isVisible()) << "no editor left over";
    step("back key in a text editor");
    app.tapText("注 册");
    ASSERT_TRUE(app.reach(ViewEnum::REGISTER_VIEW));

    app.typeInto(*reg.usernameInput, username);
    app.typeInto(*reg.passwordInput, PASSWORD);
    app.picture("live-registerView-typing");
    app.tap(*reg.registerButton);
    ASSERT_TRUE(app.reach(ViewEnum::SCHOOL_VIEW)) << "registration did not end on the school screen: "
                                                  << reg.messageLine->text();
    EXPECT_GT(state().studentId, 0);
    step("registered");

    // ---- school: by search, then by area
    schoolBySearch();
    schoolGradeRealNameAndBook();
    if (HasFatalFailure())
        return;

    // ---- a unit's download; a sentence listened to and recorded
    ASSERT_TRUE(app.waitUntil([&] { return app.showsText("Unit 2 My Family"); }));
    app.tapText("Unit 2 My Family");
    ASSERT_TRUE(app.showsText("需要下载后才能使用，确定下载吗？"));
    app.tapText("确定");
    app.advance(16);
    app.picture("live-download");
    ASSERT_TRUE(app.waitUntil([&] { return app.showsText("Lesson 1 Family Photos"); }, 120000)) << "the unit did not open";
    step("download");

    app.tapText("Lesson 1 Family Photos");
    ASSERT_TRUE(app.reach(ViewEnum::SENTENCE_VIEW));
    auto& sentences = WindowDriver::screen<SentenceView>(ViewEnum::SENTENCE_VIEW);
    ASSERT_FALSE(sentences.rows().empty());
    SentenceItem& first = *sentences.rows()[0];
    if (!first.isSelected()) {
        app.tap(*first.text());
        app.advance(600);
    }
    ASSERT_TRUE(first.isSelected());
    app.tap(*first.earphone());
    EXPECT_NE(first.earphoneStatus(), 0) << "listening";
    // The sound's length is read from the file; then its ring runs on app time.
    ASSERT_TRUE(app.waitUntil([&] { return first.earphone()->pauseIcon()->visible(); })) << "the sound did not start";
    ASSERT_TRUE(app.runUntil([&] { return first.earphoneStatus() == 0; }, 60000)) << "the ring did not end";
    EXPECT_EQ(rows("SELECT listen FROM sentence_log")[0]["listen"], 1) << "the listen is counted";
    app.advance(200);
    step("listen");

    const auto [speechStart, speechEnd] = speechSpan(wav);
    ASSERT_GT(speechEnd, speechStart);
    app.tap(*first.recordButton());
    const std::int64_t tapped = app.releasedAt(); // the attempt starts at the release
    std::int64_t badgeAt = -1, recordedAt = -1;
    const QString attempt = QString::fromStdString(kx::SpeechNative::temporaryRecordingPath());
    QElapsedTimer recognising;
    qint64 recognisedWall = -1;
    ASSERT_TRUE(app.waitUntil([&] {
        if (recordedAt < 0 && QFileInfo(attempt).size() > 44) { // the voice-activity end wrote the attempt
            recordedAt = kp::Scheduler::instance().now();
            recognising.start();
        }
        if (first.badge() && first.badge()->visible() && first.badge()->text() && !first.badge()->text()->text().empty()) {
            if (badgeAt < 0) {
                badgeAt = kp::Scheduler::instance().now();
                recognisedWall = recognising.isValid() ? recognising.elapsed() : -1;
            }
            return true;
        }
        return false;
    }, 120000)) << "no score";
    const int score = std::stoi(first.badge()->text()->text());
    EXPECT_GT(score, 0);
    const std::string coloured = first.text()->text();
    EXPECT_NE(coloured.find("<span class='"), std::string::npos) << "words coloured: " << coloured;
    const double waited = double(badgeAt - (tapped + speechEnd));
    const double utterance = speechEnd - speechStart;
    const double goal = kx::VoiceActivity::TRAILING_SILENCE_MS + 0.15 * utterance + SentenceItem::POLL_MS;
    std::fprintf(stderr, "journey: score %d; wait from the end of speech to the badge %.0f ms (goal %.0f ms: %d tail + "
                         "0.15 x %.0f ms + %d poll); of it, end of speech to the attempt's end %lld ms, then %lld ms "
                         "of app time to the badge (recognition %lld ms wall)\n",
                 score, waited, goal, kx::VoiceActivity::TRAILING_SILENCE_MS, utterance, SentenceItem::POLL_MS,
                 (long long)(recordedAt - (tapped + speechEnd)), (long long)(badgeAt - recordedAt),
                 (long long)recognisedWall);
    RecordProperty("scoreWaitMs", int(waited));
    RecordProperty("scoreWaitGoalMs", int(goal));
    app.advance(1500);
    step("recorded and scored");

    // ---- play-all
    Foot& foot = *sentences.foot();
    app.tap(*foot.playImage());
    ASSERT_TRUE(app.waitUntil([&] { return foot.status() == Foot::PLAY && !foot.isLoading(); })) << "nothing plays";
    app.advance(1000);
    app.tap(*foot.pauseImage());
    app.advance(200);
    EXPECT_EQ(foot.status(), Foot::PAUSE);
    const double pausedAt = foot.progress();
    app.advance(1000);
    EXPECT_EQ(foot.progress(), pausedAt) << "paused";
    app.tap(*foot.playImage());
    EXPECT_EQ(foot.status(), Foot::PLAY);
    // To the end, on app time: the whole course counts as listened to once.
    ASSERT_TRUE(app.runUntil([&] { return foot.status() == Foot::STOP; }, 600000)) << "play-all did not end";
    for (const kp::Value& r : rows("SELECT listen FROM sentence_log WHERE courseId = " + std::to_string(state().courseId)))
        EXPECT_GE(r["listen"].get<int>(), 1);
    EXPECT_FALSE(rows("SELECT * FROM course_log_day").empty()) << "today's practice is logged";
    step("play-all");

    // ---- the course list the back key leads to, then the unit map, where the video cartoon plays
    app.back();
    ASSERT_TRUE(app.reach(ViewEnum::COURSE_VIEW));
    ASSERT_TRUE(app.waitUntil([&] { return app.showsText("Video"); })) << "the course list offers the cartoon";
    app.back();
    ASSERT_TRUE(app.reach(ViewEnum::UNIT_VIEW));
    step("course list and back to the unit map");

    ASSERT_TRUE(app.waitUntil([&] { return app.showsText("Video"); })) << "the open unit offers the cartoon";
    app.tapText("Video");
    app.advance(200);
    EXPECT_EQ(kp::Device::displayState(), kp::Device::FULL_SCREEN_INTERACTIVE);
    FlvPlayer* flv = nullptr;
    for (FlvPlayer* p : app.window().findChildren<FlvPlayer*>())
        if (p->isVisible())
            flv = p;
    ASSERT_NE(flv, nullptr) << "no video on the native stage";
    ASSERT_TRUE(app.waitUntil([&] { return flv->framesShown() > 0; })) << "no picture";
    app.picture("live-cartoon");
    backKeyThenBarBack(*flv);
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(flv->isLoaded()) << "the player closed";
    EXPECT_EQ(WindowDriver::current(), ViewEnum::UNIT_VIEW);
    step("video cartoon");

    // ---- the animation cartoon of another unit, downloaded from the unit map
    ASSERT_TRUE(app.showsText("Unit 1 School Life"));
    app.tapText("Unit 1 School Life");
    ASSERT_TRUE(app.showsText("需要下载后才能使用，确定下载吗？"));
    app.tapText("确定");
    ASSERT_TRUE(app.waitUntil([&] { return app.showsText("Lesson 1 Greetings"); })) << "the unit did not open";
    ASSERT_EQ(app.textsOnScreen("Video").size(), 1u) << "one cartoon row, the open unit's";
    app.tapText("Video");
    EXPECT_EQ(kp::Device::displayState(), kp::Device::FULL_SCREEN_INTERACTIVE);
    SwfPlayer& swf = *UiManager::swfPlayer();
    ASSERT_TRUE(app.waitUntil([&] { return swf.isLoaded() || swf.hasFailed(); })) << "the animation never loaded";
    ASSERT_TRUE(swf.isLoaded()) << "the animation failed to load";
    ASSERT_TRUE(swf.isVisible());
    ASSERT_NE(swf.pictureClip(), nullptr);
    EXPECT_EQ(swf.pictureClip()->currentFrame(), 1) << "it waits at its first frame";
    ASSERT_TRUE(swf.isBarShown()) << "with its bar up";
    app.clickOnScreen(swf.bar()->playMc->sceneBoundingRect().center());
    app.advance(1000);
    EXPECT_GT(swf.pictureClip()->currentFrame(), 1) << "it plays on app time";
    app.picture("live-swfPlayer");
    backKeyThenBarBack(swf);
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(swf.isLoaded()) << "the player closed";
    EXPECT_EQ(WindowDriver::current(), ViewEnum::UNIT_VIEW);
    step("animation cartoon");

    // ---- the daily report
    app.tapText("报告");
    ASSERT_TRUE(app.reach(ViewEnum::REPORT_VIEW));
    app.advance(500);
    EXPECT_FALSE(app.shown<ReportItem>().empty()) << "today's practice is reported";
    ASSERT_TRUE(app.showsText("                报告小提示：")) << "the first visit explains the counts";
    confirm("今天不提示");
    EXPECT_FALSE(app.showsText("                报告小提示："));
    step("daily report");

    // ---- every settings row
    app.tapText("设置");
    ASSERT_TRUE(app.reach(ViewEnum::SETTING_VIEW));
    struct Row {
        const char* label;
        const char* opens; // the screen it shows, or "" for none
    };
    for (const Row& row : {Row{"我的书架", ViewEnum::BOOK_VIEW}, Row{"我的学校", ViewEnum::SCHOOL_VIEW},
                           Row{"我的班级", ViewEnum::CLASS_VIEW}, Row{"当前版本", ""}}) {
        SCOPED_TRACE(row.label);
        app.tapText(row.label);
        app.advance(600);
        if (*row.opens) {
            ASSERT_TRUE(app.reach(row.opens));
            app.back();
            ASSERT_TRUE(app.reach(ViewEnum::SETTING_VIEW)) << "the back key leads to the settings";
        } else {
            EXPECT_EQ(WindowDriver::current(), ViewEnum::SETTING_VIEW);
        }
    }
    step("settings rows that lead to screens");

    // The score row's switch: scores shown as levels, and back.
    ASSERT_EQ(app.shown<kp::ToggleSwitch>().size(), 1u);
    kp::ToggleSwitch& levels = *app.shown<kp::ToggleSwitch>()[0];
    const bool wasOn = DataManager::getIsShowIcon();
    for (const bool on : {!wasOn, wasOn}) {
        app.tap(levels);
        app.advance(300);
        EXPECT_EQ(levels.isSelected(), on);
        EXPECT_EQ(DataManager::getIsShowIcon(), on);
    }
    step("score switch");

    // The frequent questions in the web view: the back key with the focus inside the page.
    app.tapText("常见问题");
    ASSERT_TRUE(app.reach(ViewEnum::PROBLEM_VIEW));
    pageInFocus(ViewEnum::PROBLEM_VIEW, "常见问题");
    if (HasFatalFailure())
        return;
    app.picture("live-problemView");
    app.back();
    EXPECT_EQ(WindowDriver::screen<WebPageScreen>(ViewEnum::PROBLEM_VIEW).webView(), nullptr) << "gone at the press";
    ASSERT_TRUE(app.reach(ViewEnum::SETTING_VIEW));
    EXPECT_FALSE(app.overlayShows("再按一次退出")) << "the press counted once";
    step("frequent questions");

    // On the settings screen (top-level) a press asks for a second one, in the native toast.
    app.back();
    app.advance(100);
    EXPECT_TRUE(app.overlayShows("再按一次退出"));
    EXPECT_FALSE(kp::Lifecycle::instance().hasExited());
    app.picture("live-exitTip");
    app.advance(int(BackKeyRules::EXIT_WINDOW_MS) + 100); // the exit sequence lapses
    EXPECT_EQ(WindowDriver::current(), ViewEnum::SETTING_VIEW);
    step("exit toast");

    app.tapText("关于我们");
    ASSERT_TRUE(app.reach(ViewEnum::ABOUT_VIEW));
    app.tap(*WindowDriver::screen<WebPageScreen>(ViewEnum::ABOUT_VIEW).backButton);
    ASSERT_TRUE(app.reach(ViewEnum::SETTING_VIEW));
    step("about page");

    app.tapText("在线反馈");
    app.advance(300);
    QPlainTextEdit* message = app.window().findChild<QPlainTextEdit*>("feedbackMessage");
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->isVisible()) << "the feedback form is open";
    QTest::keyClicks(message, "Nice app");
    app.advance(100);
    app.picture("live-feedback-typing");
    app.tapNative("取消");
    EXPECT_FALSE(message->isVisible());
    step("feedback form");

    app.tapText("清空缓存");
    ASSERT_TRUE(app.showsText("取消")) << "the clear-cache question";
    app.tapText("取消");
    app.tapText("电话反馈");
    EXPECT_EQ(WindowDriver::current(), ViewEnum::SETTING_VIEW);
    step("the other settings rows");

    // ---- the profile, and sign-out with synchronisation
    app.tapText("我的资料");
    ASSERT_TRUE(app.reach(ViewEnum::PROFILE_VIEW));
    {
        auto& profile = WindowDriver::screen<ProfileView>(ViewEnum::PROFILE_VIEW);
        const QRectF name = profile.usernameText()->getBounds(&app.engine().stage());
        EXPECT_EQ(profile.usernameText()->text(), username);
        EXPECT_LE(name.right(), app.engine().stage().stageWidth()) << "the user name lies within the screen";
        EXPECT_GT(name.left(), app.engine().stage().stageWidth() / 2.0) << "at the row's right end";
        app.tap(*profile.quitButton());
    }
    ASSERT_TRUE(app.showsText("同步并退出")) << "unsynchronised practice";
    app.tapText("同步并退出");
    ASSERT_TRUE(app.reach(ViewEnum::START_VIEW)) << "signed out after the synchronisation";
    EXPECT_EQ(state().studentId, 0);
    ASSERT_TRUE(app.showsText("同步成功，加油哦！"));
    confirm("确定");
    step("signed out");

    // ---- sign-in on a fresh storage: the synchronisation brings the score back
    const int pupil = std::stoi(rows("SELECT id FROM student WHERE username = '" + username + "'")[0]["id"].dump());
    const kp::Value practised = rows("SELECT sentenceId, score FROM sentence_log WHERE studentId = " + std::to_string(pupil));
    ASSERT_FALSE(practised.empty());
    app.stop();
    app.start(freshStorage.path(), options());
    ASSERT_TRUE(app.reach(ViewEnum::START_VIEW));
    app.tapText("登 录");
    ASSERT_TRUE(app.reach(ViewEnum::LOGIN_VIEW));
    auto& login = WindowDriver::screen<LoginView>(ViewEnum::LOGIN_VIEW);
    app.typeInto(*login.usernameInput, username);
    app.typeInto(*login.passwordInput, PASSWORD);
    app.tap(*login.loginButton);
    ASSERT_TRUE(app.waitUntil([&] { return WindowDriver::current() != ViewEnum::LOGIN_VIEW; })) << login.messageLine->text();
    ASSERT_TRUE(app.reach(ViewEnum::UNIT_VIEW)) << "signed in to the unit map";
    EXPECT_EQ(state().studentId, pupil);
    EXPECT_TRUE(rows("SELECT * FROM sentence_log").empty()) << "a fresh storage knows no practice";
    app.tapText("同步");
    ASSERT_TRUE(app.waitUntil([&] {
        return rows("SELECT sentenceId, score FROM sentence_log WHERE studentId = " + std::to_string(pupil)) == practised;
    }, 60000)) << "the scores did not come back";
    step("signed in on a fresh storage, scores back");
}

// The same app on a desktop's X server (the test entry starts one of the size
// KELTURA_XVFB_SCREEN asks for): the window zoomed to fit, input through the
// server at window positions, and after each step the server's picture
// against full repaints. The back key over a page opened from a focused
// editor, over the cartoon and over a native dialog; the cartoon closed with
// its bar's back button, also with a quick tap after it.
TEST_F(Journey, OnADesktopScreenZoomedToFit)
{
    const QSize screen = support::requestedScreen();
    ASSERT_FALSE(screen.isEmpty()) << "runs on an X server: KELTURA_XVFB_SCREEN=WxHxD";
    // The X server shows a web page's picture a little after Qt has it: the
    // server's picture is compared once it settles, after each step below;
    // after each advance of the clock, the window as Qt paints it.
    app.start(storage.path(), options(), WindowDriver::Screen::X);
    if (HasFatalFailure())
        return;
    // As the window fits a desktop: the device's screen within 92% of the desktop's height.
    EXPECT_NEAR(app.window().zoom(), std::min(1.0, screen.height() * 0.92 / 1280), 0.005);
    ASSERT_TRUE(app.reach(ViewEnum::START_VIEW)) << "the app did not start";
    step("start screen");

    // ---- the agreement page opened from a focused, typed-into editor
    app.tapText("注 册");
    ASSERT_TRUE(app.reach(ViewEnum::REGISTER_VIEW));
    auto& reg = WindowDriver::screen<RegisterView>(ViewEnum::REGISTER_VIEW);
    app.typeInto(*reg.usernameInput, "pupil");
    ASSERT_EQ(QApplication::focusWidget(), reg.usernameInput->editor()) << "the X focus lies in the editor";
    step("typing the user name");
    app.tap(*reg.agreementLine);
    ASSERT_TRUE(app.reach(ViewEnum::POLICY_VIEW));
    auto& policy = WindowDriver::screen<WebPageScreen>(ViewEnum::POLICY_VIEW);
    ASSERT_NE(policy.webView(), nullptr);
    QWebEngineView* web = policy.webView()->widget();
    ASSERT_TRUE(app.waitUntil([&] { return web->title() == "Keltura服务协议" && WindowDriver::drawn(web); }))
        << "the page is never drawn";
    app.advance(300);
    app.picture("desktop-webPage");
    step("agreement page");
    app.back();
    ASSERT_TRUE(app.reach(ViewEnum::REGISTER_VIEW)) << "the back key in the page leaves it";
    EXPECT_FALSE(app.overlayShows("再按一次退出")) << "one press, one back key";
    step("agreement page and back");
    app.back();
    ASSERT_TRUE(app.reach(ViewEnum::START_VIEW)) << "a later press still works";
    step("registration and back");

    // ---- registration, the school, grade, real name and the book
    app.tapText("注 册");
    ASSERT_TRUE(app.reach(ViewEnum::REGISTER_VIEW));
    app.typeInto(*reg.usernameInput, username);
    app.typeInto(*reg.passwordInput, PASSWORD);
    app.picture("desktop-textEditor");
    step("typing the password");
    app.tap(*reg.registerButton);
    ASSERT_TRUE(app.reach(ViewEnum::SCHOOL_VIEW)) << "registration did not end on the school screen: "
                                                  << reg.messageLine->text();
    step("registered");
    schoolGradeRealNameAndBook();
    if (HasFatalFailure())
        return;

    // ---- the video cartoon, closed with its bar's back button where the screen shows it
    ASSERT_TRUE(app.waitUntil([&] { return app.showsText("Unit 2 My Family"); }));
    app.tapText("Unit 2 My Family");
    app.tapText("确定");
    ASSERT_TRUE(app.waitUntil([&] { return app.showsText("Lesson 1 Family Photos"); }, 120000)) << "the unit did not open";
    step("download");
    const auto openCartoon = [&]() -> FlvPlayer* {
        app.tapText("Video");
        app.advance(200);
        EXPECT_EQ(kp::Device::displayState(), kp::Device::FULL_SCREEN_INTERACTIVE);
        for (FlvPlayer* p : app.window().findChildren<FlvPlayer*>())
            if (p->isVisible() && app.waitUntil([p] { return p->framesShown() > 0; }))
                return p;
        ADD_FAILURE() << "no video shown on the native stage";
        return nullptr;
    };
    ASSERT_TRUE(app.waitUntil([&] { return app.showsText("Video"); }));
    FlvPlayer* flv = openCartoon();
    ASSERT_NE(flv, nullptr);
    app.advance(600);
    app.picture("desktop-cartoon");
    step("cartoon");
    {
        // The check itself: the scene drawn at 1:1 in the zoomed player is seen.
        const QTransform zoomed = flv->transform();
        flv->setTransform(QTransform());
        EXPECT_FALSE(xscreen::isCurrent(app.window(), "cartoon-at-1to1", -1)) << "a player drawn at 1:1 is caught";
        flv->setTransform(zoomed);
        app.advance(100);
    }
    backKeyThenBarBack(*flv);
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(flv->isLoaded()) << "the bar's back button closed the player";
    EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
    EXPECT_EQ(WindowDriver::current(), ViewEnum::UNIT_VIEW);
    step("cartoon closed");

    // A quick tap on the picture right after the bar's back button: the player still closes.
    flv = openCartoon();
    ASSERT_NE(flv, nullptr);
    if (!flv->isBarShown())
        app.clickOnScreen(QPointF(10, 10));
    app.advance(300);
    ASSERT_TRUE(flv->isBarShown());
    app.clickOnScreen(flv->bar()->backMc->sceneBoundingRect().center());
    app.clickOnScreen(QPointF(10, 10)); // within the unload's delay
    app.advance(1200);
    EXPECT_FALSE(flv->isLoaded()) << "the player closed after all";
    EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
    step("cartoon closed with a quick tap after");

    // ---- the feedback dialog: the back key closes it and does nothing else
    app.tapText("设置");
    ASSERT_TRUE(app.reach(ViewEnum::SETTING_VIEW));
    app.tapText("在线反馈");
    app.advance(300);
    QPointer<QPlainTextEdit> message = app.window().findChild<QPlainTextEdit*>("feedbackMessage");
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->isVisible()) << "the feedback form is open";
    app.clickOn(*message, message->rect().center());
    app.type(message, "Nice app");
    app.advance(100);
    EXPECT_EQ(message->toPlainText(), "Nice app") << "typed through the X server";
    app.picture("desktop-feedback");
    step("feedback dialog");
    app.back();
    app.advance(300);
    EXPECT_TRUE(!message || !message->isVisible()) << "the back key closes the dialog";
    EXPECT_FALSE(app.overlayShows("再按一次退出")) << "and does nothing else";
    EXPECT_FALSE(kp::Lifecycle::instance().hasExited());
    EXPECT_EQ(WindowDriver::current(), ViewEnum::SETTING_VIEW);
    step("feedback dialog closed by the back key");
}

} // namespace
