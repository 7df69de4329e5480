// The file reader: container (FWS, CWS, ZWS), then the tag stream into a Movie.
// A tag is read through its own bounded reader, so a damaged tag can only spoil
// itself; what was read before a fatal fault is kept.
#include "platform/movie/BitReader.h"
#include "platform/movie/Movie.h"

#include <QBuffer>
#include <QImageReader>

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>

namespace kp::movie {

namespace {

// Tag codes as the file stores them. readTimeline deals with End and ShowFrame itself and passes
// the others to Reader::tag, which ignores codes not listed here.
enum Tag {
    End = 0, ShowFrame = 1, DefineShape = 2, PlaceObject = 4, RemoveObject = 5, DefineBits = 6,
    JpegTables = 8, SetBackgroundColor = 9, DefineFont = 10, DefineText = 11, DoAction = 12,
    DefineSound = 14, StartSound = 15, SoundStreamHead = 18, SoundStreamBlock = 19,
    DefineBitsLossless = 20, DefineBitsJpeg2 = 21, DefineShape2 = 22, PlaceObject2 = 26,
    RemoveObject2 = 28, DefineShape3 = 32, DefineText2 = 33, DefineBitsJpeg3 = 35,
    DefineBitsLossless2 = 36, DefineEditText = 37, DefineSprite = 39, FrameLabel = 43,
    SoundStreamHead2 = 45, DefineMorphShape = 46, DefineFont2 = 48, DoInitAction = 59,
    PlaceObject3 = 70, DoAbcOld = 72, DefineFont3 = 75, DoAbc = 82, DefineShape4 = 83,
    DefineMorphShape2 = 84, DefineBitsJpeg4 = 90,
};

const std::uint8_t* bytes(const QByteArray& a) { return reinterpret_cast<const std::uint8_t*>(a.constData()); }

// First guess at the output size: four times the input, at least 4096 bytes and never above the
// limit. 10,000 bytes in with a limit of 1,000,000 start at 40,000. Input counts up to 16 MiB, so
// the guess stays within 64 MiB however large the file is.
std::size_t firstChunk(std::size_t limit, std::size_t inSize)
{
    return std::min<std::size_t>(limit, std::max<std::size_t>(std::min<std::size_t>(inSize, 1u << 24) * 4, 4096));
}

// Inflates a zlib stream; stops at `limit` bytes of output or at the end of the input.
// `more` (if given) tells whether the stream goes on past the limit.
bool inflateBounded(const std::uint8_t* in, std::size_t inSize, std::size_t limit, QByteArray* out, std::string* why,
                    bool* more = nullptr)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        *why = "zlib would not start";
        return false;
    }
    out->resize(qsizetype(firstChunk(limit, inSize)));
    z.next_in = const_cast<Bytef*>(in);
    // zlib counts its input in 32 bits, so the size is held to what fits.
    z.avail_in = uInt(std::min<std::size_t>(inSize, 0x7fffffff));
    std::size_t produced = 0;
    int rc = Z_OK;
    while (true) {
        // The buffer grows only when it is full, doubling up to the limit. Reaching the limit
        // leaves the loop with rc still Z_OK, which the probe below relies on.
        if (produced == std::size_t(out->size())) {
            if (produced >= limit)
                break;
            out->resize(qsizetype(std::min(limit, std::max<std::size_t>(produced * 2, 4096))));
        }
        z.next_out = reinterpret_cast<Bytef*>(out->data()) + produced;
        z.avail_out = uInt(std::size_t(out->size()) - produced);
        uInt before = z.avail_out;
        rc = inflate(&z, Z_NO_FLUSH);
        produced += before - z.avail_out;
        if (rc == Z_STREAM_END)
            break;
        if (rc != Z_OK) {
            // With no input left, this error means the stream was cut off; in the other cases the
            // data itself is broken.
            if (rc == Z_BUF_ERROR && z.avail_in == 0)
                *why = "the compressed data ends early";
            else
                *why = std::string("broken zlib data") + (z.msg ? std::string(" (") + z.msg + ")" : "");
            break;
        }
        // All input is used and there was still room for output, so the stream stopped before its
        // end mark.
        if (z.avail_in == 0 && z.avail_out != 0) {
            *why = "the compressed data ends early";
            break;
        }
    }
    // Offers room for one more byte. If zlib fills it, the stream goes on past the limit; if the
    // stream ends exactly at the limit, the byte stays empty and `more` is false.
    if (more && rc == Z_OK && produced >= limit) {
        Bytef probe;
        z.next_out = &probe;
        z.avail_out = 1;
        inflate(&z, Z_NO_FLUSH);
        *more = z.avail_out == 0;
    }
    inflateEnd(&z);
    out->resize(qsizetype(produced));
    // Partial output counts as success even when `why` is set, so the caller has to look at both.
    // A limit of 0 gives no output and no reason.
    return rc == Z_STREAM_END || produced > 0;
}

// The LZMA properties: lc/lp/pb in one byte, then the dictionary size.
constexpr std::size_t kLzmaProps = 5;
// The decoder's memory besides its dictionary: literal tables (up to lc + lp = 12) and state.
constexpr std::uint64_t kLzmaOverhead = 8u << 20;

// Rebuilds the 13-byte header of a plain .lzma stream and feeds it to the decoder first, then the
// file's data after the properties, as two runs on one stream. As with inflateBounded, any output
// at all is a success and `why` may still be set.
bool unlzma(const std::uint8_t* in, std::size_t inSize, std::size_t limit, QByteArray* out, std::string* why,
            std::size_t* memory, bool* more)
{
    // The file keeps the 5 property bytes; the decoder wants them followed by the size (unknown here).
    if (inSize < kLzmaProps) {
        *why = "the LZMA header is cut short";
        return false;
    }
    std::uint8_t head[13];
    std::memcpy(head, in, kLzmaProps);
    // A size of all ones tells the decoder that the length is unknown, so it does not expect a
    // given number of bytes.
    std::memset(head + kLzmaProps, 0xff, 8);
    // Nothing reaches further back than the output's start, so a dictionary larger than the
    // output it may give is never used: it is cut to that, and the memory to match.
    const std::uint32_t dict = std::uint32_t(head[1]) | std::uint32_t(head[2]) << 8 | std::uint32_t(head[3]) << 16 |
                               std::uint32_t(head[4]) << 24;
    // A declared dictionary of 64 MiB with a limit of 1 MiB becomes 1 MiB; the lower bound is
    // 4096. The result is written back into the header in little-endian order and also sets the
    // decoder's memory limit.
    const std::uint32_t cut = std::uint32_t(std::max<std::size_t>(4096, std::min<std::size_t>(dict, limit)));
    for (int i = 0; i < 4; ++i)
        head[1 + i] = std::uint8_t(cut >> (8 * i));
    lzma_stream s = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&s, std::uint64_t(cut) + kLzmaOverhead) != LZMA_OK) {
        *why = "LZMA would not start";
        return false;
    }
    out->resize(qsizetype(firstChunk(limit, inSize)));
    std::size_t produced = 0;
    lzma_ret rc = LZMA_OK;
    // Feeds one piece of input. It returns when the decoder reports an error or the end of the
    // stream, when the limit is reached, or when the piece is used up with output room to spare;
    // `produced` and rc carry over to the next piece.
    auto run = [&](const std::uint8_t* data, std::size_t n) {
        s.next_in = data;
        s.avail_in = n;
        while (true) {
            if (produced == std::size_t(out->size())) {
                if (produced >= limit)
                    return;
                out->resize(qsizetype(std::min(limit, std::max<std::size_t>(produced * 2, 4096))));
            }
            s.next_out = reinterpret_cast<std::uint8_t*>(out->data()) + produced;
            s.avail_out = std::size_t(out->size()) - produced;
            std::size_t before = s.avail_out;
            rc = lzma_code(&s, LZMA_RUN);
            produced += before - s.avail_out;
            *memory = std::max<std::size_t>(*memory, std::size_t(lzma_memusage(&s)));
            if (rc != LZMA_OK)
                return;
            if (s.avail_in == 0 && s.avail_out != 0)
                return;
        }
    };
    run(head, sizeof head);
    if (rc == LZMA_OK)
        run(in + kLzmaProps, inSize - kLzmaProps);
    // A memory refusal is told apart from damage. If decoding went well but stopped short of the
    // limit without an end mark, the data was cut off.
    if (rc != LZMA_OK && rc != LZMA_STREAM_END)
        *why = rc == LZMA_MEMLIMIT_ERROR ? "the LZMA data asks for too much memory" : "broken LZMA data";
    else if (rc == LZMA_OK && produced < limit)
        *why = "the compressed data ends early";
    // The same one-byte probe as for zlib, made only if decoding stopped at the limit with input
    // left over.
    if (rc == LZMA_OK && produced >= limit && s.avail_in > 0) {
        std::uint8_t probe;
        s.next_out = &probe;
        s.avail_out = 1;
        const lzma_ret probed = lzma_code(&s, LZMA_RUN);
        *more = (probed == LZMA_OK || probed == LZMA_STREAM_END) && s.avail_out == 0;
    }
    lzma_end(&s);
    out->resize(qsizetype(produced));
    return produced > 0;
}

