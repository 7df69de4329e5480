// keltura: the app in a phone-shaped window, or headless.
//   keltura [--device NAME] [--storage DIR] [--screenshot AFTER_MS PATH] [--headless] [--window]
// With --screenshot the screen is written as a PNG after that much app time and
// the process exits; it runs headless unless --window is given. Without a
// display it always runs headless.
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Transitions.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Keys.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <exception>

namespace {

bool hasArgument(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0 || std::strncmp(argv[i], (std::string(name) + "=").c_str(),
                                                             std::strlen(name) + 1) == 0)
            return true;
    return false;
}

// Headless runs must pick Qt's offscreen platform before the application exists.
bool wantsHeadless(int argc, char** argv)
{
    if (hasArgument(argc, argv, "--headless"))
        return true;
    if (hasArgument(argc, argv, "--screenshot") && !hasArgument(argc, argv, "--window"))
        return true;
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A rounded panel texture drawn here, so the placeholder needs no asset files.
kp::TexturePtr panelTexture()
{
    QImage img(50, 50, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xCF, 0xD1, 0xD2), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1, 1, 48, 48), 10, 10);
    p.end();
    return kp::Texture::fromImage(img);
}

// Stands in for the app until the framework builds its screens.
kp::DisplayObjectPtr placeholderScene(kp::Engine& engine)
{
    const double w = engine.stage().stageWidth(), h = engine.stage().stageHeight();
    const double scale = w / 640.0; // screens are laid out in 640-unit design space
    auto root = std::make_shared<kp::Sprite>();
    auto bg = std::make_shared<kp::Quad>(w, h, 0xF0F0F0);
    bg->setBlendMode(kp::BlendMode::NONE);
    bg->setTouchable(false);
    root->addChild(bg);
    auto header = std::make_shared<kp::Quad>(w, 88 * scale, 0x3B9EE3);
    root->addChild(header);
    auto title = std::make_shared<kp::TextField>(w, 88 * scale, "Keltura", "", 36 * scale, 0xFFFFFF, true);
    title->setAlign(kp::TextField::CENTER);
    title->setVerticalAlign(kp::TextField::CENTER);
    root->addChild(title);

    auto panel = std::make_shared<kp::Scale9Image>(panelTexture(), QRectF(10, 10, 30, 30));
    panel->setPosition(40 * scale, 200 * scale);
    panel->setWidth(560 * scale);
    panel->setHeight(300 * scale);
    root->addChild(panel);
    auto text = std::make_shared<kp::TextField>(500 * scale, 0);
    text->setStyleSheet(".main{color:#3B9EE3;} .big{font-size:" + std::to_string(static_cast<int>(40 * scale)) +
                        "pt;} .gray{color:#666666;}");
    text->setHtmlText("<p align='center'><span class='big'><span class='main'>英语听说练习</span></span><br/>"
                      "<span class='gray'>Listen, read aloud, get a score</span></p>");
    text->setFontSize(28 * scale);
    text->setWordWrap(true);
    text->setPosition(70 * scale, 200 * scale + (300 * scale - text->height()) / 2);
    root->addChild(text);

    // Something that moves, so frames and the juggler show they run.
    auto dot = std::make_shared<kp::Quad>(24 * scale, 24 * scale, 0x5ECFB9);
    dot->setPivotX(12 * scale);
    dot->setPivotY(12 * scale);
    dot->setPosition(w / 2, 620 * scale);
    root->addChild(dot);
    auto pulse = engine.juggler().tween(dot, 0.8, kp::Transitions::EASE_IN_OUT);
    pulse->animate("scale", 1.6);
    pulse->repeatCount = 0;
    pulse->reverse = true;
    return root;
}

} // namespace

int main(int argc, char** argv)
{
    bool headless = wantsHeadless(argc, argv);
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        kp::Runtime::init(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keltura: %s\n", e.what());
        return 2;
    }
    const std::string shotPath = kp::Settings::value(kp::Settings::SCREENSHOT_PATH);
    const int shotMs = kp::Settings::intValue(kp::Settings::SCREENSHOT_MS, -1);
    const QString platform = QGuiApplication::platformName();
    headless = headless || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");

    const kp::DeviceProfile& device = kp::Device::current();
    kp::Engine engine(device.resolutionX, device.resolutionY);
    kp::NativeWindow window(engine, device, headless);
    engine.setRoot(placeholderScene(engine));
    kp::Keys::addKeyDownListener([](kp::KeyEvent& e) {
        if (e.keyCode == kp::Keys::BACK && !e.defaultPrevented)
            kp::Lifecycle::instance().exit(0);
    });
    kp::Lifecycle::instance().onDeactivate([&engine] { engine.stop(); });
    kp::Lifecycle::instance().onActivate([&engine] { engine.start(); });

    if (!shotPath.empty()) {
        kp::Scheduler::instance().setTimeout(std::max(0, shotMs), [&window, shotPath] {
            const bool ok = window.saveScreenshot(QString::fromStdString(shotPath));
            kp::Log::line(ok ? "screenshot written to " + shotPath : "screenshot failed: " + shotPath);
            kp::Lifecycle::instance().exit(ok ? 0 : 1);
        });
    }
    window.show();
    engine.start();
    kp::Scheduler::instance().startRealTime();
    return app.exec();
}
