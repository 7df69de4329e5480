/*
 * Shows the provider's sign-in page in a full-screen panel and reports a redirect, a failed load
 * or a press of the cancel button. open() builds the widgets afresh, with a page class that checks
 * navigations before they happen. Each of the three outcomes calls close() first and then its
 * handler, so the panel is already hidden when the caller hears of it.
 */
#include "extensions/social/WebAuthorizationPage.h"

#include "extensions/overlay/OverlayHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <unistd.h>

namespace kx {

namespace {

// Stops navigations to the redirect address and hands them over instead.
class RedirectCatcher : public QWebEnginePage {
public:
    RedirectCatcher(QWebEngineProfile* profile, QObject* parent, QUrl redirectUri,
                    std::function<void(const QUrl&)> caught)
        : QWebEnginePage(profile, parent), redirectUri_(std::move(redirectUri)), caught_(std::move(caught))
    {
    }

protected:
    // Returning false keeps the redirect address from being loaded. In a subframe it is blocked
    // too, but not reported.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (!AuthorizationPage::isRedirect(url, redirectUri_))
            return true;
        if (isMainFrame && caught_) {
            // Moved out before the call, so a second navigation to the address is blocked without
            // another report. The explicit null is needed because a moved-from function has an
            // unspecified value.
            auto caught = std::move(caught_);
            caught_ = nullptr;
            caught(url);
        }
        return false;
    }

private:
    QUrl redirectUri_;
    std::function<void(const QUrl&)> caught_;
};

} // namespace

void WebAuthorizationPage::prepareEngine()
{
    // Chromium refuses to start as root with its sandbox on, so the flag is added for that user
    // only. Flags already set are kept: "--foo" becomes "--foo --no-sandbox".
    if (::geteuid() != 0)
        return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains("--no-sandbox"))
        return;
    flags = flags.isEmpty() ? QByteArray("--no-sandbox") : flags + " --no-sandbox";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

WebAuthorizationPage::~WebAuthorizationPage() { close(); }

void WebAuthorizationPage::open(const QUrl& authorizeUrl, const QUrl& redirectUri, Handlers handlers)
{
    close();
    // Must come before the profile is created, since the engine reads the variable when it starts.
    prepareEngine();
    handlers_ = std::move(handlers);

    panel_ = new QWidget;
    panel_->setObjectName("qqSignIn");
    panel_->setAttribute(Qt::WA_StyledBackground, true);
    panel_->setStyleSheet("#qqSignIn { background: white; }");
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(panel_);
    bar->setObjectName("bar");
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet("#bar { background: #3B9EE3; } QLabel, QPushButton { color: white; font-size: 28px; }"
                       " QPushButton { border: none; padding: 0 20px; }");
    bar->setFixedHeight(88);
    // The title in the middle of the whole bar, the button over its left end: so at any zoom.
    auto* row = new QGridLayout(bar);
    row->addWidget(new QLabel("QQ登录", bar), 0, 0, Qt::AlignCenter);
    auto* cancel = new QPushButton("取消", bar);
    row->addWidget(cancel, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(bar);

    profile_ = new QWebEngineProfile(panel_); // no storage name: in memory only
    view_ = new QWebEngineView(panel_);
    view_->setPage(new RedirectCatcher(profile_, view_, redirectUri, [this](const QUrl& url) {
        // Copied to the stack, so the call still holds if the handler starts a new open() that
        // replaces handlers_.
        auto redirected = handlers_.redirected;
        close();
        redirected(url);
    }));
    column->addWidget(view_, 1);
    // close() cuts this connection, so a navigation blocked at the redirect address is not
    // reported a second time as a failed load.
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool ok) {
        if (!ok) {
            auto failed = handlers_.failed;
            close();
            failed("the sign-in page could not be loaded");
        }
    });
    QObject::connect(cancel, &QPushButton::clicked, panel_, [this] {
        auto closed = handlers_.closed;
        close();
        closed();
    });

    OverlayHost::show(panel_, OverlayHost::fullScreen());
    view_->load(authorizeUrl);
}

void WebAuthorizationPage::close()
{
    // An already closed page has no panel, which makes repeated calls, the destructor's included,
    // do nothing.
    if (panel_) {
        // Later, since this may run inside the page's own navigation check;
        // the page is queued first because it must go before its profile.
        if (view_) {
            QObject::disconnect(view_, nullptr, nullptr, nullptr);
            view_->page()->deleteLater();
        }
        // Hides the panel at once; its deletion later takes the bar, the view and the profile
        // along as children.
        OverlayHost::discard(panel_);
    }
    panel_ = nullptr;
    view_ = nullptr;
    profile_ = nullptr;
}

} // namespace kx
