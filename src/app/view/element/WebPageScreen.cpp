/*
 * Shows a web page in a native view under the screen's header. update() builds a new view on each
 * visit and starts listening for the back key. The header button, the back key, clean() and the
 * destructor all end in removePage(), which drops the listener and the view together.
 */
#include "app/view/element/WebPageScreen.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/view/IScreenNavigator.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "extensions/webview/WebView.h"
#include "platform/controls/Button.h"
#include "platform/display/Image.h"
#include "platform/runtime/Settings.h"

#include <QString>

WebPageScreen::WebPageScreen(std::shared_ptr<ModelBase> model_, std::shared_ptr<IController> controller_,
                             const std::string& title, std::string path, std::string backTo)
    : ViewBase(std::move(model_), std::move(controller_)), path_(std::move(path)), backTo_(std::move(backTo))
{
    backButton = std::make_shared<kp::Button>();
    backButton->setDefaultSkin(TextureUtil::getImage(AtlasEnum::BACK));
    setHeader(title, ColorEnum::MAIN, kp::TextFormat{UiManager::font, SizeEnum::BIG, ColorEnum::WHITE, true},
              backButton, nullptr, [this] { back(); });
}

WebPageScreen::~WebPageScreen() { removePage(); }

std::string WebPageScreen::pageUrl() const { return kp::Settings::value(kp::Settings::WEB) + path_; }

QRectF WebPageScreen::pageRect()
{
    const double header = HEADER_HEIGHT * Framework::scale;
    const double top = header + (Framework::isNewIOS ? Framework::statusBarHeight : 0);
    return QRectF(0, top, Framework::enabledWidth, Framework::enabledHeight - header);
}

std::string WebPageScreen::failurePage()
{
    // Adding 0.5 before the cut rounds to the nearest pixel: 36.6 becomes 37, 36.4 stays 36.
    const int size = int(SizeEnum::NORMAL * Framework::scale + 0.5);
    const QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
                       "html,body{margin:0;height:100%;background:#FFFFFF;}"
                       "body{display:flex;align-items:center;justify-content:center;"
                       "font-family:'%1',sans-serif;font-size:%2px;color:#000000;}"
                       "</style></head><body><p>%3</p></body></html>")
            .arg(QString::fromStdString(UiManager::font).toHtmlEscaped())
            .arg(size)
            .arg(QString::fromUtf8(FAILURE_TEXT));
    return html.toStdString();
}

void WebPageScreen::update(const kp::Value&)
{
    // Undoes the lock that back() put on the button during the previous visit.
    backButton->setTouchable(true);
    UiManager::hideMenu();
    removePage(); // a visit always starts with a new page
    webView_ = std::make_unique<kx::WebView>();
    webView_->setRect(pageRect());
    // Set before load(), so the message is in place if the page cannot be reached.
    webView_->setFailurePage(failurePage());
    webView_->attach();
    webView_->load(pageUrl());
    // Heard after the back key's rules: when they have left this screen, the page goes before the slide.
    backKey_ = kp::Keys::addKeyDownListener([this](kp::KeyEvent& e) {
        // If the screen is still the shown one after the key was handled, the page stays.
        if (e.keyCode == kp::Keys::BACK && !isShownScreen())
            removePage();
    });
}

void WebPageScreen::clean() { removePage(); }

bool WebPageScreen::isShownScreen() const
{
    IScreenNavigator* nav = Framework::navigator();
    // The cast brings this to the same base type as the navigator's pointer before the two are
    // compared.
    return nav && Framework::currentId && nav->getScreen(*Framework::currentId) == static_cast<const IView*>(this);
}

// The button is locked against a second tap, and the page goes before showScreen() because the
// native view would cover the slide.
void WebPageScreen::back()
{
    backButton->setTouchable(false);
    removePage();
    Framework::showScreen(backTo_);
}

// Can be called repeatedly: a zero id means no listener, and resetting an empty pointer does
// nothing.
void WebPageScreen::removePage()
{
    if (backKey_) {
        kp::Keys::removeKeyDownListener(backKey_);
        backKey_ = 0;
    }
    webView_.reset();
}
