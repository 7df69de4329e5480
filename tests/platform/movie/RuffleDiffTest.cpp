// The loader's drawing against Ruffle's, an independent SWF player run in a web
// view as the test oracle (installed by scripts/ruffle.sh for the tests only).
// Each movie is drawn by both at one pixel per 20 twips; the pictures must agree
// pixel by pixel within a tolerance. On a difference the two pictures and a
// map of where they differ are written beside the build.
#include "MovieTestUtil.h"
#include "SampleCartoon.h"
#include "SwfSamples.h"

#include "platform/movie/MovieLoader.h"

#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <memory>

using namespace swftest;

namespace {

const char* kPage = R"(<!doctype html>
<html><head><meta charset="utf-8">
<style>html, body { margin: 0; padding: 0; overflow: hidden; background: #7f7f7f; }
#stage { position: absolute; left: 0; top: 0; }</style>
<script>
window.RufflePlayer = { config: { publicPath: "/ruffle/", polyfills: false, autoplay: "on",
  unmuteOverlay: "hidden", splashScreen: false, letterbox: "off", contextMenu: "off",
  preferredRenderer: "canvas", quality: "high", logLevel: "error", warnOnUnsupportedContent: false } };
window.oracle = { state: "idle", player: null, frames: 0 };
// Animation frames counted from the movie's full load: Ruffle draws on its own ticks.
function countFrames() { oracle.frames++; requestAnimationFrame(countFrames); }
function show(name, w, h) {
  const stage = document.getElementById("stage");
  stage.innerHTML = "";
  const p = window.RufflePlayer.newest().createPlayer();
  p.style.width = w + "px";
  p.style.height = h + "px";
  p.addEventListener("loadeddata", () => { oracle.state = "loaded"; oracle.frames = 0; });
  stage.appendChild(p);
  oracle.player = p;
  oracle.state = "loading";
  p.ruffle().load({ url: "/movie/" + name }).catch((e) => { oracle.state = "error " + e; });
}
function grab() {
  const p = oracle.player;
  const c = p && p.shadowRoot ? p.shadowRoot.querySelector("canvas") : null;
  if (oracle.state != "loaded" || oracle.frames < 10 || !c || !c.width) return oracle.state;
  return oracle.state + " " + c.toDataURL("image/png");
}
requestAnimationFrame(countFrames);
</script>
<script src="/ruffle/ruffle.js"></script>
</head><body><div id="stage"></div></body></html>)";

// Ruffle's own complaints go to the test's output.
class OraclePage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString&) override
    {
        if (level != InfoMessageLevel)
            std::fprintf(stderr, "ruffle page (%d): %s\n", line, qPrintable(message.left(400)));
    }
};

// The web view, its loopback server and Ruffle's files, shared by every case.
class Oracle {
public:
    static Oracle& get()
    {
        static Oracle* o = new Oracle; // lives until the process ends, as the web engine wants
        return *o;
    }

    std::string problem; // why the oracle cannot run

