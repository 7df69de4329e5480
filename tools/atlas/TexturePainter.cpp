/*
 * Draws textures by name: paint() either computes a frame of one of three numbered sequences or
 * looks the name up in the table of painters(). A table entry is a function taking the painter and
 * the target rectangle; small factories such as tile(), rect() and button() return such functions
 * with their colours and glyph codes captured. Icons go through TexturePainter::glyph(), which
 * reads the font family that init() stored, so init() must succeed before the first icon is drawn.
 * paint() passes a rectangle starting at 0,0, and several painters count on that by using fixed
 * coordinates.
 */
#include "TexturePainter.h"

#include "Palette.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <functional>
#include <map>

using namespace Palette;

namespace {

// Written by init() and read by each glyph() call, also those made from PictureMaker. It has no
// lock, so init() must be finished before another thread draws.
QString g_iconFamily;

// Material Icons code points.
namespace Icon {
// Each value has to fit one UTF-16 unit, because glyph() turns it into a single QChar; a code
// point above 0xFFFF would need a different type here and there.
constexpr char16_t HOME = 0xe88a, ASSESSMENT = 0xe85c, SETTINGS = 0xe8b8, MENU_BOOK = 0xea19, GROUPS = 0xf233,
                   DELETE_SWEEP = 0xe16c, LOCK = 0xe897, HELP = 0xe8fd, CHAT = 0xe0b7, SYSTEM_UPDATE = 0xe62a,
                   PHONE = 0xe0cd, PERSON = 0xe7fd, TROPHY = 0xea23, SCHOOL = 0xe80c, INFO = 0xe88e,
                   ACCOUNT = 0xe853, DOWNLOAD = 0xe2c4, STAR = 0xe838, HEADSET = 0xe310, PAUSE = 0xe034,
                   PLAY = 0xe037, MIC = 0xe029, SEARCH = 0xe8b6, CANCEL = 0xe5c9, ARROW_DOWN = 0xe313,
                   ARROW_UP = 0xe316, ARROW_BACK = 0xe5c4, SYNC = 0xe627, CHECK = 0xe5ca, VERY_HAPPY = 0xe815,
                   HAPPY = 0xe813, NEUTRAL = 0xe812, UNHAPPY = 0xe811;
// init() walks this list to check the font. A constant added above but not here still compiles and
// draws, but a font without its glyph would go unnoticed.
constexpr char16_t ALL[] = {HOME, ASSESSMENT, SETTINGS, MENU_BOOK, GROUPS, DELETE_SWEEP, LOCK, HELP, CHAT,
                            SYSTEM_UPDATE, PHONE, PERSON, TROPHY, SCHOOL, INFO, ACCOUNT, DOWNLOAD, STAR,
                            HEADSET, PAUSE, PLAY, MIC, SEARCH, CANCEL, ARROW_DOWN, ARROW_UP, ARROW_BACK,
                            SYNC, CHECK, VERY_HAPPY, HAPPY, NEUTRAL, UNHAPPY};
} // namespace Icon

using Painter = std::function<void(QPainter&, const QRectF&)>;

QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A filled shape with a crisp inner border: the border colour fills the
// outline and the fill colour the outline inset by the border width.
void box(QPainter& p, const QRectF& r, qreal radius, unsigned fill, int border = -1, qreal width = 1)
{
    // border is signed so that a negative value can mean none; 0 is a real colour, black.
    p.setPen(Qt::NoPen);
    if (border >= 0) {
        p.fillPath(rounded(r, radius), rgb(unsigned(border)));
        // The inner radius shrinks with the inset, so both curves share a centre and the border
        // keeps its width round the corner: radius 14 and width 2 give 12. For square boxes qMax
        // turns 0 - 1 back into 0.
        p.fillPath(rounded(r.adjusted(width, width, -width, -width), qMax<qreal>(0, radius - width)), rgb(fill));
    } else {
        p.fillPath(rounded(r, radius), rgb(fill));
    }
}

// Leaves the painter without a pen and with its own brush. Painters that draw text or lines after
// a disc therefore set the pen again, and those that want an outline alone reset the brush.
void disc(QPainter& p, const QPointF& c, qreal radius, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c, radius, radius);
}

