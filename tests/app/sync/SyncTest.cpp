// Synchronisation of the learning logs against keltura-service, with logs made
// on two devices of one pupil.
#include "SyncFixture.h"

#include "app/mobile/component/common/ConfirmPopup.h"
#include "app/util/ServiceAnswer.h"

#include <QTcpServer>

using namespace synctest;

namespace {

// Two device databases, a and b, belong to one pupil, and use() decides which of them the
// following practise(), sync() and rows() calls act on. Many tests let B synchronise first so that
// the service holds a stamped row, then switch to A and compare A's tables, the recorded upload
// and the alerts after A's own run.
class Sync : public SyncFixture {
protected:
    // The last upload the service received from the pupil.
    Value lastUpload() const
    {
        // With no upload recorded this gives a null Value, because back() may not be called on an
        // empty array; a comparison with it then fails in the ordinary way.
        Value ups = callsOf("Student.synchronize_up");
        return ups.empty() ? Value() : ups.back()["data"];
    }
    // Picks one column out of the rows and keeps their order, so a comparison checks both which
    // rows were sent and in what sequence.
    static Value ids(const Value& list, const char* key)
    {
        Value out = Value::array();
        for (const auto& r : list)
            out.push_back(r[key]);
        return out;
    }
    // A service that holds every answer `delayMs`, with the pupil registered
    // there; the devices' student rows carry the new id.
    void serviceAnswering(int delayMs)
    {
        // The new process is started before the assignment destroys the old one. The gateway
        // setting, which still names the old service, therefore has to follow.
        service = std::make_unique<servicetest::ServiceProcess>(QStringList{"--answer-delay", QString::number(delayMs)});
        // The ASSERT macros return from the function they stand in, so this helper must be void
        // and hands the new id over through the member `pupil`.
        ASSERT_TRUE(service->running());
        kp::Settings::set(kp::Settings::GATEWAY, service->base().toStdString());
        pupil = registerPupil();
        ASSERT_GT(pupil, 0);
        // Each database is written directly by its path, whichever device is in use. The update
        // needs no WHERE clause because a device holds a single student row.
        for (Device* d : {&a, &b})
            exec(d->path, "UPDATE student SET id = ?", {pupil});
        // The app state keeps the id in memory as well, so changing the tables alone would leave
        // the two disagreeing.
        Statement::getInstance().studentId = pupil;
    }
    // A loopback address where nothing listens: calls to it fail at once.
    static std::string deadGateway()
    {
        // Listening makes the system choose a free port, and closing gives it up again, so a
        // connection is refused instead of waiting for a time-out. The port is read before close()
        // because serverPort() is 0 once the server has stopped listening.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return "http://127.0.0.1:" + std::to_string(port);
    }
    // A missing row gives -1, which keeps it apart from 0, the value of a row that exists but has
    // not been stamped by an upload.
    int courseSyncTime(int courseId) const
    {
        Value r = rows("SELECT syncTime FROM course_log WHERE courseId = ?", {courseId});
        return r.empty() ? -1 : r[0]["syncTime"].get<int>();
    }
};

// A's row is created at exactly T1, the stamp B's upload gave the same course, while the scores
// differ (50 and 70). Neither side counts as newer: A keeps 50 and does not send it. The
// comparison must therefore be strict in both directions.
TEST_F(Sync, EqualTimesMoveNothingAndTheUploadIsSentEmpty)
{
    use(b);
    practise("course_log", {{"courseId", 11}, {"unitId", 1}, {"score", 70}, {"createTime", now}});
    Controller onB;
    ASSERT_TRUE(sync(onB));
    const int t1 = courseSyncTime(11);
    ASSERT_GE(t1, now);

    use(a);
    practise("course_log", {{"courseId", 11}, {"unitId", 1}, {"score", 50}, {"createTime", t1}});
    Controller onA;
    ASSERT_TRUE(sync(onA));
    EXPECT_EQ(rows("SELECT score, createTime FROM course_log"), (Value::array({{{"score", 50}, {"createTime", t1}}})));
    EXPECT_EQ(callsOf("Student.synchronize_up").size(), 2u);
    // The whole upload is compared, so all four lists have to be present even when there is
    // nothing in them.
    EXPECT_EQ(lastUpload(), (Value{{"courseLog", Value::array()}, {"courseLogDay", Value::array()},
                                {"sentenceLog", Value::array()}, {"unitLog", Value::array()}}));
}

// With a creation time of T1 + 100, A's score of 90 beats the service's 70, which was stamped T1.
// The row is sent instead of being overwritten, and B then fetches it.
TEST_F(Sync, ANewerLocalCourseGoesUpAndReachesTheOtherDevice)
{
    use(b);
    practise("course_log", {{"courseId", 11}, {"unitId", 1}, {"score", 70}, {"createTime", now}});
    Controller onB;
    ASSERT_TRUE(sync(onB));
    const int t1 = courseSyncTime(11);

    use(a);
    practise("course_log", {{"courseId", 11}, {"unitId", 1}, {"score", 90}, {"createTime", t1 + 100}});
    Controller onA;
    ASSERT_TRUE(sync(onA));
    EXPECT_EQ(ids(lastUpload()["courseLog"], "score"), Value::array({90}));
    EXPECT_EQ(rows("SELECT score FROM course_log")[0]["score"], 90) << "the service's older row is not written";

    use(b);
    // B's controller has already finished one synchronisation, so this also checks that it can
    // start again. The row arrives with A's createTime, not with the time of its arrival.
    ASSERT_TRUE(sync(onB));
    EXPECT_EQ(rows("SELECT score, createTime FROM course_log"),
        (Value::array({{{"score", 90}, {"createTime", t1 + 100}}})));
}

// One row in each of three tables travels from B to an empty A. There createTime stays the moment
// of practice (now - 50) and syncTime is the stamp of B's upload, T1, not the time of A's own
// synchronisation.
TEST_F(Sync, AServiceRowWithoutALocalRowIsInsertedWithTheServicesTimesAndSuccessStampsT)
{
    use(b);
    practise("course_log", {{"courseId", 12}, {"unitId", 3}, {"score", 64}, {"createTime", now - 50}});
    practise("sentence_log", {{"courseId", 12}, {"sentenceId", 1201}, {"score", 64}, {"createTime", now - 50}});
    practise("unit_log", {{"unitId", 3}, {"score", 64}, {"createTime", now - 50}});
    Controller onB;
    ASSERT_TRUE(sync(onB));
    const int t1 = courseSyncTime(12);
    closeAlerts();

    use(a);
    Controller onA;
    // Reset here so that the 1 expected below belongs to A's synchronisation alone and B's is not
    // counted.
    dontNeed = 0;
    ASSERT_TRUE(sync(onA));
    EXPECT_EQ(callsOf("Student.synchronize").back()["syncTime"], 0) << "localTime 0 sends 0";
    // B gave all three rows the same score and time, so one expected value serves for every table;
    // the table's name is printed when one of them differs.
    for (const char* table : {"course_log", "sentence_log", "unit_log"})
        EXPECT_EQ(rows(std::string("SELECT score, createTime, syncTime, studentId FROM ") + table),
            (Value::array({{{"score", 64}, {"createTime", now - 50}, {"syncTime", t1}, {"studentId", pupil}}})))
            << table;

    // Success: both times are the upload's T, in the app state and the student row.
    const int t = Statement::getInstance().syncTime;
    EXPECT_GE(t, now);
    EXPECT_EQ(Statement::getInstance().localTime, t);
    EXPECT_EQ(rows("SELECT syncTime, localTime FROM student"), (Value::array({{{"syncTime", t}, {"localTime", t}}})));
    EXPECT_EQ(dontNeed, 1);
    EXPECT_EQ(alerts(), std::vector<std::string>{"同步成功，加油哦！"});
    EXPECT_EQ(waitingPopups(), 0);
    EXPECT_FALSE(onA.syncBtn->isTurning());
    // A listener left behind would make the next start believe that a synchronisation is still
    // under way.
    EXPECT_FALSE(Messager::getInstance().hasEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE));
    EXPECT_FALSE(Messager::getInstance().hasEventListener(ServiceEvent::SYNCHRONIZE_UP_COMPLETE));
}

