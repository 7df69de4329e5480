// The information pages: the address each opens, where its web view lies, its
// lifetime (made after the slide-in, gone on leaving by either way), and one
// real load of the service's page in the native window.
#include "AccountFixture.h"

#include "app/controller/PolicyController.h"
#include "app/controller/ProblemController.h"
#include "app/model/PolicyModel.h"
#include "app/model/ProblemModel.h"
#include "app/view/AboutView.h"
#include "app/view/PolicyView.h"
#include "app/view/ProblemView.h"
#include "extensions/webview/WebView.h"
#include "platform/controls/Header.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/DeviceProfile.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

class InfoPages : public accounttest::AccountFixture {
protected:
    static std::shared_ptr<WebPageScreen> make(const std::string& id)
    {
        if (id == "aboutView")
            return std::make_shared<AboutView>();
        if (id == "problemView") {
            auto m = std::make_shared<ProblemModel>();
            return std::make_shared<ProblemView>(m, std::make_shared<ProblemController>(m));
        }
        auto m = std::make_shared<PolicyModel>();
        return std::make_shared<PolicyView>(m, std::make_shared<PolicyController>(m));
    }
    // Lets Qt delete what was handed to deleteLater.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(InfoPages, AddressPlaceAndLifetime)
{
    struct Page {
        const char* id;
        const char* title;
        const char* path;
        const char* back;
    };
    const std::vector<Page> pages = {{"aboutView", "关于我们", "/about.html", "settingView"},
                                     {"problemView", "常见问题", "/problem.html", "settingView"},
                                     {"policyView", "Keltura服务协议", "/policy.html", "registerView"}};
    settle();
    const int before = kx::WebView::liveCount();
    for (const Page& p : pages) {
        SCOPED_TRACE(p.id);
        auto view = make(p.id);
        root->addChild(view);
        EXPECT_EQ(view->header->title(), p.title);
        EXPECT_EQ(view->webView(), nullptr) << "nothing before the slide-in has ended";
        EXPECT_EQ(view->pageUrl(), service->base().toStdString() + p.path);

        for (int visit = 0; visit < 5; ++visit) {
            view->update();
            ASSERT_NE(view->webView(), nullptr);
            EXPECT_EQ(view->webView()->rect(), QRectF(0, 99, 720, 1181));
            EXPECT_EQ(view->webView()->url().toString().toStdString(), view->pageUrl());
            EXPECT_TRUE(view->webView()->widget()->isVisible());
            if (visit % 2 == 0) {
                engine->tap(*view->backButton);
                EXPECT_EQ(view->webView(), nullptr) << "gone before the slide";
                EXPECT_EQ(lastShown(), p.back);
                EXPECT_FALSE(view->backButton->touchable());
            } else {
                view->clean(); // left by the back key: removed when the slide has ended
                EXPECT_EQ(view->webView(), nullptr);
            }
        }
        settle();
        EXPECT_EQ(kx::WebView::liveCount(), before) << "no web view left behind";
        root->removeChild(view.get());
    }
}

// Records, at each change of screen, whether the page's web view still existed.
struct WatchingNavigator : FakeNavigator {
    std::function<bool()> pageShown;
    std::vector<bool> pageAtShow;
    void showScreen(const std::string& id) override
    {
        pageAtShow.push_back(pageShown());
        FakeNavigator::showScreen(id);
    }
};

TEST_F(InfoPages, TheBackButtonRemovesThePageBeforeTheSlide)
{
    auto view = make("policyView");
    root->addChild(view);
    WatchingNavigator watching;
    watching.pageShown = [&] { return view->webView() != nullptr; };
    Framework::setNavigator(&watching);
    view->update();
    engine->tap(*view->backButton);
    EXPECT_EQ(watching.shown, std::vector<std::string>{"registerView"});
    EXPECT_EQ(watching.pageAtShow, std::vector<bool>{false});
    Framework::setNavigator(&nav);
}

TEST_F(InfoPages, BelowTheStatusBarOnNewerIOS)
{
    Framework::isNewIOS = true;
    Framework::statusBarHeight = 40;
    EXPECT_EQ(WebPageScreen::pageRect(), QRectF(0, 139, 720, 1181));
    Framework::isNewIOS = false;
    EXPECT_EQ(WebPageScreen::pageRect(), QRectF(0, 99, 720, 1181));
}

TEST_F(InfoPages, LoadsTheServicesPageInTheNativeWindow)
{
    const kp::DeviceProfile& profile = kp::DeviceProfile::get("android");
    kp::NativeWindow window(*engine, profile, true);
    window.show();
    auto view = make("policyView");
    root->addChild(view);
    std::optional<bool> loaded;
    view->update();
    view->webView()->onLoadFinished([&](bool ok) { loaded = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }, 60000));
    EXPECT_TRUE(*loaded);
    EXPECT_TRUE(window.hasOverlay(view->webView()->widget()));
    EXPECT_EQ(view->webView()->widget()->title(), "Keltura服务协议");
    QTest::qWait(300);
    const QString dir = qEnvironmentVariableIsSet("KELTURA_UPDATE_DOCS") ? QStringLiteral(KELTURA_SOURCE_DIR "/docs/screens")
                                                                          : QStringLiteral(KELTURA_BINARY_DIR "/docs/screens");
    QDir().mkpath(dir);
    advance(100);
    EXPECT_TRUE(window.saveScreenshot(dir + "/policyView.png"));
    engine->tap(*view->backButton);
    EXPECT_FALSE(window.hasOverlay(view->webView() ? view->webView()->widget() : nullptr));
    settle();
}

} // namespace
