// The walk down the area tree against keltura-service: province, city, county
// and school; a municipality's district straight to its schools; recording the
// school; the network popup offline; the back buttons.
#include "SchoolFixture.h"

#include "app/event/SchoolEvent.h"
#include "platform/controls/Button.h"
#include "platform/controls/TextInput.h"

namespace {

using namespace schooltest;

// Drives the screens with two kinds of waiting: advance() moves the app's clock for its delays,
// and waitFor() waits for the service's answers. The ASSERT macros in the helpers return from the
// helper alone, so the calling test goes on after such a failure.
class AreaPath : public SchoolFixture {
protected:
    // Arrives on "schoolView" and waits for the provinces.
    void openProvinces()
    {
        go(ViewEnum::SCHOOL_VIEW);
        ASSERT_EQ(current(), ViewEnum::SCHOOL_VIEW);
        ASSERT_TRUE(filled(*schoolView().provinceList)) << "no provinces";
    }
    // A province tapped; its cities 500 ms later.
    void pickProvince(const std::string& name)
    {
        // Earlier picks in the same test have left calls behind, so the number is compared with
        // this one and not with zero.
        const int before = static_cast<int>(callsOf("Student.getCity").size());
        tapRow(*schoolView().provinceList, name);
        // One millisecond short of the delay there must be no new request; the next millisecond
        // brings it.
        advance(499);
        EXPECT_EQ(static_cast<int>(callsOf("Student.getCity").size()), before) << "the cities wait 500 ms";
        advance(1);
        // Having rows is not enough: after an earlier pick the column may still show the other
        // province's cities. The parentId of the first row proves that the new answer has arrived.
        ASSERT_TRUE(waitFor([&] {
            const kp::List& cities = *schoolView().cityList;
            return rows(cities) > 0 && cities.dataProvider()->getItemAt(0).value("parentId", 0) == Statement::getInstance().provinceId;
        })) << "no cities of " << name;
    }
    // Gives a null value when the method has not been called, so a comparison fails plainly
    // instead of reading from an empty list.
    Value lastCall(const std::string& method) const
    {
        Value calls = callsOf(method);
        return calls.empty() ? Value() : calls.back();
    }
    // Null stands for a missing row, which keeps it apart from a row with empty fields.
    Value studentRow(int id) const
    {
        Value r = query("SELECT schoolId, schoolName FROM student WHERE id = ?", {id});
        return r.empty() ? Value() : r[0];
    }
};

TEST_F(AreaPath, ProvinceCityCountySchoolIsRecordedEverywhere)
{
    // Kept for the end of the test, where the same id must appear in the request and in the stored
    // row.
    const int pupil = signIn();
    openProvinces();
    EXPECT_EQ(schoolView().header->title(), "选择学校");
    EXPECT_FALSE(schoolView().backButton->visible()) << "a pupil without a school has no way back";
    EXPECT_EQ(rows(*schoolView().provinceList), 31) << "every province, not the country";
    EXPECT_EQ(schoolView().provinceList->selectedIndex(), -1);

    pickProvince("河北省");
    EXPECT_EQ(Statement::getInstance().provinceId, 4);
    EXPECT_EQ(lastCall("Student.getCity"), (Value{{"provinceId", 4}}));
    EXPECT_EQ(names(*schoolView().cityList), (std::vector<std::string>{"石家庄市", "唐山市"}));

    // The id is taken on the tap itself; settle() then lets the change of screen finish.
    tapRow(*schoolView().cityList, "石家庄市");
    EXPECT_EQ(Statement::getInstance().cityId, 108);
    settle();
    ASSERT_EQ(current(), ViewEnum::SCHOOL_LIST_VIEW);
    EXPECT_EQ(rows(*schoolView().provinceList), 0) << "leaving empties the columns";
    SchoolListView& list = listView();
    ASSERT_TRUE(filled(*list.cityList));
    EXPECT_EQ(list.cityList->selectedIndex(), indexOf(*list.cityList, "石家庄市")) << "the chosen city is selected again";
    // No city is tapped on this screen. Selecting the remembered one asks for its counties after
    // the same 500 ms delay.
    advance(500);
    ASSERT_TRUE(filled(*list.countyList));
    EXPECT_EQ(lastCall("Student.getCounty"), (Value{{"cityId", 108}}));
    EXPECT_EQ(names(*list.countyList), (std::vector<std::string>{"长安区", "桥西区", "正定县"}));

    tapRow(*list.countyList, "正定县");
    EXPECT_EQ(Statement::getInstance().countyId, 302);
    // The selection is undone after the pick, and the same row is tapped once more further down.
    EXPECT_EQ(list.countyList->selectedIndex(), -1);
    settle();
    ASSERT_EQ(current(), ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW);
    SchoolSecondaryListView& schools = schoolsView();
    ASSERT_TRUE(filled(*schools.schoolListView)); // answered: the service has the call
    EXPECT_EQ(lastCall("Student.get_school"), (Value{{"provinceId", 4}, {"cityId", 108}, {"countyId", 302}, {"type", 3}}));
    EXPECT_EQ(names(*schools.schoolListView), (std::vector<std::string>{"正定县启航中学", "正定县明远中学"}));

    // Back through "schoolListView", and down again.
    engine().tap(*schools.backButton);
    settle();
    ASSERT_EQ(current(), ViewEnum::SCHOOL_LIST_VIEW);
    EXPECT_EQ(rows(*schools.schoolListView), 0);
    // The city is still remembered after going back, so cities and counties fill again without a
    // new choice.
    ASSERT_TRUE(filled(*list.cityList));
    advance(500);
    ASSERT_TRUE(filled(*list.countyList));
    tapRow(*list.countyList, "正定县");
    settle();
    ASSERT_TRUE(filled(*schools.schoolListView));

    tapRow(*schools.schoolListView, "正定县明远中学");
    EXPECT_EQ(Statement::getInstance().schoolId, 1030) << "taken at once, before the confirmation";
    EXPECT_EQ(schools.schoolListView->selectedIndex(), -1);
    // The popup repeats the school's name; the first button confirms it and the second goes back
    // to choosing.
    ConfirmPopup* popup = confirm();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->messageText()->text(), "您的学校是：正定县明远中学");
    engine().tap(*popup->button1());
    settle();
    // The grade screen is checked before the service's answer is waited for.
    EXPECT_EQ(current(), ViewEnum::GRADE_VIEW);
    ASSERT_FALSE(nativeCalls().empty());
    EXPECT_EQ(nativeCalls().front(), "Loading:正在请求服务器");
    // The request runs on after the screen has changed. Waiting for the indicator to close makes
    // sure that it has been answered before the call and the stored row are compared.
    ASSERT_TRUE(waitFor([] { return nativeCalls().back() == "LoadingClose"; })) << "the answer closes the indicator";
    // Compares the complete set of arguments, so an extra or missing one fails too.
    EXPECT_EQ(lastCall("Student.set_school_info"),
        (Value{{"id", pupil}, {"provinceId", 4}, {"cityId", 108}, {"countyId", 302}, {"schoolId", 1030},
            {"schoolName", "正定县明远中学"}, {"applicationId", 256}}));
    EXPECT_EQ(studentRow(pupil), (Value{{"schoolId", 1030}, {"schoolName", "正定县明远中学"}}));
    EXPECT_EQ(Statement::getInstance().schoolName, std::optional<std::string>("正定县明远中学"));
}

