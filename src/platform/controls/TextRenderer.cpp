/*
 * Wraps a text field as a control. Setters write to the field and invalidate, and draw later hands
 * it the explicit size and takes the control's size from its bounds.
 */
#include "platform/controls/TextRenderer.h"

namespace kp {

TextRenderer::TextRenderer() : field_(std::make_shared<TextField>())
{
    // Makes the field agree with format_ from the start.
    format_.applyTo(*field_);
    field_->setTouchable(false);
    DisplayObjectContainer::addChild(field_);
    setHitArea(false);
}

void TextRenderer::setText(std::string text)
{
    if (text == field_->text())
        return;
    field_->setText(std::move(text));
    invalidate();
}

void TextRenderer::setIsHtml(bool on)
{
    field_->setIsHtml(on);
    invalidate();
}

void TextRenderer::setStyleSheet(std::string css)
{
    field_->setStyleSheet(std::move(css));
    invalidate();
}

void TextRenderer::setWordWrap(bool on)
{
    field_->setWordWrap(on);
    invalidate();
}

void TextRenderer::setTextFormat(const TextFormat& format)
{
    format_ = format;
    format_.applyTo(*field_);
    invalidate();
}

void TextRenderer::setVerticalAlign(std::string a)
{
    field_->setVerticalAlign(std::move(a));
    invalidate();
}

double TextRenderer::textWidth() const
{
    // Runs any pending draw first, so a text set just before is measured at its current width.
    const_cast<TextRenderer*>(this)->validate();
    return field_->textWidth();
}

double TextRenderer::textHeight() const
{
    const_cast<TextRenderer*>(this)->validate();
    return field_->textHeight();
}

void TextRenderer::draw()
{
    // A side without an explicit size is reset to 0, which drops a width or height from an earlier
    // draw; the field's bounds then supply it.
    field_->setWidth(hasExplicitWidth() ? explicitWidth() : 0);
    field_->setHeight(hasExplicitHeight() ? explicitHeight() : 0);
    const QRectF b = field_->localBounds();
    setActualSize(pick(explicitWidth(), b.width()), pick(explicitHeight(), b.height()));
}

} // namespace kp
