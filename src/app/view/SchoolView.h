#pragma once
// "schoolView": provinces on the left (2/5 of the width), the cities of the chosen
// province on the right. A city of the municipalities (province 2, 3 or 10) opens
// its schools at once; any other city opens its counties on "schoolListView".
#include "app/view/SchoolScreenBase.h"

#include <cstdint>

class SchoolController;

class SchoolView : public SchoolScreenBase {
public:
    static constexpr double PROVINCE_WIDTH = 256;
    static constexpr int CITY_DELAY_MS = 500;
    static constexpr std::uint32_t PROVINCE_COLOR = 0xEDEDED;

    SchoolView(std::shared_ptr<ModelBase> model, std::shared_ptr<SchoolController> controller);
    ~SchoolView() override;
    // The screen's triple, as the screen table builds it.
    static std::shared_ptr<ViewBase> create();

    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    kp::ListPtr provinceList;
    kp::ListPtr cityList;

protected:
    void back() override;

private:
    SchoolController& control() const;
    void provinceSelected();
    void citySelected();
    void showBackButton();
    void removeHandlers();
    static bool isMunicipality(int provinceId);
};