// Both courses go up, but the best score replaces the score in the first row only: course 21 sends
// 80 instead of 60, while course 22 sends its plain 50 although its best is 90. The replacement is
// made in the outgoing data, not in the table, and both rows are stamped after success.
TEST_F(Sync, OnlyTheFirstChangedCourseGoesUpWithItsBestScore)
{
    practise("course_log", {{"courseId", 21}, {"score", 60}, {"bestScore", 80}, {"createTime", now}});
    practise("course_log", {{"courseId", 22}, {"score", 50}, {"bestScore", 90}, {"createTime", now}});
    Controller onA;
    ASSERT_TRUE(sync(onA));
    const Value up = lastUpload()["courseLog"];
    EXPECT_EQ(ids(up, "courseId"), Value::array({21, 22}));
    EXPECT_EQ(ids(up, "score"), Value::array({80, 50}));
    EXPECT_EQ(rows("SELECT score, bestScore FROM course_log ORDER BY courseId"),
        Value::parse(R"([{"score":60,"bestScore":80},{"score":50,"bestScore":90}])"))
        << "the table keeps its values";
    const int t = Statement::getInstance().syncTime;
    EXPECT_EQ(courseSyncTime(21), t);
    EXPECT_EQ(courseSyncTime(22), t);
}

// Day rows match when both course and day agree. Course 31 exists on both devices for yesterday,
// and the service's copy, stamped later than A's createTime, replaces A's row completely: listen 2
// becomes 5, and the name and creation time come along. Courses 32 and 33 exist on A only, so they
// are sent.
TEST_F(Sync, DayRowsByCourseAndLocalDay)
{
    // Times are whole seconds, so subtracting 86400 goes back one day.
    const int yesterday = now - 86400;
    use(b);
    practise("course_log_day", {{"courseId", 31}, {"listen", 5}, {"courseName", "Lesson 31"}, {"createTime", yesterday + 10}});
    Controller onB;
    ASSERT_TRUE(sync(onB));
    // B's own row of yesterday stays unstamped; the service's copy carries T1.
    EXPECT_EQ(rows("SELECT syncTime FROM course_log_day")[0]["syncTime"], 0);
    // T1 has to come from the app state here, since B's unstamped day row cannot supply it.
    const int t1 = Statement::getInstance().syncTime;

    use(a);
    practise("course_log_day", {{"courseId", 31}, {"listen", 2}, {"createTime", yesterday + 5}});
    practise("course_log_day", {{"courseId", 32}, {"listen", 1}, {"createTime", yesterday}});
    practise("course_log_day", {{"courseId", 33}, {"listen", 3}, {"createTime", now}});
    Controller onA;
    ASSERT_TRUE(sync(onA));
    EXPECT_EQ(ids(lastUpload()["courseLogDay"], "courseId"), Value::array({32, 33}))
        << "a day row the service also changed is not sent";
    const int t = Statement::getInstance().syncTime;
    EXPECT_EQ(rows("SELECT courseId, listen, courseName, createTime, syncTime FROM course_log_day ORDER BY courseId"),
        (Value::array({{{"courseId", 31}, {"listen", 5}, {"courseName", "Lesson 31"}, {"createTime", yesterday + 10},
                           {"syncTime", t1}},
            // only today's uploaded row is stamped; yesterday's keeps its syncTime
            {{"courseId", 32}, {"listen", 1}, {"courseName", ""}, {"createTime", yesterday}, {"syncTime", 0}},
            {{"courseId", 33}, {"listen", 3}, {"courseName", ""}, {"createTime", now}, {"syncTime", t}}})));
}

