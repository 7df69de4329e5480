/*
 * SetUp builds the gateway with fixed version numbers and a clock taken from the fixture. call
 * packs one method and its argument into a packet, passes the encoded bytes to the gateway and
 * decodes the answer; registerPupil goes through call and returns the new id.
 */
#pragma once
// An in-process gateway on a fresh data folder: calls go through the real
// envelope encoding and method table, without HTTP.
#include "platform/net/AmfPacket.h"
#include "service/Gateway.h"
#include "service/SyncMethods.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class GatewayFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        content.reset(new QTemporaryDir);
        svc::GatewayOptions o;
        o.dataDir = data.path().toStdString();
        o.contentDir = content->path().toStdString();
        o.latestVersion = "1.2.0";
        o.minimumVersion = "1.0.0";
        gateway = std::make_unique<svc::Gateway>(o);
        // The lambda reads the member on each call, so a test moves the gateway's time by changing
        // now; adding 86400 is one day later.
        gateway->context().now = [this] { return now; };
    }

    // The answer body of one call; argument null sends none.
    kp::Value call(const std::string& method, const kp::Value& argument = kp::Value(), std::string* target = nullptr)
    {
        kp::AmfPacket p;
        p.messages.push_back(
            kp::AmfMessage{method, "/9", kp::AmfPacket::arguments(argument.is_null() ? nullptr : &argument)});
        kp::AmfPacket answer = kp::AmfPacket::decode(gateway->answer(p.encode()));
        EXPECT_EQ(answer.messages.size(), 1u);
        if (target)
            *target = answer.messages[0].target;
        return answer.messages[0].body;
    }

    long long registerPupil(const std::string& name, const std::string& password = "secret1")
    {
        kp::Value a = call("Student.register", {{"name", name}, {"password", password}, {"applicationId", 256}, {"type", 1}});
        EXPECT_EQ(a["err_no"], "0") << a.dump();
        return a["results"]["id"].get<long long>();
    }

    // Members are destroyed in reverse order, so both folders outlive the gateway that was given
    // their paths.
    QTemporaryDir data;
    std::unique_ptr<QTemporaryDir> content;
    std::unique_ptr<svc::Gateway> gateway;
    long long now = 1767225600; // 2026-01-01 00:00 UTC
};
