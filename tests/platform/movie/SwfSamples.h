#pragma once
// One-frame hand-made movies, one per kind of drawing (fills, gradients,
// bitmaps, strokes, text, masks, morphs), on a 200 x 150 px stage. The
// mutation test starts from them; the check against another player draws them.
#include "SwfBytes.h"

#include <QBuffer>
#include <QImage>
#include <lzma.h>
#include <zlib.h>

#include <cmath>
#include <string>
#include <vector>

namespace swftest {

inline QByteArray zlibBytes(const QByteArray& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
             uLong(raw.size()));
    out.resize(qsizetype(size));
    return out;
}

// The same file as "CWS": the body after the 8-byte header deflated.
inline QByteArray compressZlib(const QByteArray& fws)
{
    QByteArray head = fws.left(8);
    head[0] = 'C';
    return head + zlibBytes(fws.mid(8));
}

// The same file as "ZWS": signature, version, total length, compressed length, 5 property bytes, data.
inline QByteArray compressLzma(const QByteArray& fws)
{
    QByteArray body = fws.mid(8);
    lzma_options_lzma opt;
    lzma_lzma_preset(&opt, 6);
    lzma_stream s = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&s, &opt) != LZMA_OK)
        return {};
    QByteArray out(body.size() + 4096, '\0');
    s.next_in = reinterpret_cast<const uint8_t*>(body.constData());
    s.avail_in = std::size_t(body.size());
    s.next_out = reinterpret_cast<uint8_t*>(out.data());
    s.avail_out = std::size_t(out.size());
    const bool done = lzma_code(&s, LZMA_FINISH) == LZMA_STREAM_END;
    out.resize(qsizetype(std::size_t(out.size()) - s.avail_out));
    lzma_end(&s);
    if (!done)
        return {};
    // The .lzma stream: 5 properties, 8 bytes of size, data. The file drops the size.
    QByteArray props = out.left(5), data = out.mid(13);
    Bits head;
    head.u8('Z').u8('W').u8('S').u8(fws[3]).u32(std::uint32_t(fws.size())).u32(std::uint32_t(data.size()));
    return head.bytes + props + data;
}

constexpr int kSampleW = 4000, kSampleH = 3000; // twips

inline QByteArray sampleMovieOf(const QByteArray& tags, std::uint32_t background = 0xf0f0e0)
{
    Bits bg;
    bg.rgb(background);
    return swf(tag(SetBackgroundColor, bg) + tags + showFrame(), kSampleW, kSampleH, 12, 1, 10);
}

// A closed polygon of `n` curves around (cx, cy) with radius r (twips), starting at angle 0.
inline Bits& circle(Bits& b, int cx, int cy, int r, int n = 8)
{
    const double k = 1.0 / std::cos(M_PI / n);
    int x = cx + r, y = cy;
    for (int i = 1; i <= n; ++i) {
        const double mid = 2 * M_PI * (i - 0.5) / n, end = 2 * M_PI * i / n;
        const int qx = cx + int(std::lround(r * k * std::cos(mid))), qy = cy + int(std::lround(r * k * std::sin(mid)));
        const int ex = cx + int(std::lround(r * std::cos(end))), ey = cy + int(std::lround(r * std::sin(end)));
        b.curveTo(qx - x, qy - y, ex - qx, ey - qy);
        x = ex;
        y = ey;
    }
    return b;
}

// A placement with a full matrix and an optional colour transform (multipliers in 1/256, adds in 0..255).
inline QByteArray placeWith(int depth, int id, double sx, double sy, double r0, double r1, int tx, int ty,
                            const int* mul = nullptr, const int* add = nullptr)
{
    Bits p;
    p.u8(0x02 | 0x04 | (mul || add ? 0x08 : 0)).u16(depth).u16(id).matrix(sx, sy, r0, r1, tx, ty);
    if (mul || add) {
        p.ub(add != nullptr, 1).ub(mul != nullptr, 1).ub(10, 4);
        for (int i = 0; mul && i < 4; ++i)
            p.sb(mul[i], 10);
        for (int i = 0; add && i < 4; ++i)
            p.sb(add[i], 10);
        p.align();
    }
    return tag(PlaceObject2, p);
}

