// QQ sign-in against a loopback stand-in of QQ Connect, driven without a screen.
#include "extensions/social/AuthorizationPage.h"
#include "extensions/social/FakeQQConnect.h"
#include "extensions/social/QQConnectConfig.h"
#include "extensions/social/QQConnectSdk.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using kx::QQConnectConfig;
using kx::SocialSdk;

// The list grows with every callback while the other fields keep the last one's values. Tests
// compare the whole list, so a second or a wrong callback shows up as a failure.
struct Outcome {
    std::vector<std::string> calls; // "complete", "error", "cancel"
    int platform = 0;
    std::string action;
    kp::Value data;
};

// Each test gets its own server, SDK and outcome, but Settings and the log capture are global:
// SetUp puts them into a known state and TearDown undoes that for the tests that follow.
class QQConnectSdkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp::Settings::reset();
        // The port differs from run to run, so the address can only be set once the fake is
        // listening.
        kp::Settings::set(QQConnectConfig::BASE, fake.base().toStdString());
        kp::Settings::set(QQConnectConfig::APP_ID, FakeQQConnect::APP_ID);
        kp::Settings::set(QQConnectConfig::APP_KEY, FakeQQConnect::APP_SECRET);
        kp::Settings::set(QQConnectConfig::REDIRECT_URI, FakeQQConnect::REDIRECT);
        kp::Settings::set(QQConnectConfig::BROWSER, "http");
        sdk.setPlatformActionListener(
            [this](int p, const std::string& a, const kp::Value& r) { record("complete", p, a, r); },
            [this](int p, const std::string& a, const kp::Value& e) { record("error", p, a, e); },
            [this](int p, const std::string& a) { record("cancel", p, a, nullptr); });
        kp::Log::startCapture();
    }
    void TearDown() override
    {
        kp::Log::stopCapture();
        kp::Settings::reset();
    }

    void record(const char* what, int platform, const std::string& action, const kp::Value& data)
    {
        out.calls.push_back(what);
        out.platform = platform;
        out.action = action;
        out.data = data;
    }

    // Runs the event loop until a callback came, then a little longer to catch a second one.
    void settle()
    {
        // The 60000 ms are a limit, not a delay: the wait ends as soon as a callback is recorded.
        // Clear the outcome before a second request, or the old entry ends the wait at once.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !out.calls.empty(); }, 60000));
        QTest::qWait(50);
    }

    FakeQQConnect fake;
    kx::QQConnectSdk sdk;
    Outcome out;
};

TEST_F(QQConnectSdkTest, SignInCompletesWithTheProfileAndKeepsSecretsOutOfTheLog)
{
    sdk.open("5b2e91c07d4a");
    sdk.getUserInfo(SocialSdk::QQ);
    EXPECT_TRUE(out.calls.empty()) << "never called back from inside the request";
    settle();

    // Stops the test here if the sign-in failed, as the checks below read the profile; the dump
    // then shows the error data.
    ASSERT_EQ(out.calls, std::vector<std::string>{"complete"}) << out.data.dump();
    EXPECT_EQ(out.platform, SocialSdk::QQ);
    EXPECT_EQ(out.action, SocialSdk::ACTION_USER_INFO);
    EXPECT_EQ(out.data.value("nickname", ""), "小明同学");
    EXPECT_EQ(out.data.value("figureurl_qq_1", ""),
              std::string("http://q.qlogo.cn/qqapp/") + FakeQQConnect::APP_ID + "/" + FakeQQConnect::OPEN_ID + "/40");
    EXPECT_FALSE(fake.checksFailed);
    EXPECT_TRUE(sdk.isAuthorized(SocialSdk::QQ));
    EXPECT_FALSE(sdk.isAuthorized(1));

    // These values travelled through requests and answers during the sign-in, or were handed to
    // open(). The search has to run while the capture from SetUp is on.
    for (const char* secret : {FakeQQConnect::TOKEN, FakeQQConnect::CODE, FakeQQConnect::APP_SECRET, "5b2e91c07d4a"})
        EXPECT_FALSE(kp::Log::contains(secret)) << secret;

    // Authorised: the profile comes without a new authorisation.
    out = {};
    sdk.getUserInfo(SocialSdk::QQ);
    settle();
    EXPECT_EQ(out.calls, std::vector<std::string>{"complete"});
    // Two profile requests but a single authorisation: the second getUserInfo went straight to the
    // profile with the token it had.
    EXPECT_EQ(fake.count("/oauth2.0/authorize"), 1);
    EXPECT_EQ(fake.count("/user/get_user_info"), 2);

    // Drops an authorisation already held, whereas cancelSignIn() in the next test ends a sign-in
    // still under way.
    sdk.cancelAuthorize(SocialSdk::QQ);
    EXPECT_FALSE(sdk.isAuthorized(SocialSdk::QQ));
}

