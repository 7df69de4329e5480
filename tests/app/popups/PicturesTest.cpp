// A picture of each popup kind at 720 x 1280 by the real painter over a plain
// screen, kept as docs/popups/<kind>.png (written there when KELTURA_UPDATE_DOCS
// is set, else into the build folder), with pixel checks of the common look.
#include "PopupFixture.h"
#include "support/DocsFolder.h"
#include "app/mobile/component/common/ProgressPopup.h"
#include "platform/controls/TextInput.h"
#include "app/mobile/component/common/PassWordPopup.h"
#include "platform/runtime/Settings.h"

#include <QImage>

using popuptest::PopupFixture;

namespace {

class Pictures : public PopupFixture {
protected:
    QImage shoot(const std::string& name)
    {
        advance(100);
        const QImage shot = engine->renderToImage();
        const QString dir = support::docsFolder("popups");
        EXPECT_TRUE(shot.save(dir + "/" + QString::fromStdString(name) + ".png"));
        return shot;
    }
};

// Each channel within one of half the colour's (black at alpha 0.5 over it).
bool halfOf(QRgb shown, QRgb under)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((shown >> shift) & 0xFF) - int((under >> shift) & 0xFF) / 2) > 1)
            return false;
    return true;
}

struct Shot {
    const char* name;
    std::function<void()> show;
    double background; // design height
};

TEST_F(Pictures, EveryKindOverAScreen)
{
    // A screen below: background and a header bar, as a screen draws them.
    root->addChild(std::make_shared<kp::Quad>(720, 1280, 0xF0F0F0));
    root->addChild(std::make_shared<kp::Quad>(720, 99, 0x3B9EE3));
    kp::Settings::set(kp::Settings::TELEPHONE, "400-000-0000");
    const std::vector<Shot> shots = {
        {"alert", PopupManager::showNetworkPopup, 300},
        {"confirm", PopupManager::showDownloadPopup, 300},
        {"confirm-realname", [] { PopupManager::showBindRealnamePopup(nullptr, "王小明"); }, 300},
        {"tip-one-button", PopupManager::showAndroidMicrophonePopup, 400},
        {"tip-low-score", PopupManager::showLowTipPopup, 500},
        {"tip-report", PopupManager::showReportPopup, 400},
        {"password", PopupManager::showPassWordPopup, 400},
        {"quit", PopupManager::quitIDPopup, 300},
        {"quit-sync", PopupManager::syncQuitIDPopup, 400},
        {"progress",
         [] {
             PopupManager::showDownloadProgressPopup();
             for (const auto& child : PopupManager::stage()->children())
                 if (auto* p = dynamic_cast<ProgressPopup*>(child.get()))
                     p->setProgress(57);
         },
         300},
        {"waiting", [] { PopupManager::showWaitingPopup("同步需要一会儿，请耐心等待"); }, 0},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        s.show();
        if (std::string(s.name) == "password") {
            auto* pw = top<PassWordPopup>();
            dynamic_cast<kp::TextInput*>(pw->oldPassword())->setText("secret");
        }
        const QImage shot = shoot(s.name);
        ASSERT_EQ(shot.size(), QSize(720, 1280));
        auto at = [&](double x, double y) { return shot.pixel(int(x), int(y)) & 0xFFFFFF; };
        // The mask darkens the screen by half, the header too.
        EXPECT_TRUE(halfOf(at(5, 1270), 0xF0F0F0)) << std::hex << at(5, 1270);
        EXPECT_TRUE(halfOf(at(5, 50), 0x3B9EE3)) << std::hex << at(5, 50);
        if (s.background > 0) {
            const double top = (1280 / 1.125 - s.background) / 2 * 1.125;
            const double bottom = top + s.background * 1.125;
            EXPECT_EQ(at(360, top + 14), 0xFFFFFFu) << "the background's white inside";
            EXPECT_NE(at(360, top - 4), 0xFFFFFFu) << "the mask above the background";
            EXPECT_NE(at(360, bottom + 4), 0xFFFFFFu);
        }
        PopupManager::clearAll();
    }
}

TEST_F(Pictures, ButtonsInTheirColours)
{
    PopupManager::showDownloadPopup();
    const QImage shot = engine->renderToImage();
    auto at = [&](double x, double y) { return shot.pixel(int(x), int(y)) & 0xFFFFFF; };
    // Design: button1 at x 70..300, button2 at 320..550, y from the bottom row rule.
    const double rowY = ((1280 / 1.125 - 300) / 2 + 300 - 30 - 34) * 1.125;
    EXPECT_EQ(at(80 * 1.125, rowY), 0x5ECFB9u) << "the green button's fill";
    EXPECT_EQ(at(330 * 1.125, rowY), 0xFFFFFFu) << "the bordered button's inside";
}

} // namespace
