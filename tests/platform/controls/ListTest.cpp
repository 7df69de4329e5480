/*
 * Checks the virtualised list and the plain scroll container: dragging, throwing, snapping back,
 * selecting and following changes in the data. The list fixture fills a view 700 high with 500
 * rows of 100, so scroll positions translate directly into row indices. Its listeners count events
 * by type and note where the list stood when the finger lifted. Gestures set the scrolling off,
 * and advancing the clock afterwards lets throws, snaps and animated scrolls finish before the
 * final positions are compared.
 */
#include "ControlsFixture.h"

#include "platform/controls/ControlEvents.h"
#include "platform/controls/DefaultListItemRenderer.h"
#include "platform/controls/List.h"
#include "platform/controls/ScrollContainer.h"

using namespace kp;

namespace kptest {

class ListTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        list = std::make_shared<List>();
        list->setSize(640, 700);
        list->setY(100);
        // Called for each renderer the list needs, so every one gets skins of its own. The skin
        // height of 100 is the row height used by the sums below.
        list->setItemRendererFactory([] {
            auto r = std::make_shared<DefaultListItemRenderer>();
            r->setDefaultSkin(quad(640, 100, 0xFFFFFF));
            r->setDefaultSelectedSkin(quad(640, 100, 0xCFD1D2));
            r->setLabelField("name");
            r->setLabelTextFormat({"", 30, 0x000000});
            return r;
        });
        Value items = Value::array();
        for (int i = 0; i < 500; ++i)
            items.push_back({{"id", i}, {"name", "row " + std::to_string(i)}});
        collection = std::make_shared<ListCollection>(items);
        list->setDataProvider(collection);
        // Listening starts after the data is in place, so the counts begin with what the test
        // itself does. A type that has not fired reads as 0 from the map.
        for (const char* type : {Event::CHANGE, ControlEvents::END_INTERACTION, ControlEvents::SCROLL_START,
                                 ControlEvents::SCROLL_COMPLETE})
            list->addEventListener(type, [this, type](Event&) { ++events[type]; });
        list->addEventListener(ControlEvents::END_INTERACTION,
                               [this](Event&) { positionAtEnd = list->verticalScrollPosition(); });
        root->addChild(list);
    }
    ListPtr list;
    ListCollectionPtr collection;
    std::map<std::string, int> events;
    // NaN compares false with everything, so the bounds checks fail if the interaction never
    // ended.
    double positionAtEnd = NAN;
};

TEST_F(ListTest, DragOf100ScrollsBy100AndSelectsNothing)
{
    // The last argument keeps the finger down, so the test can hold still before it lifts.
    drag(320, 600, 500, 10, 16, false);
    advance(200); // held still before lifting: no throw
    release(320, 500);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 100);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(events[Event::CHANGE], 0);
    EXPECT_EQ(events[ControlEvents::END_INTERACTION], 1);
    EXPECT_EQ(events[ControlEvents::SCROLL_START], 1);
    advance(3000);
    // Time passes without further movement: the held finger left no speed behind.
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 100);
    EXPECT_EQ(events[ControlEvents::SCROLL_COMPLETE], 1);
    EXPECT_EQ(events[ControlEvents::END_INTERACTION], 1);
    // The row at the top of the view is now row 1.
    EXPECT_EQ(list->rendererAt(0), nullptr);
    EXPECT_NE(list->rendererAt(1), nullptr);
}

