/*
 * Encodes shapes, bitmaps, fonts, text, clips and sound into the SWF format, bit by bit. A bit
 * writer at the bottom packs numbers; matrices, fills and shapes write themselves into it, and the
 * movie functions wrap the results as tags. Callers join those tags in playing order and add them
 * to a movie, which puts the header in front and the end tag behind. Two helpers bring in outside
 * material: one cuts an MP3 file into frames, the other turns font outlines into glyph shapes.
 * Lengths are twips, 20 to the pixel.
 */
#include "SwfWriter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <set>

namespace swf {

// Fills up a part-written byte first, so whole-byte values can follow bit fields without a
// separate align call.
void Bits::u8(int v)
{
    align();
    data_.append(char(v & 0xFF));
}

// Low byte first, as in all of the format's whole-byte numbers: 0x1234 becomes 34 12.
void Bits::u16(int v)
{
    u8(v);
    u8(v >> 8);
}

void Bits::s16(int v) { u16(v & 0xFFFF); }

void Bits::u32(std::uint32_t v)
{
    u16(int(v & 0xFFFF));
    u16(int(v >> 16));
}

// Writes the low n bits, highest first, gathering them in acc_ until eight are there. With n = 0
// nothing is written. Higher bits of v are dropped silently, so callers work out a wide enough n
// beforehand.
void Bits::ub(std::uint32_t v, int n)
{
    for (int i = n - 1; i >= 0; --i) {
        acc_ = (acc_ << 1) | ((v >> i) & 1u);
        if (++used_ == 8) {
            data_.append(char(acc_ & 0xFF));
            acc_ = 0;
            used_ = 0;
        }
    }
}

// The low bits of a two's complement number are its short form: -3 in three bits is 101. n must be
// at least sbits(v).
void Bits::sb(std::int32_t v, int n) { ub(std::uint32_t(v), n); }

// Pads with zero bits and does nothing on a byte boundary, so repeated calls do no harm.
void Bits::align()
{
    if (used_ > 0)
        ub(0, 8 - used_);
}

void Bits::bytes(const QByteArray& b)
{
    align();
    data_.append(b);
}

void Bits::rgb(QRgb c)
{
    u8(qRed(c));
    u8(qGreen(c));
    u8(qBlue(c));
}

void Bits::rgba(QRgb c)
{
    rgb(c);
    u8(qAlpha(c));
}

void Bits::string(const QString& s)
{
    bytes(s.toUtf8());
    u8(0);
}

// Finds the smallest width that holds v with its sign: 0 and -1 need 1 bit, 1 needs 2, and 20
// needs 6, because 5 bits end at 15.
int Bits::sbits(std::int64_t v)
{
    int n = 1;
    while (v < -(std::int64_t(1) << (n - 1)) || v >= (std::int64_t(1) << (n - 1)))
        ++n;
    return n;
}

// Width without a sign bit: 0 needs none, 1 needs one, 8 needs four.
int Bits::ubits(std::uint64_t v)
{
    int n = 0;
    while (v >> n)
        ++n;
    return n;
}

// All four sides share one width, which is itself stored in 5 bits. A 14400 by 11520 stage needs
// 15 bits a side, so 5 + 4 * 15 = 65 bits, padded to 9 bytes.
void Bits::rect(const QRect& r)
{
    // The far sides are left + width and top + height, since QRect's right() and bottom() lie one
    // unit short. The format wants both x values before the y values.
    const int xs[] = {r.left(), r.left() + r.width(), r.top(), r.top() + r.height()};
    int n = 1;
    for (int v : xs)
        n = std::max(n, sbits(v));
    ub(std::uint32_t(n), 5);
    for (int v : xs)
        sb(v, n);
    align();
}

namespace {
// 16.16 fixed point: 0.5 becomes 32768. The value has to stay below 32768 in size to fit.
std::int32_t fixed16(double v) { return std::int32_t(std::lround(v * 65536.0)); }
} // namespace

// With y growing downwards, a positive angle turns clockwise on screen. The turn is around the
// shape's own origin, which then lands at tx, ty.
Matrix Matrix::rotateScale(double degrees, double scale, int tx, int ty)
{
    const double a = qDegreesToRadians(degrees);
    return {std::cos(a) * scale, std::cos(a) * scale, std::sin(a) * scale, -std::sin(a) * scale, tx, ty};
}

void Matrix::write(Bits& out) const
{
    // The scale pair and the turn pair are each left out when they do nothing.
    const auto pair = [&out](bool present, double a, double b) {
        out.ub(present, 1);
        if (!present)
            return;
        const int n = std::max(Bits::sbits(fixed16(a)), Bits::sbits(fixed16(b)));
        out.ub(std::uint32_t(n), 5);
        out.sb(fixed16(a), n);
        out.sb(fixed16(b), n);
    };
    pair(sx != 1 || sy != 1, sx, sy);
    pair(r0 != 0 || r1 != 0, r0, r1);
    // A matrix without a move stores width 0 and no numbers. One that does nothing at all takes 1
    // + 1 + 5 bits, padded to a single byte.
    const int n = (tx == 0 && ty == 0) ? 0 : std::max(Bits::sbits(tx), Bits::sbits(ty));
    out.ub(std::uint32_t(n), 5);
    if (n) {
        out.sb(tx, n);
        out.sb(ty, n);
    }
    out.align();
}

// Factors count in 256ths, so 256 leaves a channel alone. The flag for the added terms comes
// first, yet the factors come first in the data; swapping either would garble the record.
void ColorTransform::write(Bits& out) const
{
    const bool mult = mr != 256 || mg != 256 || mb != 256 || ma != 256;
    const bool add = ar || ag || ab || aa;
    out.ub(add, 1);
    out.ub(mult, 1);
    // One width serves both groups and is taken over all eight values, even when a group is left
    // out: a factor of 256 alone asks for 10 bits. The width has a 4-bit field, so 15 is the
    // limit.
    int n = 1;
    for (int v : {mr, mg, mb, ma, ar, ag, ab, aa})
        n = std::max(n, Bits::sbits(v));
    out.ub(std::uint32_t(n), 4);
    if (mult)
        for (int v : {mr, mg, mb, ma})
            out.sb(v, n);
    if (add)
        for (int v : {ar, ag, ab, aa})
            out.sb(v, n);
    out.align();
}

// The gradient square spans -16384..16384 twips before its matrix.
Fill Fill::linearDown(const QRect& box, std::vector<std::pair<int, QRgb>> stops)
{
    Fill f{LINEAR, 0, std::move(stops), {}, 0};
    // The gradient runs along x, so the matrix has only turn terms, which lay it along y. For a
    // box 11520 high the factor is 0.3516 and the ends at ±16384 land 5760 above and below the
    // middle, on the box's edges.
    const double s = box.height() / 32768.0;
    f.matrix = {0, 0, s, -s, box.center().x(), box.top() + box.height() / 2};
    return f;
}

Fill Fill::radial(QPoint centre, int radius, std::vector<std::pair<int, QRgb>> stops)
{
    Fill f{RADIAL, 0, std::move(stops), {}, 0};
    // Brings the gradient's outer edge, 16384 from its centre, to the wanted radius: 1000 twips
    // give a factor of about 0.061.
    const double s = radius / 16384.0;
    f.matrix = {s, s, 0, 0, centre.x(), centre.y()};
    return f;
}

Fill Fill::bitmap(int id, QPoint topLeft, double twipsPerPixel)
{
    // The matrix maps bitmap pixels to twips, so 20 shows the bitmap at one stage pixel for each
    // of its own.
    return {CLIPPED_BITMAP, 0, {}, {twipsPerPixel, twipsPerPixel, 0, 0, topLeft.x(), topLeft.y()}, id};
}

// Returns a number counted from 1, as 0 means "no fill" in the edges; addLine does the same for
// lines.
int Shape::addFill(const Fill& f)
{
    fills_.push_back(f);
    return int(fills_.size());
}

int Shape::addLine(const Line& l)
{
    lines_.push_back(l);
    return int(lines_.size());
}

// Starts a contour. The fill and line given here hold for the edges after it until the next move;
// the zeros that lineTo and curveTo store are not written out.
void Shape::moveTo(int x, int y, int fill, int line)
{
    edges_.push_back({true, false, 0, 0, x, y, fill, line});
    atX_ = x;
    atY_ = y;
}

void Shape::lineTo(int x, int y)
{
    edges_.push_back({false, false, 0, 0, x, y, 0, 0});
    atX_ = x;
    atY_ = y;
}

// Points are kept as absolute positions; records() turns them into steps.
void Shape::curveTo(int cx, int cy, int x, int y)
{
    edges_.push_back({false, true, cx, cy, x, y, 0, 0});
    atX_ = x;
    atY_ = y;
}

void Shape::rect(const QRect& r, int fill, int line)
{
    const int x0 = r.left(), y0 = r.top(), x1 = r.left() + r.width(), y1 = r.top() + r.height();
    moveTo(x0, y0, fill, line);
    lineTo(x1, y0);
    lineTo(x1, y1);
    lineTo(x0, y1);
    // Back to the first corner, because the outline has to be closed for its fill.
    lineTo(x0, y0);
}

void Shape::ellipse(QPoint c, int rx, int ry, int fill, int line)
{
    // Eight quadratic pieces; each control point lies on the piece's middle
    // direction at 1 / cos(22.5 degrees) of the radius.
    const double k = 1.0 / std::cos(M_PI / 8);
    // The pieces start at the rightmost point, and the eighth, at 360 degrees, rounds back to that
    // same point, which closes the outline. For a radius of 1000 the control points lie about 1082
    // from the centre.
    moveTo(c.x() + rx, c.y(), fill, line);
    for (int i = 1; i <= 8; ++i) {
        const double a = i * M_PI / 4, m = a - M_PI / 8;
        curveTo(c.x() + int(std::lround(rx * k * std::cos(m))), c.y() + int(std::lround(ry * k * std::sin(m))),
                c.x() + int(std::lround(rx * std::cos(a))), c.y() + int(std::lround(ry * std::sin(a))));
    }
}

void Shape::circle(QPoint c, int radius, int fill, int line) { ellipse(c, radius, radius, fill, line); }

// Copies a painter path into edges, adding the offset before scaling and rounding each point last.
// Every contour takes the same fill and line, so the inner contour of a letter belongs to the same
// fill as the outer one.
void Shape::path(const QPainterPath& p, double scale, QPointF offset, int fill, int line)
{
    const auto at = [&](QPointF q) {
        const QPointF t = (q + offset) * scale;
        return QPoint(int(std::lround(t.x())), int(std::lround(t.y())));
    };
    QPointF last, start;
    bool open = false;
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        if (e.isMoveTo()) {
            // Painter paths may leave a contour open. It is closed before the next one starts, and
            // the last one after the loop.
            if (open && last != start)
                lineTo(at(start).x(), at(start).y());
            moveTo(at(e).x(), at(e).y(), fill, line);
            start = last = e;
            open = true;
        } else if (e.isLineTo()) {
            lineTo(at(e).x(), at(e).y());
            last = e;
        } else if (e.isCurveTo()) {
            // Qt stores a cubic as three elements in a row: this control point, the second one and
            // the end point. The index skips the two already read.
            const QPointF c1 = e, c2 = p.elementAt(i + 1), p3 = p.elementAt(i + 2);
            i += 2;
            // Split the cubic at its middle; each half becomes one quadratic.
            const QPointF p0 = last;
            // Repeated halving gives the curve's middle point and the control points of both
            // halves. Each half's two controls are then merged into one. Evenly spaced points 0,
            // 4, 8, 12 give mid = 6, q1 = 3 and q2 = 9, so a straight line stays straight and
            // even.
            const QPointF m01 = (p0 + c1) / 2, m12 = (c1 + c2) / 2, m23 = (c2 + p3) / 2;
            const QPointF a = (m01 + m12) / 2, b = (m12 + m23) / 2, mid = (a + b) / 2;
            const QPointF q1 = (3 * (m01 + a) - p0 - mid) / 4;
            const QPointF q2 = (3 * (b + m23) - mid - p3) / 4;
            curveTo(at(q1).x(), at(q1).y(), at(mid).x(), at(mid).y());
            curveTo(at(q2).x(), at(q2).y(), at(p3).x(), at(p3).y());
            last = p3;
        }
    }
    if (open && last != start)
        lineTo(at(start).x(), at(start).y());
}