// A 5-bit field gives the width of the four numbers, stored as left, right, top, bottom.
// normalized swaps reversed sides, so width and height do not come out negative.
QRectF readRect(BitReader& r)
{
    r.align();
    int n = int(r.ub(5));
    double x0 = r.sb(n), x1 = r.sb(n), y0 = r.sb(n), y1 = r.sb(n);
    r.align();
    return QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized();
}

// Scale and rotation are optional pairs and default to 1 and 0; the translation is always there.
// The result maps x to sx*x + r1*y + tx and y to r0*x + sy*y + ty, which fixes the order of the
// constructor's arguments.
QTransform readMatrix(BitReader& r)
{
    r.align();
    double sx = 1, sy = 1, r0 = 0, r1 = 0;
    if (r.flag()) {
        int n = int(r.ub(5));
        sx = r.fb(n);
        sy = r.fb(n);
    }
    if (r.flag()) {
        int n = int(r.ub(5));
        r0 = r.fb(n);
        r1 = r.fb(n);
    }
    int n = int(r.ub(5));
    double tx = r.sb(n), ty = r.sb(n);
    r.align();
    return QTransform(sx, r0, r1, sy, tx, ty);
}

// The flag for the added terms comes first, but the factors are stored before them. 256 stands for
// 1, so 128 gives a factor of 0.5. Without alpha the fourth channel keeps its defaults.
ColorTransform readCxform(BitReader& r, bool withAlpha)
{
    r.align();
    ColorTransform c;
    bool hasAdd = r.flag(), hasMul = r.flag();
    int n = int(r.ub(4));
    int channels = withAlpha ? 4 : 3;
    if (hasMul)
        for (int i = 0; i < channels; ++i)
            c.mul[i] = r.sb(n) / 256.0;
    if (hasAdd)
        for (int i = 0; i < channels; ++i)
            c.add[i] = r.sb(n);
    r.align();
    return c;
}

QColor readRgb(BitReader& r)
{
    // Reading into variables fixes the order of the bytes; as constructor arguments the reads
    // could run in any order.
    int red = r.u8(), green = r.u8(), blue = r.u8();
    return QColor(red, green, blue);
}
QColor readRgba(BitReader& r)
{
    int red = r.u8(), green = r.u8(), blue = r.u8(), alpha = r.u8();
    return QColor(red, green, blue, alpha);
}

// A JPEG stream some tools start with a stray EOI+SOI; the decoder wants it without.
QByteArray cleanJpeg(QByteArray data)
{
    // Loops because the stray pair may be repeated; only the very start of the data is touched.
    while (data.size() >= 4 && quint8(data[0]) == 0xff && quint8(data[1]) == 0xd9 && quint8(data[2]) == 0xff &&
           quint8(data[3]) == 0xd8)
        data.remove(0, 4);
    return data;
}

// The picture formats a JPEG tag may hold, told by their first bytes; null for any other.
const char* pictureFormat(const QByteArray& data)
{
    if (data.startsWith("\xff\xd8"))
        return "jpeg";
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return "gif";
    return nullptr;
}

// Decodes a JPEG, PNG or GIF picture only (no other image plugin sees the bytes), once its
// declared size fits: `admit` charges its pixels before they are decoded.
template <class Admit>
QImage decodeImage(const QByteArray& data, std::string* why, Admit admit, std::int64_t* decoded)
{
    const char* format = pictureFormat(data);
    if (!format) {
        *why = "a bitmap is not JPEG, PNG or GIF";
        return {};
    }
    QBuffer buf;
    buf.setData(data);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, format);
    // Both kinds of detection are off so that the reader stays with the format chosen from the
    // first bytes.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // Qt takes this limit in MiB. It covers the largest allowed picture at four bytes a pixel,
    // plus one for the part the shift cuts off.
    reader.setAllocationLimit(int((Limits::maxBitmapPixels * 4) >> 20) + 1);
    // Asks for the size before any pixels are decoded, so an oversized picture can be refused
    // cheaply. The checks below multiply in 64 bits to keep the product from overflowing.
    const QSize size = reader.size();
    if (!size.isValid()) {
        *why = "a bitmap cannot be decoded";
        return {};
    }
    if (size.width() > Limits::maxBitmapSide || size.height() > Limits::maxBitmapSide ||
        qint64(size.width()) * size.height() > Limits::maxBitmapPixels) {
        *why = "a bitmap is too large";
        return {};
    }
    const qint64 declared = qint64(size.width()) * size.height();
    if (!admit(declared)) {
        *why = "the bitmaps are too large in total";
        return {};
    }
    *decoded += declared;
    QImage img = reader.read();
    if (img.isNull()) {
        *why = "a bitmap cannot be decoded";
        return {};
    }
    // A picture larger than its header said (turned by its metadata, say) pays the rest.
    if (const qint64 extra = qint64(img.width()) * img.height() - declared; extra > 0 && !admit(extra)) {
        *why = "the bitmaps are too large in total";
        return {};
    }
    return img;
}

// Sample rates in hertz, indexed by a 2-bit field, which cannot reach past the fourth entry.
const int kRates[4] = {5512, 11025, 22050, 44100};

// Fills a Movie from its tag stream. One Reader serves the root and the sprites inside it, because
// the JPEG tables, the first warning and the budget carry over from tag to tag. Characters go into
// the movie under their ids, while placements, actions and sounds go into the frame being built.
class Reader {
public:
    explicit Reader(Movie& m) : movie(m), budget(m.budget) {}

    Movie& movie;
    Budget& budget;
    std::string warning;

    void readTimeline(BitReader& r, Timeline& tl, bool isRoot);

private:
    // Set by a JpegTables tag and used by the DefineBits tags that come after it.
    QByteArray jpegTables;

    // Keeps the first warning, which is the one readMovie may report; later ones are dropped.
    void warn(const std::string& w)
    {
        if (warning.empty())
            warning = w;
    }
    void tag(int code, BitReader& t, Timeline& tl, bool isRoot, Frame& frame);
    void readShape(int version, BitReader& t);
    void readMorph(int version, BitReader& t);
    bool readFillStyle(BitReader& r, int version, FillStyle& f, FillStyle* end);
    bool readStyles(BitReader& r, int version, ShapeLayer& layer, std::vector<FillStyle>* endFills,
                    std::vector<LineStyle>* endLines);
    bool readEdges(BitReader& r, int version, std::vector<ShapeLayer>& layers, bool morph);
    void readBitsJpeg(int code, BitReader& t);
    void readLossless(int code, BitReader& t);
    void readFont(int code, BitReader& t);
    void readText(int code, BitReader& t);
    void readEditText(BitReader& t);
    void readSound(BitReader& t);
    void readActions(BitReader& t, Frame& frame);
    void unsupported(const std::string& what)
    {
        if (!movie.hasUnsupportedActions) {
            movie.hasUnsupportedActions = true;
            movie.unsupportedWhat = what;
        }
    }
    // Shapes, fonts, sounds and all other kinds share one set of ids, so a clash between two kinds
    // counts as a second definition too.
    void define(int id, Character c)
    {
        if (movie.characters.count(id)) {
            warn("character " + std::to_string(id) + " is defined twice");
            return; // the first definition stays
        }
        movie.characters[id] = std::move(c);
    }
    // Sets the kind and the one pointer of Character that goes with it, so that code switching on
    // the kind finds that pointer filled.
    template <class T>
    void put(int id, Character::Kind kind, std::shared_ptr<T> Character::*member, std::shared_ptr<T> value)
    {
        Character c;
        c.kind = kind;
        c.*member = std::move(value);
        define(id, std::move(c));
    }
    void takeImage(QImage img, int id);
    // Takes n of a kind from the movie's budget; past it, warns once and takes nothing.
    bool charge(Budget::Kind kind, std::int64_t n, std::int64_t each)
    {
        if (budget.charge(kind, n, each))
            return true;
        warn("the movie holds more than its size allows; the rest is left out");
        return false;
    }
    // Pixels have a total limit of their own, tested first; then they are charged by the byte like
    // everything else.
    bool chargePixels(qint64 n)
    {
        if (budget.count[Budget::Pixels] + n > Limits::maxTotalBitmapPixels) {
            warn("the bitmaps are too large in total");
            return false;
        }
        return charge(Budget::Pixels, n, Budget::pixelBytes);
    }
    bool chargeRecord(std::size_t bytes) { return charge(Budget::Records, 1, std::int64_t(bytes)); }
};

