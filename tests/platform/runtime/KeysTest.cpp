/*
 * Exercises the static listener registry in kp::Keys: the order of dispatch, the boolean that
 * dispatch returns, removal while a dispatch is running, and the mapping from Qt keys. The
 * registry outlives a test, so the fixture resets it afterwards; the listeners capture locals by
 * reference and must not be called once their test has ended.
 */
#include "platform/runtime/Keys.h"

#include <Qt>
#include <gtest/gtest.h>
#include <vector>

using kp::KeyEvent;
using kp::Keys;

class KeysTest : public ::testing::Test {
protected:
    void TearDown() override { Keys::reset(); }
};

TEST_F(KeysTest, BackKeyReportsWhetherAListenerPreventedTheDefault)
{
    EXPECT_EQ(Keys::BACK, 0x01000016);
    EXPECT_FALSE(Keys::dispatchKeyDown(Keys::BACK)); // nobody listens

    std::vector<std::string> order;
    auto watcher = Keys::addKeyDownListener([&](KeyEvent& e) { order.push_back("watch " + std::to_string(e.keyCode)); });
    auto back = Keys::addKeyDownListener([&](KeyEvent& e) {
        order.push_back("back");
        if (e.keyCode == Keys::BACK)
            e.preventDefault();
    });
    EXPECT_TRUE(Keys::dispatchKeyDown(Keys::BACK));
    EXPECT_FALSE(Keys::dispatchKeyDown(Qt::Key_A));
    // 0x01000016 is 16777238 in decimal, and Qt::Key_A is 65.
    EXPECT_EQ((std::vector<std::string>{"watch 16777238", "back", "watch 65", "back"}), order);

    Keys::removeKeyDownListener(back);
    EXPECT_FALSE(Keys::dispatchKeyDown(Keys::BACK));
    Keys::removeKeyDownListener(watcher);
}

TEST_F(KeysTest, ListenerMayRemoveItselfDuringDispatch)
{
    int calls = 0;
    Keys::Id self = 0;
    // Captured by reference because the id is assigned only after the add returns; a copy would
    // stay 0.
    self = Keys::addKeyDownListener([&](KeyEvent&) {
        ++calls;
        Keys::removeKeyDownListener(self);
    });
    Keys::dispatchKeyDown(Keys::BACK);
    Keys::dispatchKeyDown(Keys::BACK);
    EXPECT_EQ(calls, 1);
}

TEST_F(KeysTest, EscapeAndTheSystemBackKeyAreTheBackKey)
{
    EXPECT_EQ(Keys::fromQtKey(Qt::Key_Escape), Keys::BACK);
    EXPECT_EQ(Keys::fromQtKey(Qt::Key_Back), Keys::BACK);
    EXPECT_EQ(Keys::fromQtKey(Qt::Key_Return), Qt::Key_Return);
}
