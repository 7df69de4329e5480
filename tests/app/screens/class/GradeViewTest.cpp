// The grade and class pick against keltura-service: the two lists, the popup,
// "Student.set_class", the stored class name and the screen that follows.
#include "ClassFixture.h"

#include "app/controller/GradeController.h"
#include "app/model/GradeModel.h"
#include "app/view/GradeView.h"
#include "platform/controls/Button.h"
#include "platform/controls/DefaultListItemRenderer.h"
#include "platform/controls/List.h"

namespace {

using namespace classtest;

// Drives the grade and class screen the way a pupil would, with a real model and controller behind
// the view, and checks the lists, the recorded calls, the stored row and the navigator. A test
// shows the screen, taps a grade row, then a class row, then "确定" in the popup, and waits for
// BIND_GRADE_COMPLETE before it looks at results. Row indices count from 0, while the grade ids
// and class numbers sent count from 1. SetUp() places the view without showing it, so a test can
// prepare Statement or the history before show().
class GradeScreen : public ClassFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base ends only the base's SetUp(), so it is checked for here
        // before the view is built on a half-made fixture.
        ClassFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto model = std::make_shared<GradeModel>();
        auto controller = std::make_shared<GradeController>(model);
        view = std::make_shared<GradeView>(model, controller);
        place(view);
        countAnswers(ServiceEvent::BIND_GRADE_COMPLETE);
    }
    void tapRow(kp::List& list, int index)
    {
        // Time has to pass first so that the list has built its rows; rendererAt() gives null for
        // a row that is not in view, and the assertion returns before that pointer is used.
        advance(20);
        kp::DisplayObject* row = list.rendererAt(index);
        ASSERT_NE(row, nullptr) << "row " << index << " not in view";
        engine->tap(*row);
        advance(20);
    }
    // Reads the data provider and not the row renderers, so rows outside the view count too. An
    // item without the field gives "", which keeps the size equal to the number of items.
    std::vector<std::string> labels(kp::List& list, const char* field) const
    {
        std::vector<std::string> out;
        for (const auto& item : list.dataProvider()->data())
            out.push_back(item.value(field, ""));
        return out;
    }
    // Grade and class by position, then "确定" in the popup, then the answer.
    void pick(int grade, int klass)
    {
        tapRow(*view->gradeList, grade);
        // A late class such as index 19 has no renderer until it is scrolled into view, and
        // tapRow() would fail on it.
        view->classList->scrollToPosition(view->classList->itemY(klass));
        tapRow(*view->classList, klass);
        ASSERT_TRUE(tapLabel("确定"));
        ASSERT_TRUE(answered(ServiceEvent::BIND_GRADE_COMPLETE));
    }

    // A new run of the app as far as the screen history goes.
    void freshHistory()
    {
        // Copied before reset() and put back after it, so the run starts with no screen history
        // but keeps the same atlases, storage folder and database. The navigator is set again as
        // well; what it recorded in nav.shown stays.
        const auto atlases = Framework::assetManager;
        const std::string storeDir = Framework::storeDir, db = Framework::db;
        Framework::reset();
        support::phoneMetrics();
        Framework::assetManager = atlases;
        Framework::storeDir = storeDir;
        Framework::db = db;
        Framework::setNavigator(&nav);
    }

    std::shared_ptr<GradeView> view;
};

