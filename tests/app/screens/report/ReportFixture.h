/*
 * Builds the real report model, controller and view over a database file of the test's own, and
 * gives tests helpers to write log rows, show the view and read back what its list holds. A test
 * adds its rows first and then calls show(), which updates the view and lets the display run on;
 * after that the list can be read. Rows go in through separate connections to the file that
 * DataAccess is pointed at. Much of the state set here is static, so SetUp sets it before the view
 * is built, and TearDown drops the view before it undoes the clock and the paths.
 */
#pragma once
// The daily report on a headless 720 x 1280 phone with the real atlases and style
// sheet, over a copy of the shipped database (book 1 with its units 101 to 103),
// in the time zone of Shanghai so that local days are not UTC days.
#include "app/popups/PopupFixture.h"

#include "app/controller/ReportController.h"
#include "app/data/ContentFolder.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/DataManager.h"
#include "app/mobile/component/common/MultipurposePopup.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "app/mobile/framework/util/TouchUtil.h"
#include "app/model/ReportModel.h"
#include "app/view/ReportView.h"
#include "app/view/element/ReportItem.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/controls/Header.h"
#include "app/view/element/Menu.h"
#include "platform/runtime/Folders.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>

namespace reporttest {

// A Unix time from a local date and time of the test's time zone.
inline std::int64_t local(int year, int month, int day, int h = 12, int m = 0, int s = 0)
{
    // Reads the zone in force at the call, so it belongs after SetUpTestSuite. local(2027, 3, 8,
    // 7) is 23:00 UTC on 7 March, another day than the local one.
    return QDateTime(QDate(year, month, day), QTime(h, m, s)).toSecsSinceEpoch();
}

// One row of course_log_day. The defaults for student and book match the Statement set in SetUp,
// so a test names just the fields it cares about, in the order declared here.
struct Row {
    int studentId = 7;
    int unitId = 101;
    int courseId = 1001;
    std::string courseName = "Lesson 1";
    std::string coursePage = "P1";
    int listen = 3;
    int record = 2;
    int score = 75;
    int remark = 0;
    // Unix seconds, usually from local(). Left at 0 the row falls on 1 January 1970.
    std::int64_t createTime = 0;
    int bookId = 1;
};

// A text of the report with where it stands in the list's content.
struct Text {
    std::string text;
    // The markup of an HTML text; empty for a plain one.
    std::string html;
    QPointF at;
    // Not owned: valid only while the view keeps this text.
    kp::TextRenderer* renderer;
};

class ReportFixture : public popuptest::PopupFixture {
protected:
    static void SetUpTestSuite()
    {
        // Set once before the suite's first test; tzset() makes the C library read the variable
        // again.
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
    }
    static void TearDownTestSuite()
    {
        unsetenv("TZ");
        tzset();
    }

    void SetUp() override
    {
        PopupFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so it has to be
        // asked for here.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(QDateTime::fromSecsSinceEpoch(0).offsetFromUtc(), 8 * 3600) << "time zone not applied";
        kp::Folders::setApplicationDir(KELTURA_APP_DIR);
        kp::Folders::setStorageDir(store.path().toStdString());
        ASSERT_TRUE(Framework::readConfiguration(Framework::CONFIG_URL));
        Framework::readDictionaries();
        Framework::scaledEnabledHeight = 1137;
        ContentFolder::setStoreDir(store.path().toStdString());
        dbPath = store.filePath("1.5.0.db").toStdString();
        ASSERT_TRUE(QFile::copy(QString(KELTURA_APP_DIR) + "/1.5.0.db", QString::fromStdString(dbPath)));
        // The copy takes over the permissions of its source, and a read-only one would refuse the
        // rows that tests insert.
        QFile::setPermissions(QString::fromStdString(dbPath), QFile::ReadOwner | QFile::WriteOwner);
        DataAccess::setDatabasePath(dbPath);
        // Fixes "now" at 9:00 on 8 March 2027, so rows dated that day are today's whenever the
        // test runs.
        TimeUtil::setNow(double(local(2027, 3, 8, 9)));
        savedFreeSpace = ReportItem::freeSpace();
        // Reports exactly the minimum, which tests the limit itself and keeps the result
        // independent of the machine's disk.
        ReportItem::freeSpace() = [](const std::string&) -> std::int64_t { return ReportItem::MIN_FREE_BYTES; };

        Statement& s = Statement::getInstance();
        s.studentId = 7;
        s.bookId = 1;
        s.bookName = "青禾英语 必修一";
        s.curriculumId = 1;
        // Both start equal; a test that wants local changes newer than the last sync raises
        // localTime afterwards.
        s.localTime = s.syncTime = 100;
        UiManager::isShowReportPopup = false;
        UiManager::isNowShowReportPopup = false;
        DataManager::setIsShowIcon(false);
        UiManager::init(root.get());

        model = std::make_shared<ReportModel>();
        controller = std::make_shared<ReportController>(model);
        view = std::make_shared<ReportView>(model, controller);
        // Index 0 puts the view beneath whatever root already holds.
        root->addChildAt(view, 0);
        Framework::currentId = ViewEnum::REPORT_VIEW;
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that stopped early, when there may be no view yet.
        if (view)
            view->removeFromParent(true);
        view.reset();
        controller.reset();
        model.reset();
        // Empty if SetUp stopped before saving it; putting that back would leave the app without a
        // function to call.
        if (savedFreeSpace)
            ReportItem::freeSpace() = savedFreeSpace;
        TimeUtil::resetNow();
        DataAccess::setDatabasePath("");
        PopupFixture::TearDown();
        kp::Folders::reset();
    }

