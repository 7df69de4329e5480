/*
 * Paints two kinds of picture straight into a QImage and returns it by value. landing() scales its
 * layout with the width, whereas cover() works in fixed pixels for one size. Both draw their icons
 * through TexturePainter::glyph() and their text in TexturePainter::textFamily(), so
 * TexturePainter::init() must have loaded the icon font first.
 */
#include "PictureMaker.h"

#include "Palette.h"
#include "TexturePainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Palette;

namespace {

// These code points also stand in TexturePainter's Icon::ALL, so init() checks that the font holds
// them; a new one here needs an entry there to be checked too.
constexpr char16_t kBookGlyph = 0xea19;
constexpr char16_t kHeadsetGlyph = 0xe310;
constexpr char16_t kMicGlyph = 0xe029;

QFont font(qreal px, bool bold)
{
    QFont f(TexturePainter::textFamily());
    // setPixelSize() needs at least 1, and a tiny landing width can scale a size below that: 34 *
    // 10 / 640 is cut to 0.
    f.setPixelSize(qMax(1, int(px)));
    f.setBold(bold);
    return f;
}

} // namespace

QImage PictureMaker::landing(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, rgb(MAIN_LIGHT));
    g.setColorAt(1, rgb(MAIN));
    p.fillRect(img.rect(), g);
    // Everything is laid out in units of the width, centred a little above the middle.
    const qreal u = width / 640.0;
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(WHITE, 16));
    p.drawEllipse(QPointF(width * 0.85, height * 0.12), 220 * u, 220 * u);
    p.drawEllipse(QPointF(width * 0.1, height * 0.86), 180 * u, 180 * u);
    // The second text line ends 330 u below this point, so at width 640 the picture must be at
    // least 569 high to show it whole.
    const QPointF c(width / 2.0, height * 0.42);
    const QRectF logo(c.x() - 110 * u, c.y() - 110 * u, 220 * u, 220 * u);
    p.setBrush(rgb(0x245A80));
    p.drawRoundedRect(logo.translated(0, 8 * u), 52 * u, 52 * u);
    p.setBrush(Qt::white);
    p.drawRoundedRect(logo, 52 * u, 52 * u);
    TexturePainter::glyph(p, logo, kBookGlyph, rgb(MAIN), 140 * u);
    const QRectF bubble1(logo.right() - 30 * u, logo.top() - 36 * u, 84 * u, 60 * u);
    const QRectF bubble2(logo.left() - 54 * u, logo.bottom() - 30 * u, 84 * u, 60 * u);
    // glyph() restores the painter, so the NoPen set above still holds and the bubbles get no
    // outline.
    p.setBrush(rgb(GREEN));
    p.drawRoundedRect(bubble1, 20 * u, 20 * u);
    p.setBrush(rgb(ORANGE));
    p.drawRoundedRect(bubble2, 20 * u, 20 * u);
    TexturePainter::glyph(p, bubble1, kHeadsetGlyph, Qt::white, 40 * u);
    TexturePainter::glyph(p, bubble2, kMicGlyph, Qt::white, 40 * u);
    p.setPen(Qt::white);
    p.setFont(font(80 * u, true));
    p.drawText(QRectF(0, logo.bottom() + 50 * u, width, 110 * u), Qt::AlignCenter, "Keltura");
    p.setPen(rgb(WHITE, 220));
    p.setFont(font(34 * u, false));
    p.drawText(QRectF(0, logo.bottom() + 160 * u, width, 60 * u), Qt::AlignCenter, QString::fromUtf8("英语听说 · 天天进步"));
    return img;
}

QImage PictureMaker::cover(const QString& curriculum, const QString& book, const QString& grade, int index)
{
    static const unsigned colors[] = {MAIN, GREEN, ORANGE, RED, MAIN_LIGHT, 0x8E7CC3};
    // Covers six apart share a colour: index 8 gives 8 % 6 = 2, ORANGE.
    const unsigned color = colors[index % 6];
    const QRectF r(0, 0, 275, 235);
    QImage img(275, 235, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Rounded at the top to sit in the tile's rounded corners.
    QPainterPath shape;
    shape.addRoundedRect(r, 10, 10);
    shape.addRect(QRectF(0, 20, 275, 215));
    // The two shapes overlap; under the default odd-even rule the overlap would become a hole.
    shape.setFillRule(Qt::WindingFill);
    shape = shape.simplified();
    p.setClipPath(shape);
    QLinearGradient g(0, 0, 275, 235);
    g.setColorAt(0, rgb(color));
    g.setColorAt(1, rgb(color).darker(125));
    p.fillRect(r, g);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(WHITE, 30));
    p.drawEllipse(QPointF(240, 30), 90, 90);
    p.drawEllipse(QPointF(20, 220), 60, 60);
    p.setBrush(rgb(WHITE, 235));
    p.drawRect(QRectF(0, 22, 14, 190));
    p.setPen(rgb(WHITE, 230));
    p.setFont(font(20, false));
    p.drawText(QRectF(28, 18, 230, 28), Qt::AlignLeft | Qt::AlignVCenter, curriculum);
    p.setPen(Qt::white);
    p.setFont(font(46, true));
    p.drawText(QRectF(28, 52, 240, 60), Qt::AlignLeft | Qt::AlignVCenter, "English");
    p.setFont(font(26, true));
    // Takes the text after the last space, so "Student Book 7A" prints 7A; a title without a space
    // is printed whole.
    p.drawText(QRectF(28, 112, 240, 40), Qt::AlignLeft | Qt::AlignVCenter, book.section(' ', -1));
    p.setFont(font(18, false));
    p.setPen(rgb(WHITE, 220));
    p.drawText(QRectF(28, 152, 240, 28), Qt::AlignLeft | Qt::AlignVCenter, grade);
    TexturePainter::glyph(p, QRectF(195, 150, 64, 64), kBookGlyph, rgb(WHITE, 200), 56);
    return img;
}