TEST_F(QQConnectSdkTest, RefusalAndClosingThePageCallOnlyTheCancelCallback)
{
    sdk.open("5b2e91c07d4a");
    // The redirect now carries an error in place of a code, so there is nothing to exchange and
    // the token count below stays 0.
    fake.mode = FakeQQConnect::Mode::Deny;
    sdk.getUserInfo(SocialSdk::QQ);
    settle();
    EXPECT_EQ(out.calls, std::vector<std::string>{"cancel"});
    EXPECT_EQ(out.platform, SocialSdk::QQ);
    EXPECT_EQ(fake.count("/oauth2.0/token"), 0);
    EXPECT_FALSE(sdk.isAuthorized(SocialSdk::QQ));

    // The pupil closes the page before the provider answered: its answer is ignored.
    out = {};
    fake.mode = FakeQQConnect::Mode::Approve;
    sdk.getUserInfo(SocialSdk::QQ);
    // If the sign-in were already over, cancelling it would prove nothing, so the test stops here
    // in that case.
    ASSERT_TRUE(sdk.isSigningIn());
    sdk.cancelSignIn();
    settle();
    // Gives the provider's answer more time to arrive; it must add no "complete" behind the
    // "cancel".
    QTest::qWait(200);
    EXPECT_EQ(out.calls, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(sdk.isAuthorized(SocialSdk::QQ));
    EXPECT_FALSE(sdk.isSigningIn());
}

// Every case spoils one answer, and the number of token requests tells how far the client went.
// With a wrong state it stops before the exchange (0); with another app's client_id it has fetched
// a token (1) and must still not count as authorised.
TEST_F(QQConnectSdkTest, ForgedAnswersFailWithoutAuthorising)
{
    struct Case {
        FakeQQConnect::Mode mode;
        const char* name;
        int tokenRequests;
    };
    for (const Case& c : {Case{FakeQQConnect::Mode::WrongState, "state", 0},
                          Case{FakeQQConnect::Mode::OtherApp, "other app", 1},
                          Case{FakeQQConnect::Mode::UserInfoRefused, "user info", 1}}) {
        SCOPED_TRACE(c.name);
        // A new SDK for each case, so no authorisation or token from the case before can carry
        // over.
        kx::QQConnectSdk fresh;
        Outcome seen;
        fresh.setPlatformActionListener(
            [&](int, const std::string&, const kp::Value&) { seen.calls.push_back("complete"); },
            [&](int p, const std::string& a, const kp::Value& e) {
                seen.calls.push_back("error");
                seen.platform = p;
                seen.action = a;
                seen.data = e;
            },
            [&](int, const std::string&) { seen.calls.push_back("cancel"); });
        fake.mode = c.mode;
        // The fake is shared by all cases; without this the third case would count 2 token
        // requests instead of 1.
        fake.paths.clear();
        fresh.open("5b2e91c07d4a");
        fresh.getUserInfo(SocialSdk::QQ);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !seen.calls.empty(); }, 60000));
        QTest::qWait(50);
        EXPECT_EQ(seen.calls, std::vector<std::string>{"error"});
        EXPECT_EQ(seen.platform, SocialSdk::QQ);
        EXPECT_TRUE(seen.data.contains("error_msg"));
        EXPECT_EQ(fake.count("/oauth2.0/token"), c.tokenRequests);
        // When only the profile is refused, the token and the client_id were in order, so the test
        // leaves open whether the SDK stays authorised.
        if (c.mode != FakeQQConnect::Mode::UserInfoRefused) {
            EXPECT_FALSE(fresh.isAuthorized(SocialSdk::QQ));
        }
    }
}

