#pragma once
// What the three school screens share: the header "选择学校" with the back button
// ("back") on the left and the search button ("search-school") on the right, and
// their lists of 70-high rows below it.
#include "app/mobile/framework/view/ViewBase.h"
#include "platform/controls/List.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kp {
class Button;
}

class SchoolScreenBase : public ViewBase {
public:
    static constexpr const char* TITLE = "选择学校";
    static constexpr double ROW_HEIGHT = 70;
    static constexpr double BOTTOM_GAP = 18;

    std::shared_ptr<kp::Button> backButton;
    std::shared_ptr<kp::Button> searchButton;

    ~SchoolScreenBase() override;

protected:
    SchoolScreenBase(std::shared_ptr<ModelBase> model, std::shared_ptr<IController> controller);

    // A one-shot timer that dies with the screen.
    void later(int ms, std::function<void()> fn);

    virtual void back() = 0;
    // Title and tab menu as every arrival wants them.
    void showTitle();
    // A column of area rows: the name in black, size 30, on rowColor, selectedColor when selected.
    kp::ListPtr areaColumn(double x, double width, std::uint32_t rowColor, std::uint32_t selectedColor);
    // The full-width list of school rows (names wrapped at wrapAt) with the scroll bar.
    kp::ListPtr schoolList(double y, double wrapAt, bool withArea);
    // Rows from a list of records.
    static void show(kp::List& list, const kp::Value& rows);
    static void empty(kp::List& list);
    // The selected item's record, or null; the selection is cleared after the caller.
    static kp::Value selected(const kp::List& list);
    double screenHeight() const;
    // Selects the first row whose id is `id`, or none.
    static void selectId(kp::List& list, const kp::Value& rows, int id);

private:
    std::vector<std::uint64_t> timers_; // pending one-shot timers
};
