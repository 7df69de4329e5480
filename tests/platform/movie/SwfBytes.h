/*
 * Builds SWF data in memory for tests, from single bits up to a whole file. A chained writer
 * appends fields to one byte array, and the free functions use it to fill tag bodies, which they
 * wrap in a code and length header. The resulting tags are joined by plain concatenation and
 * handed to the function that adds the file header. Bit fields run from the high bit down and
 * share bytes until something aligns, while whole-byte fields are little-endian and align first.
 */
#pragma once
// A small bit writer for hand-made SWF bytes in the tests: fields are written
// one by one, as the format lays them out, so each test shows its bytes.
#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace swftest {

// The range for n bits is -(2^(n-1)) to 2^(n-1) - 1, so 2000 needs 12 bits and 0 needs 1. The
// search stops at 31, the largest count that the 5-bit width fields of rect and matrix can carry.
inline int bitsFor(std::int64_t v)
{
    // Signed width that holds v.
    int n = 1;
    while (n < 31 && (v < -(std::int64_t(1) << (n - 1)) || v >= (std::int64_t(1) << (n - 1))))
        ++n;
    return n;
}
inline int bitsFor(std::initializer_list<std::int64_t> vs)
{
    int n = 1;
    for (auto v : vs)
        n = std::max(n, bitsFor(v));
    return n;
}

class Bits {
public:
    QByteArray bytes;