// Three ways to be unprepared: open() not called, open() with an empty string, and no app id in
// the settings. Each must give one error, delivered later from the event loop, without a request
// to the provider.
TEST_F(QQConnectSdkTest, WithoutKeyOrConfigurationOnlyTheFailureCallbackRuns)
{
    struct Case {
        const char* name;
        // Runs after the listener is set and before the request, on the SDK of that case alone.
        std::function<void(kx::QQConnectSdk&)> prepare;
    };
    for (const Case& c : {Case{"never opened", [](kx::QQConnectSdk&) {}},
                          Case{"empty key", [](kx::QQConnectSdk& s) { s.open(""); }},
                          Case{"no app id",
                               [](kx::QQConnectSdk& s) {
                                   s.open("5b2e91c07d4a");
                                   kp::Settings::set(QQConnectConfig::APP_ID, "");
                               }}}) {
        SCOPED_TRACE(c.name);
        kx::QQConnectSdk fresh;
        std::vector<std::string> calls;
        fresh.setPlatformActionListener([&](int, const std::string&, const kp::Value&) { calls.push_back("complete"); },
                                        [&](int p, const std::string&, const kp::Value&) {
                                            // The platform number goes into the text, so one
                                            // comparison with "error 6" checks callback, platform
                                            // and count together.
                                            calls.push_back("error " + std::to_string(p));
                                        },
                                        [&](int, const std::string&) { calls.push_back("cancel"); });
        fake.paths.clear();
        c.prepare(fresh);
        fresh.getUserInfo(SocialSdk::QQ);
        // Even a failure known at once must not call back from inside getUserInfo, so the list is
        // still empty here.
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !calls.empty(); }, 60000));
        QTest::qWait(20);
        EXPECT_EQ(calls, std::vector<std::string>{"error 6"});
        EXPECT_TRUE(fake.paths.empty());
        // The last case emptied this global setting; restoring it on every pass keeps the cases
        // independent of their order.
        kp::Settings::set(QQConnectConfig::APP_ID, FakeQQConnect::APP_ID);
    }
}

// Query and letter case of the host do not matter, and port 443 equals no port because it is the
// default of https. The longer host and the longer path both begin with the right text, so a
// comparison by prefix would wrongly accept them.
TEST(AuthorizationPage, RedirectIsRecognisedBySchemeHostPortAndPath)
{
    const QUrl redirect("https://app.keltura.test/qq/callback");
    struct Case {
        const char* url;
        bool match;
    };
    for (const Case& c : {Case{"https://app.keltura.test/qq/callback?code=1&state=2", true},
                          Case{"https://APP.keltura.test:443/qq/callback", true},
                          Case{"http://app.keltura.test/qq/callback", false},
                          Case{"https://app.keltura.test:8443/qq/callback", false},
                          Case{"https://app.keltura.test.evil.example/qq/callback", false},
                          Case{"https://app.keltura.test/qq/callback/more", false},
                          Case{"https://graph.qq.com/oauth2.0/show?which=Login", false}}) {
        EXPECT_EQ(kx::AuthorizationPage::isRedirect(QUrl(c.url), redirect), c.match) << c.url;
    }
}

} // namespace
