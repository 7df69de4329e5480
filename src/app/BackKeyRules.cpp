#include "app/BackKeyRules.h"

#include "app/ane/Expand.h"
#include "app/ane/Speech.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/PopupManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/model/Statement.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Scheduler.h"

#include <optional>
#include <string>

namespace {

bool is(const std::optional<std::string>& id, const char* name) { return id && *id == name; }

void show(const char* id) { Framework::showScreen(id); }

} // namespace

BackKeyRules::BackKeyRules()
    : listener_(kp::Keys::addKeyDownListener([this](kp::KeyEvent& e) { keyDown(e); }))
{
}

BackKeyRules::~BackKeyRules() { kp::Keys::removeKeyDownListener(listener_); }

bool BackKeyRules::isTopLevel()
{
    const auto& current = Framework::currentId;
    return !Framework::previousId || is(current, ViewEnum::START_VIEW) || is(current, ViewEnum::SETTING_VIEW) ||
           is(current, ViewEnum::UNIT_VIEW) || is(current, ViewEnum::REPORT_VIEW);
}

void BackKeyRules::keyDown(kp::KeyEvent& e)
{
    if (e.keyCode != kp::Keys::BACK)
        return;
    PopupManager::clearAll();
    if (pressCount_ == 0)
        firstPressTime_ = kp::Scheduler::instance().now();
    e.preventDefault();
    ++pressCount_;
    const std::int64_t now = kp::Scheduler::instance().now();
    // A cartoon full screen is left first, over whichever screen it plays: over
    // the unit map (top-level) the exit rule would ask to quit instead.
    if (kp::Device::displayState() == kp::Device::FULL_SCREEN_INTERACTIVE) {
        kp::Device::setDisplayState(kp::Device::NORMAL);
        pressCount_ = 0;
        return;
    }
    if (isTopLevel()) {
        exitRule(now);
        return;
    }
    followTable();
    pressCount_ = 0;
}

void BackKeyRules::exitRule(std::int64_t now)
{
    if (pressCount_ >= 2) {
        if (now - firstPressTime_ < EXIT_WINDOW_MS) {
            kp::Lifecycle::instance().exit();
            return;
        }
        // Too late for the first press: this one starts a new sequence.
        pressCount_ = 1;
        firstPressTime_ = now;
    }
    Expand::Tip(EXIT_TIP);
}

// The first matching row decides; a row that names no screen leaves the screen as it is.
void BackKeyRules::followTable()
{
    const auto& current = Framework::currentId;
    const auto& previous = Framework::previousId; // set: the screen is not top-level
    const Statement& s = Statement::getInstance();
    if (is(current, ViewEnum::REGISTER_VIEW)) {
        show(ViewEnum::START_VIEW);
    } else if (is(current, ViewEnum::COURSE_VIEW)) {
        show(ViewEnum::UNIT_VIEW);
    } else if (is(current, ViewEnum::SENTENCE_VIEW)) {
        if (is(previous, ViewEnum::REPORT_VIEW)) {
            show(ViewEnum::REPORT_VIEW);
        } else {
            Speech::StopPlayAudio();
            Speech::EndRecord();
            show(ViewEnum::COURSE_VIEW);
        }
    } else if (is(current, ViewEnum::SCHOOL_VIEW)) {
        if (s.schoolId > 0 && s.bookId > 0)
            show(ViewEnum::SETTING_VIEW);
    } else if (is(current, ViewEnum::SCHOOL_LIST_VIEW) || is(current, ViewEnum::SEARCH_SCHOOL_VIEW)) {
        show(ViewEnum::SCHOOL_VIEW);
    } else if (is(current, ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW) && is(previous, ViewEnum::SCHOOL_LIST_VIEW)) {
        show(ViewEnum::SCHOOL_LIST_VIEW);
    } else if (is(current, ViewEnum::CLASS_VIEW)) {
        show(ViewEnum::SETTING_VIEW);
    } else if (is(current, ViewEnum::BOOK_VIEW)) {
        if (s.bookId > 0)
            show(ViewEnum::SETTING_VIEW);
    } else {
        // "loginView" and every other screen go back where they came from. A copy:
        // showScreen rewrites the history the reference points into.
        const std::string back = *previous;
        Framework::showScreen(back);
    }
}