TEST_F(AreaPath, AMunicipalityDistrictLeadsStraightToItsSchools)
{
    // Empties the table so that the row found at the end must have been inserted by the
    // confirmation.
    exec("DELETE FROM student");
    // A marker value: if the district were stored as a city, 777 would be overwritten.
    Statement::getInstance().cityId = 777;
    openProvinces();
    pickProvince("上海市");
    EXPECT_EQ(names(*schoolView().cityList), (std::vector<std::string>{"黄浦区", "徐汇区", "静安区", "浦东新区"}));
    tapRow(*schoolView().cityList, "徐汇区");
    settle();
    ASSERT_EQ(current(), ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW);
    EXPECT_EQ(Statement::getInstance().cityId, 777) << "the district is no city choice";
    SchoolSecondaryListView& schools = schoolsView();
    ASSERT_TRUE(filled(*schools.schoolListView)); // answered: the service has the call
    // The district's id travels as the cityId of the request with a county of 0, although the app
    // state still holds 777.
    EXPECT_EQ(lastCall("Student.get_school"), (Value{{"provinceId", 10}, {"cityId", 111}, {"countyId", 0}, {"type", 3}}));
    EXPECT_EQ(names(*schools.schoolListView), (std::vector<std::string>{"徐汇区明远中学", "徐汇区启航中学"}));

    // "重新选择": the popup closes, the app state keeps the id, the row stays as it was.
    tapRow(*schools.schoolListView, "徐汇区启航中学");
    ASSERT_NE(confirm(), nullptr);
    engine().tap(*confirm()->button2());
    EXPECT_EQ(confirm(), nullptr);
    EXPECT_EQ(Statement::getInstance().schoolId, 1020);
    // Declining writes no row, even though the id has already been taken into the app state.
    EXPECT_TRUE(query("SELECT * FROM student").empty());

    engine().tap(*schools.backButton);
    settle();
    ASSERT_EQ(current(), ViewEnum::SCHOOL_VIEW) << "the school list was reached from the provinces";
    EXPECT_TRUE(schoolView().backButton->visible()) << "the picked school's id shows the back button";
    // The remembered province is selected again and its cities come without a tap.
    ASSERT_TRUE(filled(*schoolView().provinceList));
    EXPECT_EQ(schoolView().provinceList->selectedIndex(), indexOf(*schoolView().provinceList, "上海市"));
    // The reselected province goes through the same 500 ms delay as a tapped one.
    advance(500);
    ASSERT_TRUE(filled(*schoolView().cityList));

    // Nobody signed in: the school goes to row 0, inserted as it is missing.
    tapRow(*schoolView().cityList, "徐汇区");
    settle();
    ASSERT_TRUE(filled(*schools.schoolListView));
    tapRow(*schools.schoolListView, "徐汇区明远中学");
    engine().tap(*confirm()->button1());
    settle();
    EXPECT_EQ(current(), ViewEnum::GRADE_VIEW);
    EXPECT_EQ(studentRow(0), (Value{{"schoolId", 1019}, {"schoolName", "徐汇区明远中学"}}));
    ASSERT_TRUE(waitFor([] { return nativeCalls().back() == "LoadingClose"; })) << "the answer closes the indicator";
    // The default of -1 keeps a request without an id from passing as one with id 0.
    EXPECT_EQ(lastCall("Student.set_school_info").value("id", -1), 0);
}

