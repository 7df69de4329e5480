// The school search against keltura-service (20 schools a page): the page number
// each search asks for, paging by dragging past the ends, the labels from the
// local area table, empty and failed answers, picking a result, offline.
#include "SchoolFixture.h"

#include "app/event/MsgBoxEvent.h"
#include "platform/controls/Button.h"
#include "platform/controls/TextInput.h"
#include "app/view/element/SchoolItemRenderer.h"

#include <algorithm>

namespace {

using namespace schooltest;

class Search : public SchoolFixture {
protected:
    void SetUp() override
    {
        SchoolFixture::SetUp();
        if (HasFatalFailure())
            return;
        go(ViewEnum::SCHOOL_VIEW);
        engine().tap(*schoolView().searchButton);
        settle();
        ASSERT_EQ(current(), ViewEnum::SEARCH_SCHOOL_VIEW);
        view().resultList->addEventListener(kp::ControlEvents::END_INTERACTION,
            [this](kp::Event&) { releasedAt = view().resultList->verticalScrollPosition(); });
    }
    SearchSchoolView& view() { return searchView(); }
    Value asked() const
    {
        Value out = Value::array();
        for (const auto& a : callsOf("Student.get_school_auto"))
            out.push_back(Value{a["name"], a["page"]});
        return out;
    }
    // Waits for the answer of the n-th search.
    bool answered(std::size_t n)
    {
        return waitFor([&] { return searchesHeard >= n; });
    }
    void searchFor(const std::string& text)
    {
        view().searchInput->setText(text);
        engine().tap(*view().searchIcon);
    }
    std::string firstName() { return names(*view().resultList).empty() ? "" : names(*view().resultList).front(); }
    // Drags the list by the finger from near one end of it to near the other end.
    void pullDown() { drag(true); }
    void pushUp() { drag(false); }
    void drag(bool down)
    {
        const QRectF r = view().resultList->getBounds(&engine().stage());
        const QPointF top(r.center().x(), r.top() + 10), bottom(r.center().x(), r.bottom() - 10);
        engine().drag(down ? top : bottom, down ? bottom : QPointF(r.center().x(), 1), 30);
    }
    // The list's position when the finger left it.
    double releasedAt = 0;