// Cuts px to whole pixels; it must be 1 or more, since setPixelSize() does not accept 0.
QFont textFont(qreal px, bool bold)
{
    QFont f(TexturePainter::textFamily());
    f.setPixelSize(int(px));
    f.setBold(bold);
    return f;
}

// A square icon tile for list rows: a rounded tile in a palette colour with a white glyph.
Painter tile(unsigned color, char16_t code)
{
    // The captures are copies because the function outlives this call as a table entry; references
    // to the parameters would dangle. The glyph takes 0.62 of the width, so a tile of 64 gets
    // 39.68, which glyph() rounds to 40 pixels.
    return [=](QPainter& p, const QRectF& r) {
        box(p, r, 12, color);
        TexturePainter::glyph(p, r, code, Qt::white, r.width() * 0.62);
    };
}

// scale is the glyph's size as a share of the texture's width, so one entry suits any square size:
// 0.55 on a width of 100 asks for 55 pixels.
Painter plainGlyph(char16_t code, const QColor& color, qreal scale = 0.92)
{
    return [=](QPainter& p, const QRectF& r) { TexturePainter::glyph(p, r, code, color, r.width() * scale); };
}

// The width alone sets the radius, so the texture has to be square for the circle to fill it
// without being cut off.
Painter circle(unsigned color)
{
    return [=](QPainter& p, const QRectF& r) { disc(p, r.center(), r.width() / 2, rgb(color)); };
}

// A disc with a white glyph, for the score levels.
Painter level(unsigned color, char16_t code)
{
    // The ring comes from stacking: the pale disc is covered again by a smaller one in the base
    // colour, which leaves 2 pixels of it showing. At a width of 60 that is the band between
    // radius 25 and 27. Changing the order would hide the ring.
    return [=](QPainter& p, const QRectF& r) {
        disc(p, r.center(), r.width() / 2, rgb(color));
        disc(p, r.center(), r.width() / 2 - 3, rgb(WHITE, 60));
        disc(p, r.center(), r.width() / 2 - 5, rgb(color));
        TexturePainter::glyph(p, r, code, Qt::white, r.width() * 0.68);
    };
}

Painter rect(unsigned fill, qreal radius = 0, int border = -1)
{
    return [=](QPainter& p, const QRectF& r) { box(p, r, radius, fill, border); };
}

// List-row skin: a fill with a rule along the bottom, inset by the grid's
// corner width unless the row is the last one of its list.
Painter listItem(unsigned fill, unsigned rule, bool last)
{
    return [=](QPainter& p, const QRectF& r) {
        p.fillRect(r, rgb(fill));
        const qreal inset = last ? 0 : 10;
        // QRectF::bottom() is top plus height, unlike QRect::bottom(), so bottom - 1 is the upper
        // edge of the last pixel row. With width 100 an inset rule runs from x 10 to 90.
        p.fillRect(QRectF(r.left() + inset, r.bottom() - 1, r.width() - 2 * inset, 1), rgb(rule));
    };
}

Painter button(unsigned fill, int border = -1)
{
    return [=](QPainter& p, const QRectF& r) { box(p, r, 14, fill, border, 2); };
}

// Round caps and joins reach half the pen width past the points, which the caller has to allow
// for: at width 5 a point at y 26 is painted from 23.5 on.
void chevron(QPainter& p, const QPolygonF& points, const QColor& color, qreal width)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
}

void progressRing(QPainter& p, const QRectF& r, int percent)
{
    const qreal w = 5;
    // A pen is centred on its path, so the ring moves in by half its width plus half a pixel; 3
    // pixels in all keep the 5 wide stroke inside the texture.
    const QRectF ring = r.adjusted(w / 2 + 0.5, w / 2 + 0.5, -w / 2 - 0.5, -w / 2 - 0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgb(WHITE, 70), w));
    p.drawEllipse(ring);
    if (percent > 0) {
        p.setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, from three o'clock and counterclockwise.
        // The arc thus starts at twelve o'clock, and the minus sign makes it grow clockwise: 25
        // percent gives 25 * 3.6 * 16 = 1440, a quarter turn. At 0 the faint track stands alone.
        p.drawArc(ring, 90 * 16, -int(percent * 3.6 * 16));
    }
}