// A box that surely holds the drawing, not the tightest one: control points count too, since a
// curve never leaves the hull of its points. Half the widest line is added all round, so a
// 120-twip line adds 60. A shape without edges gives an empty box.
QRect Shape::bounds() const
{
    if (edges_.empty())
        return {};
    int x0 = edges_[0].x, x1 = x0, y0 = edges_[0].y, y1 = y0;
    int pad = 0;
    for (const Line& l : lines_)
        pad = std::max(pad, l.width / 2);
    for (const Edge& e : edges_) {
        x0 = std::min(x0, e.x);
        x1 = std::max(x1, e.x);
        y0 = std::min(y0, e.y);
        y1 = std::max(y1, e.y);
        if (e.curve) {
            x0 = std::min(x0, e.cx);
            x1 = std::max(x1, e.cx);
            y0 = std::min(y0, e.cy);
            y1 = std::max(y1, e.cy);
        }
    }
    return QRect(x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad);
}

namespace {

void writeFills(Bits& out, const std::vector<Fill>& fills)
{
    // The count is a single byte, and 255 would announce a longer count in the format, so a shape
    // has to stay below that many fills.
    out.u8(int(fills.size()));
    for (const Fill& f : fills) {
        out.u8(f.type);
        if (f.type == Fill::SOLID) {
            out.rgba(f.color);
        } else if (f.type == Fill::CLIPPED_BITMAP) {
            out.u16(f.bitmapId);
            f.matrix.write(out);
        } else {
            f.matrix.write(out);
            out.ub(0, 2); // pad spread
            out.ub(0, 2); // normal RGB interpolation
            // Four bits for the number of stops allow 15 at most.
            out.ub(std::uint32_t(f.stops.size()), 4);
            for (const auto& [ratio, colour] : f.stops) {
                out.u8(ratio);
                out.rgba(colour);
            }
        }
    }
}

} // namespace