    std::size_t searchesHeard = 0;
    Messager::Id heardId = Messager::getInstance().addEventListener(ServiceEvent::SEARCH_SCHOOL_COMPLETE,
        [this](AppEvent&) { ++searchesHeard; });
};

TEST_F(Search, TwoPagesByTheSearchIconAndLabelsFromTheAreaTable)
{
    EXPECT_EQ(rows(*view().resultList), 0) << "the first arrival lists nothing";
    EXPECT_EQ(view().searchInput->prompt(), "请输入学校全名或关键字");
    EXPECT_EQ(view().searchInput->maxChars(), 20);
    searchFor("中学");
    EXPECT_EQ(nativeCalls().back(), "Loading:正在请求服务器");
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(nativeCalls().back(), "LoadingClose");
    ASSERT_EQ(rows(*view().resultList), 20);
    EXPECT_EQ(firstName(), "东城区启航中学");
    EXPECT_EQ(view().page(), 1) << "the answer names the page that follows";
    // Labels: the province's name directly followed by the city's.
    auto labelOf = [&](int i) { return view().resultList->dataProvider()->getItemAt(i).value("area", ""); };
    EXPECT_EQ(labelOf(0), "北京市东城区");
    EXPECT_EQ(labelOf(10), "天津市和平区");
    EXPECT_EQ(labelOf(16), "上海市黄浦区");
    view().resultList->validate();
    auto* row = dynamic_cast<SchoolItemRenderer*>(view().resultList->rendererAt(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->areaText()->text(), "北京市东城区");

    // The same text again asks for the page the last answer named.
    engine().tap(*view().searchIcon);
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(firstName(), "静安区启航中学");
    EXPECT_EQ(labelOf(4), "河北省石家庄市") << "results from other provinces carry their own names";
    EXPECT_EQ(view().page(), 2);

    // A new text starts again at page 0, from the keyboard's return key.
    view().searchInput->setText("启航");
    view().searchInput->dispatchEventWith(kp::ControlEvents::ENTER);
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(asked(), Value::parse(R"([["中学",0],["中学",1],["启航",0]])"));
    EXPECT_EQ(firstName(), "东城区启航中学");

    // Picking a result takes its id at once and opens the school popup without a network test.
    connected() = false;
    tapRow(*view().resultList, "西城区启航中学");
    EXPECT_EQ(Statement::getInstance().schoolId, 1004);
    ASSERT_NE(confirm(), nullptr);
    EXPECT_EQ(confirm()->messageText()->text(), "您的学校是：西城区启航中学");
    EXPECT_EQ(view().resultList->selectedIndex(), -1);
    connected() = true;
    engine().tap(*confirm()->button1());
    settle();
    EXPECT_EQ(current(), ViewEnum::GRADE_VIEW);
    ASSERT_TRUE(waitFor([&] { return callsOf("Student.set_school_info").size() == 1; }));
    EXPECT_EQ(callsOf("Student.set_school_info")[0],
        (Value{{"id", 0}, {"provinceId", 2}, {"cityId", 101}, {"countyId", 0}, {"schoolId", 1004},
            {"schoolName", "西城区启航中学"}, {"applicationId", 256}}));
}

TEST_F(Search, DraggingPastTheEndsPagesForwardAndBack)
{
    searchFor("中学");
    ASSERT_TRUE(answered(1));
    engine().tap(*view().searchIcon);
    ASSERT_TRUE(answered(2));
    ASSERT_EQ(view().page(), 2);

    // Pulled down past the top: the page before the shown one.
    pullDown();
    EXPECT_LT(releasedAt, 0);
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(firstName(), "东城区启航中学");
    EXPECT_EQ(view().page(), 1);
    advance(600); // the list springs back

    // An ordinary drag inside the list asks for nothing.
    engine().drag(QPointF(300, 900), QPointF(300, 700), 10);
    EXPECT_GT(releasedAt, 0);
    advance(600);
    waitFor([] { return false; }, 200);
    EXPECT_EQ(searchesHeard, 3u);

    // The text edited, then a drag past 670 at the bottom: the new text, the old page.
    view().searchInput->setText("明远");
    view().resultList->setVerticalScrollPosition(view().resultList->maxVerticalScrollPosition());
    pushUp();
    ASSERT_GT(releasedAt, 670);
    ASSERT_TRUE(answered(4));
    advance(600); // the list springs back
    EXPECT_EQ(asked(), Value::parse(R"([["中学",0],["中学",1],["中学",0],["明远",1]])"));
    EXPECT_EQ(view().lastSearchedText(), "中学") << "paging compares no text";
    EXPECT_EQ(view().page(), 2);

    // From page 1 a pull asks for 0, never below.
    view().searchInput->setText("中学");
    pullDown(); // page 2 - 2 = 0
    ASSERT_TRUE(answered(5));
    EXPECT_EQ(view().page(), 1);
    advance(600); // the list springs back
    pullDown(); // page 1 - 2 is below 0
    ASSERT_TRUE(answered(6));
    EXPECT_EQ(asked()[4], Value::parse(R"(["中学",0])"));
    EXPECT_EQ(asked()[5], Value::parse(R"(["中学",0])"));
}

TEST_F(Search, AnEmptyAnswerEmptiesTheListAndKeepsThePage)
{
    searchFor("中学");
    ASSERT_TRUE(answered(1));
    searchFor("没有这所学校");
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(rows(*view().resultList), 0);
    EXPECT_EQ(view().page(), 0) << "the new text asked for page 0, and no record changed it";

    engine().tap(*view().searchIcon);
    ASSERT_TRUE(answered(3));
    searchFor("中学");
    ASSERT_TRUE(answered(4));
    ASSERT_EQ(view().page(), 1);
    searchFor("没有这所学校");
    ASSERT_TRUE(answered(5));
    EXPECT_EQ(view().page(), 0);
    EXPECT_EQ(asked().back(), Value::parse(R"(["没有这所学校",0])"));
}

TEST_F(Search, AFailedAnswerKeepsTheListAndReopeningShowsTheLastResults)
{
    searchFor("南开");
    ASSERT_TRUE(answered(1));
    ASSERT_EQ(names(*view().resultList), (std::vector<std::string>{"南开区明远中学", "南开区启航中学"}));
    // An err_no that is the number 0 is no success for this reader.
    Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::SEARCH_SCHOOL_COMPLETE,
        Value{{"err_no", 0}, {"results", {{"page", 9}, {"values", Value::array()}}}}));
    EXPECT_EQ(rows(*view().resultList), 2);
    EXPECT_EQ(view().page(), 1);

    engine().tap(*view().cancelButton);
    settle();
    EXPECT_EQ(current(), ViewEnum::SCHOOL_VIEW);
    EXPECT_EQ(rows(*view().resultList), 0) << "leaving empties the shown list";
    go(ViewEnum::SEARCH_SCHOOL_VIEW);
    EXPECT_EQ(view().searchInput->text(), "");
    EXPECT_EQ(names(*view().resultList), (std::vector<std::string>{"南开区明远中学", "南开区启航中学"}));
    EXPECT_EQ(view().page(), 1) << "taken from the records";
    EXPECT_EQ(view().lastSearchedText(), "");
    EXPECT_TRUE(view().cancelButton->touchable());

    // The clear icon empties the field only.
    view().searchInput->setText("南开");
    engine().tap(*view().clearIcon);
    EXPECT_EQ(view().searchInput->text(), "");
    EXPECT_EQ(rows(*view().resultList), 2);
}

TEST_F(Search, OfflineNothingIsSent)
{
    connected() = false;
    searchFor("中学");
    EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"});
    PopupManager::clearAll();
    pullDown();
    EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"}) << "the pull past the top";
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(callsOf("Student.get_school_auto").empty());
    EXPECT_EQ(std::count(nativeCalls().begin(), nativeCalls().end(), "Loading:正在请求服务器"), 0);
}

} // namespace
