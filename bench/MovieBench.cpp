// Movie loader: one cartoon frame drawn at 720 x 1280 turned as the cartoon
// player shows it, loading a movie of about 1 MB, and reading and drawing one
// frame of each small hostile movie. The sample cartoon of the content packages
// is used when the build has made it (KELTURA_BENCH_SWF names another file); a
// heavier movie built here is drawn beside it. With KELTURA_BENCH_HOSTILE_OUT
// naming a folder, the hostile movies are written there instead (for measured
// runs of keltura-swf).
#include "platform/movie/MovieLoader.h"
#include "platform/movie/Player.h"
#include "platform/movie/Render.h"
#include "platform/movie/HostileSamples.h"
#include "platform/movie/SampleCartoon.h"
#include "platform/movie/SwfSamples.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace swftest;

namespace {

// A closed blob of `n` curves around (cx, cy), radius about r, with fill 1 and line 1.
void blob(Bits& b, std::mt19937& rng, int cx, int cy, int r, int n)
{
    // The points go round the circle at distances from 0.75 r to just under r. With r 400 that is
    // from 300 to 399.9, giving an uneven outline.
    std::vector<QPoint> pts;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        double rr = r * (0.75 + 0.25 * double(rng() % 1000) / 1000.0);
        pts.emplace_back(cx + int(rr * std::cos(a)), cy + int(rr * std::sin(a)));
    }
    b.styleChange(-1, 1, 1, true, pts[0].x(), pts[0].y());
    for (int i = 0; i < n; ++i) {
        // The index wraps, so the last curve ends on the first point and closes the outline.
        QPoint p0 = pts[std::size_t(i)], p1 = pts[std::size_t((i + 1) % n)];
        QPoint mid = (p0 + p1) / 2;
        // Pushes the control point outwards by a sixth of the midpoint's distance from the centre:
        // with the centre at 0, a midpoint at (600, 0) gives (700, 0). The two deltas written next
        // always add up to p1 - p0, so rounding here cannot open the outline.
        QPoint ctrl = mid + (mid - QPoint(cx, cy)) / 6;
        b.curveTo(ctrl.x() - p0.x(), ctrl.y() - p0.y(), p1.x() - ctrl.x(), p1.y() - ctrl.y());
    }
}

// The bounds of 2 r either way leave room to spare: points stay within r, control points within
// about 7/6 r, and the line adds 30 on each side. One solid fill and one line are declared, the
// two that blob() selects.
QByteArray blobShape(int id, std::mt19937& rng, int r, int edges, std::uint32_t color)
{
    Bits b;
    b.u16(id).rect(-2 * r, 2 * r, -2 * r, 2 * r);
    b.u8(1).u8(0x00).rgba(color).u8(1).u16(60).rgba(0x202020ff).shapeBits(1, 1);
    blob(b, rng, 0, 0, r, edges);
    b.endShape();
    return tag(DefineShape3, b);
}

// A gradient is defined on a square 32768 units wide centred on 0, so the matrix shrinks it by w /
// 32768 and moves it by half the size. For w 3000, the ends at -16384 and 16384 become -1500 and
// 1500, then 0 and 3000. The middle stop is white.
QByteArray gradientRect(int id, int type, int w, int h, std::uint32_t a, std::uint32_t z)
{
    Bits b;
    b.u16(id).rect(0, w, 0, h).u8(1).u8(type).matrix(w / 32768.0, h / 32768.0, 0, 0, w / 2, h / 2);
    b.ub(0, 2).ub(0, 2).ub(3, 4).u8(0).rgba(a).u8(128).rgba(0xffffffff).u8(255).rgba(z).u8(0).shapeBits(1, 0);
    b.styleChange(-1, 1, -1, true, 0, 0).lineTo(w, 0).lineTo(0, h).lineTo(-w, 0).lineTo(0, -h).endShape();
    return tag(DefineShape3, b);
}

// Pixels are written as alpha, red, green, blue, with full alpha so that premultiplying changes
// nothing. The smooth kind has a ramp in red and draws no random numbers; the other has random red
// bytes, which zlib can hardly shrink, to keep the file large.
QByteArray noiseBitmap(int id, int w, int h, std::mt19937& rng, bool smooth)
{
    QByteArray px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int v = smooth ? (x * 255 / w) : int(rng() % 256);
            px.append(char(255)).append(char(v)).append(char((y * 255) / h)).append(char(128));
        }
    Bits b;
    b.u16(id).u8(5).u16(w).u16(h).raw(zlibBytes(px));
    return tag(DefineBitsLossless2, b, true);
}