// A remark is merged separately from the rest of its day row. A's row wins by time and keeps
// listen 7 against the service's 4, yet still receives remark 2. The student row's counters are
// brought up to date by the same synchronisation.
TEST_F(Sync, RemarksAndCountersArriveWithTheDownload)
{
    use(b);
    practise("course_log", {{"courseId", 61}, {"score", 95}, {"createTime", now}});
    practise("course_log_day", {{"courseId", 61}, {"listen", 4}, {"createTime", now}});
    Controller onB;
    ASSERT_TRUE(sync(onB));
    // B's day row is of today, so unlike a row of yesterday it has been stamped and can supply T1.
    const int t1 = rows("SELECT syncTime FROM course_log_day")[0]["syncTime"];
    ASSERT_TRUE(service->addRemark(pupil, 61, now, 2));
    ASSERT_TRUE(service->addRemark(pupil, 62, now, 1)); // no day row of that course: changes nothing

    use(a);
    // A's own row of that day is newer than the service's: it stays, and gets the remark.
    practise("course_log_day", {{"courseId", 61}, {"listen", 7}, {"createTime", t1 + 100}});
    Controller onA;
    ASSERT_TRUE(sync(onA));
    EXPECT_EQ(rows("SELECT courseId, listen, remark FROM course_log_day"),
        (Value::array({{{"courseId", 61}, {"listen", 7}, {"remark", 2}}})));
    EXPECT_EQ(rows("SELECT goldCount, likeCount FROM student"), (Value::array({{{"goldCount", 1}, {"likeCount", 2}}})));
}

