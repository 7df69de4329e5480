/*
 * Builds the root navigator and takes the app from an empty stage to its first screen. The
 * constructor waits for the stage and then for INIT_COMPLETE; start then runs the managers, builds
 * a view from each table row and leaves the services to a timer. When the services call done, the
 * first screen is chosen from Statement and the landing picture goes. The screen table, manager
 * slots, services and override are static, so other code fills them beforehand; a row changed
 * after buildScreens has no effect on the screens already built.
 */
#include "app/StartClass.h"

#include "app/BackKeyRules.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/FrameworkEvent.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/view/ViewBase.h"
#include "app/model/Statement.h"
#include "app/view/PlainScreen.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/ScreenNavigator.h"
#include "platform/controls/ScreenSlidingStackTransition.h"
#include "platform/display/Transitions.h"
#include "platform/runtime/Scheduler.h"

namespace {

// Returns a factory, not a screen, so the table can be filled, changed or reset without building a
// view.
StartClass::ScreenFactory plainScreen(std::string title, int menuTab = -1, bool hasHeader = true)
{
    return [title = std::move(title), menuTab, hasHeader] { return std::make_shared<PlainScreen>(title, menuTab, hasHeader); };
}

std::vector<StartClass::Row> plainTable()
{
    return {
        {ViewEnum::SENTENCE_VIEW, plainScreen("")},
        {ViewEnum::COURSE_VIEW, plainScreen("")},
        {ViewEnum::LOGIN_VIEW, plainScreen("登录Keltura")},
        {ViewEnum::UNIT_VIEW, plainScreen("", 0)},
        {ViewEnum::REPORT_VIEW, plainScreen("报告", 1)},
        {ViewEnum::BOOK_VIEW, plainScreen("请选择课本")},
        {ViewEnum::SETTING_VIEW, plainScreen("设置", 2)},
        {ViewEnum::REGISTER_VIEW, plainScreen("注册新账号")},
        {ViewEnum::SCHOOL_VIEW, plainScreen("选择学校")},
        {ViewEnum::SCHOOL_LIST_VIEW, plainScreen("选择学校")},
        {ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW, plainScreen("选择学校")},
        {ViewEnum::SEARCH_SCHOOL_VIEW, plainScreen("")},
        {ViewEnum::POLICY_VIEW, plainScreen("Keltura服务协议")},
        {ViewEnum::PROBLEM_VIEW, plainScreen("常见问题")},
        {ViewEnum::CLASS_VIEW, plainScreen("加入班级")},
        {ViewEnum::PROFILE_VIEW, plainScreen("个人资料")},
        {ViewEnum::START_VIEW, plainScreen("", -1, false)}, // no header
        {ViewEnum::GRADE_VIEW, plainScreen("选择班级")},
        {ViewEnum::REALNAME_VIEW, plainScreen("个人资料")},
        {ViewEnum::ABOUT_VIEW, plainScreen("关于我们")},
    };
}

// A missing text and an empty one count the same, so either sends the pupil to the screen that
// asks for it.
bool blank(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

} // namespace

std::vector<StartClass::Row>& StartClass::screenTable()
{
    static std::vector<Row> table = plainTable();
    return table;
}

// A replaced row keeps its place and with it the building order; an id not yet in the table is
// built last.
void StartClass::registerScreen(const std::string& id, ScreenFactory make)
{
    for (Row& row : screenTable())
        if (row.id == id) {
            row.make = std::move(make);
            return;
        }
    screenTable().push_back({id, std::move(make)});
}

void StartClass::resetScreenTable()
{
    screenTable() = plainTable();
}

// The slots start empty and initManagers skips those still empty, so the navigator also runs
// without them.
StartClass::Managers& StartClass::managers()
{
    static Managers m;
    return m;
}

StartClass::Services& StartClass::services()
{
    // Until real services are plugged in, done is called at once and the first screen follows
    // directly.
    static Services s = [](std::function<void()> done) { done(); };
    return s;
}

// The first missing item decides, whatever is missing after it. With studentId 7, schoolId 3, an
// empty className and bookId 0 the result is GRADE_VIEW, not BOOK_VIEW.
std::string StartClass::firstScreen(const Statement& s)
{
    if (s.studentId <= 0)
        return ViewEnum::START_VIEW;
    if (s.schoolId <= 0)
        return ViewEnum::SCHOOL_VIEW;
    if (blank(s.className))
        return ViewEnum::GRADE_VIEW;
    if (blank(s.realname))
        return ViewEnum::REALNAME_VIEW;
    if (s.bookId <= 0)
        return ViewEnum::BOOK_VIEW;
    return ViewEnum::UNIT_VIEW;
}

StartClass::StartClass() : navigator_(std::make_shared<kp::ScreenNavigator>())
{
    navigator_->setSize(Framework::enabledWidth, Framework::enabledHeight);
    addChild(navigator_);
    navigator_->addEventListener(kp::ControlEvents::TRANSITION_COMPLETE, this, [this](kp::Event&) {
        // Reported after the caller of showScreen has updated its history.
        kp::Scheduler::instance().clear(transitionTimer_);
        // A second completion before this timer fires replaces it, so the listeners are told once.
        transitionTimer_ = kp::Scheduler::instance().setTimeout(0, [this] {
            transitionTimer_ = 0;
            transitionEnded();
        });
    });
    addEventListener(kp::Event::ADDED_TO_STAGE, this, [this](kp::Event&) {
        // Both waits are dropped once met, because a second start would build the screens and
        // register their listeners again.
        removeEventListener(kp::Event::ADDED_TO_STAGE, this);
        Messager::getInstance().addEventListener(FrameworkEvent::INIT_COMPLETE, this, [this](AppEvent&) {
            Messager::getInstance().removeEventListener(FrameworkEvent::INIT_COMPLETE, this);
            start();
        });
    });
}

// The bus listeners and both timers capture this, so none of them may outlive the navigator.
StartClass::~StartClass()
{
    Messager::getInstance().removeListenersOf(this);
    kp::Scheduler::instance().clear(servicesTimer_);
    kp::Scheduler::instance().clear(transitionTimer_);
}

// The screens are built before the services are due, since done may be called at once and needs
// them in the navigator.
void StartClass::start()
{
    initManagers();
    buildScreens();
    servicesTimer_ = kp::Scheduler::instance().setTimeout(SERVICES_DELAY_MS, [this] {
        servicesTimer_ = 0;
        services()([this] {
            // Shown before the landing picture is hidden, so the picture covers the change.
            showFirstScreen();
            UiManager::hideLanding();
        });
    });
    backKey_ = std::make_unique<BackKeyRules>(); // the back key no longer leaves the app by itself
}

// The UI manager comes last and gets this navigator.
void StartClass::initManagers()
{
    Managers& m = managers();
    for (auto* step : {&m.dataManager, &m.serviceManager, &m.popupManager})
        if (*step)
            (*step)();
    UiManager::init(this);
}

void StartClass::buildScreens()
{
    navigator_->setTransition(kp::ScreenSlidingStackTransition(0.4, kp::Transitions::EASE_IN_OUT));
    for (const Row& row : screenTable()) {
        auto view = row.make();
        // The view is shared by this map, for getScreen, and the navigator. The map sorts by id,
        // so order_ keeps the building order separately.
        screens_[row.id] = view;
        order_.push_back(row.id);
        navigator_->addScreen(row.id, kp::ScreenNavigatorItem{view});
    }
}

std::optional<std::string>& StartClass::firstScreenOverride()
{
    static std::optional<std::string> id;
    return id;
}

void StartClass::showFirstScreen()
{
    // An override that names no built screen is ignored and the app state decides. The call goes
    // through Framework, which keeps the screen history the back key reads.
    const auto& wanted = firstScreenOverride();
    Framework::showScreen(wanted && screens_.count(*wanted) ? *wanted : firstScreen(Statement::getInstance()));
}

// An unknown id leaves the current screen as it is.
void StartClass::showScreen(const std::string& id)
{
    if (navigator_->hasScreen(id))
        navigator_->showScreen(id);
}

void StartClass::transitionEnded()
{
    for (auto& listener : transitionListeners_)
        listener();
}

// The pointer stays owned by screens_; an unknown id gives null.
IView* StartClass::getScreen(const std::string& id)
{
    auto it = screens_.find(id);
    return it == screens_.end() ? nullptr : it->second.get();
}

// Listeners are kept as long as the navigator, so whatever they capture must live as long.
void StartClass::onTransitionComplete(std::function<void()> listener)
{
    transitionListeners_.push_back(std::move(listener));
}

// Null when the navigator shows nothing or a screen that is not a ViewBase.
ViewBase* StartClass::activeScreen() const
{
    return dynamic_cast<ViewBase*>(navigator_->activeScreen());
}