void parsingDots(QPainter& p, const QRectF& r, int frame)
{
    // Frames 0 to 11 span one full wave, so frame 11 shows the same picture as frame 0.
    const qreal phase = frame / 11.0 * 2 * M_PI;
    for (int k = 0; k < 5; ++k) {
        // Each dot follows its left neighbour by 0.9 radians, and the negative half of the wave is
        // cut to 0, where the dot rests. In frame 0 the first four rest, while the fifth has
        // sin(-3.6), a lift of about 0.44.
        const qreal lift = qMax<qreal>(0, qSin(phase - k * 0.9));
        const QPointF c(r.center().x() + (k - 2) * 11, r.bottom() - 8 - lift * 7);
        // lift lies between 0 and 1, so the alpha runs from 150 to 255 and stays within its range.
        disc(p, c, 3.5 + lift, rgb(WHITE, int(150 + 105 * lift)));
    }
}

void spinner(QPainter& p, const QRectF& r, int frame)
{
    // Two frames move the bright bar on by one of the 12 bars, so 24 frames make a full turn and
    // the sequence loops without a jump.
    const qreal head = frame / 2.0;
    p.save();
    p.translate(r.center());
    for (int k = 0; k < 12; ++k) {
        // Tells how many bars k trails the head. Adding 12 keeps the value positive before fmod:
        // in frame 0, bar 11 gets 1 and is still bright, while bar 1 gets 11 and is almost faded
        // out.
        qreal behind = std::fmod(head - k + 12, 12.0);
        // Squaring makes the tail fade quickly: 1 behind gives about 0.84 and alpha 222, 6 behind
        // gives 0.25 and alpha 101.
        const qreal strength = qPow(1 - behind / 12.0, 2);
        // The inner save and restore undo the rotation after each bar; without them the angles
        // would add up instead of being k * 30 from the top.
        p.save();
        p.rotate(k * 30);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(WHITE, int(50 + 205 * strength)));
        // Relative to the centre, so the bar lies at twelve o'clock before rotation: a height of
        // 80 puts it between y -34 and -14.
        p.drawRoundedRect(QRectF(-3.5, -r.height() / 2 + 6, 7, 20), 3.5, 3.5);
        p.restore();
    }
    p.restore();
}

void startBackground(QPainter& p, const QRectF& r)
{
    QPainterPath sky;
    sky.moveTo(0, 0);
    sky.lineTo(r.width(), 0);
    sky.lineTo(r.width(), 470);
    // The lower edge is a wave from 470 at the right to 500 at the left. Nothing is painted below
    // it, so the target keeps what it held there.
    sky.cubicTo(r.width() * 0.7, 560, r.width() * 0.3, 420, 0, 500);
    sky.closeSubpath();
    QLinearGradient g(0, 0, 0, 520);
    g.setColorAt(0, rgb(MAIN_LIGHT));
    g.setColorAt(1, rgb(MAIN));
    p.fillPath(sky, g);
    p.save();
    // Keeps the pale discs above the wave; the one at y 420 with radius 90 would otherwise reach
    // 510. The clip is dropped again before the logo is drawn.
    p.setClipPath(sky);
    disc(p, {560, 70}, 120, rgb(WHITE, 18));
    disc(p, {70, 420}, 90, rgb(WHITE, 14));
    disc(p, {600, 380}, 40, rgb(WHITE, 22));
    p.restore();
    // Speech bubbles around an open book.
    const QRectF logo(245, 92, 150, 150);
    box(p, logo.translated(0, 6), 36, 0x245A80);
    box(p, logo, 36, WHITE);
    TexturePainter::glyph(p, logo, Icon::MENU_BOOK, rgb(MAIN), 96);
    box(p, QRectF(372, 70, 56, 40), 14, GREEN);
    TexturePainter::glyph(p, QRectF(372, 70, 56, 40), Icon::HEADSET, Qt::white, 28);
    box(p, QRectF(212, 214, 56, 40), 14, ORANGE);
    TexturePainter::glyph(p, QRectF(212, 214, 56, 40), Icon::MIC, Qt::white, 28);
    p.setPen(Qt::white);
    p.setFont(textFont(60, true));
    p.drawText(QRectF(0, 262, r.width(), 80), Qt::AlignCenter, "Keltura");
    p.setPen(rgb(WHITE, 225));
    p.setFont(textFont(28, false));
    p.drawText(QRectF(0, 338, r.width(), 44), Qt::AlignCenter, QString::fromUtf8("英语听说 · 天天进步"));
}

