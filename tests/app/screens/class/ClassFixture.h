/*
 * Gives each test its own service process, database copy and registered pupil, then offers helpers
 * to drive one screen and look at the results. Set-up runs in a fixed order: the service starts,
 * the gateway is pointed at it, the database is copied, and the pupil is registered so that the id
 * can go into both the student row and Statement. A derived fixture calls place() once and then
 * show() and leave(), which work on that same screen. Answers arrive as Messager events, so tests
 * wait on counters instead of reading results straight after a tap.
 */
#pragma once
// The set-up screens on a headless engine with the real atlases: a pupil
// registered at keltura-service on loopback, the shipped database copied into the
// test's storage folder with that pupil's row, and the screen under test on the
// stage. Showing and leaving a screen run its update and clean as the navigator does.
#include "app/popups/PopupFixture.h"

#include "app/event/ServiceEvent.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/component/common/AlertPopup.h"
#include "app/mobile/component/common/ConfirmPopup.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/view/ViewBase.h"
#include "platform/controls/TextRenderer.h"
#include "platform/runtime/Settings.h"
#include "service/ServiceProcess.h"

#include <QFile>
#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace classtest {

using kp::Value;
using popuptest::nativeCalls;

class ClassFixture : public popuptest::PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        if (HasFatalFailure())
            return;
        service = std::make_unique<servicetest::ServiceProcess>();
        ASSERT_TRUE(service->running());
        kp::Settings::set(kp::Settings::GATEWAY, service->base().toStdString());
        ServiceManager::init();

        // Tests write to this copy, so the shipped file stays as it is. QFile::copy does not
        // overwrite, so the folder must not hold a file of this name yet.
        dbPath = store.filePath("1.5.0.db").toStdString();
        ASSERT_TRUE(QFile::copy(QString(KELTURA_APP_DIR) + "/1.5.0.db", QString::fromStdString(dbPath)));
        // The copy takes over the permissions of its source; without this a read-only source would
        // make the statements below fail.
        QFile::setPermissions(QString::fromStdString(dbPath), QFile::ReadOwner | QFile::WriteOwner);
        DataAccess::setDatabasePath(dbPath);

        // The service hands out the id, so this comes before the insert that uses it. 0 stands for
        // no usable answer.
        pupil = registerPupil();
        ASSERT_GT(pupil, 0);
        // Leaves the pupil's row as the only one, with class 0 and empty names as the state that
        // refused or ignored answers must preserve.
        exec(dbPath, "DELETE FROM student");
        exec(dbPath, "INSERT INTO student (id, username, className, classId, realname) VALUES (" + std::to_string(pupil)
                         + ", 'pupil', '', 0, '')");
        // Statement is set by hand to agree with the row. School 1001 fits the class numbers used
        // in the tests: 1001 x 100 + 2 x 10 + 1 = 100121.
        Statement& s = Statement::getInstance();
        s.studentId = pupil;
        s.schoolId = 1001;
        s.className = "";
        s.realname = "";
        for (const char* id : {"schoolView", "classView", "realnameView", "profileView"})
            nav.add(id);
    }
    void TearDown() override
    {
        // There is no screen when set-up stopped early, and TearDown runs even then.
        if (screen)
            screen->removeFromParent();
        screen.reset();
        service.reset();
        PopupFixture::TearDown();
    }

    // Uses a connection of its own. The error text is copied before it is freed and the database
    // closed before the check, so a failing statement leaves nothing open.
    static void exec(const std::string& path, const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        const std::string message = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message << " in " << sql;
    }

    // Turns the event into a return value by waiting for it. The listener writes to a local
    // variable, so it is removed before the function returns; on a timeout the answer is still
    // null and the result is 0.
    int registerPupil()
    {
        Value answer;
        auto id = Messager::getInstance().addEventListener(ServiceEvent::REGISTER_COMPLETE,
                                                           [&](AppEvent& e) { answer = e.data; });
        ServiceManager::register_("classpupil", "Pw-Class-1");
        waitFor([&] { return !answer.is_null(); });
        Messager::getInstance().removeEventListener(ServiceEvent::REGISTER_COMPLETE, id);
        return answer.is_object() ? answer["results"].value("id", 0) : 0;
    }

    // The pupil's student row.
    Value studentRow() const
    {
        Value rows = DataAccess().execute({"SELECT * FROM student WHERE id = ?", {pupil}}).rows;
        return rows.is_array() && !rows.empty() ? rows[0] : Value();
    }
    // The arguments the service received for a method, in order.
    Value callsOf(const std::string& method) const
    {
        // The n-th call is at index n - 1; a method that was not called gives an empty array.
        Value out = Value::array();
        for (const auto& call : service->calls())
            if (call["method"] == method)
                out.push_back(call["argument"]);
        return out;
    }
    // Waits until the service has answered n calls of the method (the answer's event has run).
    bool answered(const char* type, int n = 1)
    {
        // The count runs over the whole test, so a second call needs n = 2. countAnswers() must
        // have been called for this type first, or the count stays at 0.
        return waitFor([&] { return answers[type] >= n; });
    }
    void countAnswers(const char* type)
    {
        Messager::getInstance().addEventListener(type, [this, type](AppEvent&) { ++answers[type]; });
    }

    // Puts the screen on the stage; show() and leave() as the navigator would.
    void place(std::shared_ptr<ViewBase> view)
    {
        screen = std::move(view);
        root->addChild(screen);
    }
    // Needs place() first. The same object can be shown again after leave(), which cleans it but
    // keeps it on the stage.
    void show(const std::string& id)
    {
        Framework::showScreen(id);
        screen->update();
        advance(20);
    }
    void leave(const std::string& to)
    {
        Framework::showScreen(to);
        screen->clean();
        advance(20);
    }
    std::string shownLast() const { return nav.shown.empty() ? "" : nav.shown.back(); }
    std::string topMessage() const
    {
        auto* c = top<ConfirmPopup>();
        return c ? c->messageText()->text() : "";
    }
    std::vector<std::string> alerts() const
    {
        std::vector<std::string> out;
        for (PopupBase* p : popups())
            if (auto* a = dynamic_cast<AlertPopup*>(p))
                out.push_back(a->messageText()->text());
        return out;
    }
    // Compares whole strings, so the text after "Loading:" has to be given too.
    long count(const std::string& call) const
    {
        return std::count(nativeCalls().begin(), nativeCalls().end(), call);
    }

    std::unique_ptr<servicetest::ServiceProcess> service;
    std::shared_ptr<ViewBase> screen;
    std::string dbPath;
    int pupil = 0;
    std::map<std::string, int> answers;
};

} // namespace classtest
