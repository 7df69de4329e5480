#pragma once
// "设置", the third tab: one list of eleven rows (profile, book shelf, school,
// class, the score-by-level switch, help, online and telephone feedback, cache,
// version, about). The rows are made afresh from the app state each time the
// screen is shown and removed when it is left. A row that leads to another set-up
// or information screen locks the list until this screen is shown again, so a
// second tap during the slide does nothing.
#include "app/mobile/framework/view/ViewBase.h"

#include <memory>
#include <string>

class Statement;
namespace kp {
class List;
}

class SettingView : public ViewBase {
public:
    enum Row { PROFILE, BOOK, SCHOOL, CLASS, SCORE, PROBLEM, FEEDBACK, TELEPHONE, CACHE, VERSION, ABOUT, ROWS };

    static constexpr const char* TITLE = "设置";
    static constexpr int SCHOOL_COLUMN = 410;
    // A school name of more characters than this stands higher in its row.
    static constexpr int SCHOOL_HIGH_CHARS = 13;

    SettingView(std::shared_ptr<ModelBase> model, std::shared_ptr<IController> controller);

    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;
    void dispose() override;

    kp::List* list() const { return list_.get(); }

    // The row's items as the app state gives them now: index, icon, label and,
    // where a text stands at the right, value.
    static kp::Value rows(const Statement& statement);

private:
    kp::DisplayObjectPtr accessoryFor(const kp::Value& item);
    kp::DisplayObjectPtr makeSwitch();
    void onSelect();
    void act(int row);
    void valueTapped(int row);
    void go(const std::string& screen); // with the list locked
    void dial();

    std::shared_ptr<kp::List> list_;
    int visit_ = 0;
};