// Writes the edges as a bit stream. x and y follow the pen, because lines and curves are stored as
// steps from where the last edge ended, while a move gives its position from the shape's origin.
// The two widths must match those written just before the call.
void Shape::records(Bits& out, int fillBits, int lineBits) const
{
    int x = 0, y = 0;
    for (const Edge& e : edges_) {
        if (e.move) {
            out.ub(0, 1);
            out.ub(0, 1);                        // new styles
            out.ub(lineBits > 0 ? 1 : 0, 1);     // line style
            out.ub(0, 1);                        // fill style 1
            out.ub(fillBits > 0 ? 1 : 0, 1);     // fill style 0
            out.ub(1, 1);                        // move to
            const int n = std::max(Bits::sbits(e.x), Bits::sbits(e.y));
            out.ub(std::uint32_t(n), 5);
            out.sb(e.x, n);
            out.sb(e.y, n);
            // A style of 0 is written as well, so a contour without fill or line switches off that
            // of the contour before it.
            if (fillBits > 0)
                out.ub(std::uint32_t(e.fill), fillBits);
            if (lineBits > 0)
                out.ub(std::uint32_t(e.line), lineBits);
        } else if (!e.curve) {
            const int dx = e.x - x, dy = e.y - y;
            // The width is stored less 2 in four bits, so it runs from 2 to 17 and one step can
            // span -65536 to 65535 twips.
            const int n = std::max({2, Bits::sbits(dx), Bits::sbits(dy)});
            out.ub(1, 1);
            out.ub(1, 1);
            out.ub(std::uint32_t(n - 2), 4);
            // A slanted line stores both steps. A level or upright one spends a bit on its
            // direction and stores one step, so (0, 1400) writes only 1400.
            if (dx != 0 && dy != 0) {
                out.ub(1, 1);
                out.sb(dx, n);
                out.sb(dy, n);
            } else {
                out.ub(0, 1);
                out.ub(dx == 0 ? 1 : 0, 1);
                out.sb(dx == 0 ? dy : dx, n);
            }
        } else {
            // The end point is counted from the control point, not from the pen.
            const int cdx = e.cx - x, cdy = e.cy - y, adx = e.x - e.cx, ady = e.y - e.cy;
            const int n = std::max({2, Bits::sbits(cdx), Bits::sbits(cdy), Bits::sbits(adx), Bits::sbits(ady)});
            out.ub(1, 1);
            out.ub(0, 1);
            out.ub(std::uint32_t(n - 2), 4);
            for (int v : {cdx, cdy, adx, ady})
                out.sb(v, n);
        }
        x = e.x;
        y = e.y;
    }
    // A zero type bit with five zero flags ends the list; a move record always sets at least its
    // move flag and so can't be mistaken for it.
    out.ub(0, 6); // end of shape
    out.align();
}

