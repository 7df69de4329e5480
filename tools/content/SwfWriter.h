#pragma once
// A small writer of SWF files for the sample cartoons: the header, the tags a
// timeline cartoon needs (shapes with solid, gradient and bitmap fills and
// lines, lossless bitmaps, glyph fonts with static text, sprites, placement,
// stream sound), little-endian fields and bit fields as the format packs them.
#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace swf {

// Bytes in little-endian order with most-significant-bit-first bit fields.
class Bits {
public:
    void u8(int v);
    void u16(int v);
    void s16(int v);
    void u32(std::uint32_t v);
    void ub(std::uint32_t v, int n);
    void sb(std::int32_t v, int n);
    void align(); // ends a run of bit fields
    void bytes(const QByteArray& b);
    void rgb(QRgb c);
    void rgba(QRgb c);
    void string(const QString& s); // UTF-8, zero-terminated
    void rect(const QRect& twips);
    const QByteArray& data() { align(); return data_; }

    // Bits a signed (sb) or unsigned (ub) field needs to hold v.
    static int sbits(std::int64_t v);
    static int ubits(std::uint64_t v);

private:
    QByteArray data_;
    std::uint32_t acc_ = 0;
    int used_ = 0;
};

// x' = sx x + r1 y + tx, y' = r0 x + sy y + ty; translation in twips.
struct Matrix {
    double sx = 1, sy = 1, r0 = 0, r1 = 0;
    int tx = 0, ty = 0;
    static Matrix translate(int tx, int ty) { return {1, 1, 0, 0, tx, ty}; }
    static Matrix rotateScale(double degrees, double scale, int tx, int ty);
    void write(Bits& out) const;
};

struct ColorTransform { // with alpha: multiply terms in 1/256, then add
    int mr = 256, mg = 256, mb = 256, ma = 256;
    int ar = 0, ag = 0, ab = 0, aa = 0;
    void write(Bits& out) const;
};

struct Fill {
    enum Type { SOLID = 0x00, LINEAR = 0x10, RADIAL = 0x12, CLIPPED_BITMAP = 0x41 };
    Type type = SOLID;
    QRgb color = 0xFF000000;
    std::vector<std::pair<int, QRgb>> stops; // ratio 0..255, colour
    Matrix matrix;                           // gradient square or bitmap pixels to shape twips
    int bitmapId = 0;
    static Fill solid(QRgb c) { return {SOLID, c, {}, {}, 0}; }
    // A gradient over the box (twips), top to bottom for linear, from the centre for radial.
    static Fill linearDown(const QRect& box, std::vector<std::pair<int, QRgb>> stops);
    static Fill radial(QPoint centre, int radius, std::vector<std::pair<int, QRgb>> stops);
    static Fill bitmap(int id, QPoint topLeft, double twipsPerPixel);
};

struct Line {
    int width = 20; // twips
    QRgb color = 0xFF000000;
};

// One shape's outline: pieces of path, each with its fill (1-based, 0 none) and line.
class Shape {
public:
    int addFill(const Fill& f);
    int addLine(const Line& l);
    void moveTo(int x, int y, int fill, int line);
    void lineTo(int x, int y);
    void curveTo(int cx, int cy, int x, int y);
    void rect(const QRect& r, int fill, int line);
    void circle(QPoint c, int radius, int fill, int line);
    void ellipse(QPoint c, int rx, int ry, int fill, int line);
    // A painter path (cubic pieces become two quadratics each), scaled to twips.
    void path(const QPainterPath& p, double scale, QPointF offset, int fill, int line);

    // DefineShape3 (colours with alpha).
    QByteArray defineShape3(int id) const;
    // The styleless shape of a font glyph (fill 1, no line).
    QByteArray glyph() const;
    QRect bounds() const;

private:
    struct Edge {
        bool move, curve;
        int cx, cy, x, y;
        int fill, line;
    };
    void records(Bits& out, int fillBits, int lineBits) const;
    std::vector<Fill> fills_;
    std::vector<Line> lines_;
    std::vector<Edge> edges_;
    int atX_ = 0, atY_ = 0;
};

struct Glyph {
    QChar ch;
    Shape shape;  // in em units of 1024
    int advance;  // em units
};

// Tags and the movie.
class Movie {
public:
    Movie(int version, QSize stagePixels, double frameRate);
    // Tags of the root timeline (whole, with their headers), in order.
    void add(const QByteArray& tags) { tags_.append(tags); }
    // CWS: the body after the first eight bytes compressed with zlib.
    QByteArray file(bool compressed, int rootFrames) const;

    static QByteArray tagBytes(int code, const QByteArray& body);
    static QByteArray fileAttributes(bool as3 = false);
    static QByteArray setBackgroundColor(QRgb c);
    static QByteArray defineBitsLossless2(int id, const QImage& image);
    static QByteArray defineFont(int id, const std::vector<Glyph>& glyphs);
    // One line of text in glyphs of the font, drawn with its left end of the baseline at (x, y).
    static QByteArray defineText(int id, int fontId, const std::vector<Glyph>& font, const QString& text,
                                 int heightTwips, QRgb color, int x, int y);
    static QByteArray defineSprite(int id, int frames, const QByteArray& tags);
    struct Place {
        int depth = 1;
        int character = 0; // 0: move what stands at the depth
        const Matrix* matrix = nullptr;
        const ColorTransform* cx = nullptr;
        QString name;
    };
    static QByteArray placeObject2(const Place& p);
    static QByteArray removeObject2(int depth);
    static QByteArray showFrame();
    static QByteArray end();
    // MP3 stream sound: the header and one block of frames.
    static QByteArray soundStreamHead2Mp3(int rate, int samplesPerFrame);
    static QByteArray soundStreamBlockMp3(int sampleCount, const QByteArray& frames);

    enum Code {
        END = 0, SHOW_FRAME = 1, SET_BACKGROUND_COLOR = 9, DEFINE_FONT = 10, DEFINE_TEXT = 11,
        SOUND_STREAM_BLOCK = 19, PLACE_OBJECT2 = 26, REMOVE_OBJECT2 = 28, DEFINE_SHAPE3 = 32,
        DEFINE_BITS_LOSSLESS2 = 36, DEFINE_SPRITE = 39, SOUND_STREAM_HEAD2 = 45, FILE_ATTRIBUTES = 69,
    };

private:
    int version_;
    QSize stage_;
    double rate_;
    QByteArray tags_;
};

// The frames of an MP3 file (ID3 tags skipped), each with its sample count.
struct Mp3Frame {
    QByteArray bytes;
    int samples;
};
std::vector<Mp3Frame> splitMp3(const QByteArray& file, int* sampleRate);

// The glyphs of every character of the texts, drawn with the font at 1024 pixels.
std::vector<Glyph> glyphsOf(const QStringList& texts, const QString& family);

} // namespace swf
