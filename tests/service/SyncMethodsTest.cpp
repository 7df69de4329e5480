/*
 * Checks how a pupil's study logs travel between device and service. upload() sends rows through
 * Student.synchronize_up, where the service stamps them with its own time, and download() asks
 * Student.synchronize for what was stamped since a given time. Both work against now, the
 * fixture's clock in seconds, which tests move forward by hand to separate one sync from the next.
 * The logs go up under names such as courseLog and come down as course_log.
 */
#include "GatewayFixture.h"

using kp::Value;

namespace {
// studentId 5 and syncTime 0 are placeholders the service must not keep: the rows come back with
// the caller's memberId and the time of the upload.
Value courseRow(long long courseId, long long score, long long createTime)
{
    return {{"curriculumId", 1}, {"bookId", 1}, {"unitId", 101}, {"courseId", courseId}, {"studentId", 5},
        {"progress", 100}, {"listen", 3}, {"record", 2}, {"score", score}, {"bestScore", score},
        {"createTime", createTime}, {"syncTime", 0}};
}
// The quotes in courseName check that text is stored unchanged. remark is 0, as a device sends it,
// which matters where a teacher's remark is already stored.
Value dayRow(long long courseId, long long createTime)
{
    return {{"curriculumId", 1}, {"bookId", 1}, {"unitId", 101}, {"courseId", courseId}, {"studentId", 5},
        {"courseName", "Lesson 'A'"}, {"coursePage", "P1"}, {"listen", 1}, {"record", 1}, {"score", 70},
        {"remark", 0}, {"createTime", createTime}, {"syncTime", 0}};
}
} // namespace

class SyncFixture : public GatewayFixture {
protected:
    // Returns the whole reply, since some tests expect a refusal; download() checks err_no itself
    // and returns just the results.
    Value upload(long long member, Value data, long long syncTime)
    {
        return call("Student.synchronize_up", {{"memberId", member}, {"data", data}, {"applicationId", 256}, {"syncTime", syncTime}});
    }
    Value download(long long member, long long since)
    {
        Value a = call("Student.synchronize", {{"memberId", member}, {"syncTime", since}, {"applicationId", 256}});
        EXPECT_EQ(a["err_no"], "0") << a.dump();
        return a["results"];
    }
};

TEST_F(SyncFixture, UploadedRowsComeBackWithTheirTimesAndMemberId)
{
    long long id = registerPupil("sync01");
    Value data = {
        {"courseLog", Value::array({courseRow(11, 95, now - 100), courseRow(12, 60, now - 50)})},
        {"courseLogDay", Value::array({dayRow(11, now - 100)})},
        {"sentenceLog", Value::array({{{"courseId", 11}, {"sentenceId", 1101}, {"listen", 4}, {"record", 1}, {"score", 80}, {"createTime", now - 90}}})},
        {"unitLog", Value::array({{{"curriculumId", 1}, {"bookId", 1}, {"unitId", 101}, {"progress", 50}, {"score", 77}, {"createTime", now - 80}}})},
    };
    // The time sent is 10 seconds behind the clock, so the check below can tell the service's own
    // time from an echo of this one.
    Value up = upload(id, data, now - 10);
    ASSERT_EQ(up["err_no"], "0") << up.dump();
    long long t = up["results"]["syncTime"];
    EXPECT_EQ(t, now); // the service's time, not behind the rows or the time sent

    Value all = download(id, 0);
    ASSERT_EQ(all["course_log"].size(), 2u);
    const Value& c = all["course_log"][0];
    EXPECT_EQ(c["memberId"], id);
    EXPECT_FALSE(c.contains("studentId"));
    EXPECT_EQ(c["courseId"], 11);
    EXPECT_EQ(c["createTime"], now - 100);
    EXPECT_EQ(c["syncTime"], t);
    EXPECT_EQ(all["course_log_day"][0]["courseName"], "Lesson 'A'");
    EXPECT_FALSE(all["course_log_day"][0].contains("day"));
    EXPECT_EQ(all["sentence_log"][0]["sentenceId"], 1101);
    EXPECT_EQ(all["unit_log"][0]["score"], 77);
    // Compared as a whole, so a counter that is missing or added fails as well as a wrong value.
    EXPECT_EQ(all["student"], Value({{"goldCount", 1}, {"goldWeek", 1}, {"likeCount", 0}, {"likeWeek", 0}}));

    // Rows stamped in the second sent still come (another device may have
    // uploaded them after this one's sync in that second); none after it.
    EXPECT_EQ(download(id, t)["course_log"].size(), 2u);
    EXPECT_TRUE(download(id, t + 1)["course_log"].empty());
    // -1 (a fresh registration) asks for everything.
    EXPECT_EQ(download(id, -1)["course_log"].size(), 2u);
    // Another pupil sees none of it.
    EXPECT_TRUE(download(registerPupil("sync02"), 0)["course_log"].empty());
}