// Solid fills: overlapping translucent squares, a ring whose hole has the fill on its other side,
// a circle of curves, a turned square and one under a colour transform.
inline QByteArray fillsSample()
{
    QByteArray tags = rectShape(1, 0, 0, 1200, 1200, 0xd02020ff) + rectShape(2, 0, 0, 1200, 1200, 0x2040e080);
    Bits ring;
    ring.u16(3).rect(0, 1400, 0, 1400).u8(1).u8(0x00).rgba(0x208020ff).u8(0).shapeBits(1, 0);
    ring.styleChange(-1, 1, -1, true, 0, 0).lineTo(1400, 0).lineTo(0, 1400).lineTo(-1400, 0).lineTo(0, -1400);
    ring.styleChange(1, 0, -1, true, 400, 400).lineTo(600, 0).lineTo(0, 600).lineTo(-600, 0).lineTo(0, -600);
    ring.endShape();
    Bits disc;
    disc.u16(4).rect(-700, 700, -700, 700).u8(1).u8(0x00).rgba(0xe0a000ff).u8(0).shapeBits(1, 0);
    disc.styleChange(-1, 1, -1, true, 700, 0);
    circle(disc, 0, 0, 700).endShape();
    const int mul[4] = {128, 256, 256, 256}, add[4] = {0, 0, 100, 0};
    tags += tag(DefineShape3, ring) + tag(DefineShape3, disc);
    tags += place(1, 1, 200, 200) + place(2, 2, 800, 800) + place(3, 3, 2400, 200) + place(4, 4, 1000, 2300);
    tags += placeWith(5, 1, 0.3536, 0.3536, 0.3536, -0.3536, 3100, 1600);
    tags += placeWith(6, 3, 0.5, 0.5, 0, 0, 2000, 2200, mul, add);
    return sampleMovieOf(tags);
}

// A square of `w` twips filled with a gradient of the given type and spread over two or three stops.
inline QByteArray gradientSquare(int id, int type, int spread, int w, double span, std::vector<std::uint32_t> stops,
                                 double focal = 0, double turn = 0)
{
    Bits b;
    const double s = span / 32768.0;
    const bool focalShape = type == 0x13; // focal gradients come with DefineShape4
    b.u16(id).rect(0, w, 0, w);
    if (focalShape)
        b.rect(0, w, 0, w).u8(0);
    b.u8(1).u8(type);
    b.matrix(s * std::cos(turn), s * std::cos(turn), s * std::sin(turn), -s * std::sin(turn), w / 2, w / 2);
    b.ub(std::uint32_t(spread), 2).ub(0, 2).ub(std::uint32_t(stops.size()), 4);
    for (std::size_t i = 0; i < stops.size(); ++i)
        b.u8(int(255 * i / (stops.size() - 1))).rgba(stops[i]);
    if (type == 0x13)
        b.u16(int(std::lround(focal * 256)) & 0xffff);
    b.u8(0).shapeBits(1, 0);
    b.styleChange(-1, 1, -1, true, 0, 0).lineTo(w, 0).lineTo(0, w).lineTo(-w, 0).lineTo(0, -w).endShape();
    return tag(focalShape ? DefineShape4 : DefineShape3, b);
}

inline QByteArray gradientsSample()
{
    QByteArray tags = gradientSquare(1, 0x10, 0, 1200, 1200, {0xff0000ff, 0x0000ffff}) +
                      gradientSquare(2, 0x10, 0, 1200, 900, {0xffff00ff, 0x00c0c0ff, 0x800080ff}, 0, 0.6) +
                      gradientSquare(3, 0x12, 0, 1200, 1200, {0xffffffff, 0x208020ff}) +
                      gradientSquare(4, 0x13, 0, 1200, 1200, {0xffe000ff, 0xc02000ff}, -0.6) +
                      gradientSquare(5, 0x10, 0, 1200, 1200, {0x00000000, 0x000000ff});
    tags += place(1, 1, 100, 100) + place(2, 2, 1400, 100) + place(3, 3, 2700, 100) + place(4, 4, 100, 1600) +
            place(5, 5, 1400, 1600);
    return sampleMovieOf(tags);
}

// A rectangle (twips) filled with bitmap `bitmapId`, one bitmap pixel = `px` stage pixels.
inline QByteArray bitmapRectShape(int id, int bitmapId, int type, int w, int h, double px)
{
    Bits b;
    b.u16(id).rect(0, w, 0, h).u8(1).u8(type).u16(bitmapId).matrix(20 * px, 20 * px).u8(0).shapeBits(1, 0);
    b.styleChange(-1, 1, -1, true, 0, 0).lineTo(w, 0).lineTo(0, h).lineTo(-w, 0).lineTo(0, -h).endShape();
    return tag(DefineShape3, b);
}

inline QByteArray jpegBytes(const QImage& img, int quality = 95)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", quality);
    return out;
}