TEST_F(ListTest, TapSelectsOnceAndSelectionCanBeClearedOrSwitchedOff)
{
    // The list starts at y 100, so the tap is 250 into the content, and row 2 spans 200 to 300.
    tap(320, 100 + 250); // row 2
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_EQ(list->selectedItem()["name"], "row 2");
    EXPECT_EQ(events[Event::CHANGE], 1);
    EXPECT_EQ(pixel(5, 100 + 205), 0xCFD1D2u); // selected skin
    tap(320, 100 + 250);
    // Tapping the row that is already selected is no change.
    EXPECT_EQ(events[Event::CHANGE], 1);
    list->setSelectedIndex(-1);
    // Clearing from code is reported like a tap.
    EXPECT_EQ(events[Event::CHANGE], 2);
    EXPECT_TRUE(list->selectedItem().is_null());
    EXPECT_EQ(pixel(5, 100 + 205), 0xFFFFFFu);
    list->setIsSelectable(false);
    tap(320, 100 + 250);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ListTest, ThrowSettlesInsideTheBoundsAndTheThumbHides)
{
    auto thumb = quad(10, 50, 0x000000);
    list->setVerticalScrollBarThumb(thumb);
    drag(320, 750, 150, 6, 16); // a fast flick up
    EXPECT_EQ(events[ControlEvents::END_INTERACTION], 1);
    EXPECT_DOUBLE_EQ(thumb->alpha(), 1);
    advance(400);
    const double mid = list->verticalScrollPosition();
    // The drag alone accounts for 600; anything beyond it is the throw.
    EXPECT_GT(mid, 600); // still travelling after the finger left
    advance(10000);
    const double pos = list->verticalScrollPosition();
    EXPECT_GE(pos, 0);
    EXPECT_LE(pos, list->maxVerticalScrollPosition());
    EXPECT_GT(pos, mid);
    EXPECT_EQ(events[ControlEvents::SCROLL_COMPLETE], 1);
    // The thumb was opaque while scrolling and has faded out once the list rests.
    EXPECT_DOUBLE_EQ(thumb->alpha(), 0);
    // A throw towards the top from near it overshoots and comes back to 0.
    list->setVerticalScrollPosition(300);
    // From 300, a pull of 500 downwards asks for -200, which lies past the top before any throw is
    // added.
    drag(320, 200, 700, 5, 16);
    advance(10000);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
}

TEST_F(ListTest, PullPastTheTopIsElasticAndReportedBeforeItSnapsBack)
{
    drag(320, 200, 500, 10, 50); // slow: no throw
    // Read from the value stored at END_INTERACTION, because the snap back soon hides the
    // overshoot. A pull of 300 without resistance would have reached -300.
    EXPECT_LT(positionAtEnd, 0);
    EXPECT_GT(positionAtEnd, -300); // resisted
    advance(2000);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
    EXPECT_EQ(events[ControlEvents::SCROLL_COMPLETE], 1);
}

TEST_F(ListTest, OnlyRowsInViewExistAndTheyFollowTheScroll)
{
    // Seven rows fill the view exactly; the bound allows one spare. Mid-scroll, the second bound
    // allows two.
    EXPECT_LE(list->visibleRenderers().size(), 8u);
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 500 * 100 - 700);
    list->setVerticalScrollPosition(25000);
    auto rows = list->visibleRenderers();
    EXPECT_LE(rows.size(), 9u);
    // 25000 / 100 = 250, so this row is at the top of the view.
    EXPECT_NE(list->rendererAt(250), nullptr);
    EXPECT_EQ(dynamic_cast<IListItemRenderer*>(list->rendererAt(250))->data()["name"], "row 250");
    // Jumps beyond the end stop at the end.
    list->setVerticalScrollPosition(1e9);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), list->maxVerticalScrollPosition());
    EXPECT_NE(list->rendererAt(499), nullptr);
}

TEST_F(ListTest, NegativeGapOverlapsRowsAndAlignmentCentres)
{
    list->setSize(650, 700);
    list->setLayout({-2, VerticalLayout::CENTER});
    // The gap is added to the row height: 100 - 2 = 98 from one row to the next, hence 980 for row
    // 10.
    EXPECT_DOUBLE_EQ(list->itemY(1), 98);
    EXPECT_DOUBLE_EQ(list->itemY(10), 980);
    // Rows are 640 wide in a list of 650, so centring leaves (650 - 640) / 2 = 5 on the left.
    EXPECT_DOUBLE_EQ(list->rendererAt(1)->x(), 5);
}

TEST_F(ListTest, CollectionChangesShowAndKeepTheSelectionRight)
{
    list->setSelectedIndex(3);
    // Forgets the change event from the selection just made, so the count below covers the
    // collection edits.
    events.clear();
    collection->addItemAt({{"name", "new"}}, 0);
    EXPECT_EQ(list->selectedIndex(), 4); // the same item stays selected
    EXPECT_EQ(dynamic_cast<IListItemRenderer*>(list->rendererAt(0))->data()["name"], "new");
    // Index 1 now holds the former row 0, pushed down by the insertion.
    collection->setItemAt(1, {{"name", "replaced"}});
    EXPECT_EQ(dynamic_cast<DefaultListItemRenderer*>(list->rendererAt(1))->label(), "replaced");
    EXPECT_EQ(collection->length(), 501);
    // This is the selected item, so the selection is cleared instead of passing to the row that
    // moves up.
    collection->removeItemAt(4);
    EXPECT_EQ(list->selectedIndex(), -1);
    // One change event over the insertion, the replacement and the removal together.
    EXPECT_EQ(events[Event::CHANGE], 1);
    // Scrolled to the end, most rows go: the list stands at its new end with its rows.
    list->setVerticalScrollPosition(1e9);
    for (int i = 0; i < 490; ++i)
        collection->removeItemAt(0);
    // 500 items less 490 leave 10 rows, 1000 high. The end is now at 300, which shows rows 3 to 9.
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 10 * 100 - 700);
    EXPECT_NE(list->rendererAt(9), nullptr);
    EXPECT_NE(list->rendererAt(3), nullptr);
    collection->removeAll();
    EXPECT_TRUE(list->visibleRenderers().empty());
    // With no content the limit is 0, not the negative 0 - 700.
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 0);
    EXPECT_THROW(collection->getItemAt(0), std::out_of_range);
}