// The download is merged and committed before the upload is sent, so a failure of the upload
// cannot undo it. The saved times and the rows' stamps move only after the upload succeeds; until
// then the next synchronisation asks from the same point again.
TEST_F(Sync, AFailedUploadKeepsTheDownloadAndTheNextSyncSendsTheSameTime)
{
    practise("course_log", {{"courseId", 41}, {"score", 10}, {"createTime", now}});
    Controller onA;
    ASSERT_TRUE(sync(onA));
    const int ta = Statement::getInstance().syncTime;
    closeAlerts();

    use(b);
    // Stamped after A's time (the service hands out rows stamped strictly later).
    practise("course_log", {{"courseId", 13}, {"score", 77}, {"createTime", ta + 10}});
    Controller onB;
    ASSERT_TRUE(sync(onB));
    closeAlerts();

    use(a);
    practise("course_log", {{"courseId", 42}, {"score", 20}, {"createTime", now + 1}});
    const int localTime = Statement::getInstance().localTime;
    // The tap has to come before the listener below is added. A listener of this type that is
    // already there would be taken for a running synchronisation, and the controller's own one
    // must have done the merge before the service is stopped.
    onA.tap();
    // Right after the merge has sent the upload, the service goes away.
    auto killer = Messager::getInstance().addEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE,
        [this](AppEvent&) { service->stop(); });
    ASSERT_TRUE(waitFor([&] { return onA.phase() == SyncController::Phase::Idle; }));
    Messager::getInstance().removeEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE, killer);

    // Course 13 came with the download and stays, although the synchronisation as a whole is
    // reported as failed.
    EXPECT_EQ(rows("SELECT courseId, score FROM course_log ORDER BY courseId"),
        Value::parse(R"([{"courseId":13,"score":77},{"courseId":41,"score":10},{"courseId":42,"score":20}])"));
    EXPECT_EQ(courseSyncTime(42), 0) << "nothing stamped";
    EXPECT_EQ(Statement::getInstance().syncTime, ta);
    EXPECT_EQ(Statement::getInstance().localTime, localTime);
    EXPECT_EQ(alerts(), std::vector<std::string>{"同步失败，请重试！"});
    EXPECT_EQ(waitingPopups(), 0);
    EXPECT_FALSE(onA.syncBtn->isTurning());
    EXPECT_EQ(expandCalls().back(), "LoadingClose");
    EXPECT_FALSE(Messager::getInstance().hasEventListener(ServiceEvent::SYNCHRONIZE_UP_COMPLETE));

    // A fresh service has recorded nothing yet, so its single call is the download of the next
    // attempt. The attempt fails there, before any upload, which is why exactly one call is
    // expected.
    servicetest::ServiceProcess next;
    ASSERT_TRUE(next.running());
    kp::Settings::set(kp::Settings::GATEWAY, next.base().toStdString());
    EXPECT_FALSE(sync(onA)); // that service does not know the pupil: another failure
    Value calls = next.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["argument"]["syncTime"], ta);
}