void itemBackground(QPainter& p, const QRectF& r)
{
    const QPainterPath card = rounded(r, 10);
    p.fillPath(card, rgb(0xDADCDD));
    p.fillPath(rounded(r.adjusted(1, 1, -1, -1), 9), rgb(SUB_LIGHT));
    p.save();
    p.setClipPath(rounded(r.adjusted(1, 1, -1, -1), 9));
    // The coloured part starts at y 235, the height of the pictures made by PictureMaker::cover(),
    // so the two numbers belong together. The clip rounds its lower corners and keeps it off the 1
    // pixel border.
    p.fillRect(QRectF(r.left(), 235, r.width(), r.bottom() - 235), rgb(MAIN));
    p.restore();
}

void controlButton(QPainter& p, const QRectF& r, char16_t code)
{
    disc(p, r.center(), r.width() / 2, rgb(BLACK, 110));
    p.setPen(QPen(rgb(WHITE, 200), 3));
    p.setBrush(Qt::NoBrush);
    // The pen is 3 wide, so this ring covers 1.5 to 4.5 pixels in from the disc's edge and leaves
    // a dark rim outside it.
    p.drawEllipse(r.center(), r.width() / 2 - 3, r.width() / 2 - 3);
    // Drawn a quarter turn round: the cartoon is watched with the phone on its side.
    TexturePainter::glyph(p, r, code, Qt::white, r.width() * 0.6, 90);
}