TEST_F(ListTest, DisposedListStopsListeningToItsCollection)
{
    list->dispose();
    // The fixture still holds the collection, which outlives the list's use of it; a listener left
    // behind would tie it to a disposed list.
    EXPECT_FALSE(collection->hasEventListener(Event::CHANGE));
    EXPECT_FALSE(list->hasEventListener(Event::CHANGE));
}

using ScrollContainerTest = ControlsFixture;

TEST_F(ScrollContainerTest, ChildrenScrollClippedAndADragIsNoTapOnAChild)
{
    auto c = std::make_shared<ScrollContainer>();
    c->setSize(640, 400);
    c->setY(100);
    int taps = 0;
    for (int i = 0; i < 10; ++i) {
        auto b = std::make_shared<Button>();
        b->setDefaultSkin(quad(640, 97, i % 2 ? 0x00FF00 : 0x0000FF));
        b->setY(97 * i);
        b->addEventListener(Event::TRIGGERED, [&](Event&) { ++taps; });
        c->addChild(b);
    }
    root->addChild(c);
    EXPECT_EQ(c->numChildren(), 10);
    EXPECT_DOUBLE_EQ(c->maxVerticalScrollPosition(), 970 - 400);
    // At y 550 the unclipped content would show the blue fifth child; black means nothing is drawn
    // below the view's edge at 500.
    EXPECT_EQ(pixel(10, 550), 0x000000u); // clipped below the view
    drag(320, 400, 250);
    // The drag starts and ends over buttons, yet none may trigger; the later tap without movement
    // does.
    EXPECT_EQ(taps, 0);
    EXPECT_DOUBLE_EQ(c->verticalScrollPosition(), 150);
    advance(2000);
    tap(320, 150);
    EXPECT_EQ(taps, 1);

    // A bottom margin adds room at the end; an animated scroll gets there.
    c->setBottomMargin(130);
    EXPECT_DOUBLE_EQ(c->maxVerticalScrollPosition(), 970 + 130 - 400);
    int completes = 0;
    // Added only now, so the count leaves out the earlier drag.
    c->addEventListener(ControlEvents::SCROLL_COMPLETE, [&](Event&) { ++completes; });
    c->scrollToPosition(700, 0.5);
    // Half of the 0.5 s animation: the position must lie strictly between start and goal. The next
    // advance takes it past the end.
    advance(250);
    EXPECT_GT(c->verticalScrollPosition(), 150);
    EXPECT_LT(c->verticalScrollPosition(), 700);
    advance(400);
    EXPECT_DOUBLE_EQ(c->verticalScrollPosition(), 700);
    EXPECT_EQ(completes, 1);
}

TEST_F(ScrollContainerTest, TouchThatStopsAThrowIsNoTap)
{
    auto c = std::make_shared<ScrollContainer>();
    c->setSize(640, 400);
    int taps = 0;
    for (int i = 0; i < 30; ++i) {
        auto b = std::make_shared<Button>();
        b->setDefaultSkin(quad(640, 100, 0x00FF00));
        b->setY(100 * i);
        b->addEventListener(Event::TRIGGERED, [&](Event&) { ++taps; });
        c->addChild(b);
    }
    root->addChild(c);
    drag(320, 380, 20, 4, 16);
    advance(100);
    // The throw must still be running, or the tap would be an ordinary one and the test would
    // prove nothing.
    ASSERT_TRUE(c->isScrolling());
    const double p = c->verticalScrollPosition();
    tap(320, 200);
    EXPECT_EQ(taps, 0);
    advance(2000);
    // The content has room up to 3000 - 400 = 2600, so staying near p is due to the catch and not
    // to reaching the end.
    EXPECT_NEAR(c->verticalScrollPosition(), p, 60); // stopped where the finger caught it
}

} // namespace kptest
