/*
 * Checks the bridge between an ExtensionContext and the native object a registered factory makes
 * for it. Calls go straight to the native side and return its value, while status codes take the
 * other way: they are queued from whatever thread sends them and reach the listeners when the main
 * event loop runs. The tests therefore call processEvents before they expect a status. A counter
 * outside the native object records disposal, so it can still be read when the object is gone.
 */
#include "platform/ext/ExtensionContext.h"
#include "platform/ext/ExtensionRegistry.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

using kp::ExtensionContext;
using kp::ExtensionRegistry;
using kp::Value;

namespace {

// A native side that echoes its calls and reports status from a worker thread.
class EchoNative : public kp::NativeExtension {
public:
    // The counter is not owned and must outlive this object, since dispose writes through the
    // pointer.
    explicit EchoNative(std::string type, int* disposed) : type_(std::move(type)), disposed_(disposed) {}
    ~EchoNative() override
    {
        // Destroying a std::thread that is still joinable ends the program.
        if (worker_.joinable())
            worker_.join();
    }
    Value call(const std::string& name, const std::vector<Value>& args) override
    {
        if (name == "echo")
            return Value{{"type", type_}, {"args", args}};
        if (name == "statusFromWorker") {
            // The code is copied into the thread's own string. Joining at once means the status
            // has been sent from another thread by the time the call returns, so the tests need no
            // waiting.
            worker_ = std::thread([this, code = args.at(0).get<std::string>()] { dispatchStatus(code, "status"); });
            worker_.join();
            return true;
        }
        // An unknown function name gives a null value, not an error.
        return nullptr;
    }
    void dispose() override { ++*disposed_; }

private:
    std::string type_;
    int* disposed_;
    std::thread worker_;
};

class ExtensionContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExtensionRegistry::registerNative("test.Echo", [this](const std::string& type) {
            return std::make_unique<EchoNative>(type, &disposed);
        });
    }
    // The factory holds a pointer to this fixture, so it must be gone from the registry before the
    // fixture is destroyed.
    void TearDown() override { ExtensionRegistry::unregisterNative("test.Echo"); }
    int disposed = 0;
};

TEST_F(ExtensionContextTest, UnknownIdGivesNoContext)
{
    EXPECT_EQ(ExtensionContext::createExtensionContext("test.Missing", ""), nullptr);
    // A factory that returns null is treated like an unknown id.
    ExtensionRegistry::registerNative("test.Null", [](const std::string&) { return nullptr; });
    EXPECT_EQ(ExtensionContext::createExtensionContext("test.Null", ""), nullptr);
    ExtensionRegistry::unregisterNative("test.Null");
}

TEST_F(ExtensionContextTest, CallsReachTheNativeSideWithTheirArguments)
{
    auto ctx = ExtensionContext::createExtensionContext("test.Echo", "kind");
    ASSERT_NE(ctx, nullptr);
    Value r = ctx->call("echo", {"a", 3, true});
    // The second argument of createExtensionContext is handed to the factory, and comes back here
    // through the echo.
    EXPECT_EQ(r["type"], "kind");
    EXPECT_EQ(r["args"], Value::parse(R"(["a",3,true])"));
    EXPECT_TRUE(ctx->call("noSuchFunction").is_null());
}

TEST_F(ExtensionContextTest, StatusFromAWorkerArrivesOnTheMainThreadThroughTheEventLoop)
{
    auto ctx = ExtensionContext::createExtensionContext("test.Echo", "");
    std::vector<std::string> codes;
    bool onMain = true;
    ctx->addStatusListener([&](const std::string& code, const std::string& level) {
        codes.push_back(code + "/" + level);
        // Once false it stays false, so a single delivery on another thread is enough to fail.
        onMain = onMain && QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    ctx->call("statusFromWorker", {"first"});
    ctx->call("statusFromWorker", {"second"});
    EXPECT_TRUE(codes.empty()) << "never delivered inside the native call";
    QCoreApplication::processEvents();
    EXPECT_EQ(codes, (std::vector<std::string>{"first/status", "second/status"}));
    EXPECT_TRUE(onMain);
}

TEST_F(ExtensionContextTest, ListenerRemovedDuringDispatchIsNotCalledAgain)
{
    auto ctx = ExtensionContext::createExtensionContext("test.Echo", "");
    int a = 0, b = 0;
    // Declared before the first listener, which captures it by reference and reads the real id
    // only when a status arrives.
    ExtensionContext::ListenerId idB = 0;
    ctx->addStatusListener([&](const std::string&, const std::string&) {
        ++a;
        ctx->removeStatusListener(idB);
    });
    idB = ctx->addStatusListener([&](const std::string&, const std::string&) { ++b; });
    ctx->call("statusFromWorker", {"x"});
    ctx->call("statusFromWorker", {"y"});
    QCoreApplication::processEvents();
    // The first status removes b before its turn in the same round. The second calls the removal
    // again with an id already gone, which must do no harm.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}

TEST_F(ExtensionContextTest, DisposeReleasesTheNativeSideAndDropsPendingStatus)
{
    auto ctx = ExtensionContext::createExtensionContext("test.Echo", "");
    int heard = 0;
    ctx->addStatusListener([&](const std::string&, const std::string&) { ++heard; });
    ctx->call("statusFromWorker", {"late"});
    ctx->dispose();
    ctx->dispose();
    // The second dispose does nothing, so the counter stays at 1.
    EXPECT_EQ(disposed, 1);
    EXPECT_TRUE(ctx->isDisposed());
    // After disposal calls no longer reach the native side, which would have returned an object
    // here.
    EXPECT_TRUE(ctx->call("echo").is_null());
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, 0);

    // A context dropped without dispose releases its native side too, and a
    // status still queued for it is dropped safely.
    auto other = ExtensionContext::createExtensionContext("test.Echo", "");
    other->call("statusFromWorker", {"orphan"});
    other.reset();
    EXPECT_EQ(disposed, 2);
    QCoreApplication::processEvents();
}

TEST(ExtensionContextLifetimeTest, DisposeAllReleasesEveryLiveContext)
{
    int disposed = 0;
    ExtensionRegistry::registerNative("test.Life", [&](const std::string& type) {
        return std::make_unique<EchoNative>(type, &disposed);
    });
    auto a = ExtensionContext::createExtensionContext("test.Life", "a");
    auto b = ExtensionContext::createExtensionContext("test.Life", "b");
    // Dropping b releases it once; disposeAll then reaches just a, so the count goes from 1 to 2
    // and not to 3.
    b.reset();
    EXPECT_EQ(disposed, 1);
    ExtensionContext::disposeAll();
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(a->isDisposed());
    // The factory refers to the local counter, so it must not stay registered past this test.
    ExtensionRegistry::unregisterNative("test.Life");
}

} // namespace