const std::map<std::string, Painter>& painters()
{
    // Built once, on the first call, and shared from then on. Building it draws nothing and
    // touches no font, so the names can be listed before init(). A name assigned twice would
    // silently keep the later painter.
    static const std::map<std::string, Painter> table = [] {
        std::map<std::string, Painter> t;
        // Screen parts.
        t["start-bg"] = startBackground;
        t["current"] = [](QPainter& p, const QRectF& r) {
            box(p, r, r.height() / 2, ORANGE);
            TexturePainter::glyph(p, QRectF(6, 0, 28, r.height()), Icon::CHECK, Qt::white, 24);
            p.setPen(Qt::white);
            p.setFont(textFont(19, true));
            // Starts at x 32, beside the check mark, and is 38 narrower than the texture, which
            // leaves 6 pixels free at the right.
            p.drawText(QRectF(32, 0, r.width() - 38, r.height()), Qt::AlignCenter, QString::fromUtf8("当前"));
        };
        t["item-bg"] = itemBackground;
        t["scrollbar"] = [](QPainter& p, const QRectF& r) { p.fillPath(rounded(r, 5), rgb(BLACK, 90)); };
        t["avatar"] = [](QPainter& p, const QRectF& r) {
            disc(p, r.center(), r.width() / 2, rgb(WHITE, 90));
            disc(p, r.center(), r.width() / 2 - 4, Qt::white);
            TexturePainter::glyph(p, r, Icon::PERSON, rgb(MAIN), r.width() * 0.66);
        };
        t["drill"] = [](QPainter& p, const QRectF& r) {
            chevron(p, {QPointF(6, 7), QPointF(r.width() - 6, r.height() / 2), QPointF(6, r.height() - 7)}, rgb(SUB_DARK), 3);
        };
        t["back"] = [](QPainter& p, const QRectF& r) {
            chevron(p, {QPointF(40, 26), QPointF(22, r.height() / 2), QPointF(40, r.height() - 26)}, Qt::white, 5);
        };
        t["input-bg"] = rect(WHITE, 10, SUB);
        t["arrow-home-item"] = [](QPainter& p, const QRectF& r) {
            const QPolygonF tri({QPointF(r.right(), 0), QPointF(1, r.height() / 2), QPointF(r.right(), r.height())});
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawPolygon(tri);
            // The polyline is open, so the two slanted edges get the border colour and the right
            // edge stays without a line.
            chevron(p, {QPointF(r.right(), 0.5), QPointF(1, r.height() / 2), QPointF(r.right(), r.height() - 0.5)}, rgb(SUB), 1);
        };
        t["qq_btn"] = [](QPainter& p, const QRectF& r) {
            disc(p, r.center(), r.width() / 2, rgb(WHITE, 80));
            disc(p, r.center(), r.width() / 2 - 5, Qt::white);
            p.setPen(rgb(MAIN));
            p.setFont(textFont(34, true));
            p.drawText(r, Qt::AlignCenter, "QQ");
        };
        // Sync button.
        t["sync-on"] = plainGlyph(Icon::SYNC, Qt::white);
        t["sync-off"] = plainGlyph(Icon::SYNC, rgb(WHITE, 110));
        t["sync-red"] = [](QPainter& p, const QRectF& r) {
            TexturePainter::glyph(p, r, Icon::SYNC, Qt::white, r.width() * 0.92);
            // Centre and radius are both 7 from the corner, so the dot touches the top and right
            // edges exactly. The smaller red disc leaves a white ring of 2 pixels that sets it off
            // from the icon.
            disc(p, {r.right() - 7, 7}, 7, Qt::white);
            disc(p, {r.right() - 7, 7}, 5, rgb(RED));
        };
        t["sync-text-on"] = [](QPainter& p, const QRectF& r) {
            disc(p, r.center(), 8, Qt::white);
            disc(p, r.center(), 6, rgb(GREEN));
        };
        t["sync-text-red"] = [](QPainter& p, const QRectF& r) {
            disc(p, r.center(), 8, Qt::white);
            disc(p, r.center(), 6, rgb(RED));
        };
        t["sync-red-color"] = circle(RED);
        // Icons of list rows.
        t["icon-book"] = tile(GREEN, Icon::MENU_BOOK);
        t["icon-class"] = tile(MAIN_LIGHT, Icon::GROUPS);
        t["icon-clean"] = tile(RED, Icon::DELETE_SWEEP);
        t["icon-password"] = tile(ORANGE, Icon::LOCK);
        t["icon-feedback"] = tile(MAIN, Icon::HELP);
        t["icon-message"] = tile(GREEN, Icon::CHAT);
        t["icon-update"] = tile(GREEN, Icon::SYSTEM_UPDATE);
        t["icon-phone"] = tile(ORANGE, Icon::PHONE);
        t["icon-profile"] = tile(MAIN, Icon::PERSON);
        t["icon-rank"] = tile(ORANGE, Icon::TROPHY);
        t["icon-school"] = tile(ORANGE, Icon::SCHOOL);
        t["icon-version"] = tile(MAIN_LIGHT, Icon::INFO);
        t["icon-avatar"] = tile(MAIN, Icon::ACCOUNT);
        t["icon-score"] = tile(RED, Icon::STAR);
        t["icon-qq"] = [](QPainter& p, const QRectF& r) {
            box(p, r, 12, MAIN);
            p.setPen(Qt::white);
            p.setFont(textFont(18, true));
            p.drawText(r, Qt::AlignCenter, "QQ");
        };
        // Tab bar icons, white on the bar's blue.
        t["icon-home"] = plainGlyph(Icon::HOME, Qt::white);
        t["icon-practice"] = plainGlyph(Icon::ASSESSMENT, Qt::white);
        t["icon-setting"] = plainGlyph(Icon::SETTINGS, Qt::white);
        // Unit row icons.
        t["icon-down"] = [](QPainter& p, const QRectF& r) {
            disc(p, r.center(), r.width() / 2 - 4, rgb(MAIN_TINT));
            TexturePainter::glyph(p, r, Icon::DOWNLOAD, rgb(MAIN), 38);
        };
        t["tellavon_unit-expend"] = [](QPainter& p, const QRectF& r) {
            disc(p, r.center(), r.width() / 2 - 4, rgb(SUB_LIGHT));
            TexturePainter::glyph(p, r, Icon::ARROW_DOWN, rgb(DARK), 44);
        };
        t["tellavon_unit-fold"] = [](QPainter& p, const QRectF& r) {
            disc(p, r.center(), r.width() / 2 - 4, rgb(MAIN));
            TexturePainter::glyph(p, r, Icon::ARROW_UP, Qt::white, 44);
        };
        // Score levels, best first.
        t["icon-score-1"] = level(GREEN, Icon::TROPHY);
        t["icon-score-2"] = level(GREEN, Icon::VERY_HAPPY);
        t["icon-score-3"] = level(MAIN, Icon::HAPPY);
        t["icon-score-4"] = level(ORANGE, Icon::NEUTRAL);
        t["icon-score-5"] = level(RED, Icon::UNHAPPY);
        // Practice button icons, centred on their discs.
        t["icon-earphone"] = plainGlyph(Icon::HEADSET, Qt::white, 0.9);
        t["icon-pause"] = plainGlyph(Icon::PAUSE, Qt::white, 0.9);
        t["icon-play"] = plainGlyph(Icon::PLAY, Qt::white, 1.0);
        t["icon-record"] = plainGlyph(Icon::MIC, Qt::white, 0.9);
        // Switch.
        t["toggle-btn"] = [](QPainter& p, const QRectF& r) {
            // The shadow's colour is even up to 0.8 of the radius and then fades out at the edge.
            // Its centre lies 1.5 pixels low, and the discs drawn afterwards cover all but a 3
            // pixel rim, so it shows mostly below the knob.
            QRadialGradient shadow(r.center() + QPointF(0, 1.5), r.width() / 2);
            shadow.setColorAt(0.8, rgb(BLACK, 60));
            shadow.setColorAt(1, rgb(BLACK, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(shadow);
            p.drawEllipse(r);
            disc(p, r.center(), r.width() / 2 - 3, rgb(SUB));
            disc(p, r.center(), r.width() / 2 - 4, Qt::white);
        };
        t["toggle-track-on"] = [](QPainter& p, const QRectF& r) { box(p, r, r.height() / 2, GREEN); };
        t["toggle-track-off"] = [](QPainter& p, const QRectF& r) { box(p, r, r.height() / 2, SUB); };
        // Rectangles.
        t["rect-gray-dark"] = rect(SUB);
        t["rect-gray-dark-round"] = rect(SUB, 10);
        t["rect-gray-dark-round-border"] = rect(SUB, 10, SUB_DARK);
        t["rect-gray-dark-round-half"] = [](QPainter& p, const QRectF& r) {
            QPainterPath path = rounded(r, 10);
            // Squares off the lower corners by laying a plain rectangle over the bottom half. The
            // winding rule is needed here, since odd-even filling would cut out the part where
            // both shapes overlap.
            path.addRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2));
            path.setFillRule(Qt::WindingFill);
            p.fillPath(path.simplified(), rgb(SUB));
        };
        t["rect-gray-light"] = rect(SUB_LIGHT);
        t["rect-gray-light-border"] = rect(SUB_LIGHT, 0, SUB);
        t["rect-gray-light-round-border"] = rect(SUB_LIGHT, 10, SUB);
        t["rect-green-dark"] = rect(GREEN_DARK);
        t["rect-green-dark-round-small"] = rect(GREEN_DARK, 5);
        t["rect-green-light"] = rect(GREEN);
        t["rect-white"] = rect(WHITE);
        t["rect-white-border"] = rect(WHITE, 0, SUB);
        t["rect-white-round"] = rect(WHITE, 10);
        t["rect-white-round-border"] = rect(WHITE, 10, SUB);
        t["rect-black"] = rect(BLACK);
        // List items.
        t["item-gray-dark"] = listItem(SUB_LIGHT, SUB, false);
        t["item-gray-light"] = listItem(ROW_LIGHT, SUB, false);
        t["item-gray-dark-last"] = listItem(SUB_LIGHT, SUB, true);
        t["item-gray-light-last"] = listItem(ROW_LIGHT, SUB, true);
        // Buttons: idle ("light") and pressed ("dark").
        t["btn-bg-green-light"] = button(GREEN);
        t["btn-bg-green-dark"] = button(GREEN_DARK);
        t["btn-bg-border-light"] = button(WHITE, MAIN);
        t["btn-bg-border-dark"] = button(MAIN_TINT, MAIN);
        t["btn-bg-white-light"] = button(WHITE);
        t["btn-bg-white-dark"] = button(0xD6E8F7);
        // Practice.
        t["play-original"] = [](QPainter& p, const QRectF& r) {
            disc(p, r.center(), r.width() / 2, rgb(MAIN));
            // The triangle sits 2 pixels right of the disc's centre, as in play-all; pause-all has
            // no such shift.
            TexturePainter::glyph(p, r.translated(2, 0), Icon::PLAY, Qt::white, 50);
        };
        t["play-all"] = [](QPainter& p, const QRectF& r) {
            p.setPen(QPen(Qt::white, 3));
            p.setBrush(Qt::NoBrush);
            // The radius is fixed: with half the 3 wide pen it takes 29.5 pixels each way, so the
            // texture needs at least 59 × 59. pause-all uses the same circle, so the two can be
            // swapped without a jump.
            p.drawEllipse(r.center(), 28, 28);
            TexturePainter::glyph(p, r.translated(2, 0), Icon::PLAY, Qt::white, 40);
        };
        t["pause-all"] = [](QPainter& p, const QRectF& r) {
            p.setPen(QPen(Qt::white, 3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.center(), 28, 28);
            TexturePainter::glyph(p, r, Icon::PAUSE, Qt::white, 40);
        };
        // School search.
        t["search-school"] = plainGlyph(Icon::SEARCH, Qt::white, 0.55);
        t["searchSchoolImg"] = plainGlyph(Icon::SEARCH, rgb(0x999999), 0.75);
        t["clearSchoolTxtImg"] = plainGlyph(Icon::CANCEL, rgb(SUB_DARK), 0.75);
        // Circles.
        t["circle-dark"] = circle(MAIN_LIGHT);
        t["circle-main"] = circle(MAIN);
        t["circle-red"] = circle(RED);
        t["circle-green"] = circle(GREEN);
        t["circle-orange-yellow"] = circle(ORANGE);
        // A pill whose middle 25 columns are straight, so it stretches sideways cleanly.
        t["circle-blue"] = [](QPainter& p, const QRectF& r) { box(p, r.adjusted(0, 14, 0, -14), 25, MAIN_PRESSED); };
        t["circle-gray"] = [](QPainter& p, const QRectF& r) {
            disc(p, r.center(), r.width() / 2, Qt::white);
            disc(p, r.center(), r.width() / 2 - 4, rgb(SUB));
        };
        t["circle-orange"] = [](QPainter& p, const QRectF& r) {
            disc(p, r.center(), r.width() / 2, Qt::white);
            disc(p, r.center(), r.width() / 2 - 4, rgb(ORANGE));
        };
        // Cartoon players' control bar.
        t["control-bar-bg"] = [](QPainter& p, const QRectF& r) {
            QLinearGradient g(0, 0, r.width(), 0);
            g.setColorAt(0, rgb(BLACK, 150));
            g.setColorAt(1, rgb(BLACK, 0));
            p.fillRect(r, g);
        };
        // The radius is half the width, which gives round ends to a track that is taller than it
        // is wide.
        t["control-bar-track"] = [](QPainter& p, const QRectF& r) { p.fillPath(rounded(r, r.width() / 2), rgb(WHITE, 120)); };
        t["control-bar-drag"] = [](QPainter& p, const QRectF& r) {
            disc(p, r.center(), r.width() / 2, rgb(BLACK, 50));
            disc(p, r.center(), r.width() / 2 - 3, Qt::white);
            disc(p, r.center(), 8, rgb(MAIN));
        };
        t["control-bar-play"] = [](QPainter& p, const QRectF& r) { controlButton(p, r, Icon::PLAY); };
        t["control-bar-pause"] = [](QPainter& p, const QRectF& r) { controlButton(p, r, Icon::PAUSE); };
        t["control-bar-back"] = [](QPainter& p, const QRectF& r) { controlButton(p, r, Icon::ARROW_BACK); };
        return t;
    }();
    return table;
}

bool frameNumber(const std::string& name, const std::string& prefix, int* n)
{
    // The length test also refuses the bare prefix, so there is at least one digit to convert
    // below.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string digits = name.substr(prefix.size());
    // Any other character means the name is no frame, and paint() goes on to the next prefix or
    // the table. Leading zeros pass: parsing07 is frame 7.
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *n = std::stoi(digits);
    return true;
}

} // namespace