// Stores the picture in one format, premultiplied ARGB, whatever its source. A null picture
// defines nothing.
void Reader::takeImage(QImage img, int id)
{
    if (img.isNull()) {
        warn("bitmap " + std::to_string(id) + " cannot be decoded");
        return;
    }
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    put(id, Character::BitmapKind, &Character::bitmap, std::move(bitmap));
}

// Reads one fill. A non-null `end` means a morph, where start and end values alternate in the
// file. `*end = f` copies the type and the shared settings before the end's own values are read
// over them. Returns false for an unknown type or when the data runs out.
bool Reader::readFillStyle(BitReader& r, int version, FillStyle& f, FillStyle* end)
{
    const bool morph = end != nullptr;
    int type = r.u8();
    auto color = [&] { return (version >= 3 || morph) ? readRgba(r) : readRgb(r); };
    if (type == 0x00) {
        f.type = FillStyle::Solid;
        f.color = color();
        if (morph) {
            *end = f;
            end->color = readRgba(r);
        }
    } else if (type == 0x10 || type == 0x12 || type == 0x13) {
        f.type = type == 0x10 ? FillStyle::Linear : type == 0x12 ? FillStyle::Radial : FillStyle::Focal;
        f.matrix = readMatrix(r);
        if (morph) {
            *end = f;
            end->matrix = readMatrix(r);
        }
        r.align();
        f.spread = int(r.ub(2));
        f.interpolation = int(r.ub(2));
        int n = int(r.ub(4));
        // The copy into `end` was made before these two were read, so they are handed over here.
        if (morph) {
            end->spread = f.spread;
            end->interpolation = f.interpolation;
        }
        // Each stop is a position byte, 255 standing for 1.0, and a colour; in a morph the end's
        // position and colour follow directly.
        for (int i = 0; i < n; ++i) {
            double ratio = r.u8() / 255.0;
            QColor c = color();
            f.stops.push_back({ratio, c});
            if (morph) {
                double er = r.u8() / 255.0;
                end->stops.push_back({er, readRgba(r)});
            }
        }
        // Qt paints a gradient without stops from black to white; a single transparent stop makes
        // it paint nothing.
        if (f.stops.empty())
            f.stops.push_back({0.0, QColor(0, 0, 0, 0)});
        if (morph && end->stops.empty())
            end->stops = f.stops;
        if (type == 0x13) {
            // Held to -1 to 1 so that the focus stays within the circle's radius.
            f.focal = std::clamp(r.fixed8(), -1.0, 1.0);
            if (morph)
                end->focal = std::clamp(r.fixed8(), -1.0, 1.0);
        }
    } else if (type >= 0x40 && type <= 0x43) {
        f.type = FillStyle::Bitmap;
        f.bitmapId = r.u16();
        f.matrix = readMatrix(r);
        // 0x40 is tiled and smooth, 0x41 drawn once and smooth, 0x42 tiled and unsmoothed, 0x43
        // drawn once and unsmoothed.
        f.repeat = type == 0x40 || type == 0x42;
        f.smooth = type == 0x40 || type == 0x41;
        if (morph) {
            *end = f;
            end->matrix = readMatrix(r);
        }
    } else {
        // The length of an unknown style cannot be told, so nothing after it can be found and the
        // whole style list is given up.
        warn("unknown fill style " + std::to_string(type));
        return false;
    }
    return !r.failed();
}

// Reads the fill list and then the line list into `layer`, and for a morph the end styles into the
// two other lists at matching positions. On false, what was read so far stays in place.
bool Reader::readStyles(BitReader& r, int version, ShapeLayer& layer, std::vector<FillStyle>* endFills,
                        std::vector<LineStyle>* endLines)
{
    const bool morph = endFills != nullptr;
    r.align();
    // A count byte of 255 means that a 16-bit count follows; in version 1 shapes it is simply 255.
    int n = r.u8();
    if (n == 0xff && (version >= 2 || morph))
        n = r.u16();
    for (int i = 0; i < n && !r.failed(); ++i) {
        FillStyle f, e;
        if (!readFillStyle(r, version, f, morph ? &e : nullptr))
            return false;
        // Charged once the style is read and its stops are known, but before it is kept. A morph
        // pays for two, start and end.
        if (!charge(Budget::Records, morph ? 2 : 1, sizeof(FillStyle) + sizeof(QGradientStop) * f.stops.size()))
            return false;
        layer.fills.push_back(f);
        if (morph)
            endFills->push_back(e);
    }
    n = r.u8();
    if (n == 0xff && (version >= 2 || morph))
        n = r.u16();
    for (int i = 0; i < n && !r.failed(); ++i) {
        LineStyle l;
        l.width = r.u16();
        // In a morph both widths stand before the colours, so the end width is held here until `e`
        // is complete.
        double endWidth = morph ? r.u16() : 0;
        LineStyle e;
        if (version >= 4) {
            // These fields fill exactly 16 bits (2+2+1+3+5+1+2). The ones that are not used must
            // still be read, or what follows would be out of step.
            int startCap = int(r.ub(2));
            int join = int(r.ub(2));
            l.hasFill = r.flag();
            r.ub(3); // no h/v scale, pixel hinting
            r.ub(5);
            r.ub(1); // no close
            r.ub(2); // end cap: one cap per pen here
            l.cap = startCap == 1 ? Qt::FlatCap : startCap == 2 ? Qt::SquareCap : Qt::RoundCap;
            l.join = join == 1 ? Qt::BevelJoin : join == 2 ? Qt::MiterJoin : Qt::RoundJoin;
            // The limit is in 256ths, so 768 means 3.0, and it is present only for miter joins.
            // Values below 1 are raised to 1.
            if (join == 2)
                l.miterLimit = std::max(1.0, r.u16() / 256.0);
            e = l;
            if (l.hasFill) {
                if (!readFillStyle(r, version, l.fill, morph ? &e.fill : nullptr))
                    return false;
                l.color = l.fill.color;
                e.color = e.fill.color;
            } else {
                l.color = readRgba(r);
                e.color = morph ? readRgba(r) : l.color;
            }
        } else {
            l.color = (version >= 3 || morph) ? readRgba(r) : readRgb(r);
            e = l;
            if (morph)
                e.color = readRgba(r);
        }
        // Set last, since the copies from `l` above would overwrite it.
        e.width = endWidth;
        if (!charge(Budget::Records, morph ? 2 : 1, sizeof(LineStyle) + sizeof(QGradientStop) * l.fill.stops.size()))
            return false;
        layer.lines.push_back(l);
        if (morph)
            endLines->push_back(e);
    }
    return !r.failed();
}

