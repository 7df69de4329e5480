/*
 * Checks Header and TabBar on the fixture's 640 x 960 stage by comparing layout positions,
 * rendered pixels and the events that taps cause. Each bar is added to the root first, then read
 * or touched. After a later change, validate() brings the layout up to date before it is read.
 */
#include "ControlsFixture.h"

#include "platform/controls/Header.h"
#include "platform/controls/TabBar.h"

using namespace kp;

namespace kptest {

using Bars = ControlsFixture;

TEST_F(Bars, HeaderCentresItsTitleAndPlacesItemsAtItsEnds)
{
    auto header = std::make_shared<Header>();
    header->setBackgroundSkin(quad(640, 88, 0x1ABB9B));
    header->setTitle("设置");
    header->setTitleTextFormat({"", 36, 0xFFFFFF, true});
    auto left = std::make_shared<Button>();
    left->setDefaultSkin(quad(60, 60, 0x000000));
    auto right = std::make_shared<Button>();
    right->setDefaultSkin(quad(150, 88, 0xFF0000));
    header->setLeftItems({left});
    header->setRightItems({right});
    int backs = 0;
    left->addEventListener(Event::TRIGGERED, [&](Event&) { ++backs; });
    root->addChild(header);

    // No size was set on the header: it takes 640 x 88 from its background skin.
    EXPECT_DOUBLE_EQ(header->width(), 640);
    EXPECT_DOUBLE_EQ(header->height(), 88);
    EXPECT_DOUBLE_EQ(left->x(), 0);
    // Items are centred vertically: (88 - 60) / 2 = 14. The right item ends at the header's edge:
    // 640 - 150 = 490.
    EXPECT_DOUBLE_EQ(left->y(), 14);
    EXPECT_DOUBLE_EQ(right->x(), 490);
    auto& title = header->titleRenderer();
    // The title is centred on the whole header, not on the gap between the items, whose middle
    // would be (60 + 490) / 2 = 275.
    EXPECT_NEAR(title.x() + title.width() / 2, 320, 0.5);
    EXPECT_NEAR(title.y() + title.height() / 2, 44, 0.5);
    EXPECT_EQ(pixel(300, 5), 0x1ABB9Bu);
    EXPECT_EQ(pixel(600, 44), 0xFF0000u);
    tap(30, 44);
    EXPECT_EQ(backs, 1);

    // An empty title shows no title; a later title change shows.
    header->setTitle("");
    header->validate();
    EXPECT_FALSE(title.visible());
    header->setTitle("报告");
    header->validate();
    EXPECT_TRUE(title.visible());
    EXPECT_EQ(title.text(), "报告");
}

TEST_F(Bars, TabBarSelectsByTapAndByCodeAndReportsEachChange)
{
    auto bar = std::make_shared<TabBar>();
    bar->setTabSkinFactories([] { return quad(10, 10, 0x3B9EE3); }, [] { return quad(10, 10, 0x2E6991); });
    bar->setTabLabelTextFormat({"", 24, 0xFFFFFF, true});
    std::vector<DisplayObjectPtr> icons{quad(40, 40, 0xFF0000), quad(40, 40, 0xFF0000), quad(40, 40, 0xFF0000)};
    bar->setDataProvider({{"学习", icons[0]}, {"报告", icons[1]}, {"设置", icons[2]}});
    bar->setSize(640, 88);
    bar->setY(872);
    root->addChild(bar);
    std::vector<int> changes;
    // The listener reads the index from the bar, so the bar must store the new index before it
    // sends the event.
    bar->addEventListener(Event::CHANGE, [&](Event&) { changes.push_back(bar->selectedIndex()); });

    EXPECT_EQ(bar->selectedIndex(), 0);
    bar->validate();
    // Three tabs share the width equally: 640 / 3 = 213.33.
    EXPECT_NEAR(bar->tabAt(1)->x(), 213.33, 0.01);
    // Two pixels below the bar's top edge at 872, clear of icons and labels, so only the tab skin
    // is seen.
    EXPECT_EQ(pixel(100, 874), 0x2E6991u); // selected
    EXPECT_EQ(pixel(300, 874), 0x3B9EE3u);
    // Icon above the label.
    EXPECT_LE(icons[1]->y() + 40, bar->tabAt(1)->labelRenderer().y());

    tap(320, 900);
    EXPECT_EQ(bar->selectedIndex(), 1);
    EXPECT_EQ(pixel(300, 874), 0x2E6991u);
    EXPECT_EQ(pixel(100, 874), 0x3B9EE3u);
    tap(320, 900); // the selected tab again: no change
    bar->setSelectedIndex(2);
    bar->setSelectedIndex(2);
    // Four selections give two events: the first tap reports 1 and the first call reports 2, while
    // both repeats are silent.
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(bar->selectedItem()->label, "设置");
}

} // namespace kptest