QByteArray Shape::defineShape3(int id) const
{
    Bits out;
    out.u16(id);
    out.rect(bounds());
    writeFills(out, fills_);
    out.u8(int(lines_.size()));
    for (const Line& l : lines_) {
        out.u16(l.width);
        out.rgba(l.color);
    }
    // Styles count from 1, so the largest index equals the count: two fills need 2 bits, four need
    // 3. With no styles the width is 0 and records() leaves the index out.
    const int fillBits = fills_.empty() ? 0 : Bits::ubits(fills_.size());
    const int lineBits = lines_.empty() ? 0 : Bits::ubits(lines_.size());
    out.ub(std::uint32_t(fillBits), 4);
    out.ub(std::uint32_t(lineBits), 4);
    records(out, fillBits, lineBits);
    return out.data();
}

// Glyphs carry no style lists, since the text supplies the colour. The fixed width of one bit
// means that the edges must use fill 0 or 1, and lines are not written.
QByteArray Shape::glyph() const
{
    Bits out;
    out.ub(1, 4);
    out.ub(0, 4);
    records(out, 1, 0);
    return out.data();
}

Movie::Movie(int version, QSize stagePixels, double frameRate)
    : version_(version), stage_(stagePixels), rate_(frameRate)
{
}

// Bodies under 63 bytes put their length into the low six bits of the code word. From 63 on, those
// bits are all set and a 32-bit length follows.
QByteArray Movie::tagBytes(int code, const QByteArray& body)
{
    Bits out;
    if (body.size() < 0x3F) {
        out.u16((code << 6) | int(body.size()));
    } else {
        out.u16((code << 6) | 0x3F);
        out.u32(std::uint32_t(body.size()));
    }
    out.bytes(body);
    return out.data();
}

