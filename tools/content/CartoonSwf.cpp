/*
 * Builds the sample cartoon as one SWF file. Shapes, the sign bitmap, the font and the captions
 * are defined first under fixed ids; two 48-frame clips then place them by id and depth, one for
 * the moving picture with its sound and one for the subtitles. The root has a single frame that
 * places both clips by name, so they play side by side. Coordinates are given to the writer in
 * twips, and a character has to be defined before a clip uses it.
 */
#include "CartoonSwf.h"

#include "SwfWriter.h"
#include "common/ExternalTool.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <functional>

namespace {

using swf::Fill;
using swf::Line;
using swf::Matrix;
using swf::Movie;
using swf::Shape;

constexpr int T = 20; // twips to the pixel

// Character ids start at 1 because placeObject2 reads 0 as "move what is already there".
// FIRST_CAPTION stays last, since the captions count up from it: three captions take 14, 15 and
// 16.
enum Id {
    SKY = 1, SUN, CLOUD, HILL, SIGN_BITMAP, SIGN, BODY, ARM, HEAD, BAND, FONT, MAIN_MC, ZIMU_MC, FIRST_CAPTION
};

// Paints a board on a post with a small house on it. Later parts cover earlier ones, so the door
// comes after the wall; the post starts at y = 68, the board's lower edge.
QImage signPicture()
{
    QImage img(96, 96, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x6B4226), 4));
    p.setBrush(QColor(0xFFF4D6));
    p.drawRoundedRect(QRectF(4, 4, 88, 64), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFD576E));
    p.drawPolygon(QPolygonF({QPointF(20, 40), QPointF(48, 16), QPointF(76, 40)}));
    p.setBrush(QColor(0x3B9EE3));
    p.drawRect(QRectF(28, 40, 40, 22));
    p.setBrush(QColor(0xF1A205));
    p.drawRect(QRectF(42, 48, 12, 14));
    p.setBrush(QColor(0x6B4226));
    p.drawRect(QRectF(44, 68, 8, 26));
    return img;
}

// Hands a fresh shape to the callback and wraps the result as a finished tag. The style numbers
// that addFill and addLine return are good only within that one shape.
QByteArray shape(int id, const std::function<void(Shape&)>& draw)
{
    Shape s;
    draw(s);
    return Movie::tagBytes(Movie::DEFINE_SHAPE3, s.defineShape3(id));
}

// Turns the speech into MP3 frames of exactly the cartoon's length. Padding adds 48 / 12 = 4
// seconds of silence and trimming then keeps the first 4 seconds, so short and long recordings
// both fit. rate changes only when a frame is found.
bool soundFrames(const QString& wav, const QString& workDir, std::vector<swf::Mp3Frame>* frames, int* rate,
                 QString* error)
{
    const QString cut = workDir + "/cartoon-swf.wav", mp3 = workDir + "/cartoon-swf.mp3";
    const QString seconds = QString::number(double(CartoonSwf::FRAMES) / CartoonSwf::FPS);
    // Exactly the cartoon's length, at a rate the format streams; no leading info frame.
    if (!ExternalTool::run("sox", {"-R", wav, "-r", "22050", "-c", "1", "-b", "16", cut, "pad", "0", seconds, "trim",
                                   "0", seconds}, error)
        || !ExternalTool::run("lame", {"--quiet", "-t", "-m", "m", "-b", "32", "--cbr", "--noreplaygain", cut, mp3},
                              error))
        return false;
    QFile f(mp3);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = "cannot read " + mp3;
        return false;
    }
    *frames = swf::splitMp3(f.readAll(), rate);
    if (frames->empty()) {
        *error = mp3 + " holds no MP3 frame";
        return false;
    }
    return true;
}

} // namespace