// A coordinate summed from deltas, held within what an edge stores.
int saturated(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Shape records into edges; new style lists open a new layer. Morph records may not change styles.
// Every record is charged to the movie's budget before it is kept.
bool Reader::readEdges(BitReader& r, int version, std::vector<ShapeLayer>& layers, bool morph)
{
    r.align();
    // The widths, in bits, of the style numbers in the records that follow. A width of 0 is
    // possible.
    int fillBits = int(r.ub(4)), lineBits = int(r.ub(4));
    int x = 0, y = 0, fill0 = 0, fill1 = 0, line = 0;
    std::size_t count = 0;
    // Edges go to layers.back(), so there has to be at least one layer.
    if (layers.empty())
        layers.emplace_back();
    while (!r.failed()) {
        // Style changes and the end record count as well as edges, so a long run of records that
        // draw nothing also ends.
        if (++count > Limits::maxEdgesPerShape) {
            warn("a shape has too many records");
            return false;
        }
        if (!charge(Budget::Edges, 1, Budget::edgeBytes))
            return false;
        // A 0 bit opens a style change with five flags. All five clear marks the end of the shape,
        // the single way to return true.
        if (!r.flag()) {
            int flags = int(r.ub(5));
            if (flags == 0)
                return true;
            bool newStyles = flags & 0x10, hasLine = flags & 0x08, hasFill1 = flags & 0x04,
                 hasFill0 = flags & 0x02, moveTo = flags & 0x01;
            // A move gives the new position itself and not a distance from the old one.
            if (moveTo) {
                int n = int(r.ub(5));
                x = r.sb(n);
                y = r.sb(n);
            }
            if (hasFill0)
                fill0 = int(r.ub(fillBits));
            if (hasFill1)
                fill1 = int(r.ub(fillBits));
            if (hasLine)
                line = int(r.ub(lineBits));
            if (newStyles) {
                if (morph) {
                    warn("a morph shape changes its styles");
                    return false;
                }
                // The new styles get a layer of their own, and later edges go there because their
                // style numbers refer to the new lists. The number widths follow the lists in the
                // file and are read again.
                ShapeLayer layer;
                if (!readStyles(r, version, layer, nullptr, nullptr))
                    return false;
                layers.push_back(std::move(layer));
                r.align();
                fillBits = int(r.ub(4));
                lineBits = int(r.ub(4));
                fill0 = fill1 = line = 0;
            }
            continue;
        }
        Edge e{};
        e.x0 = x;
        e.y0 = y;
        if (r.flag()) { // straight
            // Widths are stored less two, so a stored 0 means 2 bits.
            int n = int(r.ub(4)) + 2;
            std::int64_t dx = 0, dy = 0;
            // One flag says that both distances are given. Without it, a second flag picks a
            // vertical line (1) or a horizontal one (0), and the other distance stays 0.
            if (r.flag()) {
                dx = r.sb(n);
                dy = r.sb(n);
            } else if (r.flag()) {
                dy = r.sb(n);
            } else {
                dx = r.sb(n);
            }
            e.curve = false;
            e.x1 = saturated(x + dx);
            e.y1 = saturated(y + dy);
            // A straight edge gets its midpoint as control point, which gives the same line when
            // it is treated as a curve: from 0 to 100 the control is at 50. The difference is
            // taken in 64 bits because two int ends can lie further apart than an int holds.
            e.cx = saturated(x + (std::int64_t(e.x1) - x) / 2);
            e.cy = saturated(y + (std::int64_t(e.y1) - y) / 2);
        } else {
            int n = int(r.ub(4)) + 2;
            // The control point is measured from the start and the end point from the control
            // point, so the order of these steps matters.
            std::int64_t cdx = r.sb(n), cdy = r.sb(n), adx = r.sb(n), ady = r.sb(n);
            e.curve = true;
            e.cx = saturated(x + cdx);
            e.cy = saturated(y + cdy);
            e.x1 = saturated(e.cx + adx);
            e.y1 = saturated(e.cy + ady);
        }
        // Values read past the end of the data are not real, so this last edge is dropped and the
        // earlier ones are kept.
        if (r.failed())
            break;
        x = e.x1;
        y = e.y1;
        e.fill0 = fill0;
        e.fill1 = fill1;
        e.line = line;
        layers.back().edges.push_back(e);
    }
    warn("a shape ends early");
    return false;
}

// Reads styles and edges and stores the finished paths. A shape that breaks off is still defined
// with what it has, as long as its first layer got some edges.
void Reader::readShape(int version, BitReader& t)
{
    int id = t.u16();
    auto shape = std::make_shared<Shape>();
    shape->bounds = readRect(t);
    // Version 4 has a second rectangle and a byte of flags here, skipped because nothing here uses
    // them.
    if (version == 4) {
        readRect(t);
        t.u8();
    }
    ShapeLayer first;
    bool ok = readStyles(t, version, first, nullptr, nullptr);
    // Pushed even if the styles failed, so that front() below has a layer to look at.
    shape->layers.push_back(std::move(first));
    if (ok)
        readEdges(t, version, shape->layers, false);
    if (t.failed() && shape->layers.front().edges.empty()) {
        warn("shape " + std::to_string(id) + " is cut short");
        return;
    }
    // The paths hold copies of the coordinates, so the edges can go afterwards but not before. The
    // swap gives the memory back, which clear would not.
    shape->built = buildPaths(shape->layers);
    for (ShapeLayer& layer : shape->layers)
        std::vector<Edge>().swap(layer.edges); // drawn from the paths; the edges are not kept
    put(id, Character::ShapeKind, &Character::shape, std::move(shape));
}

// Reads the two forms of a morph. The styles carry start and end values side by side, the edges
// come as two separate lists, and Edge number i of one list belongs to number i of the other.
void Reader::readMorph(int version, BitReader& t)
{
    int id = t.u16();
    auto m = std::make_shared<MorphShape>();
    m->startBounds = readRect(t);
    m->endBounds = readRect(t);
    if (version == 2) {
        readRect(t);
        readRect(t);
        t.u8();
    }
    std::uint32_t offset = t.u32();
    // The offset counts from just after its own field, so the place is worked out before anything
    // more is read.
    std::size_t endAt = t.pos() + offset;
    ShapeLayer styles;
    bool ok = readStyles(t, version == 2 ? 4 : 3, styles, &m->endFills, &m->endLines);
    m->fills = styles.fills;
    m->lines = styles.lines;
    std::vector<ShapeLayer> start(1), end(1);
    if (ok)
        readEdges(t, 3, start, true);
    if (ok && offset != 0 && endAt < t.size()) {
        // t.here() - t.pos() is the start of the tag, wherever the start edges left the reader.
        // The end edges get a reader of their own and can be found even if the start edges broke
        // off.
        BitReader e(t.here() - t.pos() + endAt, t.size() - endAt);
        readEdges(e, 3, end, true);
    }
    m->startEdges = std::move(start.front().edges);
    m->endEdges = std::move(end.front().edges);
    // The lists are paired by index, so the longer is cut to the length of the shorter; unpaired
    // edges are lost, not guessed.
    if (m->endEdges.size() != m->startEdges.size()) {
        warn("a morph shape's start and end differ");
        std::size_t n = std::min(m->endEdges.size(), m->startEdges.size());
        m->endEdges.resize(n);
        m->startEdges.resize(n);
    }
    put(id, Character::MorphKind, &Character::morph, std::move(m));
}

// Reads the four tags that hold a packed picture. The later two also carry the size of the picture
// data, after which a zlib-packed alpha plane follows.
void Reader::readBitsJpeg(int code, BitReader& t)
{
    int id = t.u16();
    std::uint32_t alphaOffset = 0;
    if (code == DefineBitsJpeg3 || code == DefineBitsJpeg4)
        alphaOffset = t.u32();
    if (code == DefineBitsJpeg4)
        t.u16(); // deblocking
    if (t.failed())
        return;
    std::size_t imageSize = t.remaining();
    // The declared size is cut to what the tag holds, so that the copy below stays inside it.
    if (alphaOffset)
        imageSize = std::min<std::size_t>(alphaOffset, imageSize);
    QByteArray data(reinterpret_cast<const char*>(t.here()), qsizetype(imageSize));
    if (code == DefineBits) {
        // The shared tables, then the image without its own start marker.
        QByteArray tables = cleanJpeg(jpegTables);
        // Dropping the end marker of the tables and the start marker of the image joins the two
        // into one stream with a single start and a single end.
        if (tables.endsWith("\xff\xd9"))
            tables.chop(2);
        data = cleanJpeg(data);
        if (data.startsWith("\xff\xd8") && !tables.isEmpty())
            data = tables + data.mid(2);
    } else {
        data = cleanJpeg(data);
    }
    std::string why;
    QImage img = decodeImage(data, &why, [this](qint64 n) { return chargePixels(n); }, &budget.decodedPixels);
    if (img.isNull()) {
        warn("bitmap " + std::to_string(id) + ": " + why);
        return;
    }
    if (alphaOffset && alphaOffset < t.remaining()) {
        QByteArray alpha;
        std::string zwhy;
        // One alpha byte for each pixel. This is also the inflate limit, so output of any other
        // size means a damaged plane; the picture is then kept without it, with a warning.
        std::size_t want = std::size_t(img.width()) * std::size_t(img.height());
        inflateBounded(t.here() + alphaOffset, t.remaining() - alphaOffset, want, &alpha, &zwhy);
        if (std::size_t(alpha.size()) == want) {
            img = img.convertToFormat(QImage::Format_ARGB32);
            for (int yy = 0; yy < img.height(); ++yy) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
                // The plane has no padding between rows: row yy starts at yy times the width.
                const auto* a = bytes(alpha) + std::size_t(yy) * std::size_t(img.width());
                for (int xx = 0; xx < img.width(); ++xx)
                    line[xx] = (line[xx] & 0x00ffffff) | (QRgb(a[xx]) << 24);
            }
        } else {
            warn("bitmap " + std::to_string(id) + ": its alpha plane is damaged");
        }
    }
    takeImage(img, id);
}