// Puts the movie together and adds the end tag itself, so callers must not add one. rootFrames has
// to equal the number of showFrame tags on the root, not those inside clips.
QByteArray Movie::file(bool compressed, int rootFrames) const
{
    Bits rest;
    rest.rect(QRect(0, 0, stage_.width() * 20, stage_.height() * 20));
    // Frame rate as 8.8 fixed point: 12 becomes 3072.
    rest.u16(int(std::lround(rate_ * 256)));
    rest.u16(rootFrames);
    rest.bytes(tags_);
    rest.bytes(tagBytes(END, {}));
    const QByteArray body = rest.data();
    Bits head;
    head.bytes(compressed ? "CWS" : "FWS");
    head.u8(version_);
    // Counts the whole file before compression, its first 8 bytes included. Those 8 bytes also
    // stay uncompressed, so a player can read them first.
    head.u32(std::uint32_t(8 + body.size()));
    QByteArray out = head.data();
    // qCompress puts a four-byte length before the zlib stream.
    out.append(compressed ? qCompress(body, 9).mid(4) : body);
    return out;
}

// The flag tells the player that the movie's scripts are ActionScript 3. The tag belongs at the
// very start of a movie.
QByteArray Movie::fileAttributes(bool as3)
{
    Bits out;
    out.u32(as3 ? 0x08 : 0x00);
    return tagBytes(FILE_ATTRIBUTES, out.data());
}

