#pragma once
// Small files that ask for a great deal of work: each says little in its bytes and
// makes a reader without a budget repeat or allocate a lot. Sizes are parameters,
// so tests read small ones and bench_movie the full-sized ones.
#include "SwfSamples.h"

namespace swftest {

// DefineFont2 (id 1) of one square glyph.
inline QByteArray squareFont(int id = 1)
{
    const QByteArray g = glyphBox(800, 800, false);
    Bits f;
    f.u16(id).u8(0).u8(0).u8(0).u16(1).u16(4).u16(4 + int(g.size())).raw(g).u8('a');
    return tag(DefineFont2, f, true);
}

// A text whose records have glyph entries of 0 bits: two bytes give 255 entries.
inline QByteArray textFloodMovie(int records)
{
    Bits t;
    t.u16(2).rect(0, 4000, 0, 3000).matrix().u8(0).u8(0);
    t.u8(0x80 | 0x08 | 0x01 | 0x02).u16(1).u16(100).u16(1000).u16(400).u8(255);
    for (int i = 1; i < records; ++i)
        t.u8(0x80).u8(255);
    t.u8(0);
    return sampleMovieOf(squareFont() + tag(DefineText, t, true) + place(1, 2));
}

// `edges` straight edges of 3 bits each way, a staircase up and to the right, after a fill change.
inline Bits& staircase(Bits& g, int edges)
{
    g.styleChange(-1, 1, -1, true, 0, 0);
    for (int i = 0; i < edges; ++i)
        g.ub(1, 1).ub(1, 1).ub(1, 4).ub(0, 1).ub(std::uint32_t(i % 2), 1).sb(2, 3);
    return g;
}

// DefineFont2 whose `glyphs` offsets all point at one glyph of `edges` edges, and a text of
// `draws` of them.
inline QByteArray fontFloodMovie(int glyphs, int edges, int draws)
{
    Bits g;
    g.shapeBits(1, 0);
    staircase(g, edges).endShape();
    Bits f;
    f.u16(1).u8(0x08).u8(0).u8(0).u16(glyphs); // wide offsets
    const std::uint32_t first = std::uint32_t(4 * glyphs + 4);
    for (int i = 0; i < glyphs; ++i)
        f.u32(first);
    f.u32(first + std::uint32_t(g.bytes.size())).raw(g.bytes);
    for (int i = 0; i < glyphs; ++i)
        f.u8('a');
    Bits t;
    t.u16(2).rect(0, 4000, 0, 3000).matrix().u8(1).u8(8);
    t.u8(0x80 | 0x08 | 0x01 | 0x02).u16(1).u16(100).u16(1000).u16(400).u8(draws);
    for (int i = 0; i < draws; ++i)
        t.ub(0, 1).sb(10, 8);
    t.align().u8(0);
    return sampleMovieOf(tag(DefineFont2, f, true) + tag(DefineText, t, true) + place(1, 2));
}

// `count` lossless bitmaps of side x side pixels whose pixel data is an empty zlib stream,
// the first drawn on a square.
inline QByteArray bitmapFloodMovie(int count, int side)
{
    QByteArray tags;
    for (int i = 0; i < count; ++i) {
        Bits b;
        b.u16(10 + i).u8(5).u16(side).u16(side).raw(zlibBytes(QByteArray()));
        tags += tag(DefineBitsLossless, b, true);
    }
    return sampleMovieOf(tags + bitmapRectShape(1, 10, 0x41, 2000, 2000, 1) + place(1, 1));
}

// A shape that starts near 2^30 twips and goes right by 65535 twips an edge, `edges` times.
inline QByteArray farShapeMovie(int edges)
{
    Bits b;
    b.u16(1).rect(0, 2000, 0, 2000).u8(1).u8(0x00).rgba(0xff0000ff).u8(0).shapeBits(1, 0);
    b.styleChange(-1, 1, -1, true, (1 << 30) - 1, 0);
    for (int i = 0; i < edges; ++i)
        b.lineTo(65535, 0);
    b.lineTo(0, 1000);
    b.endShape();
    return sampleMovieOf(tag(DefineShape3, b, true) + place(1, 1));
}

} // namespace swftest