TEST_F(Sync, RowsUploadedInTheSecondOfAnotherDevicesSyncReachIt)
{
    // The app's clock runs ahead of the service's, so every upload is stamped
    // with this one second: both devices synchronise within it.
    const int second = now + 1000;
    TimeUtil::setNow(second);
    practise("course_log", {{"courseId", 71}, {"score", 40}, {"createTime", now}});
    Controller onA;
    ASSERT_TRUE(sync(onA));
    ASSERT_EQ(Statement::getInstance().syncTime, second);
    closeAlerts();

    use(b);
    practise("course_log", {{"courseId", 72}, {"score", 80}, {"createTime", now}});
    Controller onB;
    ASSERT_TRUE(sync(onB));
    ASSERT_EQ(Statement::getInstance().syncTime, second) << "B's row is stamped in the second of A's sync";
    closeAlerts();

    use(a);
    // A asks with the very second that B's row is stamped with. Course 72 can arrive only if rows
    // with an equal stamp are handed out too, and the price is that A's own course 71 comes back
    // as well.
    ASSERT_TRUE(sync(onA));
    EXPECT_EQ(callsOf("Student.synchronize").back()["syncTime"], second);
    EXPECT_EQ(rows("SELECT courseId, score, syncTime FROM course_log ORDER BY courseId"),
        (Value::array({{{"courseId", 71}, {"score", 40}, {"syncTime", second}},
            {{"courseId", 72}, {"score", 80}, {"syncTime", second}}})));
    EXPECT_EQ(lastUpload()["courseLog"], Value::array()) << "A's own row, sent back with equal times, goes nowhere";
}

// Two controllers start at nearly the same time. Both send a download, but one answer is merged
// and one upload follows, and both controllers must still end with their button at rest and their
// popup closed.
TEST_F(Sync, ASecondStartDuringTheFirstIsNotDoubled)
{
    use(b);
    practise("course_log", {{"courseId", 12}, {"score", 64}, {"createTime", now}});
    Controller onB;
    ASSERT_TRUE(sync(onB));
    closeAlerts();
    // B's synchronisation has already made calls, so the two downloads expected from A are counted
    // from this number.
    const std::size_t downloadsBefore = callsOf("Student.synchronize").size();

    use(a);
    practise("course_log", {{"courseId", 51}, {"score", 30}, {"createTime", now}});
    Controller unitMap, report;
    dontNeed = 0;
    unitMap.tap();
    report.tap();
    EXPECT_EQ(waitingPopups(), 2);
    ASSERT_TRUE(waitFor([&] { return unitMap.phase() == SyncController::Phase::Idle && dontNeed == 1; }));
    // The second download reached the service; its answer arrives and finds no handler.
    EXPECT_TRUE(waitFor([&] { return callsOf("Student.synchronize").size() >= downloadsBefore + 2; }));
    // The condition is never true, so this simply keeps events running for 300 ms. A second merge,
    // upload or alert caused by the late answer would show up in the checks that follow.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(callsOf("Student.synchronize").size(), downloadsBefore + 2);
    EXPECT_EQ(callsOf("Student.synchronize_up").size(), 2u) << "one from each device";
    EXPECT_EQ(rows("SELECT courseId FROM course_log ORDER BY courseId"), Value::parse(R"([{"courseId":12},{"courseId":51}])"));
    EXPECT_EQ(dontNeed, 1);
    EXPECT_EQ(alerts(), std::vector<std::string>{"同步成功，加油哦！"});
    EXPECT_EQ(waitingPopups(), 0);
    EXPECT_FALSE(unitMap.syncBtn->isTurning());
    EXPECT_FALSE(report.syncBtn->isTurning());
}