// A lossless bitmap with alpha (a checker of opaque and clear cells, 8 x 8), a 24-bit one
// (4 x 4) tiled, a JPEG drawn smoothed, and a JPEG whose alpha plane keeps only a band of it.
inline QByteArray bitmapsSample()
{
    QByteArray argb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool on = (x + y) % 2 == 0;
            argb.append(char(on ? 255 : 0)).append(char(on ? 200 : 0)).append(char(on ? 40 : 0)).append(char(on ? 40 : 0));
        }
    Bits l2;
    l2.u16(10).u8(5).u16(8).u16(8).raw(zlibBytes(argb));
    QByteArray rgb;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            rgb.append(char(0)).append(char(x * 80)).append(char(y * 80)).append(char(160));
    Bits l1;
    l1.u16(11).u8(5).u16(4).u16(4).raw(zlibBytes(rgb));
    QImage photo(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            photo.setPixel(x, y, qRgb(x * 8, y * 8, 128));
    Bits j2;
    j2.u16(12).raw(jpegBytes(photo));
    QImage blue(16, 8, QImage::Format_RGB32);
    blue.fill(QColor(30, 60, 200));
    const QByteArray blueJpeg = jpegBytes(blue);
    QByteArray alpha;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            alpha.append(char(x < 6 ? 0 : x < 11 ? 255 : 0));
    Bits j3;
    j3.u16(13).u32(std::uint32_t(blueJpeg.size())).raw(blueJpeg).raw(zlibBytes(alpha));
    QByteArray tags = tag(DefineBitsLossless2, l2, true) + tag(DefineBitsLossless, l1, true) +
                      tag(DefineBitsJpeg2, j2, true) + tag(DefineBitsJpeg3, j3, true);
    tags += bitmapRectShape(1, 10, 0x43, 1600, 1600, 10) + bitmapRectShape(2, 11, 0x42, 1600, 1000, 5) +
            bitmapRectShape(3, 12, 0x41, 1280, 1280, 2) + bitmapRectShape(4, 13, 0x43, 1600, 800, 5);
    tags += place(1, 1, 200, 200) + place(2, 2, 2200, 200) + place(3, 3, 2300, 1500) + place(4, 4, 200, 2000);
    return sampleMovieOf(tags);
}

// Line styles of DefineShape4: caps and joins, a curve, a thin line.
inline QByteArray strokesSample()
{
    Bits b;
    b.u16(1).rect(-200, 4200, -200, 3200).rect(0, 4000, 0, 3000).u8(0);
    b.u8(0).u8(4);
    // Round caps and joins, 10 px.
    b.u16(200).ub(0, 2).ub(0, 2).ub(0, 1).ub(0, 3).ub(0, 5).ub(0, 1).ub(0, 2).rgba(0x2040a0ff);
    // Square caps, miter joins (limit 3), 8 px.
    b.u16(160).ub(2, 2).ub(2, 2).ub(0, 1).ub(0, 3).ub(0, 5).ub(0, 1).ub(2, 2).u16(3 * 256).rgba(0xa02020ff);
    // No caps, bevel joins, 6 px, translucent.
    b.u16(120).ub(1, 2).ub(1, 2).ub(0, 1).ub(0, 3).ub(0, 5).ub(0, 1).ub(1, 2).rgba(0x20802080);
    // One pixel.
    b.u16(20).ub(0, 2).ub(0, 2).ub(0, 1).ub(0, 3).ub(0, 5).ub(0, 1).ub(0, 2).rgba(0x000000ff);
    b.shapeBits(0, 3);
    b.styleChange(-1, -1, 1, true, 400, 400).lineTo(800, 600).lineTo(800, -600);
    b.styleChange(-1, -1, 2, true, 400, 1400).lineTo(1200, 0).lineTo(-600, 700);
    b.styleChange(-1, -1, 3, true, 2400, 1200).lineTo(600, 800).lineTo(600, -800);
    b.styleChange(-1, -1, 1, true, 400, 2600).curveTo(800, -800, 800, 800);
    b.styleChange(-1, -1, 4, true, 2400, 2700).lineTo(1400, -300);
    b.endShape();
    return sampleMovieOf(tag(DefineShape4, b) + place(1, 1));
}

// A glyph drawn in em units (1024 to the em) standing on the baseline.
inline QByteArray glyphBox(int w, int h, bool hole)
{
    Bits g;
    g.shapeBits(1, 0);
    g.styleChange(-1, 1, -1, true, 0, -h).lineTo(w, 0).lineTo(0, h).lineTo(-w, 0).lineTo(0, -h);
    if (hole)
        g.styleChange(1, 0, -1, true, w / 4, -h * 3 / 4).lineTo(w / 2, 0).lineTo(0, h / 2).lineTo(-w / 2, 0).lineTo(0, -h / 2);
    g.endShape();
    return g.bytes;
}
inline QByteArray glyphRound(int r)
{
    Bits g;
    g.shapeBits(1, 0);
    g.styleChange(-1, 1, -1, true, 2 * r, -r);
    circle(g, r, -r, r).endShape();
    return g.bytes;
}

