#pragma once
// One parsed SWF file: header, dictionary of characters and the root timeline.
// Immutable once read; every loader instance of the file shares it.
#include <QByteArray>
#include <QColor>
#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kp::movie {

// Multiply then add, per channel; adds in 0..255 units.
struct ColorTransform {
    double mul[4] = {1, 1, 1, 1}; // r g b a
    double add[4] = {0, 0, 0, 0};
    bool isIdentity() const;
    QColor apply(const QColor& c) const;
    // this applied after inner: (this ∘ inner)
    ColorTransform after(const ColorTransform& inner) const;
};

struct FillStyle {
    enum Type { Solid, Linear, Radial, Focal, Bitmap };
    Type type = Solid;
    QColor color = Qt::black;
    QTransform matrix;        // gradient square or bitmap pixels to shape twips
    QGradientStops stops;
    int spread = 0;           // 0 pad, 1 reflect, 2 repeat
    int interpolation = 0;    // 0 sRGB, 1 linear RGB (drawn as sRGB)
    double focal = 0;         // -1..1
    int bitmapId = 0;
    bool repeat = true;
    bool smooth = true;
};

struct LineStyle {
    double width = 20;        // twips
    QColor color = Qt::black;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    double miterLimit = 3;
    bool hasFill = false;
    FillStyle fill;
};

// One edge of a shape in twips: a line (ctrl unused) or a quadratic curve.
struct Edge {
    int x0, y0, cx, cy, x1, y1;
    bool curve;
    int fill0, fill1, line; // indices into the layer's styles, 1-based, 0 none
};

// Fill and line styles with the edges that use them; a new style list starts a new layer.
struct ShapeLayer {
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
    std::vector<Edge> edges;
};

// Paths ready to draw, built once per shape (per ratio for morphs).
struct DrawPart {
    bool isLine = false;
    int style = 0;             // index into the layer's fills or lines (0-based)
    int layer = 0;
    QPainterPath path;
    // Made on first draw: the path flattened to polygons (a fill) or a line's outline at its
    // width (a stroke). Flattening curves and stroking anew on every frame are the slow parts.
    mutable QPainterPath drawn;
    mutable bool prepared = false;
};
struct BuiltShape {
    std::vector<DrawPart> parts;  // per layer: fills, then lines
    QPainterPath fillOutline;     // every filled area, for clip masks
};

struct Shape {
    QRectF bounds;
    std::vector<ShapeLayer> layers;
    BuiltShape built;
};

struct MorphShape {
    QRectF startBounds, endBounds;
    // Styles hold start values; endFills/endLines the end values, same order.
    std::vector<FillStyle> fills, endFills;
    std::vector<LineStyle> lines, endLines;
    std::vector<Edge> startEdges, endEdges; // same count, pairwise
};

struct Bitmap {
    QImage image; // premultiplied ARGB
};

struct Glyph {
    QPainterPath path; // em units
};
struct Font {
    std::vector<Glyph> glyphs;
    double emSquare = 1024;
    std::string name;
    bool bold = false, italic = false;
};

struct TextGlyph {
    int index;
    double x; // twips in text space
};
struct TextRun {
    int fontId = 0;
    QColor color = Qt::black;
    double y = 0;
    double height = 240;
    std::vector<TextGlyph> glyphs;
};
struct Text {
    QRectF bounds;
    QTransform matrix;
    std::vector<TextRun> runs;
};

struct EditText {
    QRectF bounds;
    QString text;
    bool html = false;
    bool wordWrap = false;
    bool multiline = false;
    bool border = false;
    int fontId = 0;
    double height = 240;
    QColor color = Qt::black;
    int align = 0; // left right center justify
    double leftMargin = 0, rightMargin = 0, indent = 0, leading = 0;
};

struct Sound {
    int format = 0;      // 0/3 PCM, 1 ADPCM, 2 MP3
    int rate = 44100;
    int bits = 16;
    int channels = 1;
    std::uint32_t sampleCount = 0;
    QByteArray data;     // MP3 frames or PCM samples
    double durationMs() const;
};

struct PlaceCommand {
    int depth = 0;
    bool remove = false;      // RemoveObject: the other fields unused
    bool move = false;
    int characterId = -1;     // -1: keep
    bool hasMatrix = false;
    QTransform matrix;
    bool hasColor = false;
    ColorTransform color;
    int ratio = -1;           // -1: keep
    bool hasName = false;
    std::string name;
    int clipDepth = -1;       // -1: keep
};

struct SoundStart {
    int soundId = 0;
    bool stop = false;
    bool noMultiple = false;
    int loops = 1;
};

struct FrameAction {
    enum Op { Stop, Play, GotoFrame, NextFrame, PrevFrame, GotoLabel };
    Op op = Stop;
    int frame = 0;            // GotoFrame: 1-based
    std::string label;
};

struct Frame {
    std::vector<PlaceCommand> places;    // placements and removals in tag order
    std::vector<SoundStart> sounds;
    std::vector<FrameAction> actions;
    std::string label;
    int streamBlock = -1;                // index into the timeline's stream blocks
};

