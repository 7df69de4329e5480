#pragma once
// The account screens over the popup fixture: the shipped database copied into
// the storage folder, keltura-service on loopback for the whole suite, a social
// SDK that answers as QQ would, and helpers to type, tap and wait for answers.
#include "app/popups/PopupFixture.h"
#include "support/DocsFolder.h"
#include "service/ServiceProcess.h"

#include "app/event/ServiceEvent.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/util/Cookie.h"
#include "app/mobile/framework/util/TouchUtil.h"
#include "extensions/social/SocialSdk.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/Header.h"
#include "platform/controls/TextRenderer.h"
#include "platform/runtime/Settings.h"

#include <QFile>

namespace accounttest {

// Reports a fixed outcome for every profile request, a moment later as the real SDK does.
class FakeSocialSdk : public kx::SocialSdk {
public:
    enum class Outcome { Complete, Error, Cancel };
    bool authorized = true;
    Outcome outcome = Outcome::Complete;
    std::string action = ACTION_USER_INFO;
    kp::Value result;
    int requests = 0;

    bool isAuthorized(int platform) override { return authorized && platform == QQ; }
    void cancelAuthorize(int) override { authorized = false; }
    void getUserInfo(int platform) override
    {
        ++requests;
        kp::Scheduler::instance().setTimeout(10, [this, platform] {
            if (outcome == Outcome::Complete)
                reportComplete(platform, action, result);
            else if (outcome == Outcome::Error)
                reportError(platform, action, {{"error_code", 100030}, {"error_msg", "refused"}});
            else
                reportCancel(platform, action);
        });
    }
};

class AccountFixture : public popuptest::PopupFixture {
protected:
    static void SetUpTestSuite() { service = new servicetest::ServiceProcess(); }
    static void TearDownTestSuite()
    {
        delete service;
        service = nullptr;
    }
    void SetUp() override
    {
        PopupFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(service && service->running()) << "build keltura-service first";
        const QString db = store.filePath("1.5.0.db");
        ASSERT_TRUE(QFile::copy(QString(KELTURA_APP_DIR) + "/1.5.0.db", db));
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        DataAccess::setDatabasePath(db.toStdString());
        kp::Settings::set(kp::Settings::GATEWAY, service->base().toStdString());
        kp::Settings::set(kp::Settings::WEB, service->base().toStdString());
        ServiceManager::init();
        savedSdk = Statement::socialSdk;
        Statement::socialSdk = social = std::make_shared<FakeSocialSdk>();
    }
    void TearDown() override
    {
        Statement::socialSdk = savedSdk;
        PopupFixture::TearDown();
    }

    // Starts a call and waits for its answer of the given type on the bus.
    kp::Value answerOf(const std::string& type, const std::function<void()>& call)
    {
        kp::Value got;
        bool heard = false;
        const auto id = Messager::getInstance().addEventListener(type, [&](AppEvent& e) {
            got = e.data;
            heard = true;
        });
        call();
        EXPECT_TRUE(waitFor([&] { return heard; })) << "no " << type;
        Messager::getInstance().removeEventListener(type, id);
        return got;
    }
    // A new account on the service, not through the screens.
    int newAccount(const std::string& name, const std::string& password)
    {
        const kp::Value a = answerOf(ServiceEvent::REGISTER_COMPLETE, [&] { ServiceManager::register_(name, password); });
        return a["results"]["id"].get<int>();
    }
    // Waits until the navigator was asked for one more screen.
    bool waitForScreen(std::size_t before) { return waitFor([&] { return nav.shown.size() > before; }); }
    std::string lastShown() const { return nav.shown.empty() ? "" : nav.shown.back(); }

    // The methods the service received, in order.
    std::vector<std::string> methodsCalled() const
    {
        std::vector<std::string> out;
        for (const auto& c : service->calls())
            out.push_back(c.value("method", ""));
        return out;
    }
    long count(const std::string& method) const
    {
        auto m = methodsCalled();
        return std::count(m.begin(), m.end(), method);
    }
    kp::Value studentRow(int id) const
    {
        kp::Value rows = DataAccess().execute({"SELECT * FROM student WHERE id = ?", {id}}).rows;
        return rows.is_array() && !rows.empty() ? rows[0] : kp::Value();
    }
    static kp::Value stored(const char* key) { return Cookie("keltura").getValue(key); }
    // The same store as another process would read it after a restart.
    static kp::Value storedOnDisk(const char* key)
    {
        kp::KeyValueStore::forgetAll();
        return Cookie("keltura").getValue(key);
    }

    QImage shoot(const std::string& screenId)
    {
        advance(100);
        const QImage shot = engine->renderToImage();
        const QString dir = support::docsFolder("screens");
        EXPECT_TRUE(shot.save(dir + "/" + QString::fromStdString(screenId) + ".png"));
        return shot;
    }

    static inline servicetest::ServiceProcess* service = nullptr;
    std::shared_ptr<FakeSocialSdk> social;
    std::shared_ptr<kx::SocialSdk> savedSdk;
};

// One screen built as the start-up builds it (model, controller, view), on the stage and updated.
template <class Model, class Controller, class View>
class ScreenFixture : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto model = std::make_shared<Model>();
        controller = std::make_shared<Controller>(model);
        view = std::make_shared<View>(model, controller);
        root->addChild(view);
        view->update();
    }
    void TearDown() override
    {
        view.reset();
        controller.reset();
        AccountFixture::TearDown();
    }
    std::string message() const { return view->messageLine->text(); }

    std::shared_ptr<Controller> controller;
    std::shared_ptr<View> view;
};

} // namespace accounttest