TEST_F(Sync, AMergeThatFailsWritesNothingAndSendsNoUpload)
{
    use(b);
    practise("course_log", {{"courseId", 12}, {"score", 64}, {"createTime", now}});
    practise("course_log_day", {{"courseId", 12}, {"listen", 1}, {"createTime", now}});
    Controller onB;
    ASSERT_TRUE(sync(onB));
    closeAlerts();

    use(a);
    // The trigger exists in A's database only and makes the insertion of a day row fail. The merge
    // has written the course row by then, so an empty course_log afterwards proves a rollback and
    // not merely an early stop.
    exec(a.path, "CREATE TRIGGER full BEFORE INSERT ON course_log_day BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // This row gives A something to send, so the missing upload cannot be put down to a lack of
    // changes.
    practise("unit_log", {{"unitId", 5}, {"createTime", now}});
    Controller onA;
    EXPECT_FALSE(sync(onA));
    EXPECT_EQ(onA.phase(), SyncController::Phase::Idle);
    EXPECT_TRUE(rows("SELECT * FROM course_log").empty()) << "the course row written before the failure is undone";
    EXPECT_EQ(callsOf("Student.synchronize_up").size(), 1u) << "only B's";
    EXPECT_EQ(alerts(), std::vector<std::string>{"同步失败，请重试！"});
    EXPECT_EQ(Statement::getInstance().syncTime, 0);
}

TEST_F(Sync, NoAnswerWithinAMinuteEndsAsAFailure)
{
    // This server listens but does not answer, so the call neither fails nor completes, and the
    // time-out is the one thing that can end the synchronisation.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    kp::Settings::set(kp::Settings::GATEWAY, "http://127.0.0.1:" + std::to_string(silent.serverPort()));
    Statement::getInstance().localTime = now;
    Controller onA;
    onA.tap();
    // Events run for 100 ms of real time, which lets the request get under way before the
    // scheduler's clock is moved.
    waitFor([] { return false; }, 100);
    // The scheduler is advanced by hand, so the test does not wait out the time-out. Stopping one
    // millisecond short and then adding one fixes the limit exactly: still waiting at the limit
    // minus 1, ended at the limit.
    kp::Scheduler::instance().advance(SyncController::ANSWER_TIMEOUT_MS - 1);
    EXPECT_EQ(onA.phase(), SyncController::Phase::Download);
    EXPECT_TRUE(onA.syncBtn->isTurning());
    kp::Scheduler::instance().advance(1);
    EXPECT_EQ(onA.phase(), SyncController::Phase::Idle);
    EXPECT_FALSE(onA.syncBtn->isTurning());
    EXPECT_EQ(alerts(), std::vector<std::string>{"同步失败，请重试！"});
    EXPECT_EQ(waitingPopups(), 0);
    EXPECT_FALSE(Messager::getInstance().hasEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE));
}

TEST_F(Sync, AtTheTimeOutTheCallIsCancelledSoNoLateAnswerIsMerged)
{
    // The delay is real time while the time-out is reached by moving the scheduler, so the first
    // call is still unanswered when it is cancelled.
    serviceAnswering(1500);
    practise("course_log", {{"courseId", 81}, {"score", 55}, {"createTime", now}});
    // Counts the download answers dispatched; added after each start, since a
    // start takes any listener of that type for a synchronisation under way.
    Messager& bus = Messager::getInstance();
    int downloads = 0;
    Messager::Id counter = 0;
    auto count = [&] { counter = bus.addEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE, [&](AppEvent&) { ++downloads; }); };
    Controller onA;
    onA.tap();
    count();
    kp::Scheduler::instance().advance(SyncController::ANSWER_TIMEOUT_MS - 1);
    EXPECT_EQ(onA.phase(), SyncController::Phase::Download);
    kp::Scheduler::instance().advance(1);
    EXPECT_EQ(onA.phase(), SyncController::Phase::Idle);
    EXPECT_EQ(alerts(), std::vector<std::string>{"同步失败，请重试！"});
    closeAlerts();
    // The counting listener has to go before the second tap, or that tap would be treated as a
    // start during a running synchronisation.
    bus.removeEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE, counter);

    // The pupil tries again at once. The first call's answer is due before the
    // second's: had it not been cancelled, it would be taken as the second's.
    dontNeed = 0;
    onA.tap();
    count();
    ASSERT_TRUE(waitFor([&] { return onA.phase() == SyncController::Phase::Idle; }));
    // A stale answer might still come after the controller has gone idle, so the count gets
    // another 300 ms to rise above 1.
    waitFor([&] { return downloads > 1; }, 300);
    bus.removeEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE, counter);
    EXPECT_EQ(downloads, 1) << "only the second call's answer was dispatched";
    EXPECT_EQ(dontNeed, 1);
    EXPECT_EQ(callsOf("Student.synchronize_up").size(), 1u);
    EXPECT_EQ(alerts(), std::vector<std::string>{"同步成功，加油哦！"});
}

