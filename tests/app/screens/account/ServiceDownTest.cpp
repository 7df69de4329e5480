// Every remote action a pupil starts, with the service out of reach (the
// gateway on a loopback port where nothing listens): the call fails in
// transport, so no answer ever comes. The loading indicator it opened closes
// and the network popup says so, once; nothing else changes.
#include "AccountFixture.h"

#include "app/controller/BookController.h"
#include "app/controller/LoginController.h"
#include "app/controller/RegisterController.h"
#include "app/controller/SchoolSecondaryListController.h"
#include "app/event/SchoolEvent.h"
#include "app/mobile/component/common/AlertPopup.h"
#include "app/mobile/component/common/PassWordPopup.h"
#include "app/model/BookModel.h"
#include "app/model/LoginModel.h"
#include "app/model/RegisterModel.h"
#include "app/model/SchoolSecondaryListModel.h"
#include "app/view/LoginView.h"
#include "app/view/RegisterView.h"

namespace {

// Sends the calls to an address where the connection is refused, so each one ends in a transport
// failure instead of an answer. The tests then look at the popups and the native calls that
// remain.
class ServiceDown : public accounttest::AccountFixture {
protected:
    void SetUp() override
    {
        // An ASSERT that fails in the base set-up returns from that function only, so the result
        // has to be asked for before going on.
        AccountFixture::SetUp();
        if (HasFatalFailure())
            return;
        kp::Settings::set(kp::Settings::GATEWAY, "http://127.0.0.1:1");
        ServiceManager::init();
    }
    // The cast lets only alerts through, so a password popup that is still open is not counted.
    // With no alert open the list is empty, which is what the wait below tests for.
    std::vector<std::string> alerts() const
    {
        std::vector<std::string> out;
        for (PopupBase* p : popups())
            if (auto* a = dynamic_cast<AlertPopup*>(p))
                out.push_back(a->messageText()->text());
        return out;
    }
    // Screens built as the start-up builds them, listening from then on.
    template <class Model, class Controller, class View> std::shared_ptr<View> screen()
    {
        auto model = std::make_shared<Model>();
        auto view = std::make_shared<View>(model, std::make_shared<Controller>(model));
        root->addChild(view);
        view->update();
        return view;
    }
};

TEST_F(ServiceDown, EveryRemoteActionTellsThePupil)
{
    auto login = screen<LoginModel, LoginController, LoginView>();
    auto registration = screen<RegisterModel, RegisterController, RegisterView>();
    // These two have no view here. Nothing calls schools by name: the school choice reaches it
    // through the dispatched event, so it has to stay alive until the loop ends.
    auto bookModel = std::make_shared<BookModel>();
    BookController books(bookModel);
    SchoolSecondaryListController schools(std::make_shared<SchoolSecondaryListModel>());
    social->result = {{"nickname", "小明"}, {"figureurl_qq_1", "http://q.qlogo.cn/qqapp/101/AB12CD/40"}};

    struct Case {
        const char* action;
        std::function<void()> start;
        // False leaves the native calls unchecked; it does not claim that there are none.
        bool indicator; // the action opens the loading indicator
    };
    const std::vector<Case> cases = {
        {"sign-in",
         [&] {
             login->usernameInput->setText("someone");
             login->passwordInput->setText("secret");
             engine->tap(*login->loginButton);
         },
         true},
        {"QQ sign-in", [&] { engine->tap(*login->qqButton); }, true},
        {"registration",
         [&] {
             registration->usernameInput->setText("newpupil");
             registration->passwordInput->setText("secret1");
             engine->tap(*registration->registerButton);
         },
         true},
        {"book choice", [&] { books.saveServer(1, 1); }, true},
        {"school choice",
         [&] {
             Messager::getInstance().dispatchEvent(SchoolEvent(SchoolEvent::SCHOOL_SELECTED,
                 kp::Value{{"id", 9}, {"name", "实验中学"}, {"provinceId", 1}, {"cityId", 2}, {"countyId", 3}}));
         },
         true},
        {"password change",
         [&] {
             PopupManager::showPassWordPopup();
             // A failure here leaves the lambda only. The popup has to close on this tap, because
             // the loop ends each case by expecting no popup at all.
             ASSERT_TRUE(tapLabel("确定"));
         },
         false},
        {"real name", [&] { ServiceManager::setNickname(7, "王小明"); }, false},
    };
    Statement::getInstance().studentId = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Cleared for each case, so that front() and back() below belong to this action alone.
        popuptest::nativeCalls().clear();
        const std::size_t screens = nav.shown.size();
        c.start();
        ASSERT_TRUE(waitFor([&] { return !alerts().empty(); })) << "nothing said";
        // Time goes on after the first alert so that a second one would have come up by now;
        // comparing the whole list then rejects a repeated message.
        advance(500);
        QCoreApplication::processEvents();
        EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"});
        const auto& calls = popuptest::nativeCalls();
        if (c.indicator) {
            ASSERT_FALSE(calls.empty());
            // A prefix test: rfind from position 0 can match only at the start. "LoadingClose"
            // does not pass, since it has a C where the colon should be.
            EXPECT_EQ(calls.front().rfind("Loading:", 0), 0u) << calls.front();
            EXPECT_EQ(calls.back(), "LoadingClose");
        }
        EXPECT_EQ(nav.shown.size(), screens) << "no next screen without an answer";
        // The alert must be gone before the next case, or its wait would end at once on this old
        // message.
        ASSERT_TRUE(tapLabel("确定"));
        EXPECT_TRUE(popups().empty());
    }
    Statement::getInstance().studentId = 0;
}

} // namespace
