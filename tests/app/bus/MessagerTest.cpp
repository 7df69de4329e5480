/*
 * Checks the application's event bus and the event classes sent over it. Listeners append short
 * marks to a shared list, and each test compares that list with the exact order expected after a
 * dispatch, which works because dispatchEvent returns only when the listeners have run. The bus is
 * a single process-wide object, so the fixture must empty it after every test. The cases cover
 * ordering, what makes two registrations the same, changes made while a dispatch is under way and
 * nested dispatches. The last test needs no bus and looks at cloning and type names.
 */
#include "app/event/MsgBoxEvent.h"
#include "app/event/SentenceEvent.h"
#include "app/event/ServiceEvent.h"
#include "app/event/SynchronizeEvent.h"
#include "app/mobile/framework/event/FrameworkEvent.h"
#include "app/mobile/framework/event/Messager.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class MessagerTest : public ::testing::Test {
protected:
    // The listeners capture the test's locals and members by reference, so none may stay on the
    // bus once the test has ended.
    void TearDown() override { bus.removeAllListeners(); }
    Messager& bus = Messager::getInstance();
    std::vector<std::string> calls;
};

TEST_F(MessagerTest, SecondConstructionFailsWithItsMessage)
{
    EXPECT_EQ(&Messager::getInstance(), &bus);
    try {
        Messager second;
        FAIL() << "a second bus was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Messager是单例，请使用Messager.getInstance()方法获取实例！");
    }
}

TEST_F(MessagerTest, ListenersRunInOrderBeforeDispatchReturnsAndSeeThePayload)
{
    bus.addEventListener("t", [&](AppEvent& e) { calls.push_back("a" + e.data.dump()); });
    int owner = 0;
    bus.addEventListener("t", &owner, [&](AppEvent&) { calls.push_back("b"); });
    bus.addEventListener("t", [&](AppEvent&) { calls.push_back("c"); });
    bus.addEventListener("other", [&](AppEvent&) { calls.push_back("x"); });
    bus.dispatchEvent(SentenceEvent("t", 3));
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b", "c"}));
}

// Plain functions cannot capture, so they write through this pointer, which must be set before the
// dispatch that reaches them.
std::vector<std::string>* plainCalls = nullptr;
void plainF(AppEvent&) { plainCalls->push_back("f"); }
void plainG(AppEvent&) { plainCalls->push_back("g"); }

TEST_F(MessagerTest, OneEntryPerFunctionAndRemovalIsByIdentity)
{
    int a = 0, b = 0;
    // Both rounds add a lambda from the same expression, so of the same type, for the same owner.
    // The second is dropped and the first kept, which is why "a1.0" appears and "a1.1" does not.
    for (int i = 0; i < 2; ++i) // the same function of a, added twice
        bus.addEventListener("t", &a, [&, i](AppEvent&) { calls.push_back("a1." + std::to_string(i)); });
    bus.addEventListener("t", &a, [&](AppEvent&) { calls.push_back("a2"); }); // another function of a
    bus.addEventListener("t", &b, [&](AppEvent&) { calls.push_back("b"); });
    auto id = bus.addEventListener("t", [&](AppEvent&) { calls.push_back("c"); });
    plainCalls = &calls;
    // plainF and plainG share one pointer type, so only their addresses tell them apart: both are
    // added, and the repeated plainF is not.
    for (auto* fn : {plainF, plainG, plainF})
        bus.addEventListener("t", &b, fn);
    bus.dispatchEvent(AppEvent("t"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.0", "a2", "b", "c", "f", "g"}));

    calls.clear();
    int unknown = 0;
    bus.removeEventListener("t", &unknown);     // harmless
    bus.removeEventListener("t", Messager::Id(9999));
    bus.removeEventListener("nothing", &a);
    // Removing by owner takes both functions of a at once; c has no owner and goes by its id.
    bus.removeEventListener("t", &a);
    bus.removeEventListener("t", id);
    bus.dispatchEvent(AppEvent("t"));
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "f", "g"}));
    bus.removeListenersOf(&b);
    EXPECT_FALSE(bus.hasEventListener("t"));
}

TEST_F(MessagerTest, ChangesDuringADispatchAreSafe)
{
    // Captured by reference and filled in only when the second listener is added, which happens
    // before the dispatch that reads it.
    Messager::Id second = 0;
    int self = 0;
    bus.addEventListener("t", &self, [&](AppEvent&) {
        calls.push_back("first");
        bus.removeEventListener("t", &self); // itself
        bus.removeEventListener("t", second); // one that has not run yet
        bus.addEventListener("t", [&](AppEvent&) { calls.push_back("added"); });
    });
    second = bus.addEventListener("t", [&](AppEvent&) { calls.push_back("second"); });
    bus.addEventListener("t", [&](AppEvent&) { calls.push_back("third"); });
    bus.dispatchEvent(AppEvent("t"));
    // "second" was removed before its turn and does not run; "added" joined during the dispatch
    // and waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    bus.dispatchEvent(AppEvent("t"));
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST_F(MessagerTest, NestedDispatchRunsBeforeTheOuterListenerGoesOn)
{
    bus.addEventListener("outer", [&](AppEvent&) {
        calls.push_back("outer-start");
        bus.dispatchEvent(AppEvent("inner"));
        calls.push_back("outer-end");
    });
    bus.addEventListener("inner", [&](AppEvent&) { calls.push_back("inner"); });
    bus.dispatchEvent(AppEvent("outer"));
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-start", "inner", "outer-end"}));
}

TEST(EventTypes, CloneKeepsClassTypeAndDataAndTypesAreDistinct)
{
    ServiceEvent e(ServiceEvent::LOGIN_COMPLETE, kp::Value{{"err_no", "0"}});
    auto copy = e.clone();
    // The copy is held through a pointer, so the cast shows that clone() kept the derived class.
    ASSERT_NE(dynamic_cast<ServiceEvent*>(copy.get()), nullptr);
    EXPECT_EQ(copy->type, "loginComplete");
    EXPECT_EQ(copy->data["err_no"], "0");
    EXPECT_FALSE(copy->bubbles);
    EXPECT_FALSE(copy->cancelable);
    EXPECT_EQ(std::string(FrameworkEvent::INIT_COMPLETE), "initComplete");

    const std::set<std::string> others = {
        ServiceEvent::DOWNLOAD_COMPLETE, MsgBoxEvent::SYNC_QUIT_ID, MsgBoxEvent::SEARCH_SCHOOL_SUCCESS,
        MsgBoxEvent::GET_SCHOOL_SUCCESS, SynchronizeEvent::NEED, SynchronizeEvent::DONT_NEED,
        SentenceEvent::PARSE_COMPLETE, FrameworkEvent::INIT_COMPLETE};
    // Listeners are chosen by type text, so a name shared with another event would wake the wrong
    // ones.
    EXPECT_EQ(others.count(MsgBoxEvent::DOWN_LOAD_SUCCESS), 0u);
}

} // namespace