    void exec(const std::string& sql) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
        // The result is kept so that the connection is closed before the ASSERT can return.
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << sql;
    }

    void add(const Row& r) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "INSERT INTO course_log_day (curriculumId, bookId, unitId, courseId, studentId,"
                                     " courseName, coursePage, listen, record, score, remark, createTime, syncTime)"
                                     " VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        // SQLite counts parameters from 1: the ids take 1 to 4, the two texts 5 and 6, the numbers
        // 7 to 10 and createTime 11. The order must follow the column list above.
        int i = 1;
        for (int v : {r.bookId, r.unitId, r.courseId, r.studentId})
            sqlite3_bind_int(st, i++, v);
        sqlite3_bind_text(st, i++, r.courseName.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, i++, r.coursePage.c_str(), -1, SQLITE_TRANSIENT);
        for (int v : {r.listen, r.record, r.score, r.remark})
            sqlite3_bind_int(st, i++, v);
        sqlite3_bind_int64(st, i++, r.createTime);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    // Shows the report as the framework does: on screen, then update().
    void show()
    {
        Framework::currentId = ViewEnum::REPORT_VIEW;
        view->update();
        advance(20);
    }

    void tapOn(const kp::DisplayObject& object)
    {
        engine->tap(object);
        advance(20);
    }

    // The cards in child order, passing over markers and arrows. The pointers belong to the list.
    std::vector<ReportItem*> cards() const
    {
        std::vector<ReportItem*> out;
        for (int i = 0; i < view->list().numChildren(); ++i)
            if (auto* c = dynamic_cast<ReportItem*>(view->list().getChildAt(i)))
                out.push_back(c);
        return out;
    }
    // Images of the list itself (markers and arrows) by texture name.
    std::vector<std::pair<std::string, QPointF>> listImages() const
    {
        std::vector<std::pair<std::string, QPointF>> out;
        for (int i = 0; i < view->list().numChildren(); ++i)
            if (auto* img = dynamic_cast<kp::Image*>(view->list().getChildAt(i)))
                out.emplace_back(img->name(), QPointF(img->x(), img->y()));
        return out;
    }

    // Every text below obj, positioned in `space` (the list's content for the list).
    static void collect(kp::DisplayObject& obj, const kp::DisplayObject& space, std::vector<Text>& out)
    {
        // A text is a leaf. Its bounds are taken in space, so nesting inside a card is already
        // counted in.
        if (auto* t = dynamic_cast<kp::TextRenderer*>(&obj)) {
            out.push_back({t->plainText(), t->isHtml() ? t->text() : "", obj.getBounds(&space).topLeft(), t});
            return;
        }
        if (auto* c = dynamic_cast<kp::DisplayObjectContainer*>(&obj))
            for (const auto& child : c->children())
                collect(*child, space, out);
    }
    std::vector<Text> textsOf(kp::DisplayObject& obj) const
    {
        std::vector<Text> out;
        collect(obj, obj, out);
        return out;
    }
    std::vector<Text> listTexts() const
    {
        std::vector<Text> out;
        for (int i = 0; i < view->list().numChildren(); ++i) {
            auto* child = view->list().getChildAt(i);
            std::vector<Text> part;
            collect(*child, *child, part);
            // Each text was measured within its own child, so the child's place in the list is
            // added: a text at 20 in a card at 132 ends up at 152.
            for (Text& t : part)
                t.at += QPointF(child->x(), child->y());
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // First exact match, or null. The result points into texts, so the caller must keep that
    // vector alive.
    static const Text* find(const std::vector<Text>& texts, const std::string& text)
    {
        for (const Text& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    int reportTips() const
    {
        int n = 0;
        for (PopupBase* p : popups())
            n += dynamic_cast<MultipurposePopup*>(p) != nullptr;
        return n;
    }

    std::string dbPath;
    std::function<std::int64_t(const std::string&)> savedFreeSpace;
    std::shared_ptr<ReportModel> model;
    std::shared_ptr<ReportController> controller;
    std::shared_ptr<ReportView> view;
};

} // namespace reporttest
