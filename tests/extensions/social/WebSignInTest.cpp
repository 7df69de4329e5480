// QQ sign-in in the web view over the native window, against the loopback fake.
#include "extensions/social/FakeQQConnect.h"
#include "extensions/social/QQConnectConfig.h"
#include "extensions/social/QQConnectSdk.h"
#include "extensions/social/WebAuthorizationPage.h"
#include "platform/display/Engine.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Settings.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using kx::QQConnectConfig;
using kx::SocialSdk;

// The members are destroyed in reverse order: the SDK goes before the window that shows its page,
// and the window before the engine it was built on.
class WebSignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp::Settings::reset();
        kp::Settings::set(QQConnectConfig::BASE, fake.base().toStdString());
        kp::Settings::set(QQConnectConfig::APP_ID, FakeQQConnect::APP_ID);
        kp::Settings::set(QQConnectConfig::APP_KEY, FakeQQConnect::APP_SECRET);
        kp::Settings::set(QQConnectConfig::REDIRECT_URI, FakeQQConnect::REDIRECT);
        // Selects the page with a web view; pageWidget() relies on it, since it casts the SDK's
        // page to that type.
        kp::Settings::set(QQConnectConfig::BROWSER, "web");
        // The window has to be visible first, because a child widget only counts as visible when
        // its parents are.
        window.show();
        sdk.setPlatformActionListener(
            [this](int, const std::string&, const kp::Value& r) { calls.push_back("complete " + r.value("nickname", "")); },
            [this](int, const std::string&, const kp::Value& e) { calls.push_back("error " + e.dump()); },
            [this](int p, const std::string&) { calls.push_back("cancel " + std::to_string(p)); });
        sdk.open("5b2e91c07d4a");
    }
    void TearDown() override { kp::Settings::reset(); }

    // Null both when no page is open and when the open page is of another type, so callers assert
    // on it before use.
    QWidget* pageWidget() const
    {
        auto* page = dynamic_cast<kx::WebAuthorizationPage*>(sdk.page());
        return page ? page->widget() : nullptr;
    }

    FakeQQConnect fake;
    const kp::DeviceProfile& profile = kp::DeviceProfile::get("android");
    kp::Engine engine{profile.resolutionX, profile.resolutionY};
    kp::NativeWindow window{engine, profile, true};
    kx::QQConnectSdk sdk;
    std::vector<std::string> calls;
};

TEST_F(WebSignInTest, TheRedirectIsCaughtInTheViewAndTheProfileCompletes)
{
    sdk.getUserInfo(SocialSdk::QQ);
    QWidget* page = pageWidget();
    ASSERT_NE(page, nullptr);
    // No event loop has run since getUserInfo, so the page must be placed over the window within
    // that call.
    EXPECT_TRUE(window.hasOverlay(page));
    EXPECT_TRUE(page->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([this] { return !calls.empty(); }, 60000));
    EXPECT_EQ(calls, std::vector<std::string>{"complete 小明同学"});
    EXPECT_TRUE(sdk.isAuthorized(SocialSdk::QQ));
    // The SDK lets go of its page once the sign-in is over, so the widget pointer taken above must
    // not be used from here on.
    EXPECT_EQ(sdk.page(), nullptr);
    EXPECT_FALSE(fake.checksFailed);
}

TEST_F(WebSignInTest, CancelOnThePageCallsOnlyTheCancelCallback)
{
    sdk.getUserInfo(SocialSdk::QQ);
    QWidget* page = pageWidget();
    ASSERT_NE(page, nullptr);
    QPushButton* cancel = nullptr;
    // The button has no other handle here and is found by its label; if the label changes, the
    // assertion below fails instead of a null pointer being clicked.
    for (auto* b : page->findChildren<QPushButton*>())
        if (b->text() == "取消")
            cancel = b;
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !calls.empty(); }, 60000));
    // Runs the loop for a full second after the cancel, so that a redirect still loading could
    // show itself as a second callback or a token request.
    QTest::qWait(1000); // whatever the page still loads changes nothing
    EXPECT_EQ(calls, std::vector<std::string>{"cancel 6"});
    EXPECT_FALSE(sdk.isAuthorized(SocialSdk::QQ));
    EXPECT_EQ(fake.count("/oauth2.0/token"), 0);
}

} // namespace