QByteArray Movie::setBackgroundColor(QRgb c)
{
    Bits out;
    out.rgb(c);
    return tagBytes(SET_BACKGROUND_COLOR, out.data());
}

// Converts first, so any image format will do. The channels are added one by one as alpha, red,
// green, blue, which gives the same byte order on every machine.
QByteArray Movie::defineBitsLossless2(int id, const QImage& image)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray pixels;
    pixels.reserve(img.width() * img.height() * 4);
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            for (int v : {qAlpha(line[x]), qRed(line[x]), qGreen(line[x]), qBlue(line[x])})
                pixels.append(char(v));
    }
    Bits out;
    out.u16(id);
    out.u8(5); // 32-bit premultiplied ARGB
    out.u16(img.width());
    out.u16(img.height());
    out.bytes(qCompress(pixels, 9).mid(4));
    return tagBytes(DEFINE_BITS_LOSSLESS2, out.data());
}

// The glyph order becomes the numbering that defineText writes. Advances are not stored in this
// kind of font; each text carries its own.
QByteArray Movie::defineFont(int id, const std::vector<Glyph>& glyphs)
{
    std::vector<QByteArray> shapes;
    for (const Glyph& g : glyphs)
        shapes.push_back(g.shape.glyph());
    Bits out;
    out.u16(id);
    // Offsets count from the start of the table, so the first equals the table's size. Two glyphs
    // of 10 and 12 bytes get offsets 4 and 14. They are 16-bit, which limits the size of all the
    // shapes together.
    int offset = int(glyphs.size()) * 2;
    for (const QByteArray& s : shapes) {
        out.u16(offset);
        offset += int(s.size());
    }
    for (const QByteArray& s : shapes)
        out.bytes(s);
    return tagBytes(DEFINE_FONT, out.data());
}

