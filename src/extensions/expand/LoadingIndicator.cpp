/*
 * Builds its panel on the first show() and afterwards only changes the text and places it again;
 * close() hides the panel and keeps it. Both pointers are guarded, so if the panel is destroyed
 * elsewhere they read as null and the next show() builds a new one.
 */
#include "extensions/expand/LoadingIndicator.h"

#include "extensions/expand/Spinner.h"
#include "extensions/overlay/OverlayHost.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kx {

LoadingIndicator::~LoadingIndicator() { OverlayHost::discard(panel_); }

void LoadingIndicator::show(const QString& text)
{
    if (!panel_) {
        panel_ = new QWidget;
        panel_->setObjectName("loading");
        panel_->setAttribute(Qt::WA_StyledBackground, true);
        // The id selector keeps the background and corners on the panel; a bare rule would apply
        // to the children as well.
        panel_->setStyleSheet("#loading { background: rgba(30, 30, 30, 210); border-radius: 14px; }");
        auto* column = new QVBoxLayout(panel_);
        column->setContentsMargins(20, 24, 20, 20);
        column->addWidget(new Spinner(panel_), 0, Qt::AlignHCenter);
        text_ = new QLabel(panel_);
        text_->setObjectName("loadingText");
        text_->setAlignment(Qt::AlignCenter);
        text_->setWordWrap(true);
        text_->setStyleSheet("color: white; font-size: 24px;");
        column->addWidget(text_);
    }
    text_->setText(text);
    const QSize screen = OverlayHost::deviceSize();
    const double side = 300;
    // On a 720 by 1280 screen the panel is 300 by 240 with its corner at (210, 520).
    OverlayHost::show(panel_, QRectF((screen.width() - side) / 2, (screen.height() - side * 0.8) / 2, side, side * 0.8));
}

void LoadingIndicator::close()
{
    if (panel_)
        panel_->hide();
}

bool LoadingIndicator::isShowing() const { return panel_ && panel_->isVisible(); }

// Still gives the last text after close(), as the label lives on in the hidden panel.
QString LoadingIndicator::text() const { return text_ ? text_->text() : QString(); }

QWidget* LoadingIndicator::widget() const { return panel_; }

} // namespace kx
