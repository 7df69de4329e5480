#pragma once
// A resumable download in pieces: each piece is requested with a "Range" header from
// the destination file's current length and appended to it, so a download started
// again with the same destination goes on where it stopped. Events: "progress"
// (data {"bytesLoaded", "bytesTotal"}) after each piece but the last, "complete" after
// the last, and the request's "ioError" (data {"text"}) and "httpStatus" (data
// {"status"}) passed on.
#include "platform/display/EventDispatcher.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

class FileLoader : public kp::EventDispatcher {
public:
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* HTTP_STATUS = "httpStatus";

    FileLoader(std::string srcUrl, std::string destUrl, std::int64_t range = 51200);
    ~FileLoader() override;

    void start();
    void stop(); // drops the piece under way; the download goes no further

    const std::string& srcUrl() const { return srcUrl_; }
    const std::string& destUrl() const { return destUrl_; }
    std::int64_t total() const { return total_; }

private:
    void fetchPiece();
    void pieceArrived(QNetworkReply* reply);
    bool passStatus(QNetworkReply* reply);
    void abortReply();
    void onFinished(QNetworkReply* reply, std::function<void(QNetworkReply*)> then);

    std::string srcUrl_;
    std::string destUrl_;
    std::int64_t range_;
    std::int64_t total_ = -1;
    std::int64_t start_ = 0;
    std::int64_t end_ = 0;
    std::unique_ptr<QNetworkAccessManager> net_;
    QPointer<QNetworkReply> reply_;
};