// x and y are the left end of the baseline. Characters missing from the font are skipped and take
// no room.
QByteArray Movie::defineText(int id, int fontId, const std::vector<Glyph>& font, const QString& text,
                             int heightTwips, QRgb color, int x, int y)
{
    std::vector<std::pair<int, int>> entries; // glyph index, advance in twips
    int width = 0;
    for (QChar ch : text) {
        const auto it = std::find_if(font.begin(), font.end(), [ch](const Glyph& g) { return g.ch == ch; });
        if (it == font.end())
            continue;
        // Advances are measured on an em of 1024 units, the size glyphsOf draws at.
        const int advance = int(std::lround(double(it->advance) * heightTwips / 1024.0));
        entries.push_back({int(it - font.begin()), advance});
        width += advance;
    }
    // Widths are found over the whole text before any of it is written, because they stand once at
    // the front and hold for all records.
    int glyphBits = 1, advanceBits = 1;
    for (const auto& [index, advance] : entries) {
        glyphBits = std::max(glyphBits, Bits::ubits(std::uint64_t(index)));
        advanceBits = std::max(advanceBits, Bits::sbits(advance));
    }
    Bits out;
    out.u16(id);
    // The box reaches one text height above the baseline and a quarter below it for descenders:
    // 680 twips give a box 850 high.
    out.rect(QRect(x, y - heightTwips, width, heightTwips + heightTwips / 4));
    Matrix().write(out);
    out.u8(glyphBits);
    out.u8(advanceBits);
    // One record: font, colour and both offsets, then its glyphs (at most 255 a record).
    for (std::size_t from = 0; from < entries.size(); from += 255) {
        const std::size_t count = std::min<std::size_t>(255, entries.size() - from);
        if (from == 0) {
            // The top bit marks a text record; the others announce font, colour, y and x. The
            // values follow in the format's own order, with the height last even though it belongs
            // to the font.
            out.u8(0x80 | 0x08 | 0x04 | 0x02 | 0x01);
            out.u16(fontId);
            out.rgb(color);
            out.s16(x);
            out.s16(y);
            out.u16(heightTwips);
        } else {
            out.u8(0x80); // the pen carries on
        }
        out.u8(int(count));
        for (std::size_t i = from; i < from + count; ++i) {
            out.ub(std::uint32_t(entries[i].first), glyphBits);
            out.sb(entries[i].second, advanceBits);
        }
        out.align();
    }
    // A zero byte where the next record would start ends the text.
    out.u8(0);
    return tagBytes(DEFINE_TEXT, out.data());
}

// A clip is a small timeline inside a tag and needs its own end tag, added here. frames has to
// match the showFrame tags in the given bytes.
QByteArray Movie::defineSprite(int id, int frames, const QByteArray& tags)
{
    Bits out;
    out.u16(id);
    out.u16(frames);
    out.bytes(tags);
    out.bytes(end());
    return tagBytes(DEFINE_SPRITE, out.data());
}

// With a character, places it at the depth, which has to be free; with character 0, changes what
// stands there. Each flag announces a field that follows, and the fields must come in the order
// below: depth, character, matrix, colour, name.
QByteArray Movie::placeObject2(const Place& p)
{
    Bits out;
    int flags = 0;
    if (!p.name.isEmpty())
        flags |= 0x20;
    if (p.cx)
        flags |= 0x08;
    if (p.matrix)
        flags |= 0x04;
    if (p.character)
        flags |= 0x02;
    else
        flags |= 0x01; // move what stands at the depth
    out.u8(flags);
    out.u16(p.depth);
    if (p.character)
        out.u16(p.character);
    if (p.matrix)
        p.matrix->write(out);
    if (p.cx)
        p.cx->write(out);
    if (!p.name.isEmpty())
        out.string(p.name);
    return tagBytes(PLACE_OBJECT2, out.data());
}

QByteArray Movie::removeObject2(int depth)
{
    Bits out;
    out.u16(depth);
    return tagBytes(REMOVE_OBJECT2, out.data());
}

QByteArray Movie::showFrame() { return tagBytes(SHOW_FRAME, {}); }

QByteArray Movie::end() { return tagBytes(END, {}); }

// Describes the sound twice, once for playback and once for the stream, with the same values. The
// code stands for the highest listed rate not above the given one: 22050 gives 2.
QByteArray Movie::soundStreamHead2Mp3(int rate, int samplesPerFrame)
{
    const int rateCode = rate >= 44100 ? 3 : rate >= 22050 ? 2 : rate >= 11025 ? 1 : 0;
    Bits out;
    out.ub(0, 4);
    out.ub(std::uint32_t(rateCode), 2);
    out.ub(1, 1); // 16-bit
    out.ub(0, 1); // mono
    out.ub(2, 4); // MP3
    out.ub(std::uint32_t(rateCode), 2);
    out.ub(1, 1);
    out.ub(0, 1);
    out.u16(samplesPerFrame);
    out.s16(0); // latency seek
    return tagBytes(SOUND_STREAM_HEAD2, out.data());
}