// Reads an uncompressed-style picture packed with zlib: format 3 uses a colour table, format 4 has
// 15-bit colours and format 5 has four bytes a pixel. Sizes are checked and charged from the
// header before anything is inflated.
void Reader::readLossless(int code, BitReader& t)
{
    int id = t.u16();
    int format = t.u8();
    int w = t.u16(), h = t.u16();
    // The table size is stored less one, so 255 means 256 colours.
    int tableSize = format == 3 ? t.u8() + 1 : 0;
    if (t.failed())
        return;
    if (w == 0 || h == 0 || w > Limits::maxBitmapSide || h > Limits::maxBitmapSide ||
        qint64(w) * h > Limits::maxBitmapPixels) {
        warn("bitmap " + std::to_string(id) + " has an absurd size");
        return;
    }
    const bool alpha = code == DefineBitsLossless2;
    std::size_t rowBytes;
    std::size_t tableBytes = std::size_t(tableSize) * (alpha ? 4 : 3);
    // Rows are padded to a multiple of four bytes: at width 5 a row takes 8 bytes in format 3 and
    // 12 in format 4. Format 5 needs no padding.
    if (format == 3)
        rowBytes = (std::size_t(w) + 3) & ~std::size_t(3);
    else if (format == 4)
        rowBytes = (std::size_t(w) * 2 + 3) & ~std::size_t(3);
    else if (format == 5)
        rowBytes = std::size_t(w) * 4;
    else {
        warn("bitmap " + std::to_string(id) + " has an unknown format");
        return;
    }
    // Charged from the declared size before anything is inflated or drawn.
    if (!chargePixels(qint64(w) * h))
        return;
    std::size_t want = tableBytes + rowBytes * std::size_t(h);
    budget.decodedPixels += qint64(w) * h;
    QByteArray raw;
    std::string why;
    inflateBounded(t.here(), t.remaining(), want, &raw, &why);
    // Missing data is filled up with zeros to the full size, so the loops below can read every row
    // without testing the length.
    if (std::size_t(raw.size()) < want) {
        warn("bitmap " + std::to_string(id) + " is cut short");
        raw.append(QByteArray(qsizetype(want - std::size_t(raw.size())), '\0'));
    }
    const std::uint8_t* p = bytes(raw);
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return;
    std::vector<QRgb> table(static_cast<std::size_t>(tableSize));
    for (int i = 0; i < tableSize; ++i) {
        const std::uint8_t* c = p + std::size_t(i) * (alpha ? 4 : 3);
        int a = alpha ? c[3] : 255;
        table[std::size_t(i)] = qPremultiply(qRgba(c[0], c[1], c[2], a)); // table entries are straight
    }
    const std::uint8_t* pix = p + tableBytes;
    for (int yy = 0; yy < h; ++yy) {
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(yy));
        const std::uint8_t* row = pix + rowBytes * std::size_t(yy);
        for (int xx = 0; xx < w; ++xx) {
            if (format == 3) {
                int i = row[xx];
                // An index past the table gives a transparent pixel instead of reading beyond it.
                out[xx] = i < tableSize ? table[std::size_t(i)] : 0;
            } else if (format == 4) {
                // The two bytes come high byte first, with five bits a channel. 31 becomes 255 and
                // 16 becomes 131.
                int v = (row[2 * xx] << 8) | row[2 * xx + 1];
                int r5 = (v >> 10) & 31, g5 = (v >> 5) & 31, b5 = v & 31;
                out[xx] = qRgb(r5 * 255 / 31, g5 * 255 / 31, b5 * 255 / 31);
            } else {
                const std::uint8_t* c = row + 4 * xx;
                if (alpha) {
                    // Premultiplied already; a channel above alpha would overflow the blend.
                    int a = c[0];
                    out[xx] = qRgba(std::min<int>(c[1], a), std::min<int>(c[2], a), std::min<int>(c[3], a), a);
                } else {
                    out[xx] = qRgb(c[1], c[2], c[3]);
                }
            }
        }
    }
    takeImage(img, id);
}

// Reads the glyph outlines of the three font tags. All find the glyphs through offsets counted
// from `base`, the start of the offset table itself, so `base` is taken before the table is read.
void Reader::readFont(int code, BitReader& t)
{
    int id = t.u16();
    auto font = std::make_shared<Font>();
    const std::uint8_t* base = nullptr;
    std::size_t baseSize = 0;
    std::vector<std::uint32_t> offsets;
    int count = 0;
    bool wideOffsets = false;
    if (code == DefineFont) {
        base = t.here();
        baseSize = t.remaining();
        std::uint16_t first = t.u16();
        // This tag stores no count. The first offset points just behind the table of 2-byte
        // offsets, so it is also the table's size: 20 means 10 glyphs.
        count = first / 2;
        if (count > 0)
            offsets.push_back(first);
        for (int i = 1; i < count && !t.failed(); ++i)
            offsets.push_back(t.u16());
    } else {
        int flags = t.u8();
        t.u8(); // language
        int nameLen = t.u8();
        for (int i = 0; i < nameLen; ++i)
            font->name.push_back(char(t.u8()));
        font->bold = flags & 0x01;
        font->italic = flags & 0x02;
        wideOffsets = flags & 0x08;
        count = t.u16();
        base = t.here();
        baseSize = t.remaining();
        for (int i = 0; i < count && !t.failed(); ++i)
            offsets.push_back(wideOffsets ? t.u32() : t.u16());
        // Glyphs of this tag are drawn on an em of 20480 units; the renderer divides by it when it
        // scales a run.
        if (code == DefineFont3)
            font->emSquare = 20480;
    }
    if (t.failed()) {
        warn("font " + std::to_string(id) + " is cut short");
        return;
    }
    // A glyph's records run to the next glyph's start (or the code table's), never over another
    // glyph's; glyphs at the same offset are one glyph, read once.
    std::vector<std::uint32_t> starts(offsets);
    if (code != DefineFont && count > 0 && t.remaining() >= 2)
        starts.push_back(wideOffsets ? t.u32() : t.u16()); // the code table follows the glyphs
    // The end of the data closes the list, so that an offset inside the data has a larger entry to
    // find.
    starts.push_back(std::uint32_t(std::min<std::size_t>(baseSize, 0xffffffffu)));
    std::sort(starts.begin(), starts.end());
    std::map<std::uint32_t, QPainterPath> read;
    for (int i = 0; i < count; ++i) {
        Glyph g;
        const std::uint32_t at = offsets[std::size_t(i)];
        if (at < baseSize) {
            auto known = read.find(at);
            if (known == read.end()) {
                // upper_bound skips equal offsets: with starts at 20, 50, 50 and 90, the glyph at
                // 50 ends at 90.
                const std::uint32_t end = *std::upper_bound(starts.begin(), starts.end(), at);
                BitReader gr(base + at, std::min<std::size_t>(end, baseSize) - at);
                std::vector<ShapeLayer> layers(1);
                readEdges(gr, 1, layers, false);
                // Glyphs fill with the text's colour, style 1 on either side.
                for (auto& layer : layers)
                    if (layer.fills.empty())
                        layer.fills.push_back(FillStyle{});
                // Of the built shape just the joint fill outline is kept, and glyphs with the same
                // offset share it.
                known = read.emplace(at, buildPaths(layers).fillOutline).first;
            }
            g.path = known->second;
        }
        // A glyph with an offset outside the data is added with an empty path, so the positions
        // still match the indexes that texts use.
        font->glyphs.push_back(std::move(g));
    }
    put(id, Character::FontKind, &Character::font, std::move(font));
}

