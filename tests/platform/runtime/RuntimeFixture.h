/*
 * Gives each test its own temporary folder, turns a list of strings into the argc and argv that
 * init takes, and clears the log file, settings, folders and device in TearDown.
 */
#pragma once
// Runs kp::Runtime::init on a command line and puts every runtime global back afterwards.
#include "platform/runtime/Device.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        kp::Log::setFile("");
        kp::Settings::reset();
        kp::Folders::reset();
        kp::Device::reset();
    }
    static void init(std::vector<std::string> args)
    {
        // Stands in for the program name in argv[0]. Inserted before the pointers are collected,
        // because an insertion can move the strings.
        args.insert(args.begin(), "keltura");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        kp::Runtime::init(static_cast<int>(argv.size()), argv.data());
    }
    std::string path(const std::string& rel) const { return dir.path().toStdString() + "/" + rel; }
    QTemporaryDir dir;
};