    // Writes the low n bits of v, highest first; n = 0 writes nothing. On an empty writer, ub(5,
    // 3) gives the byte 0xA0.
    Bits& ub(std::uint32_t v, int n)
    {
        for (int i = n - 1; i >= 0; --i) {
            // A byte is added only when its first bit is due, so a field ending exactly on a byte
            // boundary leaves no empty byte behind.
            if (bit_ == 0)
                bytes.append('\0');
            if ((v >> i) & 1)
                bytes[bytes.size() - 1] = char(quint8(bytes[bytes.size() - 1]) | (0x80 >> bit_));
            bit_ = (bit_ + 1) % 8;
        }
        return *this;
    }
    // Cuts the two's complement form to n bits: -1 in 3 bits becomes 111. Width 32 has its own
    // case because shifting a 32-bit value by 32 is undefined.
    Bits& sb(std::int32_t v, int n) { return ub(std::uint32_t(v) & (n >= 32 ? 0xffffffffu : ((1u << n) - 1)), n); }
    // Unused bits of the last byte are already zero, so resetting the position is enough, and
    // aligning twice adds nothing.
    Bits& align()
    {
        bit_ = 0;
        return *this;
    }
    Bits& u8(int v)
    {
        align();
        bytes.append(char(v & 0xff));
        return *this;
    }
    // Low byte first; u8 masks each part, so 0x1234 becomes 34 12.
    Bits& u16(int v) { return u8(v).u8(v >> 8); }
    Bits& u32(std::uint32_t v) { return u16(int(v & 0xffff)).u16(int(v >> 16)); }
    Bits& raw(const QByteArray& b)
    {
        align();
        bytes += b;
        return *this;
    }
    Bits& str(const std::string& s)
    {
        align();
        bytes += QByteArray::fromStdString(s);
        bytes.append('\0');
        return *this;
    }
    Bits& rgb(std::uint32_t c) { return u8(int(c >> 16)).u8(int(c >> 8)).u8(int(c)); }
    Bits& rgba(std::uint32_t c) { return u8(int(c >> 24)).u8(int(c >> 16)).u8(int(c >> 8)).u8(int(c)); } // RRGGBBAA
    Bits& rect(int x0, int x1, int y0, int y1)
    {
        align();
        // One width serves all four values, so it must fit the widest of them.
        int n = bitsFor({x0, x1, y0, y1});
        ub(std::uint32_t(n), 5).sb(x0, n).sb(x1, n).sb(y0, n).sb(y1, n);
        return align();
    }
    // Scale and rotate-skew in 16.16 fixed point; translation in twips.
    Bits& matrix(double sx = 1, double sy = 1, double r0 = 0, double r1 = 0, int tx = 0, int ty = 0)
    {
        align();
        // 1.0 becomes 65536, which takes 18 signed bits; fractions beyond 1/65536 are cut towards
        // zero.
        auto fx = [](double v) { return std::int64_t(v * 65536.0); };
        if (sx != 1 || sy != 1) {
            int n = bitsFor({fx(sx), fx(sy)});
            ub(1, 1).ub(std::uint32_t(n), 5).sb(std::int32_t(fx(sx)), n).sb(std::int32_t(fx(sy)), n);
        } else {
            ub(0, 1);
        }
        if (r0 != 0 || r1 != 0) {
            int n = bitsFor({fx(r0), fx(r1)});
            ub(1, 1).ub(std::uint32_t(n), 5).sb(std::int32_t(fx(r0)), n).sb(std::int32_t(fx(r1)), n);
        } else {
            ub(0, 1);
        }
        // Zero translation is stored as width 0 with no values, so the identity matrix is 7 zero
        // bits, padded to one byte.
        int n = (tx == 0 && ty == 0) ? 0 : bitsFor({tx, ty});
        ub(std::uint32_t(n), 5);
        if (n)
            sb(tx, n).sb(ty, n);
        return align();
    }
    // Shape records (after the style arrays): 4 bits each for fill and line indices.
    Bits& styleChange(int fill0, int fill1, int line, bool move = false, int x = 0, int y = 0)
    {
        ub(0, 1).ub(0, 1);                       // edge flag, new styles
        // A negative index means unchanged and is left out, while 0 is written and selects no
        // style. The values follow in the reverse order of their flags: move, fill0, fill1, line.
        // With no flag set, the record would equal the six zero bits of endShape.
        ub(line >= 0, 1).ub(fill1 >= 0, 1).ub(fill0 >= 0, 1).ub(move, 1);
        if (move) {
            int n = bitsFor({x, y});
            ub(std::uint32_t(n), 5).sb(x, n).sb(y, n);
        }
        if (fill0 >= 0)
            ub(std::uint32_t(fill0), fillBits);
        if (fill1 >= 0)
            ub(std::uint32_t(fill1), fillBits);
        if (line >= 0)
            ub(std::uint32_t(line), lineBits);
        return *this;
    }
    Bits& moveTo(int x, int y) { return styleChange(-1, -1, -1, true, x, y); }
    Bits& lineTo(int dx, int dy) // a general straight edge
    {
        // The 4-bit field stores n - 2, so widths run from 2 to 17 and deltas must lie within
        // -65536..65535.
        int n = std::max(2, bitsFor({dx, dy}));
        return ub(1, 1).ub(1, 1).ub(std::uint32_t(n - 2), 4).ub(1, 1).sb(dx, n).sb(dy, n);
    }
    Bits& curveTo(int cdx, int cdy, int adx, int ady)
    {
        int n = std::max(2, bitsFor({cdx, cdy, adx, ady}));
        return ub(1, 1).ub(0, 1).ub(std::uint32_t(n - 2), 4).sb(cdx, n).sb(cdy, n).sb(adx, n).sb(ady, n);
    }
    Bits& endShape() { return ub(0, 6).align(); }
    // Call this before the first styleChange, which reads the widths kept here. A width of 1
    // allows only indices 0 and 1.
    Bits& shapeBits(int fills, int lines)
    {
        fillBits = fills;
        lineBits = lines;
        return ub(std::uint32_t(fills), 4).ub(std::uint32_t(lines), 4);
    }
    int fillBits = 4, lineBits = 4;

private:
    // Next bit position in the last byte, counted from the high bit; 0 means the next bit opens a
    // new byte.
    int bit_ = 0;
};

inline QByteArray tag(int code, const QByteArray& body, bool longForm = false)
{
    Bits b;
    // The low 6 bits hold the length, and 63 there announces a 32-bit length instead, so 62 is the
    // longest short body. Code 28 with 2 bytes gives 0x0702, stored as 02 07.
    if (body.size() < 63 && !longForm) {
        b.u16((code << 6) | int(body.size()));
    } else {
        b.u16((code << 6) | 0x3f).u32(std::uint32_t(body.size()));
    }
    return b.bytes + body;
}
inline QByteArray tag(int code, const Bits& body, bool longForm = false) { return tag(code, body.bytes, longForm); }

