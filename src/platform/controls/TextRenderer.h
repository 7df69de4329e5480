#pragma once
// Native-text renderer control: plain text in a text format, or HTML styled
// by a CSS style sheet (classes on spans), optionally word-wrapped at its
// explicit width. Its size is the text's unless set.
//   auto t = std::make_shared<TextRenderer>();
//   t->setTextFormat({"sans", 30, 0x000000});
//   t->setWordWrap(true); t->setWidth(520); t->setText("...");
//   t->setIsHtml(true); t->setStyleSheet(css); t->setText("<span class='red'>..</span>");
//   double h = t->height();   // measured at once
#include "platform/controls/Control.h"
#include "platform/controls/TextFormat.h"
#include "platform/display/TextField.h"

#include <optional>

namespace kp {

class TextRenderer : public Control {
public:
    TextRenderer();

    const std::string& text() const { return field_->text(); }
    void setText(std::string text);
    bool isHtml() const { return field_->isHtml(); }
    void setIsHtml(bool on);
    const std::string& styleSheet() const { return field_->styleSheet(); }
    void setStyleSheet(std::string css);
    bool wordWrap() const { return field_->wordWrap(); }
    void setWordWrap(bool on);
    const TextFormat& textFormat() const { return format_; }
    void setTextFormat(const TextFormat& format);
    const std::string& verticalAlign() const { return field_->verticalAlign(); }
    void setVerticalAlign(std::string a);

    // Size of the laid-out text (without gutters).
    double textWidth() const;
    double textHeight() const;
    std::string plainText() const { return field_->plainText(); }
    TextField& field() { return *field_; }

protected:
    void draw() override;

private:
    TextFieldPtr field_;
    TextFormat format_;
};

using TextRendererPtr = std::shared_ptr<TextRenderer>;

} // namespace kp
