/*
 * Downloads a file piece by piece through Qt's asynchronous replies, so it needs a running event
 * loop. start() sends a plain request just to learn the total size, then fetchPiece and
 * pieceArrived take turns until the end is reached. reply_ is the one request under way, and
 * handlers ignore a reply that is no longer it. The destination file's length is the only resume
 * state.
 */
#include "app/mobile/framework/util/FileLoader.h"

#include "app/mobile/framework/util/FileUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {
// Qt counts this as time without any bytes moving, not as a limit on the whole transfer.
constexpr int IDLE_TIMEOUT_MS = 60000;
}

// A zero or negative range falls back to 51200.
FileLoader::FileLoader(std::string srcUrl, std::string destUrl, std::int64_t range)
    : srcUrl_(std::move(srcUrl)), destUrl_(std::move(destUrl)), range_(range > 0 ? range : 51200),
      net_(std::make_unique<QNetworkAccessManager>())
{
}

FileLoader::~FileLoader()
{
    abortReply();
}

void FileLoader::abortReply()
{
    if (reply_) {
        // abort() emits finished at once, so reply_ is cleared and the handlers are disconnected
        // first. deleteLater is needed because start()'s progress handler calls this from inside
        // the reply's own signal.
        QNetworkReply* r = reply_;
        reply_ = nullptr;
        r->disconnect();
        r->abort();
        r->deleteLater();
    }
}

void FileLoader::onFinished(QNetworkReply* reply, std::function<void(QNetworkReply*)> then)
{
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, then = std::move(then)] {
        if (reply_ != reply)
            return; // stopped or replaced meanwhile
        // Cleared before then() runs, because that may send the next piece and store its reply
        // here. The finished reply stays readable meanwhile, as deleteLater waits for the event
        // loop.
        reply_ = nullptr;
        reply->deleteLater();
        then(reply);
    });
}

void FileLoader::stop()
{
    abortReply();
}

bool FileLoader::passStatus(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Absent when no HTTP response came. An answer such as 404 gives both events, the status
    // first, since Qt also reports it as an error.
    if (status.isValid())
        dispatchEventWith(HTTP_STATUS, false, kp::Value{{"status", status.toInt()}});
    if (reply->error() != QNetworkReply::NoError && reply->error() != QNetworkReply::OperationCanceledError) {
        dispatchEventWith(IO_ERROR, false, kp::Value{{"text", reply->errorString().toStdString()}});
        return false;
    }
    return true;
}

void FileLoader::start()
{
    abortReply();
    // The total size comes from the first progress report of a plain request.
    QNetworkRequest request(QUrl(QString::fromStdString(srcUrl_)));
    request.setTransferTimeout(IDLE_TIMEOUT_MS);
    QNetworkReply* reply = net_->get(request);
    reply_ = reply;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [this, reply](qint64, qint64 total) {
        if (reply_ != reply)
            return;
        // The size is all this request was for, so its body is dropped before the pieces begin.
        abortReply();
        if (total <= 0) {
            // Without a total the pieces have no end to aim at.
            dispatchEventWith(IO_ERROR, false, kp::Value{{"text", "the source gives no total size"}});
            return;
        }
        total_ = total;
        fetchPiece();
    });
    // Reached only when the request ends before a progress report, since the handler above
    // disconnects the reply.
    onFinished(reply, [this](QNetworkReply* r) { passStatus(r); });
}

void FileLoader::fetchPiece()
{
    const QString dest = QString::fromStdString(FileUtil::localPath(destUrl_));
    const QFileInfo info(dest);
    // With 102400 bytes on disk, a range of 51200 and a total of 120000, start_ is 102400 and end_
    // is min(153600, 120000) = 120000.
    start_ = info.exists() ? info.size() : 0;
    end_ = std::min(start_ + range_, total_);
    if (start_ >= total_) {
        // Already whole (a finished download started again).
        end_ = total_;
        dispatchEventWith(COMPLETE);
        return;
    }
    QNetworkRequest request(QUrl(QString::fromStdString(srcUrl_)));
    // An HTTP range includes its last position, so an empty file with the default range asks for
    // 0-51200, which is 51201 bytes. The next start is read from the file again, so pieces still
    // join exactly.
    request.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(start_) + "-" + QByteArray::number(end_));
    request.setTransferTimeout(IDLE_TIMEOUT_MS);
    QNetworkReply* reply = net_->get(request);
    reply_ = reply;
    onFinished(reply, [this](QNetworkReply* r) { pieceArrived(r); });
}

void FileLoader::pieceArrived(QNetworkReply* reply)
{
    if (!passStatus(reply))
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    QFile file(QString::fromStdString(FileUtil::localPath(destUrl_)));
    // A server that ignores the range answers 200 with the whole file: it replaces what is there.
    const bool whole = status == 200;
    if (!file.open(whole ? (QIODevice::WriteOnly | QIODevice::Truncate) : (QIODevice::WriteOnly | QIODevice::Append))
        || file.write(bytes) != bytes.size()) {
        dispatchEventWith(IO_ERROR, false, kp::Value{{"text", file.errorString().toStdString()}});
        return;
    }
    // Closing writes out buffered bytes, which fetchPiece needs to read the right file size.
    file.close();
    // The whole file has arrived, so the percentage below must come to 100 and end the download.
    if (whole)
        end_ = total_;
    // The cast cuts off the fraction, so 119999 of 120000 gives 99 and another piece follows.
    const auto p = static_cast<int>(static_cast<double>(end_) / static_cast<double>(total_) * 100.0);
    if (p < 100) {
        dispatchEventWith(PROGRESS, false, kp::Value{{"bytesLoaded", end_}, {"bytesTotal", total_}});
        fetchPiece();
    } else {
        dispatchEventWith(COMPLETE);
    }
}