TEST_F(SyncFixture, NewerUploadReplacesByKeyAndDaysStaySeparate)
{
    long long id = registerPupil("sync03");
    ASSERT_EQ(upload(id, {{"courseLog", Value::array({courseRow(11, 50, now - 100)})},
        {"courseLogDay", Value::array({dayRow(11, now - 100)})}}, 0)["err_no"], "0");
    // One day in seconds. The two createTimes end up 86,495 seconds apart, so the day rows fall on
    // different days, while the course rows still share one key.
    now += 86400;
    // Rows may come as an object keyed "0", "1", ...
    ASSERT_EQ(upload(id, {{"courseLog", {{"0", courseRow(11, 90, now - 5)}}},
        {"courseLogDay", Value::array({dayRow(11, now - 5)})}}, 0)["err_no"], "0");
    Value all = download(id, 0);
    ASSERT_EQ(all["course_log"].size(), 1u);
    // The row with the later createTime has taken the place of the one with score 50.
    EXPECT_EQ(all["course_log"][0]["score"], 90);
    EXPECT_EQ(all["course_log_day"].size(), 2u); // one row per local day
}

TEST_F(SyncFixture, RemarksAndCountersReachThePupil)
{
    long long id = registerPupil("sync04");
    upload(id, {{"courseLogDay", Value::array({dayRow(11, now - 100)})}}, 0);
    // Taken before the clock moves, so the remark made 10 seconds later counts as new for this
    // download.
    long long since = now;
    now += 10;
    // The remark finds its day row by pupil, course and createTime. With the clock at 1000 the row
    // was made at 900; the clock is now 1010, and 1010 - 110 is 900 again.
    svc::SyncMethods::addRemark(gateway->context(), id, 11, now - 110, 1);
    Value r = download(id, since);
    ASSERT_EQ(r["remarks"].size(), 1u);
    EXPECT_EQ(r["remarks"][0], Value({{"courseId", 11}, {"createTime", now - 110}, {"remark", 1}}));
    EXPECT_EQ(r["student"]["likeCount"], 1);
    // An upload of the same day row keeps the teacher's remark.
    upload(id, {{"courseLogDay", Value::array({dayRow(11, now - 100)})}}, 0);
    // The second upload carried remark 0, so a plain overwrite of the row would give 0 here.
    EXPECT_EQ(download(id, 0)["course_log_day"][0]["remark"], 1);
}

TEST_F(SyncFixture, BadUploadChangesNothing)
{
    long long id = registerPupil("sync05");
    Value bad = {{"courseLog", Value::array({courseRow(11, 50, now), {{"score", 3}}})}}; // second row has no courseId
    Value a = upload(id, bad, 0);
    EXPECT_EQ(a["err_no"], "1011");
    // The first row was valid on its own, but an upload is stored whole or not at all, so it must
    // not show up either.
    EXPECT_TRUE(download(id, 0)["course_log"].empty());
    // An unknown pupil is refused even when there is nothing to store.
    EXPECT_EQ(upload(999999, Value::object(), 0)["err_no"], "1006");
    // An empty upload still answers the time.
    EXPECT_EQ(upload(id, {{"courseLog", Value::array()}}, 0)["results"]["syncTime"], now);
}
