#pragma once
// Reads HTTP/1.x requests from a connection's bytes as they arrive: the head,
// then a body by Content-Length or by chunked transfer coding. Requests come
// out in the order they were sent, so pipelined requests are answered in
// order. A body over the limit is refused as soon as its length is known (or,
// chunked, as soon as it grows past it), without waiting for the rest.
#include <QByteArray>
#include <QList>

#include <utility>
#include <vector>

namespace svc {

struct HttpLimits {
    qint64 maxBody = 16 * 1024 * 1024;
    int maxHead = 64 * 1024;   // request line and header fields
    int idleTimeoutMs = 30000; // a connection that sends nothing this long is closed
};

struct HttpRequest {
    QByteArray method;
    QByteArray target; // as sent, query included
    QByteArray path;   // percent-decoded, without the query
    int minorVersion = 1; // HTTP/1.<minor>
    std::vector<std::pair<QByteArray, QByteArray>> headers; // names lower-case, values trimmed
    QByteArray body;

    // The first field of that (lower-case) name, or empty.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // Whether the connection stays open after the answer: HTTP/1.1 unless
    // "Connection: close", HTTP/1.0 only with "Connection: keep-alive".
    bool keepAlive() const;
};

class HttpParser {
public:
    enum class Result { NeedMore, Request, Error };

    explicit HttpParser(HttpLimits limits = {}) : limits_(limits) {}

    void feed(const QByteArray& bytes) { buffer_.append(bytes); }

    // Parses what has arrived. Request: take() holds the next request.
    // Error: errorStatus() says which; the connection cannot go on.
    Result next();
    HttpRequest take();

    int errorStatus() const { return error_; }
    // The head of a request that asked "Expect: 100-continue" is in and its body is not.
    bool awaitingBody() const { return phase_ != Phase::Head && phase_ != Phase::Done; }
    bool wantsContinue() const { return continue_ && awaitingBody(); }
    // Bytes received but not yet parsed into a request.
    qsizetype buffered() const { return buffer_.size() - pos_; }
    // Nothing of a next request has arrived.
    bool idle() const { return phase_ == Phase::Head && buffered() == 0; }

private:
    enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

    Result fail(int status);
    Result parseHead(qsizetype end);
    bool readLine(QByteArray& line); // one line of the chunked framing
    void compact();

    HttpLimits limits_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    Phase phase_ = Phase::Head;
    HttpRequest current_;
    qint64 remaining_ = 0; // of the body or of the current chunk
    bool continue_ = false;
    int error_ = 0;
};

} // namespace svc