// A fault is announced to every listener, not just to the start that caused it. The running
// synchronisation must tell that the failed call was not its own and carry on to its upload.
TEST_F(Sync, AFaultOfAnOverlappingStartDoesNotEndTheRunningSync)
{
    serviceAnswering(1500);
    practise("course_log", {{"courseId", 82}, {"score", 66}, {"createTime", now}});
    int faults = 0;
    auto counter = Messager::getInstance().addEventListener(ServiceManager::SERVICE_FAULT, [&](AppEvent&) { ++faults; });
    Controller unitMap, report;
    dontNeed = 0;
    unitMap.tap();
    const std::string gateway = service->base().toStdString();
    // The first download has already been started against the live service, so the changed setting
    // affects only the second start.
    kp::Settings::set(kp::Settings::GATEWAY, deadGateway());
    report.tap(); // this download fails in transport while the first one waits
    EXPECT_TRUE(waitFor([&] { return faults == 1; }));
    // The address is put back before the held answer arrives, because the first synchronisation
    // still has its upload to send.
    kp::Settings::set(kp::Settings::GATEWAY, gateway);
    // The first sync is still under way (its answers are held), and no failure showed.
    EXPECT_NE(unitMap.phase(), SyncController::Phase::Idle);
    EXPECT_TRUE(alerts().empty());

    ASSERT_TRUE(waitFor([&] { return dontNeed == 1 && unitMap.phase() == SyncController::Phase::Idle; }));
    Messager::getInstance().removeEventListener(ServiceManager::SERVICE_FAULT, counter);
    EXPECT_EQ(alerts(), std::vector<std::string>{"同步成功，加油哦！"});
    // The stamp equals the saved time only after a successful upload, so this shows that the first
    // synchronisation ran to its end.
    EXPECT_EQ(rows("SELECT syncTime FROM course_log")[0]["syncTime"], Statement::getInstance().syncTime);
    EXPECT_FALSE(unitMap.syncBtn->isTurning());
    EXPECT_FALSE(report.syncBtn->isTurning());
}

TEST_F(Sync, TheStartsChecksAndTheTimeSent)
{
    Controller c;
    connected() = false;
    c.synchronize();
    EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"});
    connected() = true;
    closeAlerts();
    // Both 0 and -1 mean that no pupil is signed in. Each start is turned away with its own popup,
    // which makes two.
    for (int id : {0, -1}) {
        Statement::getInstance().studentId = id;
        c.synchronize();
    }
    int signIn = 0;
    for (const auto& child : engine->stage().children())
        signIn += dynamic_cast<ConfirmPopup*>(child.get()) != nullptr;
    EXPECT_EQ(signIn, 2) << "two sign-in popups";
    closeAlerts();
    EXPECT_TRUE(callsOf("Student.synchronize").empty());

    // A localTime of 0 sends 0 whatever syncTime holds, as in {0, 500}; with 10 or -1 the stored
    // syncTime is sent unchanged, here 500 and -1.
    struct Case {
        int localTime, syncTime, sent;
    } cases[] = {{0, 500, 0}, {10, 500, 500}, {-1, -1, -1}};
    for (const Case& k : cases) {
        Statement& s = Statement::getInstance();
        // The loop above left the id at -1, and each successful synchronisation overwrites both
        // times, so all three values are set again for every case.
        s.studentId = pupil;
        s.localTime = k.localTime;
        s.syncTime = k.syncTime;
        ASSERT_TRUE(sync(c));
        EXPECT_EQ(callsOf("Student.synchronize").back()["syncTime"], k.sent) << k.localTime << "/" << k.syncTime;
    }
}

// The two tests differ on a numeric zero: isZero accepts 0 and 0.0, while isNonEmptyZero accepts
// just the string "0". An empty string and null are not zero for either, and "0x" shows that a
// leading zero is not enough.
TEST(ServiceAnswerTest, SuccessTestsAndRowLists)
{
    struct Case {
        kp::Value errNo;
        bool zero, nonEmptyZero;
    } cases[] = {{"0", true, true}, {0, true, false}, {0.0, true, false}, {"", false, false}, {"1", false, false},
        {1, false, false}, {kp::Value(), false, false}, {"0x", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ServiceAnswer::isZero(c.errNo), c.zero) << c.errNo.dump();
        EXPECT_EQ(ServiceAnswer::isNonEmptyZero(c.errNo), c.nonEmptyZero) << c.errNo.dump();
    }
    // A list may also come as an object with the keys "0", "1" and so on; its values become the
    // rows. Null becomes an empty list, so callers can loop without a check.
    EXPECT_EQ(ServiceAnswer::rows(kp::Value::parse(R"({"0":{"id":1},"1":{"id":2}})")),
        kp::Value::parse(R"([{"id":1},{"id":2}])"));
    EXPECT_EQ(ServiceAnswer::rows(kp::Value()), kp::Value::array());
}

} // namespace