    // Ruffle's picture of `swf`, whose stage is `size` pixels; null with `why` set when it does not come.
    QImage draw(const QString& name, const QByteArray& swf, QSize size, std::string* why)
    {
        movies_[name] = swf;
        view_->resize(size.width() + 16, size.height() + 16);
        run(QStringLiteral("show('%1', %2, %3)").arg(name).arg(size.width()).arg(size.height()));
        // A hang guard only: the picture is taken when Ruffle has drawn the same thing twice.
        QImage last;
        int same = 0;
        const bool done = QTest::qWaitFor(
            [&] {
                const QString got = run(QStringLiteral("grab()"));
                if (got.startsWith("error")) {
                    *why = got.toStdString();
                    return true;
                }
                const qsizetype comma = got.indexOf(',');
                if (!got.startsWith("loaded ") || comma < 0)
                    return false;
                QImage img = QImage::fromData(QByteArray::fromBase64(got.mid(comma + 1).toLatin1()), "PNG");
                if (img.size() != size || qAlpha(img.pixel(0, 0)) != 255)
                    return false; // not yet drawn at its size
                same = img == last ? same + 1 : 0;
                last = img;
                return same >= 2;
            },
            120000);
        if (!why->empty())
            return {};
        if (!done) {
            *why = "Ruffle drew nothing within the hang guard";
            return {};
        }
        return last.convertToFormat(QImage::Format_ARGB32);
    }

private:
    Oracle()
    {
        const QString dir = QStringLiteral(KELTURA_RUFFLE_DIR);
        if (!QFile::exists(dir + "/ruffle.js")) {
            problem = "Ruffle is not installed in " + dir.toStdString() +
                      " (scripts/ruffle.sh installs it; ctest runs it first)";
            return;
        }
        // Chromium refuses to run as root with its sandbox; no GPU here.
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        for (const char* f : {"--no-sandbox", "--disable-gpu"})
            if (!flags.contains(f))
                flags += QByteArray(flags.isEmpty() ? "" : " ") + f;
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        server_.route("/", [] { return QHttpServerResponse("text/html", QByteArray(kPage)); });
        server_.route("/ruffle/<arg>", [dir](const QString& file) {
            QFile f(dir + "/" + file);
            if (file.contains("..") || !f.open(QIODevice::ReadOnly))
                return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
            const QByteArray mime = file.endsWith(".wasm") ? "application/wasm"
                                    : file.endsWith(".js") ? "text/javascript"
                                                           : "application/octet-stream";
            return QHttpServerResponse(mime, f.readAll());
        });
        server_.route("/movie/<arg>", [this](const QString& name) {
            auto it = movies_.find(name);
            if (it == movies_.end())
                return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
            return QHttpServerResponse("application/x-shockwave-flash", it->second);
        });
        const quint16 port = server_.listen(QHostAddress::LocalHost, 0);
        if (!port) {
            problem = "the loopback server would not listen";
            return;
        }
        profile_ = new QWebEngineProfile; // in memory only
        profile_->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        page_ = new OraclePage(profile_);
        view_ = new QWebEngineView;
        view_->setPage(page_);
        view_->resize(400, 300);
        view_->show();
        bool loaded = false, ok = false;
        QObject::connect(page_, &QWebEnginePage::loadFinished, [&](bool good) {
            loaded = true;
            ok = good;
        });
        page_->load(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        if (!QTest::qWaitFor([&] { return loaded; }, 120000) || !ok) {
            problem = "the oracle page did not load";
            return;
        }
        if (!QTest::qWaitFor([&] { return run("typeof window.RufflePlayer.newest") == "function"; }, 120000))
            problem = "Ruffle's script did not start in the web view";
    }

    QString run(const QString& js)
    {
        bool back = false;
        QString out;
        page_->runJavaScript(js, [&](const QVariant& v) {
            out = v.toString();
            back = true;
        });
        if (!QTest::qWaitFor([&] { return back; }, 60000))
            return QStringLiteral("error: the page did not answer");
        return out;
    }

    QHttpServer server_;
    std::map<QString, QByteArray> movies_;
    QWebEngineProfile* profile_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    QWebEngineView* view_ = nullptr;
};

struct Difference {
    int over = 0;        // pixels whose largest channel difference exceeds the tolerance
    double mean = 0;     // mean of the largest channel difference, all pixels
    int worst = 0;
    QImage map;          // red where over, grey scaled by the difference elsewhere
};

// Both pictures are opaque (the stage's background is drawn); alpha is not compared.
Difference compare(const QImage& ours, const QImage& theirs, int tolerance)
{
    Difference d;
    d.map = QImage(ours.size(), QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
            const int diff = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            sum += diff;
            d.worst = std::max(d.worst, diff);
            if (diff > tolerance)
                ++d.over;
            d.map.setPixel(x, y, diff > tolerance ? qRgb(255, 0, 0) : qRgb(diff * 4, diff * 4, diff * 4));
        }
    d.mean = sum / (ours.width() * ours.height());
    return d;
}

// What the loader draws: the stage at one pixel per 20 twips, every named child of the root at frame 1.
QImage ourPicture(const QByteArray& swf)
{
    auto m = loadBytes(swf);
    if (!m->completed)
        return {};
    for (const char* name : {"main_mc", "zimu_mc"})
        if (auto* c = m->root()->getChildByName(name))
            c->gotoAndStop(1);
    m->root()->gotoAndStop(1);
    return renderStage(*m->loader).convertToFormat(QImage::Format_ARGB32);
}

// A per-pixel tolerance of 32 in any channel (anti-aliased edges are drawn a little
// differently by every rasteriser), met by all but 1.5% of the pixels, with a mean
// difference under 3.
constexpr int kTolerance = 32;
constexpr double kOverShare = 0.015, kMeanLimit = 3.0;

// `forRuffle`, when given, is the same movie as Ruffle is to be shown it.
void expectSameAsRuffle(const std::string& name, const QByteArray& swf, const QByteArray& forRuffle = {})
{
    Oracle& oracle = Oracle::get();
    ASSERT_TRUE(oracle.problem.empty()) << oracle.problem;
    const QImage ours = ourPicture(swf);
    ASSERT_FALSE(ours.isNull()) << name << ": the loader does not load it";
    std::string why;
    const QImage theirs = oracle.draw(QString::fromStdString(name) + ".swf", forRuffle.isEmpty() ? swf : forRuffle,
                                      ours.size(), &why);
    ASSERT_FALSE(theirs.isNull()) << name << ": " << why;
    const Difference d = compare(ours, theirs, kTolerance);
    const double share = double(d.over) / (ours.width() * ours.height());
    const bool same = share <= kOverShare && d.mean <= kMeanLimit;
    std::printf("against Ruffle, %s: %.2f%% of pixels over %d, mean difference %.2f, worst %d\n", name.c_str(),
                share * 100, kTolerance, d.mean, d.worst);
    if (!same) {
        const QString out = QStringLiteral(KELTURA_BINARY_DIR "/test-output/ruffle/");
        QDir().mkpath(out);
        ours.save(out + QString::fromStdString(name) + "-ours.png");
        theirs.save(out + QString::fromStdString(name) + "-ruffle.png");
        d.map.save(out + QString::fromStdString(name) + "-diff.png");
    }
    EXPECT_TRUE(same) << name << ": " << d.over << " pixels (" << share * 100 << "%) differ by more than "
                      << kTolerance << ", mean difference " << d.mean << ", worst " << d.worst
                      << "; pictures in build/test-output/ruffle/";
}

// The file as "FWS" with each sprite cut to its first frame: whenever Ruffle draws it, it
// shows what the player shows before play is tapped. Everything else is the file's own.
QByteArray heldAtFirstFrame(const QByteArray& file)
{
    QByteArray fws;
    if (file.startsWith("CWS")) {
        uLongf size = uLongf(quint8(file[4]) | quint8(file[5]) << 8 | quint8(file[6]) << 16 | uLongf(quint8(file[7])) << 24);
        QByteArray body(qsizetype(size), '\0');
        if (uncompress(reinterpret_cast<Bytef*>(body.data()), &size, reinterpret_cast<const Bytef*>(file.constData()) + 8,
                       uLong(file.size() - 8)) != Z_OK)
            return {};
        body.resize(qsizetype(size));
        fws = QByteArray("FWS", 3) + file.mid(3, 5) + body;
    } else if (file.startsWith("FWS")) {
        fws = file;
    } else {
        return {};
    }
    // Tags: a 16-bit code and length, the length in 32 bits more when it is 0x3f.
    struct Tag {
        int code;
        qsizetype head, size; // where its body starts, and its length
    };
    auto tagAt = [](const QByteArray& b, qsizetype at) -> Tag {
        if (at + 2 > b.size())
            return {-1, 0, 0};
        const int word = quint8(b[at]) | quint8(b[at + 1]) << 8;
        qsizetype len = word & 0x3f, head = at + 2;
        if (len == 0x3f) {
            if (at + 6 > b.size())
                return {-1, 0, 0};
            len = qsizetype(quint8(b[at + 2]) | quint8(b[at + 3]) << 8 | quint8(b[at + 4]) << 16 |
                            qsizetype(quint8(b[at + 5])) << 24);
            head = at + 6;
        }
        return head + len <= b.size() ? Tag{word >> 6, head, len} : Tag{-1, 0, 0};
    };
    const qsizetype first = 8 + (5 + 4 * (quint8(fws[8]) >> 3) + 7) / 8 + 4;
    QByteArray out = fws.left(first);
    for (qsizetype at = first; at < fws.size();) {
        const Tag t = tagAt(fws, at);
        if (t.code < 0)
            return {};
        if (t.code == DefineSprite) {
            QByteArray inner = fws.mid(t.head, 2) + QByteArray("\x01\x00", 2); // its id, one frame
            for (qsizetype in = t.head + 4; in < t.head + t.size;) {
                const Tag it = tagAt(fws, in);
                if (it.code <= 0)
                    break;
                inner += fws.mid(in, it.head + it.size - in);
                in = it.head + it.size;
                if (it.code == ShowFrame)
                    break;
            }
            out += tag(DefineSprite, inner + tag(0, QByteArray()), true);
        } else {
            out += fws.mid(at, t.head + t.size - at);
        }
        at = t.head + t.size;
        if (t.code == 0)
            break;
    }
    const std::uint32_t total = std::uint32_t(out.size());
    for (int i = 0; i < 4; ++i)
        out[4 + i] = char(total >> (8 * i));
    return out;
}

class MovieAgainstRuffle : public MovieTest {};

TEST_F(MovieAgainstRuffle, HandMadeOneFrameMoviesDrawAsRuffleDrawsThem)
{
    for (const NamedSample& s : drawingSamples()) {
        SCOPED_TRACE(s.name);
        expectSameAsRuffle(s.name, s.bytes);
    }
}

// Frame 1 of the sample cartoon, as the player shows it before play is tapped.
TEST_F(MovieAgainstRuffle, TheSampleCartoonsFirstFrameDrawsAsRuffleDrawsIt)
{
    const QByteArray cartoon = sampleCartoon(QStringLiteral(KELTURA_BINARY_DIR "/content"));
    ASSERT_FALSE(cartoon.isEmpty()) << "no content package of the build holds cartoon.swf";
    const QByteArray held = heldAtFirstFrame(cartoon);
    ASSERT_FALSE(held.isEmpty()) << "cartoon.swf is neither FWS nor a readable CWS";
    expectSameAsRuffle("cartoon", cartoon, held);
}

} // namespace