// sampleCount has to be the sum over the frames passed in, since the player keeps time by it.
QByteArray Movie::soundStreamBlockMp3(int sampleCount, const QByteArray& frames)
{
    Bits out;
    out.u16(sampleCount);
    out.s16(0); // seek samples
    out.bytes(frames);
    return tagBytes(SOUND_STREAM_BLOCK, out.data());
}

// Walks the file from header to header and keeps whole Layer III frames. Bytes that form no usable
// header are stepped over one at a time, which passes by tags and stray data. A last frame that is
// cut short is dropped. sampleRate ends up with the last frame's rate and is left alone when none
// is found.
std::vector<Mp3Frame> splitMp3(const QByteArray& file, int* sampleRate)
{
    static const int kbps1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kbps2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int rates[3][3] = {{11025, 12000, 8000}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    std::vector<Mp3Frame> frames;
    const auto* b = reinterpret_cast<const unsigned char*>(file.constData());
    qsizetype at = 0;
    const qsizetype n = file.size();
    // Each size byte carries seven bits: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the search starts
    // at byte 267.
    if (n >= 10 && file.startsWith("ID3")) // ID3v2: a synchsafe size after ten bytes of header
        at = 10 + ((b[6] & 0x7F) << 21 | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F));
    while (at + 4 <= n) {
        if (b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
            ++at;
            continue;
        }
        const int version = (b[at + 1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
        const int layer = (b[at + 1] >> 1) & 3;    // 1: III
        const int bitrate = (b[at + 2] >> 4) & 15;
        const int rateIndex = (b[at + 2] >> 2) & 3;
        const int padding = (b[at + 2] >> 1) & 1;
        // Reserved values are refused. So is bitrate index 0, which states no rate, as the frame's
        // length could not be worked out from it.
        if (version == 1 || layer != 1 || bitrate == 0 || bitrate == 15 || rateIndex == 3) {
            ++at;
            continue;
        }
        const int rate = rates[version == 3 ? 2 : version == 2 ? 1 : 0][rateIndex];
        const bool mpeg1 = version == 3;
        const int kbps = (mpeg1 ? kbps1 : kbps2)[bitrate];
        // Samples a frame / 8 * 1000 gives the factors 144000 and 72000. At 32 kbit/s and 22050 Hz
        // an MPEG-2 frame has 72000 * 32 / 22050 = 104 bytes, plus one when padded.
        const int length = (mpeg1 ? 144000 : 72000) * kbps / rate + padding;
        if (at + length > n)
            break;
        frames.push_back({file.mid(at, length), mpeg1 ? 1152 : 576});
        if (sampleRate)
            *sampleRate = rate;
        at += length;
    }
    return frames;
}

std::vector<Glyph> glyphsOf(const QStringList& texts, const QString& family)
{
    // A set keeps each character once and in code order, so the same texts give the same glyph
    // numbers.
    std::set<QChar> chars;
    for (const QString& t : texts)
        for (QChar c : t)
            chars.insert(c);
    QFont font(family);
    // One pixel is then one unit of the 1024-unit em, and the outlines need no scaling.
    font.setPixelSize(1024);
    const QFontMetricsF metrics(font);
    std::vector<Glyph> glyphs;
    for (QChar c : chars) {
        QPainterPath p;
        p.addText(0, 0, font, QString(c));
        Glyph g{c, {}, int(std::lround(metrics.horizontalAdvance(c)))};
        // Fill 1 and no line are what Shape::glyph() expects. A space has no outline and gives an
        // empty shape, but its advance still counts.
        g.shape.path(p, 1.0, {0, 0}, 1, 0);
        glyphs.push_back(std::move(g));
    }
    return glyphs;
}

} // namespace swf
