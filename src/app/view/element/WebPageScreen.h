#pragma once
// A page of the web site (base address: setting "web") in the native web view
// under the screen's header. The view is made after the screen has slid in,
// removed at once by the back button or the back key (a native widget lies
// over the canvas and would cover the slide) and, when the screen is left
// another way, by clean().
#include "app/mobile/framework/view/ViewBase.h"
#include "platform/runtime/Keys.h"

#include <QRectF>

namespace kp {
class Button;
}
namespace kx {
class WebView;
}

class WebPageScreen : public ViewBase {
public:
    ~WebPageScreen() override;

    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    // The page's address: the web site's base address and the page's path.
    std::string pageUrl() const;
    // Where the view lies on the device: under the header, and under the status bar on newer iOS.
    static QRectF pageRect();
    // What the view shows when the site cannot be reached: the app's network
    // message in its font, size and colours, in device pixels like the view.
    static std::string failurePage();
    static constexpr const char* FAILURE_TEXT = "请检查网络连接！";

    kx::WebView* webView() const { return webView_.get(); }
    std::shared_ptr<kp::Button> backButton;

protected:
    WebPageScreen(std::shared_ptr<ModelBase> model, std::shared_ptr<IController> controller, const std::string& title,
                  std::string path, std::string backTo);

private:
    void back();
    void removePage();
    bool isShownScreen() const;

    std::string path_;
    std::string backTo_;
    std::unique_ptr<kx::WebView> webView_;
    kp::Keys::Id backKey_ = 0; // listens while the page is shown
};