bool TexturePainter::init(const QString& iconFontPath, QString* error)
{
    // Qt returns -1 when the font cannot be loaded, and the family list is then left empty, so one
    // test covers both failures. Qt's font database needs a running QGuiApplication.
    const int id = QFontDatabase::addApplicationFont(iconFontPath);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty()) {
        *error = "cannot load the icon font " + iconFontPath;
        return false;
    }
    g_iconFamily = families.first();
    QFont font(g_iconFamily);
    QFontMetricsF metrics(font);
    for (char16_t code : Icon::ALL) {
        // Checked up front because a missing glyph raises no error while drawing; it would only
        // show up as a wrong picture.
        if (!metrics.inFont(QChar(code))) {
            *error = QString("the icon font lacks glyph U+%1").arg(unsigned(code), 4, 16, QChar('0'));
            return false;
        }
    }
    return true;
}

QString TexturePainter::textFamily()
{
    // init() checks the icon font but not this family. If it is not installed, Qt uses a
    // substitute without an error, and the texts come out with other widths.
    return "WenQuanYi Micro Hei";
}

void TexturePainter::glyph(QPainter& p, const QRectF& r, char16_t code, const QColor& color, qreal px, qreal turnDegrees)
{
    QFont font(g_iconFamily);
    font.setPixelSize(qMax(1, qRound(px)));
    p.save();
    // The origin moves to the centre before the rotation, so the glyph turns about its own middle;
    // positive degrees turn it clockwise.
    p.translate(r.center());
    p.rotate(turnDegrees);
    p.setFont(font);
    p.setPen(color);
    // Twice as wide and high as r but still centred on it, so a glyph larger than r, or one that
    // is turned, is not cut off by the text rectangle.
    const QRectF box(-r.width(), -r.height(), 2 * r.width(), 2 * r.height());
    p.drawText(box, Qt::AlignCenter, QString(QChar(code)));
    p.restore();
}

