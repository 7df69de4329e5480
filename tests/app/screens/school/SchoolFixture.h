/*
 * Gives the school tests a running app and the means to drive it and to see what it did. SetUp
 * starts the service, points the gateway setting at it, registers the screens and only then
 * creates Main, since the start relies on all of these; TearDown ends the app before the service.
 * Two kinds of time are kept apart: waitFor() waits in real time for an answer, while advance()
 * moves the app clock by a given amount. Lists are read and tapped by row name, and callsOf()
 * shows what reached the service.
 */
#pragma once
// The app started headless on the manual clock against keltura-service, with the
// four school screens built by the root navigator, a network side that can be
// switched off and a device-services side that records the loading indicator.
#include "app/popups/PopupFixture.h"
#include "app/startup/StoreFixture.h"

#include "app/Main.h"
#include "app/StartClass.h"
#include "app/StartUpServices.h"
#include "app/ane/SpeechAne.h"
#include "app/enum/ViewEnum.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/DataManager.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/component/common/AlertPopup.h"
#include "app/mobile/component/common/ConfirmPopup.h"
#include "app/view/SchoolListView.h"
#include "app/view/SchoolSecondaryListView.h"
#include "app/view/SchoolView.h"
#include "app/view/SearchSchoolView.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Settings.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/Header.h"
#include "service/ServiceProcess.h"

namespace schooltest {

using kp::Value;
using popuptest::connected;
using popuptest::nativeCalls;

constexpr const char* EXPAND_ID = "com.tavrin.Expand.ExpandFlexExtension";

class SchoolFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        connected() = true;
        nativeCalls().clear();
        kp::ExtensionRegistry::registerNative(EXPAND_ID, [](const std::string&) { return std::make_unique<popuptest::FakeExpand>(); });
        kp::ExtensionRegistry::registerNative(Network::EXTENSION_ID,
            [](const std::string&) { return std::make_unique<popuptest::FakeNetwork>(); });
        ExpandFlexExtension::reset();
        Network::reset();
        service = std::make_unique<servicetest::ServiceProcess>();
        ASSERT_TRUE(service->running());
        // The address is known only once the process runs, and it has to be in the settings before
        // the app starts.
        kp::Settings::set(kp::Settings::GATEWAY, service->base().toStdString());
        StartUpServices::install();
        StartClass::registerScreen(ViewEnum::SCHOOL_VIEW, SchoolView::create);
        StartClass::registerScreen(ViewEnum::SCHOOL_LIST_VIEW, SchoolListView::create);
        StartClass::registerScreen(ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW, SchoolSecondaryListView::create);
        StartClass::registerScreen(ViewEnum::SEARCH_SCHOOL_VIEW, SearchSchoolView::create);