// Splits a text into runs. A record changes just the settings its flags name, and the others carry
// over from the record before.
void Reader::readText(int code, BitReader& t)
{
    int id = t.u16();
    auto text = std::make_shared<Text>();
    text->bounds = readRect(t);
    text->matrix = readMatrix(t);
    int glyphBits = t.u8(), advanceBits = t.u8();
    // Widths above 32 bits cannot be read as one number, so the text is given up before any glyph
    // is taken.
    if (glyphBits > 32 || advanceBits > 32 || t.failed()) {
        warn("text " + std::to_string(id) + " is damaged");
        return;
    }
    TextRun style; // font, colour, line and height carry from record to record
    double x = 0;
    while (!t.failed()) {
        int flags = t.u8();
        if (flags == 0)
            break;
        // The order of these reads is that of the file, not that of the flag bits. The height
        // comes last although it shares its flag with the font.
        if (flags & 0x08)
            style.fontId = t.u16();
        if (flags & 0x04)
            style.color = code == DefineText2 ? readRgba(t) : readRgb(t);
        if (flags & 0x01)
            x = t.s16();
        if (flags & 0x02)
            style.y = t.s16();
        if (flags & 0x08)
            style.height = t.u16();
        int n = t.u8();
        // Entries of 0 bits take no bytes at all: each is charged before it is kept.
        if (!charge(Budget::Records, 1, sizeof(TextRun)) || !charge(Budget::GlyphEntries, n, sizeof(TextGlyph)))
            break;
        TextRun run = style;
        run.glyphs.reserve(std::size_t(n));
        for (int i = 0; i < n && !t.failed(); ++i) {
            int index = int(t.ub(glyphBits));
            int advance = t.sb(advanceBits);
            // A glyph is stored at the position before its advance. From x = 100 with advances 60
            // and 40 the glyphs stand at 100 and 160, and a next record without its own x goes on
            // at 200.
            run.glyphs.push_back({index, x});
            x += advance;
        }
        t.align();
        text->runs.push_back(std::move(run));
    }
    put(id, Character::TextKind, &Character::text, std::move(text));
}

// Reads a text field. The optional parts follow each other without markers, so those that are not
// used (class name, maximum length, variable name) are still read to reach the next one.
void Reader::readEditText(BitReader& t)
{
    int id = t.u16();
    auto e = std::make_shared<EditText>();
    e->bounds = readRect(t);
    int f1 = t.u8(), f2 = t.u8();
    bool hasText = f1 & 0x80, hasColor = f1 & 0x04, hasMax = f1 & 0x02, hasFont = f1 & 0x01;
    bool hasFontClass = f2 & 0x80, hasLayout = f2 & 0x20;
    e->wordWrap = f1 & 0x40;
    e->multiline = f1 & 0x20;
    e->border = f2 & 0x08;
    e->html = f2 & 0x02;
    if (hasFont)
        e->fontId = t.u16();
    if (hasFontClass)
        t.str();
    // One height serves both ways of naming a font, so it is present with either flag.
    if (hasFont || hasFontClass)
        e->height = t.u16();
    if (hasColor)
        e->color = readRgba(t);
    if (hasMax)
        t.u16();
    if (hasLayout) {
        e->align = t.u8();
        e->leftMargin = t.u16();
        e->rightMargin = t.u16();
        e->indent = t.u16();
        e->leading = t.s16();
    }
    t.str(); // variable name
    if (hasText)
        e->text = QString::fromUtf8(t.str());
    put(id, Character::EditTextKind, &Character::editText, std::move(e));
}

// Reads a sound's header and copies the rest of the tag undecoded. The first four fields share one
// byte: 4 bits of format, 2 of rate and one each for sample size and channels.
void Reader::readSound(BitReader& t)
{
    int id = t.u16();
    auto s = std::make_shared<Sound>();
    s->format = int(t.ub(4));
    s->rate = kRates[t.ub(2)];
    s->bits = t.flag() ? 16 : 8;
    s->channels = t.flag() ? 2 : 1;
    s->sampleCount = t.u32();
    if (s->format == 2)
        t.u16(); // seek samples
    if (t.failed())
        return;
    s->data = QByteArray(reinterpret_cast<const char*>(t.here()), qsizetype(t.remaining()));
    put(id, Character::SoundKind, &Character::sound, std::move(s));
}

// Turns the plain timeline actions into FrameActions. Other codes are noted as unsupported and
// passed over, and the actions after them are still read.
void Reader::readActions(BitReader& t, Frame& frame)
{
    while (!t.atEnd()) {
        int code = t.u8();
        if (code == 0)
            break;
        // Codes from 0x80 up are followed by a length and a body; lower codes stand alone.
        std::size_t len = code >= 0x80 ? t.u16() : 0;
        if (len > t.remaining())
            break;
        BitReader a(t.here(), len);
        // The body is skipped before it is interpreted, so the next action is found even when this
        // one is unknown or leaves bytes unread.
        t.skip(len);
        FrameAction act;
        switch (code) {
        case 0x07: act.op = FrameAction::Stop; break;
        case 0x06: act.op = FrameAction::Play; break;
        case 0x04: act.op = FrameAction::NextFrame; break;
        case 0x05: act.op = FrameAction::PrevFrame; break;
        case 0x81:
            act.op = FrameAction::GotoFrame;
            // The file counts frames from 0, the movie from 1.
            act.frame = a.u16() + 1;
            break;
        case 0x8c:
            act.op = FrameAction::GotoLabel;
            act.label = a.str();
            break;
        default: {
            char buf[24];
            std::snprintf(buf, sizeof buf, "action 0x%02x", code);
            unsupported(buf);
            continue;
        }
        }
        if (!charge(Budget::Records, 1, sizeof(FrameAction) + std::int64_t(act.label.size())))
            break;
        frame.actions.push_back(act);
    }
}