// Names come out sorted, as std::map keeps them. The frames of the three sequences are not among
// them, because paint() computes those without the table.
std::vector<std::string> TexturePainter::namedTextures()
{
    std::vector<std::string> out;
    for (const auto& [name, painter] : painters())
        out.push_back(name);
    return out;
}

// Returns false for an unknown name without drawing anything, though the render hints are already
// set by then. The painter's pen, brush and font may be changed afterwards.
bool TexturePainter::paint(const std::string& name, QPainter& p, const QSizeF& size)
{
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRectF r(QPointF(0, 0), size);
    int n = 0;
    // The number is the percentage itself, so the sequence ends at 99. A higher one falls through
    // to the table, has no entry there and yields false.
    if (frameNumber(name, "progress-circle", &n) && n <= 99) {
        progressRing(p, r, n);
        return true;
    }
    if (frameNumber(name, "parsing", &n) && n <= 11) {
        parsingDots(p, r, n);
        return true;
    }
    // The limit matches spinner(), where 24 frames make one turn; a longer sequence would only
    // repeat it.
    if (frameNumber(name, "waiting", &n) && n <= 23) {
        spinner(p, r, n);
        return true;
    }
    const auto& table = painters();
    const auto it = table.find(name);
    if (it == table.end())
        return false;
    it->second(p, r);
    return true;
}
