/*
 * Checks that Cookie objects of one name share a single map in memory, and that a set value
 * outlives a restart only after flush(). The restart is played by forgetAll(), after which a new
 * Cookie sees what was stored. A different path makes a separate store even under the same name.
 */
#include "app/mobile/framework/util/Cookie.h"
#include "app/mobile/framework/util/ObjectPool.h"

#include "platform/runtime/KeyValueStore.h"

#include <gtest/gtest.h>

TEST(Cookie, WrappersShareOneMapAndOnlyFlushLasts)
{
    auto a = ObjectPool::getObject<Cookie>("keltura");
    auto b = ObjectPool::getObject<Cookie>("keltura");
    a->clear();
    EXPECT_TRUE(a->getValue("studentId").is_null());
    a->setValue("studentId", 12);
    a->setValue("username", "ann");
    EXPECT_EQ(b->getValue("studentId"), 12); // seen at once, not flushed
    kp::KeyValueStore::forgetAll();           // as a restart would
    EXPECT_TRUE(Cookie("keltura").getValue("studentId").is_null());

    Cookie c("keltura");
    c.setValue("isShowReportPopup", "false");
    ASSERT_TRUE(c.flush());
    kp::KeyValueStore::forgetAll();
    EXPECT_EQ(Cookie("keltura").getValue("isShowReportPopup"), "false");
    // No flush() follows, so clear() itself must reach the stored data; otherwise "false" would be
    // read back.
    Cookie("keltura").clear();
    kp::KeyValueStore::forgetAll();
    EXPECT_TRUE(Cookie("keltura").getValue("isShowReportPopup").is_null());
}

TEST(Cookie, OtherPathIsAnotherStore)
{
    Cookie plain("brenlow");
    Cookie other("brenlow", std::string("elsewhere"));
    plain.setValue("isShowIcon", true);
    EXPECT_TRUE(other.getValue("isShowIcon").is_null());
}