// Reads the body of one tag. Most definitions go into the movie; placements, labels, actions and
// sounds go into `frame`, which readTimeline stores when the frame ends. `t` covers this tag
// alone, so returning early does no harm to the tags behind it.
void Reader::tag(int code, BitReader& t, Timeline& tl, bool isRoot, Frame& frame)
{
    switch (code) {
    case DefineShape: readShape(1, t); break;
    case DefineShape2: readShape(2, t); break;
    case DefineShape3: readShape(3, t); break;
    case DefineShape4: readShape(4, t); break;
    case DefineMorphShape: readMorph(1, t); break;
    case DefineMorphShape2: readMorph(2, t); break;
    case JpegTables:
        jpegTables = QByteArray(reinterpret_cast<const char*>(t.here()), qsizetype(t.remaining()));
        break;
    case DefineBits:
    case DefineBitsJpeg2:
    case DefineBitsJpeg3:
    case DefineBitsJpeg4: readBitsJpeg(code, t); break;
    case DefineBitsLossless:
    case DefineBitsLossless2: readLossless(code, t); break;
    case DefineFont:
    case DefineFont2:
    case DefineFont3: readFont(code, t); break;
    case DefineText:
    case DefineText2: readText(code, t); break;
    case DefineEditText: readEditText(t); break;
    case DefineSound: readSound(t); break;
    case SetBackgroundColor:
        if (isRoot)
            movie.background = readRgb(t);
        break;
    case DefineSprite: {
        // Refusing this keeps the recursion through readTimeline at one level.
        if (!isRoot) {
            warn("a sprite is defined inside a sprite");
            break;
        }
        int id = t.u16();
        t.u16(); // its frame count: the frames read count
        auto sprite = std::make_shared<Timeline>();
        BitReader body(t.here(), t.remaining());
        // The body is read before the sprite gets its id, and definitions met inside it go into
        // the same movie as those outside.
        readTimeline(body, *sprite, false);
        put(id, Character::SpriteKind, &Character::sprite, std::move(sprite));
        break;
    }
    case PlaceObject: {
        PlaceCommand p;
        p.characterId = t.u16();
        p.depth = t.u16();
        p.hasMatrix = true;
        p.matrix = readMatrix(t);
        // The colour transform is optional here and has no flag; bytes left in the tag show that
        // it is there.
        if (!t.atEnd()) {
            p.hasColor = true;
            p.color = readCxform(t, false);
        }
        if (!t.failed() && chargeRecord(sizeof(PlaceCommand)))
            frame.places.push_back(p);
        break;
    }
    case PlaceObject2:
    case PlaceObject3: {
        PlaceCommand p;
        int flags = t.u8();
        int flags2 = code == PlaceObject3 ? t.u8() : 0;
        p.depth = t.u16();
        p.move = flags & 0x01;
        if ((flags2 & 0x08) || ((flags2 & 0x10) && (flags & 0x02)))
            t.str(); // class name
        // The flags say which fields follow, and the fields stand in this fixed order. One that is
        // missing keeps its default, so the player can tell from hasMatrix, hasColor and hasName
        // what the placement changes.
        if (flags & 0x02)
            p.characterId = t.u16();
        if (flags & 0x04) {
            p.hasMatrix = true;
            p.matrix = readMatrix(t);
        }
        if (flags & 0x08) {
            p.hasColor = true;
            p.color = readCxform(t, true);
        }
        if (flags & 0x10)
            p.ratio = t.u16();
        if (flags & 0x20) {
            p.hasName = true;
            p.name = t.str();
        }
        if (flags & 0x40)
            p.clipDepth = t.u16();
        // Filters, blend modes, caching and clip actions follow; they are not drawn.
        if (t.failed())
            warn("a placement is cut short");
        else if (chargeRecord(sizeof(PlaceCommand) + p.name.size()))
            frame.places.push_back(p);
        break;
    }
    case RemoveObject:
    case RemoveObject2: {
        PlaceCommand p;
        p.remove = true;
        // The older tag names the character before the depth. The id is read past, since the depth
        // alone says what to remove.
        if (code == RemoveObject)
            t.u16();
        p.depth = t.u16();
        if (!t.failed() && chargeRecord(sizeof(PlaceCommand)))
            frame.places.push_back(p);
        break;
    }
    case FrameLabel: {
        std::string label = t.str();
        // Charged for two copies of the text, one in the frame and one as the key in the label
        // table, and some extra for the entry.
        if (!chargeRecord(2 * label.size() + 64))
            break;
        frame.label = label;
        // The first frame with a label keeps it. The current frame is not in the list yet, so its
        // number, counted from 1, is the size plus one.
        if (!tl.labels.count(label))
            tl.labels[label] = int(tl.frames.size()) + 1;
        break;
    }
    case DoAction: readActions(t, frame); break;
    case DoInitAction: unsupported("init actions"); break;
    case DoAbc:
    case DoAbcOld: unsupported("ActionScript 3"); break;
    case StartSound: {
        SoundStart s;
        s.soundId = t.u16();
        int f = t.u8();
        s.stop = f & 0x20;
        s.noMultiple = f & 0x10;
        // The fields come in the order of their flags. The two 4-byte values are skipped, and a
        // loop count of 0 is raised to 1.
        if (f & 0x01)
            t.u32();
        if (f & 0x02)
            t.u32();
        if (f & 0x04)
            s.loops = std::max<int>(1, t.u16());
        if (!t.failed() && chargeRecord(sizeof(SoundStart)))
            frame.sounds.push_back(s);
        break;
    }
    case SoundStreamHead:
    case SoundStreamHead2: {
        t.u8(); // playback format
        StreamSound st;
        st.format = int(t.ub(4));
        st.rate = kRates[t.ub(2)];
        st.bits = t.flag() ? 16 : 8;
        st.channels = t.flag() ? 2 : 1;
        t.u16(); // samples per frame
        // If the header is cut short, `present` stays false and the blocks that follow are
        // ignored.
        st.present = !t.failed();
        tl.stream = std::move(st);
        tl.firstStreamFrame = tl.lastStreamFrame = 0;
        break;
    }
    case SoundStreamBlock: {
        StreamSound& st = tl.stream;
        // A frame holds one block; a second one in the same frame is passed over, as are blocks
        // without a header before them.
        if (!st.present || frame.streamBlock >= 0)
            break;
        std::uint32_t samples = 0;
        // Format 2 states its sample count in the block. For the others it is worked out from the
        // size: 4000 bytes of 16-bit stereo, at 4 bytes a sample, make 1000.
        if (st.format == 2) {
            samples = t.u16();
            t.u16(); // seek samples
        } else {
            std::uint32_t frameBytes = std::uint32_t(st.channels * (st.bits / 8));
            samples = frameBytes ? std::uint32_t(t.remaining() / frameBytes) : 0;
        }
        if (t.failed() || !chargeRecord(sizeof(QByteArray) + sizeof(std::uint32_t)))
            break;
        // The index is taken before the block is added, so it names the new block. Blocks and
        // their sample counts must grow together, because blockStartMs uses the same index.
        frame.streamBlock = int(st.blocks.size());
        st.blocks.emplace_back(reinterpret_cast<const char*>(t.here()), qsizetype(t.remaining()));
        st.blockSamples.push_back(samples);
        int f = int(tl.frames.size()) + 1;
        // 0 means that no frame with a block has been met yet, which works because frames count
        // from 1.
        if (!tl.firstStreamFrame)
            tl.firstStreamFrame = f;
        tl.lastStreamFrame = f;
        break;
    }
    default: break;
    }
}

// Reads tags until the end tag, the end of the data or a limit, gathering them into `frame` until
// ShowFrame closes it. The timeline ends up with at least one frame, even if the data held none.
void Reader::readTimeline(BitReader& r, Timeline& tl, bool isRoot)
{
    Frame frame;
    bool pending = false, ended = false;
    // Where the root's data stands in the (decompressed) file, after its 8-byte header.
    auto at = [&](std::size_t pos) { return isRoot ? " at byte " + std::to_string(pos + 8) : std::string(); };
    while (!r.atEnd()) {
        const std::size_t tagAt = r.pos();
        std::uint16_t head = r.u16();
        // The upper ten bits are the code and the lower six the length: 0x0243 is code 9 with 3
        // bytes. A length of 63 means that the real one follows in 32 bits.
        int code = head >> 6;
        std::size_t len = head & 0x3f;
        if (len == 0x3f)
            len = r.u32();
        if (r.failed()) {
            warn("the file ends inside a tag header" + at(tagAt));
            break;
        }
        if (len > r.remaining()) {
            warn("a tag" + at(tagAt) + " runs past the end of the file" + at(r.size()));
            len = r.remaining(); // read what there is
        }
        // The tag gets its own reader and the outer one moves on at once, so the next tag is found
        // whatever the tag's code reads.
        BitReader t(r.here(), len);
        r.skip(len);
        if (code == End) {
            ended = true;
            break;
        }
        if (code == ShowFrame) {
            if (tl.frames.size() >= Limits::maxFramesPerTimeline) {
                warn("a timeline has too many frames");
                break;
            }
            if (!chargeRecord(sizeof(Frame)))
                break;
            tl.frames.push_back(std::move(frame));
            // After the move the old frame's contents are unspecified, so it is replaced by a
            // fresh one.
            frame = Frame{};
            pending = false;
            continue;
        }
        tag(code, t, tl, isRoot, frame);
        pending = pending || !frame.places.empty() || !frame.actions.empty() || !frame.sounds.empty() ||
                  !frame.label.empty();
    }
    // Given only if nothing else went wrong, since a missing end tag often just follows from an
    // earlier fault.
    if (isRoot && !ended && warning.empty())
        warn("the movie ends without its end tag" + at(r.size()));
    // A frame left without its ShowFrame still counts, unless it is past the limit.
    if ((pending && tl.frames.size() < Limits::maxFramesPerTimeline) || tl.frames.empty())
        tl.frames.push_back(std::move(frame));
    // Labels of a dropped frame name nothing.
    std::erase_if(tl.labels, [&tl](const auto& l) { return l.second > int(tl.frames.size()); });
}