// Sound that streams with a timeline: one block per frame.
struct StreamSound {
    bool present = false;
    int format = 0;
    int rate = 44100;
    int bits = 16;
    int channels = 1;
    std::vector<QByteArray> blocks;      // payload, MP3 without its 4-byte block header
    std::vector<std::uint32_t> blockSamples;
    QByteArray joined() const;           // every block, in order
    // Milliseconds into the joined sound at which the block of each frame starts.
    double blockStartMs(int block) const;
};

struct Timeline {
    std::vector<Frame> frames;           // at least one
    std::map<std::string, int> labels;   // label -> 1-based frame
    StreamSound stream;
    int firstStreamFrame = 0, lastStreamFrame = 0; // 1-based, 0 when none
};

struct Character {
    enum Kind { None, ShapeKind, MorphKind, BitmapKind, SpriteKind, FontKind, TextKind, EditTextKind, SoundKind };
    Kind kind = None;
    std::shared_ptr<Shape> shape;
    std::shared_ptr<MorphShape> morph;
    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<Timeline> sprite;
    std::shared_ptr<Font> font;
    std::shared_ptr<Text> text;
    std::shared_ptr<EditText> editText;
    std::shared_ptr<Sound> sound;
    std::int64_t weight = 1; // the drawing weight one placement of it counts for
};

// Limits that bound a file's cost.
struct Limits {
    static constexpr std::size_t maxDecompressed = 64u << 20;
    static constexpr int maxStageSide = 4096 * 20; // twips
    static constexpr int maxBitmapSide = 8192;
    static constexpr qint64 maxBitmapPixels = 16 << 20;
    static constexpr qint64 maxTotalBitmapPixels = 64 << 20;
    static constexpr std::size_t maxEdgesPerShape = 1 << 20;
    static constexpr std::size_t maxFramesPerTimeline = 1 << 18;
    static constexpr int maxCloneDepth = 24;     // sprites inside sprites
    static constexpr int maxInstances = 20000;   // live clips, and drawing weight, of any movie
};

// What one movie may cost, set from the size of its body before anything is read.
// Each piece of work is charged before it is done, in bytes of memory it would hold
// (so edges, glyph entries, records and pixels share one allowance); what would go
// past the allowance is left out. The allowance grows with the file, from a floor
// that small movies never reach to a cap that keeps any movie within memory.
struct Budget {
    enum Kind { Edges, GlyphEntries, Records, Pixels, Kinds };
    // What an edge holds once drawn: its place in up to three paths and their flattened copies.
    static constexpr std::int64_t edgeBytes = 256;
    static constexpr std::int64_t pixelBytes = 4;
    static constexpr std::int64_t floorBytes = 96ll << 20;
    static constexpr std::int64_t capBytes = 320ll << 20;
    static constexpr std::int64_t perBodyByte = 64;
    // While it plays: the live clips, and apart from them the drawing weight, where a shape, a
    // text and each glyph it draws count one, and one more for every 4 path elements they fill
    // or every one they stroke (stroking costs about four times a fill); each sounding stream
    // or event sound counts streamWeight.
    static constexpr int instancesPerBodyByte = 16; // bytes per instance above the floor
    static constexpr int maxInstances = 50000;
    static constexpr int elementsPerInstance = 4;
    // The paths kept flattened and stroked for drawing, over all shapes; past it they are made
    // again on each draw rather than kept.
    static constexpr std::int64_t maxPreparedBytes = 64ll << 20;
    static constexpr int streamWeight = 1000;

    explicit Budget(std::size_t bodyBytes = 0);
    std::int64_t allowed = floorBytes;
    std::int64_t spent = 0;
    std::int64_t count[Kinds] = {}; // how many of each kind were taken
    std::int64_t refused = 0;       // charges that did not fit
    int instances = Limits::maxInstances;
    std::int64_t decodedPixels = 0; // pixels the bitmap decoders were set to make
    std::size_t decoderBytes = 0;   // the decompressor's own memory

    // Takes n of a kind at `each` bytes apiece if they fit; otherwise takes nothing.
    bool charge(Kind kind, std::int64_t n, std::int64_t each);
};

class Movie {
public:
    int version = 0;
    QRectF stage;                  // twips
    double frameRate = 12;
    int headerFrameCount = 0;
    QColor background = Qt::white;
    Timeline root;
    std::map<int, Character> characters;
    bool hasUnsupportedActions = false; // ActionScript beyond the frame actions, or DoABC
    std::string unsupportedWhat;
    Budget budget;                 // what reading it took, and what playing it may take
    mutable std::int64_t preparedBytes = 0; // the drawing caches of its shapes

    const Character* character(int id) const;
    QSizeF stageSize() const { return {stage.width() / 20.0, stage.height() / 20.0}; }
};

std::shared_ptr<const Movie> readMovie(const QByteArray& bytes, std::string* error);

// The path as polygons, within about a fifth of a pixel at 1 px per 20 twips.
QPainterPath flattened(const QPainterPath& path);

// Builds closed fill paths and stroke paths from edge records (fill0 on the left, fill1 on the right).
BuiltShape buildPaths(const std::vector<ShapeLayer>& layers);

} // namespace kp::movie
