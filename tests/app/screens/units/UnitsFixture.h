/*
 * Sets up a test so that learning screens run on files in a throwaway folder and, where wanted,
 * against a local service. Data access and content lookup both point at that one folder, so rows
 * written with sql() and folders made by writeUnit() or unpack() are what the screens read
 * afterwards. unpack() sends a built zip through the app's own unzip code and waits for its event,
 * while writeUnit() needs no package. WithService wraps such a fixture and stores the address of
 * its process in the settings before ServiceManager starts.
 */
#pragma once
// The popups' fixture plus what the learning screens read: a copy of the shipped
// database in the temporary storage folder, the app state back to a pupil who is
// not signed in, and content packages unpacked there with FileUtil.
#include "app/popups/PopupFixture.h"
#include "app/data/ContentFolder.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/event/FileEvent.h"
#include "app/mobile/framework/util/Cookie.h"
#include "app/mobile/framework/util/FileUtil.h"
#include "app/view/element/Menu.h"
#include "app/mobile/component/common/AlertPopup.h"
#include "app/mobile/component/common/ConfirmPopup.h"
#include "app/mobile/component/common/SyncButton.h"
#include "platform/controls/TextRenderer.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Settings.h"
#include "app/manager/ServiceManager.h"
#include "service/ServiceProcess.h"

#include <QFile>
#include <sqlite3.h>

namespace unitstest {

using popuptest::connected;
using popuptest::nativeCalls;

class UnitsFixture : public popuptest::PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        // 1280 / 1.125 is 1137.7..., which int() cuts to 1137.
        Framework::scaledEnabledHeight = int(1280 / 1.125);
        const QString db = store.filePath("1.5.0.db");
        ASSERT_TRUE(QFile::copy(KELTURA_APP_DIR "/1.5.0.db", db)) << "application folder not built";
        // QFile::copy carries the source's permissions over, so the copy of a read-only file would
        // refuse the writes of sql().
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        DataAccess::setDatabasePath(db.toStdString());
        ContentFolder::setStoreDir(store.path().toStdString());
        kp::Folders::setApplicationDir(KELTURA_APP_DIR); // the covers
        // Statement is one object for the whole process, so these values are set again for each
        // test. The ids match the defaults of unitFolder() and unpack().
        Statement& s = Statement::getInstance();
        s.curriculumId = 1;
        s.bookId = 1;
        s.bookName = "青禾英语 必修一";
    }
    void sql(const std::string& text)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.filePath("1.5.0.db").toStdString().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err);
        // The message is copied before it is freed, and the connection is closed before the check,
        // because a failing ASSERT_EQ returns at once and would skip the cleanup.
        const std::string why = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << why;
    }
    QString unitFolder(int unit, int curriculum = 1, int book = 1) const
    {
        return QString::fromStdString(ContentFolder::unitFolder(curriculum, book, unit));
    }
    // Unpacks the built package of the unit into the storage folder, as a download would.
    void unpack(int unit, int curriculum = 1, int book = 1)
    {
        const QString name = QFileInfo(unitFolder(unit, curriculum, book)).fileName() + ".zip";
        // QFile::copy neither creates the resource folder nor replaces a file, so the folder must
        // exist and no zip of this name may be lying there.
        const QString zip = store.filePath("resource/" + name);
        ASSERT_TRUE(QFile::copy(KELTURA_BINARY_DIR "/content/" + name, zip)) << "content packages not built";
        bool done = false;
        // Listening starts before unzip() so that an early event is not missed. The lambda refers
        // to the local done, so the listener has to go before the function returns.
        auto id = Messager::getInstance().addEventListener(FileEvent::UNZIP_COMPLETE, [&](AppEvent&) { done = true; });
        FileUtil::unzip(zip.toStdString());
        ASSERT_TRUE(waitFor([&] { return done; }));
        Messager::getInstance().removeEventListener(FileEvent::UNZIP_COMPLETE, id);
        ASSERT_TRUE(QFile::exists(unitFolder(unit, curriculum, book) + "/map.xml"));
    }
    // A unit folder written by hand: map.xml with these course names, and empty cartoon files.
    void writeUnit(int unit, const std::vector<std::string>& courses, bool swf, bool flv)
    {
        QDir().mkpath(unitFolder(unit));
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n";
        // Ids count up from unit * 100: unit 3 gives its first two courses 301 and 302, on pages
        // P1 and P2.
        int id = unit * 100;
        for (const auto& c : courses) {
            ++id;
            xml += "  <item id=\"" + std::to_string(id) + "\" name=\"" + c + "\" page=\"P" + std::to_string(id % 100) +
                   "\"/>\n";
        }
        xml += "</data>\n";
        QFile f(unitFolder(unit) + "/map.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(xml));
        f.close();
        for (auto [on, file] : {std::pair{swf, "cartoon.swf"}, std::pair{flv, "cartoon.flv"}})
            if (on) {
                // Opening for writing is enough to create the file; its size stays 0.
                QFile c(unitFolder(unit) + "/" + file);
                ASSERT_TRUE(c.open(QIODevice::WriteOnly));
            }
    }
    void signIn(int id = 7, const std::string& name = "pupil7")
    {
        // Replacing allows a second sign-in with the same id. The name goes between single quotes
        // as it is, so it must not contain one.
        sql("INSERT OR REPLACE INTO student (id, username, curriculumId, bookId) VALUES (" + std::to_string(id) + ", '" +
            name + "', 1, 1)");
        Statement::getInstance().studentId = id;
        Statement::getInstance().username = name;
    }
    // The message of the top popup, or "" without one.
    std::string topMessage() const
    {
        if (auto* a = top<AlertPopup>())
            return a->messageText()->text();
        if (auto* c = top<ConfirmPopup>())
            return c->messageText()->text();
        return "";
    }
    void frames(int n = 3) { advance(16 * n); }
};

// A screen fixture with keltura-service on loopback, one process per suite.
template <class Base> class WithService : public Base {
protected:
    // Runs once before the first test of a suite, so whatever the process remembers carries over
    // from test to test.
    static void SetUpTestSuite() { service = new servicetest::ServiceProcess({}, KELTURA_BINARY_DIR "/content"); }
    static void TearDownTestSuite()
    {
        delete service;
        service = nullptr;
    }
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(service && service->running());
        kp::Settings::set(kp::Settings::GATEWAY, service->base().toStdString());
        ServiceManager::init();
    }
    void TearDown() override
    {
        // The settings are reset last, so the gateway address does not reach a later test.
        Base::TearDown();
        kp::Settings::reset();
    }
    static inline servicetest::ServiceProcess* service = nullptr;
};

} // namespace unitstest