// What one placement of each character counts for while it plays: one, and one for every
// so many path elements it draws; a text counts every glyph it draws.
void weigh(Movie& movie)
{
    // Whole units for each path: a path with fewer elements than one unit holds adds nothing.
    auto elements = [](const QPainterPath& p) { return std::int64_t(p.elementCount()) / Budget::elementsPerInstance; };
    // Runs after the whole file is read, because a text looks up its fonts by id and needs their
    // glyph paths.
    for (auto& [id, c] : movie.characters) {
        if (c.shape) {
            // Lines weigh by their elements rather than by units of them, as each has to be
            // stroked.
            for (const DrawPart& part : c.shape->built.parts)
                c.weight += elements(part.path) * (part.isLine ? Budget::elementsPerInstance : 1);
        } else if (c.morph) {
            // Three elements an edge at most; its lines stroke them too.
            const std::int64_t lines = c.morph->lines.empty() ? 1 : 1 + Budget::elementsPerInstance;
            // 100 edges without lines give 300 elements, divided by the unit; with lines the same
            // 300 are added once more undivided.
            c.weight += std::int64_t(c.morph->startEdges.size()) * 3 * lines / Budget::elementsPerInstance;
        } else if (c.editText) {
            c.weight += c.editText->text.size() / Budget::elementsPerInstance;
        } else if (c.text) {
            for (const TextRun& run : c.text->runs) {
                const Character* f = movie.character(run.fontId);
                for (const TextGlyph& g : run.glyphs) {
                    c.weight += 1;
                    if (f && f->font && g.index >= 0 && g.index < int(f->font->glyphs.size()))
                        c.weight += elements(f->font->glyphs[std::size_t(g.index)].path);
                }
            }
        }
    }
}

} // namespace

// Returns null when nothing can be played, with the reason in `error`. Otherwise the movie is
// returned and `error` holds a warning or is empty, so callers must test the pointer and not the
// text.
std::shared_ptr<const Movie> readMovie(const QByteArray& file, std::string* error)
{
    std::string dummy;
    std::string& err = error ? *error : dummy;
    err.clear();
    if (file.size() < 8) {
        err = "not an SWF file (too short)";
        return nullptr;
    }
    const std::uint8_t* p = bytes(file);
    char sig = char(p[0]);
    if (!((sig == 'F' || sig == 'C' || sig == 'Z') && p[1] == 'W' && p[2] == 'S')) {
        err = "not an SWF file";
        return nullptr;
    }
    auto movie = std::make_shared<Movie>();
    movie->version = p[3];
    // The length is little-endian and, for compressed files too, counts the unpacked bytes
    // including this 8-byte header.
    std::uint32_t declared = std::uint32_t(p[4]) | std::uint32_t(p[5]) << 8 | std::uint32_t(p[6]) << 16 |
                             std::uint32_t(p[7]) << 24;
    std::string warning;
    QByteArray body; // everything after the 8-byte header
    bool more = false; // data past what the header declares
    std::size_t decoderBytes = 0;
    std::string compressedWhy;
    if (sig == 'F') {
        // `body` borrows the caller's bytes. That holds because `file` outlives this function and
        // what the movie keeps is copied out.
        body = QByteArray::fromRawData(file.constData() + 8, file.size() - 8); // read in place, not copied
        more = declared < std::uint32_t(file.size());
    } else {
        // Tested before any memory is taken, as the declared size sets the limit for unpacking.
        if (declared > Limits::maxDecompressed + 8) {
            err = "the file would decompress to " + std::to_string(declared) + " bytes, more than allowed";
            return nullptr;
        }
        std::size_t limit = declared >= 8 ? declared - 8 : 0;
        bool ok;
        if (sig == 'C') {
            ok = inflateBounded(p + 8, std::size_t(file.size()) - 8, limit, &body, &compressedWhy, &more);
        } else {
            // 4 bytes of compressed length, then the LZMA properties and data.
            if (file.size() < 17) {
                err = "the LZMA header is cut short";
                return nullptr;
            }
            ok = unlzma(p + 12, std::size_t(file.size()) - 12, limit, &body, &compressedWhy,
                        &decoderBytes, &more);
        }
        if (!ok) {
            err = compressedWhy.empty() ? "the compressed data is empty" : compressedWhy;
            return nullptr;
        }
    }
    // Played as far as it goes, as players do, with one warning naming both ends.
    const std::uint64_t end = 8 + std::uint64_t(body.size());
    const std::string what = sig == 'F' ? "file" : "decompressed data";
    // With 1000 bytes declared and 700 unpacked, the data ends at byte 708, and the message names
    // both numbers along with the decoder's reason, if it gave one.
    if (end < declared)
        warning = "the " + what + " ends at byte " + std::to_string(end) + ", but its header declares " +
                  std::to_string(declared) + " bytes" + (compressedWhy.empty() ? "" : " (" + compressedWhy + ")");
    else if (more)
        warning = "the " + what + " goes on past the " + std::to_string(declared) + " bytes its header declares" +
                  (sig == 'F' ? " (to byte " + std::to_string(end) + ")" : "");
    else if (!compressedWhy.empty())
        warning = compressedWhy;
    // The budget follows the unpacked size and has to be in place before the tags are read. The
    // assignment replaces the whole object, so decoderBytes is set after it.
    movie->budget = Budget(std::size_t(body.size()));
    movie->budget.decoderBytes = decoderBytes;
    BitReader r(bytes(body), std::size_t(body.size()));
    movie->stage = readRect(r);
    // In 256ths of a frame: 6144 means 24 frames a second.
    movie->frameRate = r.u16() / 256.0;
    movie->headerFrameCount = r.u16();
    if (r.failed()) {
        err = "the SWF header is cut short";
        return nullptr;
    }
    if (movie->stage.width() > Limits::maxStageSide || movie->stage.height() > Limits::maxStageSide) {
        // Drawn within a stage of the largest size allowed, from the same top left corner.
        movie->stage.setWidth(std::min<double>(movie->stage.width(), Limits::maxStageSide));
        movie->stage.setHeight(std::min<double>(movie->stage.height(), Limits::maxStageSide));
        if (warning.empty())
            warning = "the stage is larger than " + std::to_string(Limits::maxStageSide / 20) +
                      " pixels a side; it is cut to that";
    }
    Reader reader(*movie);
    reader.readTimeline(r, movie->root, true);
    weigh(*movie);
    // A warning about the container or the stage comes before one from the tags, as one message is
    // all that is passed on.
    if (warning.empty())
        warning = reader.warning;
    err = warning;
    return movie;
}

// Both allowances grow with the size of the data and are held between a lower and an upper bound,
// so small files still get a workable share and large ones cannot ask for more than the cap.
Budget::Budget(std::size_t bodyBytes)
    : allowed(std::clamp<std::int64_t>(std::int64_t(bodyBytes) * perBodyByte, floorBytes, capBytes)),
      instances(int(std::clamp<std::int64_t>(std::int64_t(bodyBytes) / instancesPerBodyByte, Limits::maxInstances,
                                              maxInstances)))
{
}

bool Budget::charge(Kind kind, std::int64_t n, std::int64_t each)
{
    // Dividing what is left avoids the overflow that n * each could cause. With 1000 allowed, 900
    // spent and 30 each, 100 / 30 is 3: three fit and four are refused as a whole, leaving `spent`
    // and `count` as they were.
    if (n < 0 || each < 0 || (each > 0 && n > (allowed - spent) / each)) {
        ++refused;
        return false;
    }
    spent += n * each;
    count[kind] += n;
    return true;
}

// Null for an id that was never defined, which damaged files do refer to, so callers must test the
// result.
const Character* Movie::character(int id) const
{
    auto it = characters.find(id);
    return it == characters.end() ? nullptr : &it->second;
}

double Sound::durationMs() const
{
    // 44100 samples at a rate of 22050 last 2000 ms. A rate of 0 gives 0 instead of a division by
    // zero.
    return rate > 0 ? sampleCount * 1000.0 / rate : 0;
}

QByteArray StreamSound::joined() const
{
    QByteArray out;
    for (const auto& b : blocks)
        out += b;
    return out;
}

// Adds up the samples of the blocks before this one: at 22050 with 2205 samples a block, block 3
// starts at 300 ms. An index past the end gives the length of the whole stream, and a negative one
// gives 0.
double StreamSound::blockStartMs(int block) const
{
    double samples = 0;
    for (int i = 0; i < block && i < int(blockSamples.size()); ++i)
        samples += blockSamples[std::size_t(i)];
    return rate > 0 ? samples * 1000.0 / rate : 0;
}

} // namespace kp::movie