TEST_F(AreaPath, OfflineEveryPickThatNeedsTheServiceShowsTheNetworkPopup)
{
    openProvinces();
    pickProvince("北京市");
    // Cut off after the cities have arrived, so that there is a row to tap.
    connected() = false;
    tapRow(*schoolView().cityList, "东城区");
    EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"});
    EXPECT_EQ(schoolView().cityList->selectedIndex(), -1);
    // Gives a change of screen time to happen, so that staying here is a real result and not just
    // an early look.
    settle();
    EXPECT_EQ(current(), ViewEnum::SCHOOL_VIEW);
    // alerts() is compared as a whole list below, so an old popup would make the next comparison
    // fail.
    PopupManager::clearAll();

    connected() = true;
    // Picked while the Beijing districts are still in the column; pickProvince() waits until the
    // rows belong to the new province.
    pickProvince("江苏省");
    tapRow(*schoolView().cityList, "南京市");
    settle();
    ASSERT_TRUE(filled(*listView().cityList));
    advance(500);
    ASSERT_TRUE(filled(*listView().countyList));
    connected() = false;
    tapRow(*listView().countyList, "鼓楼区");
    EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"});
    EXPECT_EQ(listView().countyList->selectedIndex(), -1);
    EXPECT_EQ(current(), ViewEnum::SCHOOL_LIST_VIEW);
    PopupManager::clearAll();

    connected() = true;
    tapRow(*listView().countyList, "鼓楼区");
    settle();
    ASSERT_TRUE(filled(*schoolsView().schoolListView));
    connected() = false;
    // At this last step the missing network suppresses the confirmation as well, so nothing can be
    // sent.
    tapRow(*schoolsView().schoolListView, "鼓楼区启航中学");
    EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"});
    EXPECT_EQ(confirm(), nullptr);
    EXPECT_EQ(Statement::getInstance().schoolId, 1037) << "the id is taken before any test";
    EXPECT_TRUE(callsOf("Student.set_school_info").empty());
    EXPECT_EQ(callsOf("Student.get_school").size(), 1u) << "only the online county pick asked";
}

