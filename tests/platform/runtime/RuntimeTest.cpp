/*
 * Covers how settings are layered: built-in defaults, the app's settings.ini, the user's
 * settings.ini, then the command line, each overriding the ones before it. The tests write the
 * files first, run init through the fixture, and read the outcome from Settings, Device and
 * Runtime.
 */
#include "RuntimeFixture.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using kp::Settings;

namespace {
void write(const std::string& path, const std::string& text)
{
    QFile f(QString::fromStdString(path));
    // ASSERT_TRUE expands to a plain return, so this helper has to return void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}
} // namespace

class RuntimeTest : public RuntimeFixture {
protected:
    // The user's file goes first: userFile asks Folders where it lies, and the base TearDown
    // resets Folders.
    void TearDown() override
    {
        QFile::remove(QString::fromStdString(userFile()));
        RuntimeFixture::TearDown();
    }
    static std::string userFile() { return kp::Folders::configDir() + "/settings.ini"; }
};

TEST_F(RuntimeTest, DefaultsPointAtTheLocalServiceAndHoldNoKeys)
{
    // path only builds a name; the folder is not created, so no app file hides the defaults.
    init({"--app", path("empty-app"), "--storage", path("s")});
    const std::pair<const char*, const char*> want[] = {
        {Settings::GATEWAY, "http://127.0.0.1:8765"}, {Settings::WEB, "http://127.0.0.1:8765"},
        {Settings::APPLICATION_ID, "256"},           {Settings::TELEPHONE, "400-000-0000"},
        {Settings::ANALYTICS_KEY, ""},               {Settings::SOCIAL_KEY, ""},
        {"noSuchSetting", ""},
    };
    for (auto& [key, value] : want)
        EXPECT_EQ(Settings::value(key), value) << key;
    EXPECT_EQ(Settings::intValue(Settings::APPLICATION_ID), 256);
    EXPECT_FALSE(Settings::flag(Settings::OFFLINE));
    EXPECT_EQ(kp::Device::current().name, "android");
}

TEST_F(RuntimeTest, AppFileThenUserFileThenCommandLine)
{
    QDir().mkpath(QString::fromStdString(path("app")));
    write(path("app/settings.ini"), "# shipped\n[keltura]\ngateway = http://10.0.0.1:80\n"
                                    "telephone=400-111-2222\nanalyticsKey = shipped-key\nnot a setting\n"
                                    "socialKey = a=b\n");
    write(userFile(), "; mine\ntelephone = 400-333-4444\ndevice = ipad\n");
    kp::Log::startCapture();
    // --screenshot takes two values, a delay and a path. The -platform pair is not the runtime's
    // own and has to come back from unparsed.
    init({"--app", path("app"), "--storage", path("s"), "--gateway", "http://127.0.0.1:9000", "--set",
          "analyticsKey=cli-key", "--offline", "--speech-input", "/tmp/a.wav", "--screenshot", "1500", "shot.png",
          "-platform", "offscreen"});
    EXPECT_TRUE(kp::Log::contains("line 6")); // the junk line is named
    kp::Log::stopCapture();

    EXPECT_EQ(Settings::value(Settings::GATEWAY), "http://127.0.0.1:9000");
    EXPECT_EQ(Settings::value(Settings::TELEPHONE), "400-333-4444");
    EXPECT_EQ(Settings::value(Settings::ANALYTICS_KEY), "cli-key");
    EXPECT_EQ(Settings::value(Settings::SOCIAL_KEY), "a=b");
    EXPECT_EQ(Settings::value(Settings::WEB), "http://127.0.0.1:8765");
    EXPECT_TRUE(Settings::flag(Settings::OFFLINE));
    EXPECT_EQ(Settings::value(Settings::SPEECH_INPUT), "/tmp/a.wav");
    EXPECT_EQ(Settings::intValue(Settings::SCREENSHOT_MS), 1500);
    EXPECT_EQ(Settings::value(Settings::SCREENSHOT_PATH), "shot.png");
    EXPECT_EQ(kp::Device::current().name, "ipad"); // from the user's file
    EXPECT_EQ((std::vector<std::string>{"-platform", "offscreen"}), kp::Runtime::unparsed());

    // Reloading the files keeps what the command line set.
    Settings::load();
    EXPECT_EQ(Settings::value(Settings::GATEWAY), "http://127.0.0.1:9000");
    // Options may also be written with an equals sign. Here desktop beats the ipad in the user's
    // file, and 0 turns off the flag set by the first init.
    init({"--app", path("app"), "--storage", path("s"), "--device=desktop", "--offline=0"});
    EXPECT_EQ(kp::Device::current().name, "desktop");
    EXPECT_FALSE(Settings::flag(Settings::OFFLINE));
}

TEST_F(RuntimeTest, BadCommandLinesAreClearErrors)
{
    // In order: an unknown device, a missing value, a pair without an equals sign, an empty key, a
    // delay that is no number, and a missing path.
    const std::vector<std::vector<std::string>> bad{
        {"--device", "nokia"}, {"--storage"}, {"--set", "novalue"}, {"--set", "=x"},
        {"--screenshot", "soon", "a.png"}, {"--screenshot", "100"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
        EXPECT_THROW(init(args), std::invalid_argument);
    }
}