// A cartoon like the ones units ship: 720 x 576, a sky, a sun, a picture, ten
// characters moving in main_mc (48 frames), captions of glyphs in zimu_mc.
QByteArray standInCartoon()
{
    // The fixed seed gives the same movie on every run, so timings can be compared. One generator
    // feeds all the blobs in turn, so an extra draw anywhere alters the shapes after it.
    std::mt19937 rng(7);
    // Movie sizes are in twentieths of a pixel: 14400 / 20 = 720 and 11520 / 20 = 576.
    const int W = 14400, H = 11520;
    QByteArray tags = gradientRect(1, 0x10, W, H, 0x3080e0ff, 0x90d0ffff) +
                      gradientRect(2, 0x12, 3000, 3000, 0xffe060ff, 0xffe06000) + noiseBitmap(3, 256, 256, rng, true);
    Bits pic;
    // The bitmap fill uses character 3, scaled by 20 so that one bitmap pixel covers one movie
    // pixel; 256 * 20 = 5120 fills the rectangle exactly.
    pic.u16(4).rect(0, 5120, 0, 5120).u8(1).u8(0x41).u16(3).matrix(20, 20).u8(0).shapeBits(1, 0);
    pic.styleChange(-1, 1, -1, true, 0, 0).lineTo(5120, 0).lineTo(0, 5120).lineTo(-5120, 0).lineTo(0, -5120).endShape();
    tags += tag(DefineShape3, pic);
    for (int i = 0; i < 10; ++i)
        tags += blobShape(10 + i, rng, 900 + 100 * i, 40, 0x40a040ff + (std::uint32_t(i) << 26));
    QByteArray main;
    for (int f = 0; f < 48; ++f) {
        for (int i = 0; i < 10; ++i) {
            double a = 0.1 * f + i;
            Bits p;
            // The first frame places a character (0x02) with a matrix (0x04); later frames move
            // what is already at that depth (0x01). The character id belongs in the tag only when
            // 0x02 is set, hence the test below.
            p.u8((f == 0 ? 0x02 : 0x01) | 0x04).u16(i + 1);
            if (f == 0)
                p.u16(10 + i);
            // Turns each character by its own angle and swings it up to 2000 units above and below
            // 6000. The ten stand 1200 apart, from x 1500 to 12300.
            p.matrix(std::cos(a), std::cos(a), std::sin(a), -std::sin(a), 1500 + 1200 * i, 6000 + int(2000 * std::sin(a)));
            main += tag(PlaceObject2, p);
        }
        main += showFrame();
    }
    // A font of 30 glyphs, each a blob, and captions of 24 glyphs.
    Bits font;
    font.u16(50);
    QByteArray glyphs;
    std::vector<int> offsets;
    for (int g = 0; g < 30; ++g) {
        // Glyph offsets count from the start of the offset table. The table takes 30 entries of
        // two bytes, so the first glyph is at 60 and each later one follows the bytes before it.
        // Change the glyph count and the 60 must change with it.
        offsets.push_back(60 + int(glyphs.size()));
        Bits s;
        s.shapeBits(1, 0);
        // The widths kept in the writer are set to match the shape header: one bit for fills and
        // none for lines, although blob() names a line style as well.
        s.fillBits = 1;
        s.lineBits = 0;
        blob(s, rng, 300, -500, 300, 16);
        s.endShape();
        glyphs += s.bytes;
    }
    for (int o : offsets)
        font.u16(o);
    font.raw(glyphs);
    tags += tag(DefineFont, font, true);
    QByteArray zimu;
    for (int line = 0; line < 4; ++line) {
        Bits t;
        // The 5 and 12 are the bit widths of the glyph index and the advance, and must match the
        // ub and sb calls below. Indexes up to 29 fit in 5 bits, and 520 fits in 12 signed bits.
        t.u16(60 + line).rect(0, W, 0, 1200).matrix().u8(5).u8(12);
        t.u8(0x8f).u16(50).rgb(0xffffff).u16(600).u16(900).u16(480);
        t.u8(24);
        for (int g = 0; g < 24; ++g)
            t.ub(std::uint32_t((g * 7 + line) % 30), 5).sb(520, 12);
        // The glyph entries end in mid-byte, so the stream is brought to a byte boundary before
        // the zero that closes the text records.
        t.align().u8(0);
        tags += tag(DefineText, t, true);
    }
    for (int f = 0; f < 48; ++f) {
        // A new caption every 12 frames: frames 0, 12, 24 and 36 show characters 60 to 63. They
        // share depth 1, so after the first the move flag is added and the new caption replaces
        // the old.
        if (f % 12 == 0) {
            Bits p;
            p.u8(0x02 | 0x04 | (f ? 0x01 : 0)).u16(1).u16(60 + f / 12).matrix(1, 1, 0, 0, 0, 10000);
            zimu += tag(PlaceObject2, p);
        }
        zimu += showFrame();
    }
    tags += sprite(100, 48, main) + sprite(101, 48, zimu);
    // The root timeline has a single frame; the motion is inside the two sprites. drawTurned()
    // finds them by the names given here.
    tags += place(1, 1) + place(2, 2, 9000, 600) + place(3, 4, 600, 4000) + place(4, 100, 0, 0, "main_mc") +
            place(5, 101, 0, 0, "zimu_mc") + showFrame();
    return swf(tags, W, H, 12, 1, 10);
}

