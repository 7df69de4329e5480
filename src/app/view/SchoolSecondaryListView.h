#pragma once
// "schoolSencondaryListView": the schools of the chosen area over the whole width;
// a school is confirmed in the school popup.
#include "app/view/SchoolScreenBase.h"

class SchoolSecondaryListController;

class SchoolSecondaryListView : public SchoolScreenBase {
public:
    static constexpr double WRAP_AT = 620;

    SchoolSecondaryListView(std::shared_ptr<ModelBase> model, std::shared_ptr<SchoolSecondaryListController> controller);
    static std::shared_ptr<ViewBase> create();

    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    kp::ListPtr schoolListView;

protected:
    void back() override;

private:
    void showSchools();
    void schoolSelected();
    kp::Value& records() const;
};
