/*
 * Builds a dialog panel from Qt widgets and routes its input to callbacks. The constructor lays
 * out title, message and an empty button row; callers add buttons and then call open(), which
 * hands the widget to OverlayHost. Unless told otherwise, a button click and the back key both
 * lead to dismiss(), which defers deletion so that code still running inside the dialog can
 * finish.
 */
#include "extensions/overlay/NativeDialog.h"

#include "extensions/overlay/OverlayHost.h"
#include "platform/native/NativeWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx {

NativeDialog::NativeDialog(const QString& title, const QString& message) : backAction_([this] { dismiss(); })
{
    setAttribute(Qt::WA_StyledBackground, false);
    auto* outer = new QVBoxLayout(this);
    // Equal stretches above and below the panel centre it vertically; on a screen 720 wide the two
    // side margins of 48 leave it 624.
    outer->setContentsMargins(48, 0, 48, 0);
    outer->addStretch(1);

    auto* panel = new QWidget(this);
    panel->setObjectName("panel");
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet("#panel { background: white; border-radius: 12px; }");
    body_ = new QVBoxLayout(panel);
    body_->setContentsMargins(28, 24, 28, 20);
    body_->setSpacing(16);

    title_ = new QLabel(title, panel);
    title_->setObjectName("title");
    title_->setStyleSheet("font-size: 30px; font-weight: bold; color: #222;");
    title_->setVisible(!title.isEmpty());
    body_->addWidget(title_);

    message_ = new QLabel(message, panel);
    message_->setObjectName("message");
    message_->setWordWrap(true);
    message_->setStyleSheet("font-size: 26px; color: #333;");
    body_->addWidget(message_);

    buttons_ = new QHBoxLayout();
    buttons_->setSpacing(20);
    body_->addLayout(buttons_);

    outer->addWidget(panel);
    outer->addStretch(1);
}

QPushButton* NativeDialog::addButton(const QString& text, std::function<void()> onClick, AfterClick after)
{
    auto* b = new QPushButton(text, this);
    b->setMinimumHeight(64);
    b->setStyleSheet("font-size: 26px;");
    buttons_->addWidget(b);
    // Dismissal comes before the callback, so a callback that opens another dialog finds this one
    // already hidden. The lambda outlives dismiss() because deletion waits for the event loop.
    connect(b, &QPushButton::clicked, this, [this, onClick = std::move(onClick), after] {
        if (after == AfterClick::Close)
            dismiss();
        if (onClick)
            onClick();
    });
    return b;
}

QPushButton* NativeDialog::button(const QString& text) const
{
    // The search includes nested children, so buttons a form put into body() count too; among
    // equal texts the first one found wins.
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

QString NativeDialog::title() const { return title_->text(); }
QString NativeDialog::message() const { return message_->text(); }

void NativeDialog::setMessage(const QString& message) { message_->setText(message); }

void NativeDialog::open() { OverlayHost::show(this, OverlayHost::fullScreen()); }

void NativeDialog::dismiss() { OverlayHost::discard(this); }

void NativeDialog::pressBack()
{
    if (backAction_)
        backAction_();
}

bool NativeDialog::event(QEvent* e)
{
    if (e->type() == kp::NativeWindow::backKeyEvent()) {
        // Consumed even when the back action is empty, so the key goes no further.
        e->accept();
        pressBack();
        return true;
    }
    return QWidget::event(e);
}

void NativeDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 128));
}

} // namespace kx
