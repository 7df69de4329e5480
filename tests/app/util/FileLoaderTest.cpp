/*
 * Downloads a file from a small local server that answers byte ranges, starting from a partly
 * filled destination. The loader should continue after the bytes already on disk, fetch the rest
 * in pieces and leave a file equal to the original. The server notes each requested range, and the
 * events collected from the loader are compared with these notes.
 */
#include "app/mobile/framework/util/FileLoader.h"

#include <QEventLoop>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Serves one file, honouring "Range: bytes=a-b" (inclusive, clamped) with 206.
struct RangeServer {
    QHttpServer server;
    QByteArray body;
    QList<QByteArray> ranges;
    quint16 port = 0;

    explicit RangeServer(QByteArray b) : body(std::move(b))
    {
        // The handler captures this, so a RangeServer must stay where it was constructed.
        server.route("/pkg.zip", [this](const QHttpServerRequest& req) {
            const QByteArray range = req.value("Range");
            if (range.isEmpty())
                return QHttpServerResponse("application/zip", body);
            ranges.push_back(range);
            // mid(6) skips "bytes=", which leaves the two numbers around the dash.
            const QList<QByteArray> ab = range.mid(6).split('-');
            const qsizetype a = ab[0].toLongLong();
            const qsizetype b2 = std::min<qsizetype>(ab[1].toLongLong(), body.size() - 1);
            return QHttpServerResponse("application/zip", body.mid(a, b2 - a + 1),
                                       QHttpServerResponse::StatusCode::PartialContent);
        });
        port = server.listen(QHostAddress::LocalHost);
    }
};

} // namespace

TEST(FileLoader, DownloadsInRangedPiecesAndResumes)
{
    QByteArray body(120000, '\0');
    // The values repeat every 251 bytes, so a piece that is lost, doubled or written at the wrong
    // place is very likely to spoil the final comparison.
    for (int i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7 % 251);
    RangeServer srv(body);
    ASSERT_NE(srv.port, 0);
    QTemporaryDir dir;
    const QString dest = dir.path() + "/pkg.zip";
    {
        QFile part(dest); // an earlier run left the first 1000 bytes
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write(body.left(1000));
    }
    FileLoader loader("http://127.0.0.1:" + std::to_string(srv.port) + "/pkg.zip", dest.toStdString());
    std::vector<std::pair<long long, long long>> progress;
    bool complete = false;
    QEventLoop loop;
    loader.addEventListener(FileLoader::PROGRESS, [&](kp::Event& e) {
        progress.emplace_back(e.data()["bytesLoaded"].get<long long>(), e.data()["bytesTotal"].get<long long>());
    });
    loader.addEventListener(FileLoader::COMPLETE, [&](kp::Event&) { complete = true; loop.quit(); });
    // An error also leaves the loop, so the test fails at once on `complete` instead of waiting
    // for the guard.
    loader.addEventListener(FileLoader::IO_ERROR, [&](kp::Event&) { loop.quit(); });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit); // a hang guard only
    loader.start();
    loop.exec();

    ASSERT_TRUE(complete);
    // The request begins at 1000, the length of the part already there, and its end is 1000 +
    // 51200 = 52200.
    EXPECT_EQ(srv.ranges.front(), "bytes=1000-52200");
    EXPECT_EQ(progress.front(), (std::pair<long long, long long>(52200, 120000)));
    EXPECT_EQ(srv.ranges.size(), progress.size() + 1);
    QFile out(dest);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), body);
}