TEST_F(AreaPath, TwoQuickProvinceTapsAskTwiceForTheSecond)
{
    openProvinces();
    tapRow(*schoolView().provinceList, "浙江省");
    advance(200);
    tapRow(*schoolView().provinceList, "广东省");
    // The clock now stands at 700 ms. The first tap's delay ran out at 500 and the second's at
    // 700. Neither cancels the other, and both read the province when they fire, so both ask for
    // 20, Guangdong, and Zhejiang is not asked for.
    advance(500);
    ASSERT_TRUE(waitFor([&] { return callsOf("Student.getCity").size() == 2; }));
    EXPECT_EQ(callsOf("Student.getCity"), Value::parse(R"([{"provinceId":20},{"provinceId":20}])"));
    ASSERT_TRUE(filled(*schoolView().cityList));
    EXPECT_EQ(names(*schoolView().cityList), (std::vector<std::string>{"广州市", "深圳市", "珠海市"}));
}

TEST_F(AreaPath, ARememberedProvinceTheAnswerLacksSelectsNothing)
{
    // An id that is not among the provinces, as a stale stored choice would be.
    Statement::getInstance().provinceId = 999;
    openProvinces();
    // Longer than the 500 ms delay, so a request caused by a selection would have been made by
    // now.
    advance(600);
    EXPECT_EQ(schoolView().provinceList->selectedIndex(), -1);
    EXPECT_TRUE(callsOf("Student.getCity").empty());
    EXPECT_EQ(rows(*schoolView().cityList), 0);
}

TEST_F(AreaPath, OnlyAreasInUseAreListedInTheAnswersOrder)
{
    openProvinces();
    // An answer whose rows come as an object keyed "0", "1", ... with one row out of use.
    Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::GET_PROVINCE_COMPLETE,
        Value::parse(R"({"err_no":"0","results":{"0":{"id":5,"name":"乙","parentId":1,"status":1},
            "1":{"id":6,"name":"停用","parentId":1,"status":0},"2":{"id":4,"name":"甲","parentId":1,"status":"1"}}})")));
    // The order follows the keys "0", "1", "2" and not the ids, which run 5, 6, 4. Status 0 is
    // dropped, and the text "1" counts as in use just like the number.
    EXPECT_EQ(names(*schoolView().provinceList), (std::vector<std::string>{"乙", "甲"}));
    Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::GET_PROVINCE_COMPLETE, Value{{"err_no", "0"}}));
    EXPECT_EQ(rows(*schoolView().provinceList), 0) << "an answer without results gives an empty column";
}

// One state of the pupil's set-up; leaves tells whether the back button may open the settings.
struct BackCase {
    const char* name;
    int schoolId, bookId;
    const char* className;
    const char* realname;
    bool leaves;
};

TEST_F(AreaPath, TheBackButtonLeadsToTheSettingsOnlyOnceSetUpIsComplete)
{
    // The first case is complete and the others take away one item each. The school is set
    // throughout, since without it the button would not be visible to tap.
    const BackCase cases[] = {
        {"everything set", 1001, 3, "（1）班", "王小明", true},
        {"no real name", 1001, 3, "（1）班", "", false},
        {"no class", 1001, 3, "", "王小明", false},
        {"no book", 1001, 0, "（1）班", "王小明", false},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Statement& s = Statement::getInstance();
        s.schoolId = c.schoolId;
        s.bookId = c.bookId;
        s.className = c.className;
        s.realname = c.realname;
        // Going through another screen makes the school screen arrive afresh in each pass,
        // wherever the last one ended. Arrival also has to make the button touchable again after
        // the first case has switched it off.
        go(ViewEnum::UNIT_VIEW);
        go(ViewEnum::SCHOOL_VIEW);
        ASSERT_TRUE(schoolView().backButton->visible());
        engine().tap(*schoolView().backButton);
        settle();
        EXPECT_EQ(current(), c.leaves ? ViewEnum::SETTING_VIEW : ViewEnum::SCHOOL_VIEW);
        EXPECT_EQ(schoolView().backButton->touchable(), !c.leaves);
    }
}