        main = std::make_unique<Main>();
        main->addedToStage(nullptr);
        // The clock is moved along as well, so that start-up steps waiting for app time can
        // finish; the first screen id marks the end of the start.
        ASSERT_TRUE(waitFor([] { return Framework::currentId.has_value(); }, 60000, true)) << "the app did not start";
        settle();
        // Calls recorded during the start are dropped, so a test sees only its own.
        nativeCalls().clear();
    }
    void TearDown() override
    {
        // The app goes first, while its service still runs. The 100 ms further down, waited out
        // with a condition that never holds, let queued events be delivered before the managers
        // are reset.
        main.reset();
        StartUpServices::reset();
        service.reset();
        waitFor([] { return false; }, 100);
        support::resetManagers();
        kp::ExtensionRegistry::unregisterNative(Network::EXTENSION_ID);
        kp::ExtensionRegistry::unregisterNative(EXPAND_ID);
        StartClass::managers() = {};
        StartClass::services() = [](std::function<void()> done) { done(); };
        StartClass::resetScreenTable();
        StoreFixture::TearDown();
        Messager::getInstance().removeAllListeners();
    }

    // Runs Qt's event loop until done() (with the clock moving 16 ms a turn when asked).
    static bool waitFor(const std::function<bool()>& done, int ms = 60000, bool clock = false)
    {
        QElapsedTimer t;
        t.start();
        // The condition is asked before the first turn, so one that already holds costs no
        // waiting.
        while (!done() && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (clock)
                kp::Scheduler::instance().advance(16);
        }
        // Asked once more, so a condition met in the last turn still counts. It must therefore
        // bear being called again after it has returned true.
        return done();
    }
    // App time passes in frames, the network is heard meanwhile.
    static void advance(int ms)
    {
        // 600 ms makes 37 frames of 16 ms and a last one of 8, so the sum is exact; zero or less
        // moves nothing.
        for (int left = ms; left > 0; left -= 16) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            kp::Scheduler::instance().advance(std::min(left, 16));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Long enough for a slide and the hooks after it; shorter than the 500 ms delays.
    static void settle() { advance(450); }
    static void go(const std::string& id)
    {
        Framework::showScreen(id);
        settle();
    }
    static std::string current() { return Framework::currentId.value_or(""); }

    template <class T> static T& screen(const char* id)
    {
        auto* view = dynamic_cast<T*>(Framework::navigator()->getScreen(id));
        EXPECT_NE(view, nullptr) << id;
        return *view;
    }
    SchoolView& schoolView() { return screen<SchoolView>(ViewEnum::SCHOOL_VIEW); }
    SchoolListView& listView() { return screen<SchoolListView>(ViewEnum::SCHOOL_LIST_VIEW); }
    SchoolSecondaryListView& schoolsView() { return screen<SchoolSecondaryListView>(ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW); }
    SearchSchoolView& searchView() { return screen<SearchSchoolView>(ViewEnum::SEARCH_SCHOOL_VIEW); }

    static kp::Engine& engine() { return *Framework::engine(); }
    // A list without a data provider counts as 0 rows, so names() is empty and indexOf() gives -1
    // for it.
    static int rows(const kp::List& list) { return list.dataProvider() ? list.dataProvider()->length() : 0; }
    static std::vector<std::string> names(const kp::List& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < rows(list); ++i)
            out.push_back(list.dataProvider()->getItemAt(i).value("name", ""));
        return out;
    }
    // The first row wins when a name occurs twice.
    static int indexOf(const kp::List& list, const std::string& name)
    {
        for (int i = 0; i < rows(list); ++i)
            if (list.dataProvider()->getItemAt(i).value("name", "") == name)
                return i;
        return -1;
    }
    // A tap on the row of that name through the touch path.
    static void tapRow(kp::List& list, const std::string& name)
    {
        const int i = indexOf(list, name);
        ASSERT_GE(i, 0) << name << " is not listed";
        list.validate();
        // A row outside the view may have no renderer. The list is then scrolled to the row's own
        // offset and validated again, so that there is something to tap.
        if (!list.rendererAt(i)) {
            list.setVerticalScrollPosition(list.itemY(i));
            list.validate();
        }
        kp::DisplayObject* row = list.rendererAt(i);
        ASSERT_NE(row, nullptr) << name << " is not in view";
        engine().tap(*row);
    }
    // Waits for the list to hold rows (or any change from `before` rows).
    static bool filled(const kp::List& list, int before = 0)
    {
        // Only the number of rows is compared, so an answer with exactly `before` rows goes
        // unnoticed and the wait runs to its 60 s limit.
        return waitFor([&] { return rows(list) != before; });
    }

    // The arguments of every call of the method the service received.
    Value callsOf(const std::string& method) const
    {
        Value out = Value::array();
        for (const auto& call : service->calls())
            if (call["method"] == method)
                out.push_back(call["argument"]);
        return out;
    }
    std::vector<std::string> alerts() const
    {
        std::vector<std::string> out;
        for (const auto& child : engine().stage().children())
            if (auto* p = dynamic_cast<AlertPopup*>(child.get()))
                out.push_back(p->messageText()->text());
        return out;
    }
    ConfirmPopup* confirm() const
    {
        // Later children lie above earlier ones, so the last match is the topmost popup; null
        // means that none is open.
        ConfirmPopup* top = nullptr;
        for (const auto& child : engine().stage().children())
            if (auto* p = dynamic_cast<ConfirmPopup*>(child.get()))
                top = p;
        return top;
    }

    // A pupil the service knows, signed in on this device (row without a school).
    int signIn()
    {
        Value answer;
        // Listening starts before the request goes out, and it ends before the return because the
        // handler writes into a local variable.
        auto id = Messager::getInstance().addEventListener(ServiceEvent::REGISTER_COMPLETE, [&](AppEvent& e) { answer = e.data; });
        // The clock's milliseconds make the name differ from run to run; the remainder keeps that
        // part to eight digits at most.
        ServiceManager::register_("school" + std::to_string(QDateTime::currentMSecsSinceEpoch() % 100000000), "Pw-School-1");
        waitFor([&] { return !answer.is_null(); });
        Messager::getInstance().removeEventListener(ServiceEvent::REGISTER_COMPLETE, id);
        // An answer without a results object gives 0, which the check below reports.
        const int pupil = answer.is_object() && answer["results"].is_object() ? answer["results"].value("id", 0) : 0;
        EXPECT_GT(pupil, 0);
        exec("INSERT INTO student (id, username) VALUES (" + std::to_string(pupil) + ", 'pupil')");
        Statement::getInstance().studentId = pupil;
        return pupil;
    }

    std::unique_ptr<Main> main;
    std::unique_ptr<servicetest::ServiceProcess> service;
};

} // namespace schooltest