TEST_F(GradeScreen, ListsFollowTheChosenGrade)
{
    show("gradeView");
    EXPECT_EQ(labels(*view->gradeList, "grade"), (std::vector<std::string>{"高中一年级", "高中二年级", "高中三年级"}));
    EXPECT_EQ(view->gradeList->selectedIndex(), -1);
    EXPECT_EQ(view->classList->dataProvider()->length(), 0) << "no classes before a grade";

    // Index 1 is the second grade, hence gradeId 2 below.
    tapRow(*view->gradeList, 1);
    EXPECT_EQ(view->gradeId(), 2);
    EXPECT_EQ(view->gradeName(), "高中二年级");
    const auto classes = labels(*view->classList, "classes");
    ASSERT_EQ(classes.size(), 20u);
    EXPECT_EQ(classes.front(), "（1）班");
    EXPECT_EQ(classes.back(), "（20）班");
    // The id is the position from 0, so the class labelled 20 has id 19; -1 would mean the field
    // is missing.
    EXPECT_EQ(view->classList->dataProvider()->getItemAt(19).value("id", -1), 19);

    // A class chosen, then "重新选择", then another grade: no class stays chosen.
    tapRow(*view->classList, 3);
    EXPECT_EQ(topMessage(), "您的班级是：高中二年级（4）班");
    ASSERT_TRUE(tapLabel("重新选择"));
    EXPECT_TRUE(popups().empty());
    // The row tapped before is tapped once more: "重新选择" must have cleared the selection, or the
    // list would see no change and open no popup.
    tapRow(*view->classList, 3);
    EXPECT_EQ(topMessage(), "您的班级是：高中二年级（4）班") << "the same row opens the popup again";
    ASSERT_TRUE(tapLabel("重新选择"));
    tapRow(*view->gradeList, 0);
    EXPECT_EQ(view->classList->selectedIndex(), -1);
    EXPECT_EQ(view->gradeName(), "高中一年级");
    EXPECT_TRUE(callsOf("Student.set_class").empty()) << "nothing sent without 确定";

    // Leaving forgets everything; showing again starts over.
    leave("realnameView");
    // leave() alone has to empty the name and both lists, because the same view object is shown
    // again below.
    EXPECT_EQ(view->gradeName(), "");
    EXPECT_EQ(view->gradeList->dataProvider()->length(), 0);
    EXPECT_EQ(view->classList->dataProvider()->length(), 0);
    show("gradeView");
    EXPECT_EQ(view->gradeList->selectedIndex(), -1);
    EXPECT_EQ(view->classList->dataProvider()->length(), 0);
}

TEST_F(GradeScreen, SecondGradeLastClassIsSentAndStored)
{
    Framework::showScreen("schoolView");
    show("gradeView");
    // Index 1 becomes gradeId 2 and index 19 becomes classNo 20.
    pick(1, 19);
    const Value sent = callsOf("Student.set_class");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["memberId"], pupil);
    EXPECT_EQ(sent[0]["gradeId"], 2);
    EXPECT_EQ(sent[0]["classNo"], 20);
    EXPECT_EQ(sent[0]["classNam"], "高中二年级（20）班");
    EXPECT_EQ(sent[0]["applicationId"], 256);
    EXPECT_EQ(count("Loading:正在请求服务器"), 1);
    EXPECT_EQ(count("LoadingClose"), 1);
    // Only the number is stored, as text, while the call carries the full name with the grade.
    EXPECT_EQ(studentRow()["className"], "20");
    EXPECT_EQ(Statement::getInstance().className.value_or(""), "20");
    EXPECT_EQ(shownLast(), "realnameView") << "no book and no real name yet";
}

struct NextCase {
    const char* name;
    // book and realname say what Statement already holds; firstScreen means that no other screen
    // was shown before this one.
    bool book, realname, firstScreen;
    const char* next;
};

