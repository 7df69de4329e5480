/*
 * Lays text out in a QTextDocument and paints it through a raster cache. Setters only mark the
 * layout dirty; layout() rebuilds the document and its measurements when a size, the plain text or
 * a drawing is next asked for. HTML first passes through string rewrites that turn sizes into
 * pixels and mark spans whose class sets an alignment, and layout() reads those marks back once Qt
 * has parsed the text. The results sit in mutable members, so const getters can trigger the work.
 */
#include "platform/display/TextField.h"

#include "platform/display/Painter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <cmath>
#include <map>

namespace kp {

namespace {

const QString kAlignAnchor = QStringLiteral("kp-align-");

// "30pt" means 30 stage pixels here, and so does a bare "font-size: 30".
QString pointsToPixels(QString s)
{
    // The pt pass runs first: "font-size: 30pt;" becomes "font-size: 30px;", which the second
    // pattern then passes over because px follows the number. "font-size: 30;" is caught by the
    // second pattern alone and also ends as 30px.
    static const QRegularExpression pt(QStringLiteral("(\\d+(?:\\.\\d+)?)\\s*pt\\b"));
    static const QRegularExpression bare(QStringLiteral("(font-size\\s*:\\s*\\d+(?:\\.\\d+)?)\\s*(?=[;}\"']|$)"));
    return s.replace(pt, QStringLiteral("\\1px")).replace(bare, QStringLiteral("\\1px"));
}

// Text-align of each class in the style sheet.
std::map<QString, QString> alignedClasses(const QString& css)
{
    std::map<QString, QString> out;
    static const QRegularExpression rule(QStringLiteral("\\.([A-Za-z0-9_-]+)\\s*\\{([^}]*)\\}"));
    static const QRegularExpression align(QStringLiteral("text-align\\s*:\\s*([a-z]+)"));
    // A rule like .title { text-align: center } adds title with the value center. Rules without
    // text-align add nothing, and a later rule for the same class replaces the earlier value.
    for (auto it = rule.globalMatch(css); it.hasNext();) {
        auto m = it.next();
        auto a = align.match(m.captured(2));
        if (a.hasMatch())
            out[m.captured(1)] = a.captured(1);
    }
    return out;
}

// Qt applies text-align to paragraphs only; a span whose class aligns gets a
// marker so that its paragraph takes the alignment after parsing.
QString markAlignedSpans(QString html, const std::map<QString, QString>& classes)
{
    if (classes.empty())
        return html;
    static const QRegularExpression span(QStringLiteral("<span\\b[^>]*\\bclass\\s*=\\s*['\"]([^'\"]*)['\"][^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (auto it = span.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        out += html.mid(last, m.capturedEnd() - last);
        last = m.capturedEnd();
        // The marker goes right behind the opening tag, inside the span: with title mapped to
        // center, a span of class title is followed by an empty anchor named kp-align-center. A
        // span with several aligned classes gets one marker for each.
        for (const QString& cls : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto c = classes.find(cls);
            if (c != classes.end())
                out += QStringLiteral("<a name=\"%1%2\"></a>").arg(kAlignAnchor, c->second);
        }
    }
    out += html.mid(last);
    return out;
}

// Flash-style <font size="30"> is a pixel size, not HTML's 1 to 7.
QString fontSizesToPixels(QString html)
{
    // The other attributes before size are kept: <font color="red" size="30"> becomes <font
    // color="red" style="font-size:30px">.
    static const QRegularExpression fontTag(QStringLiteral("<font\\b([^>]*)\\bsize\\s*=\\s*['\"]?(\\d+)['\"]?"),
                                            QRegularExpression::CaseInsensitiveOption);
    return html.replace(fontTag, QStringLiteral("<font\\1style=\"font-size:\\2px\""));
}

// Unknown or empty names fall back to left.
Qt::Alignment alignmentOf(const QString& a)
{
    if (a == QLatin1String("center")) return Qt::AlignHCenter;
    if (a == QLatin1String("right")) return Qt::AlignRight;
    if (a == QLatin1String("justify")) return Qt::AlignJustify;
    return Qt::AlignLeft;
}

} // namespace

TextField::TextField(double width, double height, std::string text, std::string font, double fontSize,
                     std::uint32_t color, bool bold)
    : text_(std::move(text)), font_(std::move(font)), fontSize_(fontSize), color_(color & 0xFFFFFF), bold_(bold),
      fieldW_(std::max(0.0, width)), fieldH_(std::max(0.0, height))
{
}

TextField::~TextField() = default;

void TextField::invalidate()
{
    layoutDirty_ = true;
    cache_.invalidate();
    markChanged();
}

// Each generated setter returns early on an equal value, so repeated assignments keep both layout
// and raster. A new value is only stored and marked; several setters in a row therefore cost one
// layout, at the next measurement or drawing.
#define KP_TEXT_SETTER(name, member, type)                                                                             \
    void TextField::name(type v)                                                                                       \
    {                                                                                                                  \
        if (member == v)                                                                                               \
            return;                                                                                                    \
        member = std::move(v);                                                                                         \
        invalidate();                                                                                                  \
    }

KP_TEXT_SETTER(setText, text_, std::string)
KP_TEXT_SETTER(setIsHtml, isHtml_, bool)
KP_TEXT_SETTER(setFont, font_, std::string)
KP_TEXT_SETTER(setFontSize, fontSize_, double)
KP_TEXT_SETTER(setBold, bold_, bool)
KP_TEXT_SETTER(setItalic, italic_, bool)
KP_TEXT_SETTER(setUnderline, underline_, bool)
KP_TEXT_SETTER(setAlign, align_, std::string)
KP_TEXT_SETTER(setVerticalAlign, vAlign_, std::string)
KP_TEXT_SETTER(setWordWrap, wordWrap_, bool)
KP_TEXT_SETTER(setLeading, leading_, double)
KP_TEXT_SETTER(setStyleSheet, css_, std::string)
#undef KP_TEXT_SETTER

void TextField::setColor(std::uint32_t c)
{
    c &= 0xFFFFFF;
    if (c != color_) {
        color_ = c;
        // A colour does not move any glyph, so the layout stays valid and only the raster is
        // dropped. drawText() picks the new colour up from color_.
        cache_.invalidate();
        markChanged();
    }
}

void TextField::setWidth(double w)
{
    w = std::max(0.0, w);
    if (w != fieldW_) {
        fieldW_ = w;
        invalidate();
    }
}

void TextField::setHeight(double h)
{
    h = std::max(0.0, h);
    if (h != fieldH_) {
        fieldH_ = h;
        invalidate();
    }
}

// Rebuilds the document from all the fields, in a fixed order: defaults, content, paragraph
// formats, measurement. Whatever reads doc_, textW_ or textH_ has to call this first; it returns
// at once while nothing has changed.
void TextField::layout() const
{
    if (!layoutDirty_)
        return;
    layoutDirty_ = false;
    if (!doc_)
        doc_ = std::make_unique<QTextDocument>();
    QTextDocument& d = *doc_;
    d.clear();
    d.setDocumentMargin(GUTTER);
    d.setUndoRedoEnabled(false);
    QFont f = font_.empty() ? QFont() : QFont(QString::fromStdString(font_));
    // Qt wants a pixel size above 0, so a font size of 0.4, which rounds to 0, is raised to 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize_))));
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setUnderline(underline_);
    f.setStyleStrategy(QFont::PreferAntialias);
    d.setDefaultFont(f);
    QTextOption opt;
    opt.setWrapMode(wordWrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    opt.setAlignment(alignmentOf(QString::fromStdString(align_)));
    d.setDefaultTextOption(opt);
    // A width of -1 means no limit to Qt, so an unsized field grows to its longest line.
    d.setTextWidth(fieldW_ > 0 ? fieldW_ : -1);

    const QString text = QString::fromStdString(text_);
    if (isHtml_) {
        const QString css = pointsToPixels(QString::fromStdString(css_));
        // Qt applies the default style sheet while it parses, so it has to be in place before
        // setHtml().
        d.setDefaultStyleSheet(css);
        d.setHtml(fontSizesToPixels(pointsToPixels(markAlignedSpans(text, alignedClasses(css)))));
        // A <br/> starts a new line of its own, so that alignment works per line.
        const QString separator(QChar::LineSeparator);
        // find() returns a cursor with the separator selected and insertBlock() replaces the
        // selection, so one paragraph holding "One", a separator and "Two" becomes two paragraphs.
        // The search goes on from the cursor.
        for (QTextCursor c = d.find(separator); !c.isNull(); c = d.find(separator, c))
            c.insertBlock();
    } else {
        d.setDefaultStyleSheet(QString());
        QString plain = text;
        // The pairs go first; otherwise one "\r\n" would turn into two line breaks.
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        d.setPlainText(plain);
    }
    // Paragraphs without their own alignment take the field's; marked spans set theirs.
    const Qt::Alignment fieldAlign = alignmentOf(QString::fromStdString(align_));
    QTextCursor cursor(&d);
    // Looks through the fragments of each paragraph for marker anchors; if there are several, the
    // last one decides. A marker wins over an alignment the paragraph already has, and that one
    // wins over the field's.
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        std::optional<Qt::Alignment> marked;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (const QString& n : it.fragment().charFormat().anchorNames())
                if (n.startsWith(kAlignAnchor))
                    marked = alignmentOf(n.mid(kAlignAnchor.size()));
        QTextBlockFormat bf = b.blockFormat();
        bool changed = false;
        if (marked) {
            bf.setAlignment(*marked);
            changed = true;
        } else if (!bf.hasProperty(QTextFormat::BlockAlignment)) {
            bf.setAlignment(fieldAlign);
            changed = true;
        }
        if (leading_ != 0) {
            bf.setLineHeight(leading_, QTextBlockFormat::LineDistanceHeight);
            changed = true;
        }
        if (changed) {
            cursor.setPosition(b.position());
            cursor.setBlockFormat(bf);
        }
    }

    // Measure the lines themselves: the document's size includes the gutter.
    const QSizeF docSize = d.size(); // lays the document out
    double w = 0;
    // The lines exist only after d.size() above has run the layout, so this loop has to follow it.
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        QTextLayout* l = b.layout();
        for (int i = 0; l && i < l->lineCount(); ++i)
            w = std::max(w, l->lineAt(i).naturalTextWidth());
    }
    textW_ = std::ceil(w);
    // The document's height includes a gutter above and below: 40 gives a text height of 36.
    textH_ = std::max(0.0, std::ceil(docSize.height() - 2 * GUTTER));
}

double TextField::textWidth() const
{
    layout();
    return textW_;
}

double TextField::textHeight() const
{
    layout();
    return textH_;
}

std::string TextField::plainText() const
{
    layout();
    return doc_->toPlainText().toStdString();
}

QRectF TextField::localBounds() const
{
    // A text of 100 x 36 in a field without a set size gives bounds of 104 x 40, gutter included.
    // A set width or height is used as it is, even if the text is larger.
    layout();
    double w = fieldW_ > 0 ? fieldW_ : textW_ + 2 * GUTTER;
    double h = fieldH_ > 0 ? fieldH_ : textH_ + 2 * GUTTER;
    return QRectF(0, 0, w, h);
}

void TextField::drawText(QPainter& p) const
{
    // localBounds() also brings the layout up to date, so doc_ and textH_ can be used below.
    QRectF b = localBounds();
    double dy = 0;
    double docH = textH_ + 2 * GUTTER;
    // In a field 100 high, a document 40 high moves down by 30 for center and by 60 for bottom.
    // One that is 120 high gets -10 for center and loses the same amount at both ends to the clip.
    if (fieldH_ > 0 && vAlign_ == CENTER)
        dy = (fieldH_ - docH) / 2;
    else if (fieldH_ > 0 && vAlign_ == BOTTOM)
        dy = fieldH_ - docH;
    // The clip is set before the shift because b is in field coordinates; after translate() it
    // would move along with the text.
    p.setClipRect(b, Qt::IntersectClip);
    p.translate(0, dy);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // This colour is for text that has none of its own; colours from the HTML or the style sheet
    // stay. The top byte makes it opaque, and alpha is handed to the cache separately.
    ctx.palette.setColor(QPalette::Text, QColor::fromRgb(0xFF000000u | color_));
    // The document draws in shifted coordinates, so the visible area is moved back by dy.
    ctx.clip = b.translated(0, -dy);
    doc_->documentLayout()->draw(&p, ctx);
}

void TextField::render(Painter& painter, double alpha)
{
    layout();
    if (text_.empty())
        return;
    cache_.paint(painter, alpha, localBounds(), [this](QPainter& p) { drawText(p); });
}

} // namespace kp
