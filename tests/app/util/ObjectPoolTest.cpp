/*
 * Checks that the pool builds an object from at most ten arguments and hands a disposed one back
 * unchanged.
 */
#include "app/mobile/framework/util/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Eleven {
    // The defaulted k lets both ten and eleven arguments compile, so the nullptr for eleven comes
    // from the pool's limit and not from the constructor.
    Eleven(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j, int k = 0)
        : sum(a + b + c + d + e + f + g + h + i + j + k) {}
    int sum;
};

struct Named {
    explicit Named(std::string n = "") : name(std::move(n)) {}
    std::string name;
};

} // namespace

TEST(ObjectPool, ConstructsWithUpToTenArguments)
{
    auto ten = ObjectPool::getObject<Eleven>(1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    ASSERT_TRUE(ten);
    EXPECT_EQ(ten->sum, 55);
    EXPECT_EQ((ObjectPool::getObject<Eleven>(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)), nullptr);
    EXPECT_EQ((ObjectPool::construct<Eleven>(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)), nullptr);
}

TEST(ObjectPool, SpareObjectIsReusedAndArgumentsIgnored)
{
    auto a = ObjectPool::getObject<Named>("first");
    auto b = ObjectPool::getObject<Named>("second");
    EXPECT_NE(a, b);
    ObjectPool::disposeObject(a);
    auto c = ObjectPool::getObject<Named>("third");
    EXPECT_EQ(c, a);
    EXPECT_EQ(c->name, "first");
    // The one spare went out again as c.
    EXPECT_EQ(ObjectPool::spareCount<Named>(), 0u);
}
