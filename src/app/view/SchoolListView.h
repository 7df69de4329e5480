#pragma once
// "schoolListView": the cities of the chosen province on the left, the counties of
// the chosen city on the right; a county opens its schools.
#include "app/view/SchoolScreenBase.h"

class SchoolListController;

class SchoolListView : public SchoolScreenBase {
public:
    static constexpr int COUNTY_DELAY_MS = 500;

    SchoolListView(std::shared_ptr<ModelBase> model, std::shared_ptr<SchoolListController> controller);
    static std::shared_ptr<ViewBase> create();

    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    kp::ListPtr cityList;
    kp::ListPtr countyList;

protected:
    void back() override;

private:
    SchoolListController& control() const;
    void citySelected();
    void countySelected();
    void removeHandlers();
};