// An uncompressed file: header (stage in twips, rate in frames per second) and the tags; End is appended.
inline QByteArray swf(const QByteArray& tags, int widthTw = 2000, int heightTw = 2000, double rate = 12,
                      int frames = 1, int version = 10)
{
    Bits body;
    // The rate is 8.8 fixed point: 12 becomes 0x0C00. The body is built first because the header
    // needs its size, plus 8 for the header itself.
    body.rect(0, widthTw, 0, heightTw).u16(int(rate * 256)).u16(frames).raw(tags).raw(tag(0, QByteArray()));
    Bits head;
    head.u8('F').u8('W').u8('S').u8(version).u32(std::uint32_t(body.bytes.size() + 8));
    return head.bytes + body.bytes;
}

enum Code {
    ShowFrame = 1, DefineShape = 2, PlaceObject = 4, RemoveObject = 5, DefineBits = 6, JpegTables = 8,
    SetBackgroundColor = 9, DefineFont = 10, DefineText = 11, DoAction = 12, DefineSound = 14, StartSound = 15,
    SoundStreamHead = 18, SoundStreamBlock = 19, DefineBitsLossless = 20, DefineBitsJpeg2 = 21, DefineShape2 = 22,
    PlaceObject2 = 26, RemoveObject2 = 28, DefineShape3 = 32, DefineText2 = 33, DefineBitsJpeg3 = 35,
    DefineBitsLossless2 = 36, DefineEditText = 37, DefineSprite = 39, FrameLabel = 43, SoundStreamHead2 = 45,
    DefineMorphShape = 46, DefineFont2 = 48, PlaceObject3 = 70, DefineFont3 = 75, DoAbc = 82, DefineShape4 = 83,
};

inline QByteArray showFrame() { return tag(ShowFrame, QByteArray()); }

// DefineShape3 of one rectangle in one RGBA colour: (x, y, w, h) in twips.
inline QByteArray rectShape(int id, int x, int y, int w, int h, std::uint32_t rgba)
{
    Bits b;
    b.u16(id).rect(x, x + w, y, y + h);
    b.u8(1).u8(0x00).rgba(rgba); // one solid fill
    b.u8(0);                     // no lines
    b.shapeBits(1, 0);
    // The path runs clockwise with y pointing down, so the inside lies on the right of each edge,
    // the side fill1 paints.
    b.styleChange(-1, 1, -1, true, x, y).lineTo(w, 0).lineTo(0, h).lineTo(-w, 0).lineTo(0, -h).endShape();
    return tag(DefineShape3, b);
}

// PlaceObject2 of a character at a depth, translated, optionally named.
inline QByteArray place(int depth, int id, int tx = 0, int ty = 0, const std::string& name = {})
{
    Bits b;
    // The flags announce a character id, a matrix and, when given, a name; the fields must follow
    // in that order.
    int flags = 0x02 | 0x04 | (name.empty() ? 0 : 0x20);
    b.u8(flags).u16(depth).u16(id).matrix(1, 1, 0, 0, tx, ty);
    if (!name.empty())
        b.str(name);
    return tag(PlaceObject2, b);
}
// PlaceObject2 that moves what is at a depth.
inline QByteArray moveTo(int depth, int tx, int ty)
{
    Bits b;
    // Without the 0x02 flag no id is written, so the character already at that depth stays.
    b.u8(0x01 | 0x04).u16(depth).matrix(1, 1, 0, 0, tx, ty);
    return tag(PlaceObject2, b);
}
inline QByteArray remove(int depth)
{
    Bits b;
    b.u16(depth);
    return tag(RemoveObject2, b);
}
// The nested tags get their own End tag here, so callers leave it out. The frame count is written
// as given, not derived from the tags.
inline QByteArray sprite(int id, int frames, const QByteArray& tags)
{
    Bits b;
    b.u16(id).u16(frames).raw(tags).raw(tag(0, QByteArray()));
    return tag(DefineSprite, b, true);
}
inline QByteArray label(const std::string& name)
{
    Bits b;
    b.str(name);
    return tag(FrameLabel, b);
}

} // namespace swftest