// DefineFont2 of three glyphs with DefineText: two lines in two colours and sizes.
inline QByteArray textSample()
{
    const std::vector<QByteArray> glyphs = {glyphBox(500, 700, false), glyphBox(600, 700, true), glyphRound(300)};
    Bits f;
    f.u16(20).u8(0).u8(0).u8(3).raw(QByteArray("Box")); // flags, language, the name by its length
    f.u16(int(glyphs.size()));
    int offset = 2 * int(glyphs.size()) + 2;
    for (const QByteArray& g : glyphs) {
        f.u16(offset);
        offset += int(g.size());
    }
    f.u16(offset);
    for (const QByteArray& g : glyphs)
        f.raw(g);
    for (int c = 0; c < int(glyphs.size()); ++c)
        f.u8('a' + c);
    Bits t;
    t.u16(21).rect(0, 4000, 0, 3000).matrix().u8(2).u8(12);
    t.u8(0x80 | 0x08 | 0x04 | 0x02 | 0x01).u16(20).rgb(0x202080).u16(300).u16(1200).u16(600);
    t.u8(5);
    for (int i = 0; i < 5; ++i)
        t.ub(std::uint32_t(i % 3), 2).sb(700, 12);
    t.align();
    t.u8(0x80 | 0x08 | 0x04 | 0x02 | 0x01).u16(20).rgb(0xa03000).u16(300).u16(2400).u16(900);
    t.u8(3);
    for (int i = 0; i < 3; ++i)
        t.ub(std::uint32_t(2 - i), 2).sb(1000, 12);
    t.align().u8(0);
    return sampleMovieOf(tag(DefineFont2, f) + tag(DefineText, t) + place(1, 21));
}

// A disc masks a gradient and a square at depths 2 and 3; depth 4 lies above the mask's reach.
inline QByteArray masksSample()
{
    Bits disc;
    disc.u16(1).rect(-1000, 1000, -1000, 1000).u8(1).u8(0x00).rgba(0x000000ff).u8(0).shapeBits(1, 0);
    disc.styleChange(-1, 1, -1, true, 1000, 0);
    circle(disc, 0, 0, 1000).endShape();
    Bits mask;
    mask.u8(0x02 | 0x04 | 0x40).u16(1).u16(1).matrix(1, 1, 0, 0, 1500, 1500).u16(3);
    QByteArray tags = tag(DefineShape3, disc) + gradientSquare(2, 0x10, 0, 3000, 3000, {0x00a000ff, 0xe0e000ff}) +
                      rectShape(3, 0, 0, 1000, 1000, 0xc02060ff) + rectShape(4, 0, 0, 1200, 600, 0x4060c0ff);
    tags += tag(PlaceObject2, mask) + place(2, 2, 0, 0) + place(3, 3, 1300, 1300) + place(4, 4, 2200, 2200);
    return sampleMovieOf(tags);
}

// DefineMorphShape: a red square of 1000 twips that grows into a blue rectangle `endWidth` wide.
inline QByteArray growingMorphTag(int id, int endWidth = 1800)
{
    Bits rest;
    rest.u8(1).u8(0x00).rgba(0xff0000ff).rgba(0x0000ffff).u8(0).shapeBits(1, 0);
    rest.styleChange(-1, 1, -1, true, 0, 0).lineTo(1000, 0).lineTo(0, 1000).lineTo(-1000, 0).lineTo(0, -1000);
    rest.endShape();
    Bits end;
    end.shapeBits(0, 0);
    end.ub(0, 1).ub(0, 4).ub(1, 1).ub(1, 5).sb(0, 1).sb(0, 1); // move to (0,0), no style indices
    end.lineTo(endWidth, 0).lineTo(0, 1000).lineTo(-endWidth, 0).lineTo(0, -1000).endShape();
    Bits m;
    m.u16(id).rect(0, 1000, 0, 1000).rect(0, endWidth, 0, 1000).u32(std::uint32_t(rest.bytes.size()));
    m.raw(rest.bytes).raw(end.bytes);
    return tag(DefineMorphShape, m);
}

// A placement of a morph at a ratio (0..65535).
inline QByteArray placeAtRatio(int depth, int id, int ratio, int x, int y)
{
    Bits p;
    p.u8(0x02 | 0x04 | 0x10).u16(depth).u16(id).matrix(1, 1, 0, 0, x, y).u16(ratio);
    return tag(PlaceObject2, p);
}

// The morph placed at a quarter and at three quarters of the way.
inline QByteArray morphSample()
{
    return sampleMovieOf(growingMorphTag(1) + placeAtRatio(1, 1, 16384, 400, 300) + placeAtRatio(2, 1, 49152, 400, 1700));
}

struct NamedSample {
    std::string name;
    QByteArray bytes;
};

inline std::vector<NamedSample> drawingSamples()
{
    return {{"fills", fillsSample()},     {"gradients", gradientsSample()}, {"bitmaps", bitmapsSample()},
            {"strokes", strokesSample()}, {"text", textSample()},           {"masks", masksSample()},
            {"morph", morphSample()}};
}

} // namespace swftest
