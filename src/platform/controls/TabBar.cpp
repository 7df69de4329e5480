/*
 * Keeps a row of buttons in step with a list of items and one selected index. New data discards
 * the old tabs and builds one per item; from then on a tap goes through the same index setter that
 * code calls, which marks the tabs and sends CHANGE. The skin, format and icon setters store their
 * value for tabs built later, pass it to the present ones and leave the layout to the next draw.
 */
#include "platform/controls/TabBar.h"

namespace kp {

void TabBar::setDataProvider(std::vector<TabBarItem> items)
{
    items_ = std::move(items);
    rebuild();
    const int old = selected_;
    selected_ = items_.empty() ? -1 : 0;
    for (int i = 0; i < numTabs(); ++i)
        tabs_[i]->setIsSelected(i == selected_);
    invalidate();
    // Indexes are compared, not items: replacing the data while tab 0 is selected sends no CHANGE.
    if (old != selected_)
        dispatchEventWith(Event::CHANGE);
}

void TabBar::setSelectedIndex(int index)
{
    // An index out of range clears the selection: with 3 tabs, 3 becomes -1.
    if (index < -1 || index >= numTabs())
        index = -1;
    if (index == selected_)
        return;
    selected_ = index;
    for (int i = 0; i < numTabs(); ++i)
        tabs_[i]->setIsSelected(i == selected_);
    dispatchEventWith(Event::CHANGE);
}

const TabBarItem* TabBar::selectedItem() const
{
    // The pointer leads into items_, so it must not be kept across setDataProvider.
    return selected_ >= 0 ? &items_[selected_] : nullptr;
}

void TabBar::setTabSkinFactories(SkinFactory unselected, SkinFactory selected)
{
    unselectedSkin_ = std::move(unselected);
    selectedSkin_ = std::move(selected);
    for (auto& t : tabs_)
        styleTab(*t);
    invalidate();
}

void TabBar::setTabLabelTextFormat(const TextFormat& f)
{
    format_ = f;
    for (auto& t : tabs_)
        t->setLabelTextFormat(f);
    invalidate();
}

void TabBar::setSelectedTabLabelTextFormat(std::optional<TextFormat> f)
{
    selectedFormat_ = std::move(f);
    for (auto& t : tabs_)
        t->setSelectedLabelTextFormat(selectedFormat_);
    invalidate();
}

void TabBar::setIconPosition(std::string pos)
{
    iconPosition_ = std::move(pos);
    for (auto& t : tabs_)
        t->setIconPosition(iconPosition_);
    invalidate();
}

void TabBar::setGap(double g)
{
    gap_ = g;
    invalidate();
}

void TabBar::styleTab(ToggleButton& tab) const
{
    tab.setDefaultSkin(unselectedSkin_ ? unselectedSkin_() : nullptr);
    tab.setDefaultSelectedSkin(selectedSkin_ ? selectedSkin_() : nullptr);
}

void TabBar::rebuild()
{
    for (auto& t : tabs_) {
        DisplayObjectContainer::removeChild(t.get());
        t->setDefaultIcon(nullptr); // the icons belong to the data provider
        t->dispose();
    }
    tabs_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        auto tab = std::make_shared<ToggleButton>();
        // With toggling on, a tap would flip the tab by itself and a second tap would deselect it;
        // the bar alone decides which tab is selected.
        tab->setIsToggle(false);
        styleTab(*tab);
        tab->setLabel(items_[i].label);
        tab->setLabelTextFormat(format_);
        tab->setSelectedLabelTextFormat(selectedFormat_);
        tab->setDefaultIcon(items_[i].icon);
        tab->setIconPosition(iconPosition_);
        tab->setGap(iconGap_);
        const int index = static_cast<int>(i);
        tab->addEventListener(Event::TRIGGERED, this, [this, index](Event&) { setSelectedIndex(index); });
        DisplayObjectContainer::addChild(tab);
        tabs_.push_back(tab);
    }
}

void TabBar::draw()
{
    double naturalW = 0, naturalH = 0;
    for (auto& t : tabs_) {
        // The previous draw gave each tab an explicit size; unless it is cleared, that size would
        // be measured instead of the natural one.
        t->clearExplicitSize();
        const QSizeF s = sizeOf(t.get());
        naturalW = std::max(naturalW, s.width());
        naturalH = std::max(naturalH, s.height());
    }
    const int n = numTabs();
    const double w = pick(explicitWidth(), n * naturalW + std::max(0, n - 1) * gap_);
    const double h = pick(explicitHeight(), naturalH);
    setActualSize(w, h);
    if (n == 0)
        return;
    // Gaps lie only between tabs: 640 wide with 3 tabs and a gap of 5 gives (640 - 10) / 3 = 210,
    // at x 0, 215 and 430. The return above keeps n from being 0 here.
    const double tabW = (w - (n - 1) * gap_) / n;
    for (int i = 0; i < n; ++i) {
        tabs_[i]->setSize(tabW, h);
        tabs_[i]->setPosition(i * (tabW + gap_), 0);
        tabs_[i]->validate();
    }
}

} // namespace kp
