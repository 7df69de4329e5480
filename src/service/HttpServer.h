#pragma once
// The service's HTTP/1.1 server on libmicrohttpd. Our own acceptor takes
// connections on 127.0.0.1 up to the connection limit (the rest wait in the
// listen queue); libmicrohttpd reads and frames each one on a thread of its
// own (per-connection memory, idle time-out, pipelining, 100-continue), and
// that thread waits while the Qt thread answers the whole request. A request
// the framing checks refuse gets its status with "Connection: close". A head
// still incomplete a head time-out after its first byte closes the
// connection. Request bodies and answers in memory are charged to one budget
// over all connections; a request that would go past it gets 503.
#include <QByteArray>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace svc {

struct HttpLimits {
    qint64 maxBody = 16 * 1024 * 1024;
    int idleTimeoutMs = 30000;  // a connection that sends nothing this long is closed (whole seconds, rounded up)
    int headTimeoutMs = 30000;  // a request head must be complete this long after its first byte
    int maxConnections = 1024;  // more wait in the listen queue
    qint64 maxHeld = 128 * 1024 * 1024; // request bodies and answers in memory, all connections together
};

struct HttpRequest {
    QByteArray method;
    QByteArray target; // as sent, without the query
    QByteArray path;   // percent-decoded
    int minorVersion = 1; // HTTP/1.<minor>
    std::vector<std::pair<QByteArray, QByteArray>> headers; // names lower-case, values trimmed
    QByteArray body;
    // What the prepare step made of the request on its connection's thread
    // (freed there too, with the request).
    std::shared_ptr<void> prepared;

    // The first field of that (lower-case) name, or empty.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers; // besides type, length and connection
    // An answer read from an open file: length bytes from offset; the server closes fd.
    int fd = -1;
    qint64 offset = 0;
    qint64 length = 0;

    static HttpResponse text(int status, QByteArray body, QByteArray type = "text/plain; charset=utf-8")
    {
        return {status, std::move(type), std::move(body), {}};
    }
};

// What the server holds now and at most so far.
struct HttpStats {
    int connections = 0;
    int peakConnections = 0;
    qint64 held = 0;
    qint64 peakHeld = 0;
    qint64 refusedBusy = 0;  // 503s for the held budget
    qint64 headTimeouts = 0; // connections closed for a head too slow
};

class HttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    // Milliseconds to hold a request before it is handled (0: at once).
    using Hold = std::function<int(const HttpRequest&)>;
    // Runs on the connection's own thread once the request is in, before the
    // Qt thread handles it: work that needs nothing of the Qt thread's state
    // (decoding) then holds up no other client. Set before listen().
    using Prepare = std::function<void(HttpRequest&)>;

    HttpServer(HttpLimits limits, Handler handler, QObject* parent = nullptr);
    ~HttpServer() override;

    void setHold(Hold hold) { hold_ = std::move(hold); }
    void setPrepare(Prepare prepare) { prepare_ = std::move(prepare); }

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 listen(quint16 port);
    int connectionCount() const;
    HttpStats stats() const;
    // The connection limit in force: the setting, lowered to what the file descriptors allow.
    int maxConnections() const { return limits_.maxConnections; }

    static QByteArray reason(int status);

    struct Impl;

private:
    struct Exchange;
    void handle(Exchange* exchange);
    void answer(Exchange* exchange);

    HttpLimits limits_;
    Handler handler_;
    Hold hold_;
    Prepare prepare_;
    std::unique_ptr<Impl> impl_;
};

} // namespace svc