// Writes nothing to outPath until the whole movie is built, so a failing sound tool leaves an
// earlier file alone. workDir is used only when there is sound.
bool CartoonSwf::make(const QStringList& captions, const QString& soundWav, const QString& workDir,
                      const QString& outPath, QString* error)
{
    const int W = WIDTH * T, H = HEIGHT * T;
    Movie movie(10, QSize(WIDTH, HEIGHT), FPS);
    movie.add(Movie::fileAttributes());
    movie.add(Movie::setBackgroundColor(qRgb(0xFF, 0xFF, 0xFF)));

    QByteArray defs;
    defs += shape(SKY, [&](Shape& s) {
        s.rect(QRect(0, 0, W, H), s.addFill(Fill::linearDown(QRect(0, 0, W, H), {{0, 0xFF3B9EE3}, {255, 0xFFBFE3F8}})),
               0);
    });
    // Sun and cloud are drawn around their own origin and moved by their placement.
    defs += shape(SUN, [&](Shape& s) {
        s.circle({0, 0}, 50 * T, s.addFill(Fill::radial({0, 0}, 50 * T, {{0, 0xFFFFE27A}, {200, 0xFFF1A205}, {255, 0xFFE08A00}})),
                 0);
        // Eight rays, 45 degrees apart, run from 62 to 80 pixels from the centre and so stay clear
        // of the 50-pixel disc.
        const int ray = s.addLine({6 * T, 0xFFF1A205});
        for (int r = 0; r < 8; ++r) {
            const double a = r * M_PI / 4;
            s.moveTo(int(std::lround(std::cos(a) * 62 * T)), int(std::lround(std::sin(a) * 62 * T)), 0, ray);
            s.lineTo(int(std::lround(std::cos(a) * 80 * T)), int(std::lround(std::sin(a) * 80 * T)));
        }
    });
    defs += shape(CLOUD, [&](Shape& s) {
        const int white = s.addFill(Fill::solid(0xFFFFFFFF));
        s.ellipse({0, 0}, 60 * T, 34 * T, white, 0);
        s.ellipse({55 * T, -15 * T}, 48 * T, 40 * T, white, 0);
        s.ellipse({100 * T, 5 * T}, 50 * T, 30 * T, white, 0);
    });
    defs += shape(HILL, [&](Shape& s) {
        s.moveTo(0, 470 * T, s.addFill(Fill::solid(0xFF5ECFB9)), s.addLine({3 * T, 0xFF2E9C86}));
        // One curve makes the ridge. Halfway, at x = 360, it is at 0.25 * 470 + 0.5 * 300 + 0.25 *
        // 450 = 380 pixels, well below its control point. The lines after it go round the bottom
        // and back to the start to close the fill.
        s.curveTo(360 * T, 300 * T, W, 450 * T);
        s.lineTo(W, H);
        s.lineTo(0, H);
        s.lineTo(0, 470 * T);
    });
    const QImage sign = signPicture();
    defs += Movie::defineBitsLossless2(SIGN_BITMAP, sign);
    // The rectangle is as large as the bitmap at T twips a pixel, and the fill starts at the same
    // corner, so the picture shows once at its own size.
    defs += shape(SIGN, [&](Shape& s) {
        const QPoint at(90 * T, 380 * T);
        s.rect(QRect(at, QSize(sign.width() * T, sign.height() * T)), s.addFill(Fill::bitmap(SIGN_BITMAP, at, T)), 0);
    });
    // Drawn around the top of the trunk and holding only the still arm. The waving arm is placed
    // at y = 400, which is this figure's y = 20, where the still arm begins too.
    defs += shape(BODY, [&](Shape& s) {
        const int blue = s.addLine({10 * T, 0xFF2E6991});
        s.moveTo(0, 0, 0, blue);
        s.lineTo(0, 70 * T);
        s.lineTo(-22 * T, 120 * T);
        s.moveTo(0, 70 * T, 0, blue);
        s.lineTo(22 * T, 120 * T);
        s.moveTo(0, 20 * T, 0, blue);
        s.lineTo(-34 * T, 50 * T);
    });
    defs += shape(ARM, [&](Shape& s) { // from the shoulder along x, turned by its placement
        s.moveTo(0, 0, 0, s.addLine({10 * T, 0xFF2E6991}));
        s.lineTo(40 * T, 0);
    });
    defs += shape(HEAD, [&](Shape& s) { s.circle({0, 0}, 26 * T, s.addFill(Fill::solid(0xFFFD576E)), 0); });
    defs += shape(BAND, [&](Shape& s) { s.rect(QRect(0, H - 110 * T, W, 80 * T), s.addFill(Fill::solid(0x6E000000)), 0); });

    // The font holds just the characters the captions use. Every caption must be written with this
    // same vector, as text refers to glyphs by their position in it.
    const std::vector<swf::Glyph> font = swf::glyphsOf(captions, "DejaVu Sans");
    defs += Movie::defineFont(FONT, font);
    const int textHeight = 34 * T;
    for (int i = 0; i < captions.size(); ++i) {
        // Adds up the advances with the same rounding as defineText, so the centring matches the
        // text: an advance of 600 at 680 twips gives 398. Characters without a glyph add nothing
        // in either place.
        int width = 0;
        for (QChar c : captions[i])
            for (const swf::Glyph& g : font)
                if (g.ch == c)
                    width += int(std::lround(double(g.advance) * textHeight / 1024.0));
        defs += Movie::defineText(FIRST_CAPTION + i, FONT, font, captions[i], textHeight, qRgb(255, 255, 255),
                                  (W - width) / 2, H - 58 * T);
    }
    movie.add(defs);

    // The picture clip: every frame moves the sun, the cloud and the arm; its
    // stream sound is cut into one block per frame.
    std::vector<swf::Mp3Frame> mp3;
    int rate = 22050;
    if (!soundWav.isEmpty() && !soundFrames(soundWav, workDir, &mp3, &rate, error))
        return false;
    QByteArray main;
    // The stream head has to come before the first sound block. At 22050 Hz and 12 frames a second
    // it announces 1837.5 samples a frame, rounded to 1838.
    if (!mp3.empty())
        main += Movie::soundStreamHead2Mp3(rate, int(std::lround(double(rate) / FPS)));
    const Matrix skyAt, signAt, bodyAt = Matrix::translate(520 * T, 380 * T), headAt = Matrix::translate(520 * T, 358 * T);
    // Depth 1 is the back; larger depths are drawn over it. The sky is never moved, so it is
    // placed once, before the first frame is shown.
    main += Movie::placeObject2({1, SKY, &skyAt, nullptr, {}});
    std::size_t nextMp3 = 0;
    long long samples = 0;
    for (int f = 0; f < FRAMES; ++f) {
        const double t = double(f) / FPS;
        const Matrix sunAt = Matrix::translate(int(std::lround((120 + 80 * t) * T)), int(std::lround((160 - 12 * t) * T)));
        const Matrix cloudAt = Matrix::translate(int(std::lround((420 + 40 * t) * T)), 110 * T);
        // Swings around -1 radian by up to 0.6, roughly -92 to -23 degrees. With y growing
        // downwards a negative angle raises the arm. rotateScale takes degrees, hence the
        // conversion.
        const Matrix armAt = Matrix::rotateScale(qRadiansToDegrees(-1.0 + std::sin(t * 6) * 0.6), 1, 520 * T, 400 * T);
        // The first frame puts each character at its depth. Later frames pass character 0 to move
        // the sun, cloud and arm; the rest stays until removed.
        if (f == 0) {
            main += Movie::placeObject2({2, SUN, &sunAt, nullptr, {}});
            main += Movie::placeObject2({3, CLOUD, &cloudAt, nullptr, {}});
            main += Movie::placeObject2({4, HILL, &signAt, nullptr, {}});
            main += Movie::placeObject2({5, SIGN, &signAt, nullptr, {}});
            main += Movie::placeObject2({6, BODY, &bodyAt, nullptr, {}});
            main += Movie::placeObject2({7, ARM, &armAt, nullptr, {}});
            main += Movie::placeObject2({8, HEAD, &headAt, nullptr, {}});
        } else {
            main += Movie::placeObject2({2, 0, &sunAt, nullptr, {}});
            main += Movie::placeObject2({3, 0, &cloudAt, nullptr, {}});
            main += Movie::placeObject2({7, 0, &armAt, nullptr, {}});
        }
        // Counts from the start of the movie, so rounding does not add up. With 576 samples an MP3
        // frame, the first picture frame needs 1838 and takes four (2304), the second needs 3675
        // and takes three more (4032). MP3 frames left after the last picture frame are dropped.
        const long long due = std::llround(double(f + 1) * rate / FPS);
        QByteArray block;
        int blockSamples = 0;
        while (nextMp3 < mp3.size() && samples < due) {
            block += mp3[nextMp3].bytes;
            blockSamples += mp3[nextMp3].samples;
            samples += mp3[nextMp3].samples;
            ++nextMp3;
        }
        if (!block.isEmpty())
            main += Movie::soundStreamBlockMp3(blockSamples, block);
        main += Movie::showFrame();
    }

    // The subtitle clip: the band, and each caption for its share of the frames.
    QByteArray zimu;
    const Matrix none;
    zimu += Movie::placeObject2({1, BAND, &none, nullptr, {}});
    int shown = -1;
    for (int f = 0; f < FRAMES; ++f) {
        // Shares the frames evenly: three captions show in frames 0-15, 16-31 and 32-47. Without
        // captions the index stays -1, equal to shown, and only the band appears.
        const int idx = captions.isEmpty() ? -1 : std::min<int>(int(captions.size()) - 1, f * int(captions.size()) / FRAMES);
        if (idx != shown) {
            // Depth 2 has to be free before the next caption is placed there.
            if (shown >= 0)
                zimu += Movie::removeObject2(2);
            zimu += Movie::placeObject2({2, FIRST_CAPTION + idx, &none, nullptr, {}});
            shown = idx;
        }
        zimu += Movie::showFrame();
    }

    // The frame count given here must match the showFrame tags in each clip; both loops run FRAMES
    // times, which also keeps subtitles and picture in step.
    movie.add(Movie::defineSprite(MAIN_MC, FRAMES, main));
    movie.add(Movie::defineSprite(ZIMU_MC, FRAMES, zimu));
    movie.add(Movie::placeObject2({1, MAIN_MC, &none, nullptr, "main_mc"}));
    movie.add(Movie::placeObject2({2, ZIMU_MC, &none, nullptr, "zimu_mc"}));
    movie.add(Movie::showFrame());

    QFile out(outPath);
    // The root has one showFrame, hence the 1.
    if (!out.open(QIODevice::WriteOnly) || out.write(movie.file(true, 1)) < 0) {
        *error = "cannot write " + outPath;
        return false;
    }
    return true;
}
