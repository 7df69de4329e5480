// The information pages: the address each opens, where its web view lies, its
// lifetime (made after the slide-in, gone on leaving by either way), and one
// real load of the service's page in the native window.
#include "AccountFixture.h"
#include "support/DocsFolder.h"

#include "app/BackKeyRules.h"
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
#include "platform/runtime/Keys.h"

#include <QPointer>
#include <functional>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// A navigator that holds one page screen under its id.
struct PageNavigator : FakeNavigator {
    std::string pageId;
    IView* page = nullptr;
    IView* getScreen(const std::string& id) override { return id == pageId ? page : FakeNavigator::getScreen(id); }
};

class InfoPages : public accounttest::AccountFixture {
protected:
    // Each page on a navigator of its own, shown after the screen its back leads
    // to, with the back key's rules listening as from the app's start.
    void onEachPage(const std::function<void(WebPageScreen& view, PageNavigator& pages, const char* back)>& fn)
    {
        struct Page {
            const char* id;
            const char* back;
        };
        BackKeyRules rules;
        for (const Page& p : {Page{"aboutView", "settingView"}, Page{"problemView", "settingView"},
                              Page{"policyView", "registerView"}}) {
            SCOPED_TRACE(p.id);
            auto view = make(p.id);
            root->addChild(view);
            PageNavigator pages;
            pages.pageId = p.id;
            pages.page = view.get();
            Framework::setNavigator(&pages);
            Framework::showScreen(p.back);
            fn(*view, pages, p.back);
            view->clean();
            Framework::setNavigator(&nav);
            root->removeChild(view.get());
            advance(BackKeyRules::EXIT_WINDOW_MS + 1);
        }
    }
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

// The back key leaves a page as its back button does: the page is gone at the
// press, before the slide, whichever page and wherever it leads back to.
TEST_F(InfoPages, TheBackKeyRemovesThePageBeforeTheSlide)
{
    onEachPage([&](WebPageScreen& view, PageNavigator& pages, const char* back) {
        const std::string id = pages.pageId;
        Framework::showScreen(id);
        view.update();
        ASSERT_NE(view.webView(), nullptr);
        QPointer<QWebEngineView> widget = view.webView()->widget();
        ASSERT_TRUE(widget->isVisible());

        kp::Keys::dispatchKeyDown(kp::Keys::BACK);
        EXPECT_EQ(pages.shown.back(), back);
        EXPECT_EQ(view.webView(), nullptr) << "gone at the press";
        EXPECT_TRUE(!widget || !widget->isVisible()) << "nothing of it over the slide";
        // A page shown first has nowhere to go back to: the press asks for another and the page stays.
        Framework::previousId.reset();
        Framework::currentId = id;
        view.update();
        kp::Keys::dispatchKeyDown(kp::Keys::BACK);
        EXPECT_EQ(Framework::currentId, std::optional<std::string>(id));
        EXPECT_NE(view.webView(), nullptr) << "the page stays with its screen";
    });
}

// The text the page's web view shows now (the engine answers later).
QString pageText(kx::WebView& view)
{
    std::optional<QString> text;
    view.widget()->page()->toPlainText([&](const QString& t) { text = t; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return text.has_value(); }, 60000)) << "no text from the page";
    return text.value_or(QString());
}

// The site cannot be reached: each page shows the app's own network message,
// never the engine's English error page with the address, and its back button
// and the back key still lead back.
TEST_F(InfoPages, AnUnreachableSiteShowsTheAppsOwnPage)
{
    kp::Settings::set(kp::Settings::WEB, "http://127.0.0.1:1"); // nothing listens there
    kp::NativeWindow window(*engine, kp::DeviceProfile::get("android"), true);
    window.show();
    onEachPage([&](WebPageScreen& view, PageNavigator& pages, const char* back) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(byKey ? "the back key" : "the back button");
            Framework::showScreen(pages.pageId);
            view.update();
            ASSERT_NE(view.webView(), nullptr);
            std::optional<bool> loaded;
            view.webView()->onLoadFinished([&](bool ok) { loaded = ok; });
            ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }, 60000));
            EXPECT_FALSE(*loaded);
            QString text;
            EXPECT_TRUE(QTest::qWaitFor([&] {
                text = pageText(*view.webView());
                return text.contains(QStringLiteral("请检查网络连接！"));
            }, 60000)) << text.toStdString();
            EXPECT_EQ(text.trimmed(), QStringLiteral("请检查网络连接！"));
            EXPECT_FALSE(text.contains("127.0.0.1"));
            EXPECT_TRUE(window.hasOverlay(view.webView()->widget()));
            if (byKey)
                kp::Keys::dispatchKeyDown(kp::Keys::BACK);
            else
                engine->tap(*view.backButton);
            EXPECT_EQ(pages.shown.back(), back);
            EXPECT_EQ(view.webView(), nullptr) << "gone at once";
        }
    });
    settle();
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
    const QString dir = support::docsFolder("screens");
    advance(100);
    EXPECT_TRUE(window.saveScreenshot(dir + "/policyView.png"));
    engine->tap(*view->backButton);
    EXPECT_FALSE(window.hasOverlay(view->webView() ? view->webView()->widget() : nullptr));
    settle();
}

} // namespace
