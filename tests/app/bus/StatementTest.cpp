/*
 * Checks the shared state object and the clock helper by what a caller reads from them. The state
 * tests work on one instance that outlives each test, so a test that changes a field or the SDK
 * puts it back before it ends, and the clock tests end with the clock unpinned. Otherwise the test
 * of the initial values would depend on the order in which the tests run.
 */
#include "app/mobile/framework/util/TimeUtil.h"
#include "app/model/Statement.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records which platform was asked for and answers with a flag that the test can flip between two
// reads, so a cached answer would be noticed.
class FakeSdk : public kx::SocialSdk {
public:
    bool authorised = false;
    int askedPlatform = 0;
    bool isAuthorized(int platform) override
    {
        askedPlatform = platform;
        return authorised;
    }
    void cancelAuthorize(int) override { authorised = false; }
};

TEST(Statement, OneInstanceAndASecondConstructionFails)
{
    Statement& s = Statement::getInstance();
    EXPECT_EQ(&s, &Statement::getInstance());
    s.courseId = 77;
    try {
        Statement second;
        FAIL() << "a second state was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Statement是单例，请使用Statement.getInstance()方法获取实例！");
    }
    EXPECT_EQ(Statement::getInstance().courseId, 77); // the one instance is untouched
    // Put back because later tests read the same object.
    s.courseId = 0;
}

TEST(Statement, StartsFromItsInitialValues)
{
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.schoolId, -1); // the one field that starts below 0
    EXPECT_EQ(s.studentId, 0);
    EXPECT_EQ(s.syncTime, s.localTime);
    EXPECT_FALSE(s.username || s.realname || s.className || s.bookName || s.coursePage);
    EXPECT_FALSE(s.isShowIcon);
    // The joined text is empty only if all three parts are, so one comparison covers them.
    EXPECT_EQ(s.openId + s.QQnickname + s.QQhead, "");
}

TEST(Statement, IsQQLoginAsksTheSdkForQQAtEveryRead)
{
    auto before = Statement::socialSdk;
    auto sdk = std::make_shared<FakeSdk>();
    Statement::socialSdk = sdk;
    Statement& s = Statement::getInstance();
    EXPECT_FALSE(s.isQQLogin());
    EXPECT_EQ(sdk->askedPlatform, 6);
    sdk->authorised = true;
    EXPECT_TRUE(s.isQQLogin());
    Statement::socialSdk = before;
    EXPECT_FALSE(s.isQQLogin()); // the default knows no authorised platform
}

TEST(TimeUtil, CutsTheFractionAndFollowsThePinnedClock)
{
    TimeUtil::setNow(1700000000.9);
    EXPECT_EQ(getTimestamp(), 1700000000);
    TimeUtil::setNow(1700000001.0);
    EXPECT_EQ(TimeUtil::getTimestamp(), 1700000001);
    TimeUtil::resetNow();
}

// The conversion the app runs on the system clock: whole seconds since 1970,
// the fraction cut off, and the unpinned clock reads the system clock.
TEST(TimeUtil, TheSystemClocksReadingInWholeSeconds)
{
    using namespace std::chrono;
    const system_clock::time_point epoch{};
    EXPECT_EQ(TimeUtil::toTimestamp(epoch + milliseconds(1700000000999)), 1700000000);
    EXPECT_EQ(TimeUtil::toTimestamp(epoch + seconds(2147483647)), 2147483647) << "2038-01-19 03:14:07";
    EXPECT_EQ(TimeUtil::toTimestamp(epoch + milliseconds(999)), 0);
    // One millisecond before the epoch must give -1; cutting toward zero would give 0.
    EXPECT_EQ(TimeUtil::toTimestamp(epoch - milliseconds(1)), -1) << "before 1970 toward the past";

    TimeUtil::resetNow();
    // The second may change between the reads, so the value is held between two bounds instead of
    // being compared for equality.
    const std::int64_t before = QDateTime::currentSecsSinceEpoch();
    const std::int32_t now = getTimestamp();
    const std::int64_t after = QDateTime::currentSecsSinceEpoch();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

} // namespace