QByteArray cartoon()
{
    // KELTURA_BENCH_SWF names another movie to draw in its place.
    if (const QString other = qEnvironmentVariable("KELTURA_BENCH_SWF"); !other.isEmpty()) {
        QFile f(other);
        // A file that cannot be opened gives empty bytes, which drawTurned() reports as a skipped
        // benchmark.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return sampleCartoon(QStringLiteral(KELTURA_BINARY_DIR "/content"));
}

// Advancing by 0 gives the scheduler a turn without moving the clock. A loader comes back even
// when the movie was refused, so callers test isLoaded() before they use its content.
std::unique_ptr<kp::movie::MovieLoader> loaded(const QByteArray& bytes)
{
    auto loader = std::make_unique<kp::movie::MovieLoader>();
    loader->loadBytes(bytes);
    kp::Scheduler::instance().advance(0);
    return loader;
}

void drawTurned(benchmark::State& state, const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        state.SkipWithError("no sample cartoon in the build's content packages");
        return;
    }
    kp::Scheduler::instance().reset();
    auto loader = loaded(bytes);
    if (!loader->isLoaded()) {
        state.SkipWithError("the cartoon does not load");
        return;
    }
    kp::movie::Clip* root = loader->content();
    kp::movie::Clip* main = root->getChildByName("main_mc");
    kp::movie::Clip* zimu = root->getChildByName("zimu_mc");
    // A movie without main_mc is stepped through its root timeline instead.
    kp::movie::Clip* picture = main ? main : root;
    // As the cartoon player places it on a 720 x 1280 screen: turned, scaled to a 720 x 576 picture, centred.
    const double w = 720, h = 1280, s = std::min(h / 720, w / 576);
    QImage screen(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        // Frames count from 1: starting from 0 the first pass shows frame 1, and with 48 frames
        // the one after 48 is 48 % 48 + 1 = 1.
        frame = frame % picture->totalFrames() + 1;
        picture->gotoAndStop(frame);
        // The captions are set to the same frame number as the picture; a movie without them is
        // drawn all the same.
        if (zimu)
            zimu->gotoAndStop(frame);
        screen.fill(Qt::black);
        QPainter p(&screen);
        // The scale is the smaller of 1280 / 720 and 720 / 576, so 1.25, and the picture becomes
        // 900 x 720. Turned by 90 degrees, its x runs down the screen and its y leftwards, so the
        // origin goes to the right edge, (1280 - 900) / 2 = 190 from the top.
        p.translate(w, (h - 720 * s) / 2);
        p.rotate(90);
        p.scale(s, s);
        kp::movie::drawStage(p, *loader->player());
        p.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["frames"] = picture->totalFrames();
}

void BM_DrawCartoonFrameTurned(benchmark::State& state)
{
    // Argument 0 draws the packaged or named movie, 1 the one built in memory. The bytes are made
    // before the timed loop in either case.
    drawTurned(state, state.range(0) == 0 ? cartoon() : standInCartoon());
}
BENCHMARK(BM_DrawCartoonFrameTurned)
    ->Arg(0)->Arg(1)->ArgName("standIn")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// About 1 MB: 2400 shapes of 60 curves each, a 300 x 300 bitmap, a JPEG, 100 frames of placements.
QByteArray megabyteMovie()
{
    std::mt19937 rng(11);
    QByteArray tags = noiseBitmap(1, 300, 300, rng, false);
    {
        QImage img(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                img.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        QByteArray jpeg;
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG", 85);
        Bits b;
        b.u16(2).raw(jpeg);
        tags += tag(DefineBitsJpeg2, b, true);
    }
    for (int i = 0; i < 2400; ++i)
        tags += blobShape(10 + i, rng, 400 + int(rng() % 2000), 60, 0x10203000u | std::uint32_t(rng() % 0xff) << 8 | 0xff);
    QByteArray frames;
    // Frames take turns with two sets of depths, 1 to 12 and 13 to 24. Each frame fills its own
    // set and then clears that of the frame before, so a placement never meets an occupied depth.
    // The 1200 placements use shapes 10 to 1209; the others are only defined and still have to be
    // read.
    for (int f = 0; f < 100; ++f) {
        for (int d = 0; d < 12; ++d)
            frames += place(d + 1 + 12 * (f % 2), 10 + (f * 12 + d) % 2400, int(rng() % 14000), int(rng() % 11000));
        if (f > 0)
            for (int d = 0; d < 12; ++d)
                frames += remove(d + 1 + 12 * ((f + 1) % 2));
        frames += showFrame();
    }
    return swf(tags + frames, 14400, 11520, 12, 100, 10);
}

void BM_LoadMegabyteMovie(benchmark::State& state)
{
    const QByteArray bytes = megabyteMovie();
    kp::Scheduler::instance().reset();
    for (auto _ : state) {
        // A new loader on every pass, released at the end of it, so the timing covers reading the
        // movie and freeing it.
        auto loader = loaded(bytes);
        if (!loader->isLoaded()) {
            state.SkipWithError("the movie does not load");
            return;
        }
        benchmark::DoNotOptimize(loader->content());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_LoadMegabyteMovie)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// At the sizes of the movies that once took seconds and gigabytes.
struct Hostile {
    const char* name;
    // A plain function pointer, so a movie's bytes are built only when that entry is run or
    // written out.
    QByteArray (*make)();
};
const Hostile kHostile[] = {
    {"text-flood", [] { return textFloodMovie(400000); }},           // 0.8 MB
    {"font-flood", [] { return fontFloodMovie(20000, 200000, 50); }}, // 0.3 MB
    {"bitmap-flood", [] { return bitmapFloodMovie(200, 4096); }},     // 4 KB
    {"far-shape", [] { return farShapeMovie(40000); }},
};

void BM_HostileMovieFrame(benchmark::State& state)
{
    const Hostile& h = kHostile[state.range(0)];
    const QByteArray bytes = h.make();
    kp::Scheduler::instance().reset();
    // Copied out of the loop because the movie goes with its loader at the end of the pass. It is
    // read after rendering, so it takes in what drawing spent as well as reading.
    std::int64_t spent = 0;
    for (auto _ : state) {
        auto loader = loaded(bytes);
        if (!loader->isLoaded()) {
            state.SkipWithError("the movie does not load");
            return;
        }
        const QImage frame = kp::movie::renderStage(*loader, 1.0);
        benchmark::DoNotOptimize(frame.constBits());
        spent = loader->movie()->budget.spent;
    }
    state.SetLabel(h.name);
    state.counters["bytes"] = double(bytes.size());
    state.counters["budgetMB"] = double(spent) / (1 << 20);
}
// The range indexes kHostile directly, so its upper end must stay at the last entry when movies
// are added or removed.
BENCHMARK(BM_HostileMovieFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    kp::Log::setQuiet(true);
    // Export mode: writes each movie under its entry's name and leaves without running a
    // benchmark. The first file that cannot be opened or written ends the program with 1.
    if (const QString out = qEnvironmentVariable("KELTURA_BENCH_HOSTILE_OUT"); !out.isEmpty()) {
        for (const Hostile& h : kHostile) {
            QFile f(out + "/" + h.name + ".swf");
            if (!f.open(QIODevice::WriteOnly) || f.write(h.make()) < 0)
                return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
