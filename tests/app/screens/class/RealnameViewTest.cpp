// The real name: its checks, the confirmation popup, what is stored and sent,
// and offline.
#include "ClassFixture.h"

#include "app/StartClass.h"
#include "app/controller/RealnameController.h"
#include "app/mobile/component/common/SyncButton.h"
#include "app/model/RealnameModel.h"
#include "app/view/RealnameView.h"
#include "platform/controls/Button.h"
#include "platform/controls/Header.h"
#include "platform/controls/TextInput.h"

namespace {

using namespace classtest;

// Types a name, taps next and follows the popup's two answers into the student row, Statement, the
// recorded calls and the navigator. SetUp() shows gradeView and then the name screen, so each test
// starts on the screen with a screen before it. next() only opens the popup; nothing is stored or
// sent until "确定" is tapped.
class RealnameScreen : public ClassFixture {
protected:
    void SetUp() override
    {
        ClassFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto model = std::make_shared<RealnameModel>();
        controller = std::make_shared<RealnameController>(model);
        view = std::make_shared<RealnameView>(model, controller);
        place(view);
        Framework::showScreen("gradeView");
        show("realnameView");
    }
    void next(const std::string& name)
    {
        view->realnameInput->setText(name);
        engine->tap(*view->nextBtn);
    }
    std::string message() const { return view->validateTxt->text(); }

    std::shared_ptr<RealnameController> controller;
    std::shared_ptr<RealnameView> view;
};

TEST_F(RealnameScreen, AnEmptyNameIsRefused)
{
    next("");
    EXPECT_EQ(message(), "真实姓名不能为空！");
    EXPECT_TRUE(popups().empty());
    leave("bookView");
    show("realnameView");
    EXPECT_EQ(message(), "真实姓名不能为空！") << "leaving keeps the message";

    // Just the empty string is refused; the three spaces appear unchanged in the popup text.
    next("   ");
    EXPECT_EQ(topMessage(), "学生姓名是：   \n\n（确定之后无法修改哦！）") << "spaces pass, untrimmed";
}

TEST_F(RealnameScreen, ConfirmedOnlineIsStoredSentAndGoesToTheShelf)
{
    // Both kinds of quote are in the name, so it survives only if the database write and the call
    // each handle quoting.
    const std::string name = "O'Brien \"小明\"";
    next(name);
    EXPECT_EQ(topMessage(), "学生姓名是：" + name + "\n\n（确定之后无法修改哦！）");
    ASSERT_TRUE(tapLabel("确定"));
    EXPECT_TRUE(popups().empty());
    // Checked before any waiting, which shows that the screen does not hang on the service.
    EXPECT_EQ(shownLast(), "bookView") << "at once, without the answer";
    EXPECT_EQ(studentRow()["realname"], name);
    EXPECT_EQ(Statement::getInstance().realname.value_or(""), name);
    EXPECT_EQ(count("Loading:正在请求服务器"), 0);
    // The call goes out in the background, so it has to be awaited.
    ASSERT_TRUE(waitFor([&] { return callsOf("Student.set_nickname").size() == 1; }));
    EXPECT_EQ(callsOf("Student.set_nickname")[0], (Value{{"memberId", pupil}, {"nickname", name}}));

    leave("bookView");
    show("realnameView");
    EXPECT_EQ(view->realnameInput->text(), name) << "shown again as typed";
}

TEST_F(RealnameScreen, ConfirmedOfflineStoresNothing)
{
    // An old message is put there first; otherwise the check that confirming clears it would prove
    // nothing.
    view->validateTxt->setText("真实姓名不能为空！");
    popuptest::connected() = false;
    next("王小明");
    ASSERT_TRUE(tapLabel("确定"));
    EXPECT_EQ(message(), "");
    EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"});
    EXPECT_EQ(view->realnameInput->text(), "王小明");
    EXPECT_EQ(Statement::getInstance().realname.value_or(""), "");
    EXPECT_EQ(studentRow()["realname"], "");
    EXPECT_EQ(shownLast(), "realnameView");
    Statement& s = Statement::getInstance();
    // With class and book set, the real name is the one thing still lacking, so it decides the
    // first screen.
    s.className = "3";
    s.bookId = 7;
    EXPECT_EQ(StartClass::firstScreen(s), "realnameView") << "the next start still comes here";
    // The condition never holds, so this simply gives a stray call 200 ms to arrive before the
    // check for none.
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(callsOf("Student.set_nickname").empty());
}

TEST_F(RealnameScreen, IWroteItWrongKeepsTheName)
{
    // The last character is 眀, a look-alike of 明: a believable slip that must stay in the field
    // for correcting.
    next("王小眀");
    ASSERT_TRUE(tapLabel("我写错了"));
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(view->realnameInput->text(), "王小眀");
    EXPECT_EQ(studentRow()["realname"], "");
    EXPECT_EQ(shownLast(), "realnameView");
}

TEST_F(RealnameScreen, AStoredNameIsShownAndMayBeConfirmedAgain)
{
    Statement::getInstance().realname = "李雷";
    // SetUp() showed the screen before the name was set; showing it again loads the name into the
    // field.
    show("realnameView");
    EXPECT_EQ(view->realnameInput->text(), "李雷");
    EXPECT_EQ(view->header->title(), "个人资料");
    engine->tap(*view->nextBtn);
    ASSERT_TRUE(tapLabel("确定"));
    EXPECT_EQ(studentRow()["realname"], "李雷");
    ASSERT_TRUE(waitFor([&] { return callsOf("Student.set_nickname").size() == 1; }));
}

TEST_F(RealnameScreen, AtMostFifteenCharacters)
{
    // Sixteen characters go in and the last is cut. The limit counts characters and not bytes, as
    // these take three bytes each in UTF-8.
    view->realnameInput->setText("一二三四五六七八九十一二三四五六");
    EXPECT_EQ(view->realnameInput->text(), "一二三四五六七八九十一二三四五");
}

TEST_F(RealnameScreen, BackEmptiesTheMessageAndGoesToTheGrades)
{
    // Puts a message up first, so that back has something to empty.
    next("");
    engine->tap(*view->backBtn);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(shownLast(), "gradeView");
    EXPECT_FALSE(view->backBtn->touchable());
    show("realnameView");
    EXPECT_TRUE(view->backBtn->touchable());
}

TEST_F(RealnameScreen, ItsSyncButtonIsNeverShownNorStarted)
{
    ASSERT_NE(controller->syncBtn, nullptr);
    // The button exists but hangs in no display tree, so it has no stage.
    EXPECT_EQ(controller->syncBtn->stage(), nullptr);
    next("王小明");
    ASSERT_TRUE(tapLabel("确定"));
    EXPECT_EQ(controller->phase(), SyncController::Phase::Idle);
    EXPECT_FALSE(Messager::getInstance().hasEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE));
}

} // namespace
