#pragma once
// Text drawn with Qt's text layout: plain text, or HTML styled by a CSS style
// sheet (class selectors on spans, colour, font size, bold, text-align, <br/>).
// Sizes: the font size and every "pt" size in the style sheet or the HTML are
// taken as pixels of stage space, as the mobile runtime's native text does, so
// a 30pt class is 30 stage units tall whatever the screen's dpi.
// A width or height of 0 sizes the field to its text. textWidth()/textHeight()
// are measured at once, as soon as the text is set.
#include "platform/display/DisplayObject.h"

#include "platform/display/RasterCache.h"

#include <QTextDocument>
#include <cstdint>
#include <memory>
#include <string>

namespace kp {

class TextField : public DisplayObject {
public:
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUSTIFY = "justify";
    static constexpr const char* TOP = "top";
    static constexpr const char* BOTTOM = "bottom";

    TextField(double width = 0, double height = 0, std::string text = "", std::string font = "",
              double fontSize = 12, std::uint32_t color = 0x000000, bool bold = false);
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(std::string t);
    bool isHtml() const { return isHtml_; }
    void setIsHtml(bool on);
    void setHtmlText(std::string html) { setIsHtml(true); setText(std::move(html)); }

    const std::string& font() const { return font_; }
    void setFont(std::string family);
    double fontSize() const { return fontSize_; }
    void setFontSize(double px);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c);
    bool bold() const { return bold_; }
    void setBold(bool on);
    bool italic() const { return italic_; }
    void setItalic(bool on);
    bool underline() const { return underline_; }
    void setUnderline(bool on);
    const std::string& align() const { return align_; }       // left, center, right, justify
    void setAlign(std::string a);
    const std::string& verticalAlign() const { return vAlign_; } // top, center, bottom
    void setVerticalAlign(std::string a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    double leading() const { return leading_; } // extra pixels between lines
    void setLeading(double px);
    const std::string& styleSheet() const { return css_; }
    void setStyleSheet(std::string css);

    // The field's size: fixed when set above 0, else measured from the text.
    double fieldWidth() const { return fieldW_; }
    double fieldHeight() const { return fieldH_; }
    void setWidth(double w) override;
    void setHeight(double h) override;

    // Size of the laid-out text, without the 2-pixel gutter around it.
    double textWidth() const;
    double textHeight() const;
    // The plain characters shown (HTML tags removed).
    std::string plainText() const;

    QRectF localBounds() const override;
    void render(Painter& painter, double alpha) override;

    static constexpr double GUTTER = 2.0;

private:
    void invalidate();
    void layout() const;
    void drawText(QPainter& p) const;

    std::string text_;
    bool isHtml_ = false;
    std::string font_;
    double fontSize_;
    std::uint32_t color_;
    bool bold_, italic_ = false, underline_ = false;
    std::string align_ = LEFT, vAlign_ = TOP;
    bool wordWrap_ = false;
    double leading_ = 0;
    std::string css_;
    double fieldW_, fieldH_;

    mutable std::unique_ptr<QTextDocument> doc_;
    mutable bool layoutDirty_ = true;
    mutable double textW_ = 0, textH_ = 0;
    RasterCache cache_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace kp
