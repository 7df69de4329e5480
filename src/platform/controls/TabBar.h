#pragma once
// A row of tabs from a data provider (label and icon per tab), one selected.
//   auto bar = std::make_shared<TabBar>();
//   bar->setTabSkinFactories([] { return quad(MAIN); }, [] { return quad(MAIN_LIGHT); });
//   bar->setTabLabelTextFormat({"sans", 24, 0xFFFFFF, true});
//   bar->setIconPosition(Button::ICON_TOP);
//   bar->setDataProvider({{"学习", homeIcon}, {"报告", reportIcon}});
//   bar->setSize(640, 88);
//   bar->addEventListener(Event::CHANGE, ...);   // by a tap or by setSelectedIndex
// Tabs share the width equally. A tap on the selected tab changes nothing.
#include "platform/controls/Control.h"
#include "platform/controls/ToggleButton.h"

#include <functional>
#include <vector>

namespace kp {

struct TabBarItem {
    std::string label;
    DisplayObjectPtr icon;
};

class TabBar : public Control {
public:
    using SkinFactory = std::function<DisplayObjectPtr()>;

    TabBar() = default;

    const std::vector<TabBarItem>& dataProvider() const { return items_; }
    // Rebuilds the tabs; the first tab is selected (-1 when there is none).
    void setDataProvider(std::vector<TabBarItem> items);
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    const TabBarItem* selectedItem() const;

    // Each tab gets its own skins from these.
    void setTabSkinFactories(SkinFactory unselected, SkinFactory selected);
    void setTabLabelTextFormat(const TextFormat& f);
    void setSelectedTabLabelTextFormat(std::optional<TextFormat> f);
    void setIconPosition(std::string pos);
    void setGap(double g);

    int numTabs() const { return static_cast<int>(tabs_.size()); }
    ToggleButton* tabAt(int index) const { return tabs_.at(index).get(); }

protected:
    void draw() override;

private:
    void rebuild();
    void styleTab(ToggleButton& tab) const;

    std::vector<TabBarItem> items_;
    std::vector<ToggleButtonPtr> tabs_;
    int selected_ = -1;
    SkinFactory unselectedSkin_, selectedSkin_;
    TextFormat format_;
    std::optional<TextFormat> selectedFormat_;
    std::string iconPosition_ = Button::ICON_TOP;
    double iconGap_ = 4;
    double gap_ = 0;
};

using TabBarPtr = std::shared_ptr<TabBar>;

} // namespace kp