TEST_F(GradeScreen, NextScreenAfterAPick)
{
    // Only a book, a real name and an earlier screen together lead back to settingView; with one
    // of them lacking, the name screen follows.
    const std::vector<NextCase> cases = {
        {"everything set", true, true, false, "settingView"},
        {"everything set, first screen of the run", true, true, true, "realnameView"},
        {"no book", false, true, false, "realnameView"},
        {"no real name", true, false, false, "realnameView"},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshHistory();
        Statement& s = Statement::getInstance();
        s.bookId = c.book ? 7 : 0;
        s.realname = c.realname ? "王小明" : "";
        if (!c.firstScreen)
            Framework::showScreen("settingView");
        show("gradeView");
        // Answers add up over the cases of this one test, so each round waits for one more than it
        // found; a fixed count would already be met by an earlier round.
        const int before = answers[ServiceEvent::BIND_GRADE_COMPLETE];
        tapRow(*view->gradeList, 0);
        tapRow(*view->classList, 0);
        ASSERT_TRUE(tapLabel("确定"));
        ASSERT_TRUE(answered(ServiceEvent::BIND_GRADE_COMPLETE, before + 1));
        EXPECT_EQ(shownLast(), c.next);
        // Hiding the view empties its lists, so the next case starts with nothing chosen.
        leave(shownLast());
    }
}

TEST_F(GradeScreen, AClassJoinedByNumberKeepsItsName)
{
    Statement& s = Statement::getInstance();
    // A class id marks a class joined by number. Memory and database are both set, since both are
    // compared after the pick.
    s.classId = 100111;
    s.className = "高中一年级（1）班";
    exec(dbPath, "UPDATE student SET classId = 100111, className = '高中一年级（1）班'");
    show("gradeView");
    pick(2, 4);
    // The pick is still sent, index 4 as class 5; just the stored name stays as it was.
    EXPECT_EQ(callsOf("Student.set_class")[0]["classNo"], 5);
    EXPECT_EQ(s.className.value_or(""), "高中一年级（1）班");
    EXPECT_EQ(studentRow()["className"], "高中一年级（1）班");
}

TEST_F(GradeScreen, ARefusedPickStaysWithoutAMessage)
{
    // The refusal still arrives as BIND_GRADE_COMPLETE, which pick() insists on, so the checks
    // below run after the answer and not before it.
    Statement::getInstance().studentId = pupil + 1000; // the service knows no such pupil
    show("gradeView");
    const auto shown = nav.shown;
    pick(0, 0);
    EXPECT_EQ(nav.shown, shown);
    EXPECT_EQ(count("LoadingClose"), 1);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(Statement::getInstance().className.value_or(""), "");
    EXPECT_EQ(studentRow()["className"], "");
}

TEST_F(GradeScreen, ALostCallClosesTheIndicatorAndSaysSo)
{
    service->stop();
    show("gradeView");
    const auto shown = nav.shown;
    // pick() would fail here, as it demands an answer that a stopped service cannot give; the
    // alert is awaited instead.
    tapRow(*view->gradeList, 0);
    tapRow(*view->classList, 0);
    ASSERT_TRUE(tapLabel("确定"));
    ASSERT_TRUE(waitFor([&] { return !alerts().empty(); }));
    EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"});
    EXPECT_GE(count("LoadingClose"), 1);
    EXPECT_EQ(nav.shown, shown);
}

TEST_F(GradeScreen, BackButton)
{
    Statement& s = Statement::getInstance();
    // A school id of -1 hides the button on show.
    s.schoolId = -1;
    show("gradeView");
    EXPECT_FALSE(view->backBtn->visible()) << "no school yet";
    // Changed while the screen is up; the button follows when the screen is left, without another
    // show().
    s.schoolId = 1001;
    leave("realnameView");
    EXPECT_TRUE(view->backBtn->visible()) << "leaving follows the school again";
    show("gradeView");
    EXPECT_TRUE(view->backBtn->visible());

    engine->tap(*view->backBtn);
    EXPECT_EQ(shownLast(), "schoolView");
    // One tap locks the button until the screen is shown again, so a second tap cannot navigate
    // twice.
    EXPECT_FALSE(view->backBtn->touchable());
    show("gradeView");
    EXPECT_TRUE(view->backBtn->touchable());

    // Without a signed-in pupil, back leads to the login and not to the school.
    s.studentId = 0;
    engine->tap(*view->backBtn);
    EXPECT_EQ(shownLast(), "loginView");
}

} // namespace