TEST_F(AreaPath, CityAndCountyScreenBackAndSearchButtons)
{
    openProvinces();
    pickProvince("湖北省");
    tapRow(*schoolView().cityList, "武汉市");
    settle();
    ASSERT_EQ(current(), ViewEnum::SCHOOL_LIST_VIEW);
    ASSERT_TRUE(filled(*listView().cityList));
    advance(500);
    ASSERT_TRUE(filled(*listView().countyList));
    engine().tap(*listView().searchButton);
    settle();
    EXPECT_EQ(current(), ViewEnum::SEARCH_SCHOOL_VIEW);
    go(ViewEnum::SCHOOL_LIST_VIEW);
    engine().tap(*listView().backButton);
    settle();
    EXPECT_EQ(current(), ViewEnum::SCHOOL_VIEW);
    // The city screen's handlers left with it, so the provinces' screen hears its own answer.
    ASSERT_TRUE(filled(*schoolView().provinceList));
    // The province is still remembered, so its cities come after the delay without a tap.
    advance(500);
    ASSERT_TRUE(filled(*schoolView().cityList));
    EXPECT_EQ(names(*schoolView().cityList), std::vector<std::string>{"武汉市"});
    // Both screens hear answers from the same bus. An empty column here shows that the city screen
    // did not take the answer meant for the other one.
    EXPECT_EQ(rows(*listView().cityList), 0);
}

} // namespace

namespace {

using namespace schooltest;

// The service stops answering: each list call that fails in transport shows the
// network popup once, on the screen it was meant for, and leaves its list empty.
class ServiceDown : public AreaPath {
protected:
    // Waits for the first popup and then another 200 ms, so a second one for the same failure
    // would be caught. It clears the popups at the end, which lets the calls follow one another.
    void expectOnePopup(const char* screen)
    {
        ASSERT_TRUE(waitFor([&] { return !alerts().empty(); })) << "nothing said on " << screen;
        advance(200);
        EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"}) << screen;
        EXPECT_EQ(current(), screen);
        PopupManager::clearAll();
    }
};

TEST_F(ServiceDown, EverySchoolListSaysTheNetworkFailed)
{
    openProvinces();
    pickProvince("河北省");
    // Stopped once the cities are there to tap. connected() is left alone, so the check for a
    // network passes and the failure comes from the call itself.
    service->stop();

    tapRow(*schoolView().cityList, "石家庄市");
    settle();
    expectOnePopup(ViewEnum::SCHOOL_LIST_VIEW); // the cities of the province
    EXPECT_EQ(rows(*listView().cityList), 0);

    go(ViewEnum::SCHOOL_VIEW);
    expectOnePopup(ViewEnum::SCHOOL_VIEW); // the provinces
    EXPECT_EQ(rows(*schoolView().provinceList), 0);

    go(ViewEnum::SEARCH_SCHOOL_VIEW);
    // Any popup seen later on this screen must therefore come from the search and not from
    // arriving.
    EXPECT_TRUE(alerts().empty()) << "the search screen asks nothing on arrival";
    searchView().searchInput->setText("中学");
    engine().tap(*searchView().searchIcon);
    expectOnePopup(ViewEnum::SEARCH_SCHOOL_VIEW);
    EXPECT_EQ(rows(*searchView().resultList), 0);
    // A failed search has to close the loading indicator just as an answered one does.
    EXPECT_EQ(nativeCalls().back(), "LoadingClose") << "the indicator does not stay";
}

TEST_F(ServiceDown, TheSchoolsOfADistrictSayTheNetworkFailed)
{
    openProvinces();
    pickProvince("上海市");
    // The same failure on the short way, where the district leads to the school list without the
    // county screen between.
    service->stop();
    tapRow(*schoolView().cityList, "徐汇区");
    settle();
    expectOnePopup(ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW);
    EXPECT_EQ(rows(*schoolsView().schoolListView), 0);
}

} // namespace
