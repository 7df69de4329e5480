#include "service/HttpServer.h"

#include "platform/runtime/Scheduler.h"

#include <QDateTime>
#include <QLocale>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>

#include <exception>
#include <iostream>

namespace svc {

namespace {
// Answers not yet taken by the client beyond which no further request is read.
constexpr qint64 kMaxBacklog = 4 * 1024 * 1024;
// A closing connection's unread bytes are drained this long, at most this many,
// so that the client reads our answer before the close rather than a reset.
// Past that many nothing is read: the client's sending stalls on a full window
// until the linger ends, and a slow client still gets to read the answer.
constexpr int kLingerMs = 2000;
constexpr qint64 kMaxDrain = 1024 * 1024;

QByteArray httpDate()
{
    static qint64 second = -1;
    static QByteArray text;
    qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        second = now;
        text = QLocale::c()
                   .toString(QDateTime::fromSecsSinceEpoch(now, Qt::UTC), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
                   .toLatin1();
    }
    return text;
}
} // namespace

// One client connection: parses, answers in order, closes when it must.
class HttpConnection : public QObject {
public:
    HttpConnection(HttpServer* server, QTcpSocket* socket)
        : QObject(server), server_(server), socket_(socket), parser_(server->limits_)
    {
        socket_->setParent(this);
        socket_->setReadBufferSize(256 * 1024);
        // Answers go out in one write each; waiting to merge them only adds latency.
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(socket_, &QTcpSocket::readyRead, this, [this] { onRead(); });
        QObject::connect(socket_, &QTcpSocket::bytesWritten, this, [this] { onWritten(); });
        QObject::connect(socket_, &QTcpSocket::disconnected, this, [this] {
            --server_->connections_;
            deleteLater();
        });
        if (socket_->state() != QAbstractSocket::ConnectedState) { // gone before it was taken
            deleteLater();
            return;
        }
        ++server_->connections_;
        touch();
        if (socket_->bytesAvailable() > 0)
            onRead();
    }

    ~HttpConnection() override
    {
        kp::Scheduler& clock = kp::Scheduler::instance();
        for (kp::Scheduler::Id id : {idleTimer_, lingerTimer_, holdTimer_})
            clock.clear(id);
    }

private:
    // Marks activity. The idle timer is not re-armed for every read: when it
    // fires it looks at the last activity and waits out the rest.
    void touch()
    {
        lastActive_ = kp::Scheduler::instance().now();
        if (!idleTimer_)
            armIdle(server_->limits_.idleTimeoutMs);
    }

    void armIdle(std::int64_t ms)
    {
        idleTimer_ = kp::Scheduler::instance().setTimeout(ms, [this] {
            idleTimer_ = 0;
            if (closing_ || holding_)
                return; // the end of the hold marks activity again
            const std::int64_t quiet = kp::Scheduler::instance().now() - lastActive_;
            if (quiet >= server_->limits_.idleTimeoutMs)
                socket_->abort();
            else
                armIdle(server_->limits_.idleTimeoutMs - quiet);
        });
    }

    void onRead()
    {
        if (closing_) {
            if (drained_ <= kMaxDrain)
                drained_ += socket_->readAll().size();
            return;
        }
        touch();
        process();
    }

    void onWritten()
    {
        if (closing_) {
            halfClose();
            return;
        }
        touch();
        process();
    }

    void process()
    {
        while (!closing_ && !holding_) {
            if (socket_->bytesToWrite() > kMaxBacklog)
                return; // goes on when the client has taken some
            HttpParser::Result r = parser_.next();
            if (r == HttpParser::Result::NeedMore) {
                if (socket_->bytesAvailable() > 0) {
                    parser_.feed(socket_->readAll());
                    continue;
                }
                if (parser_.wantsContinue() && !continued_) {
                    socket_->write("HTTP/1.1 100 Continue\r\n\r\n");
                    continued_ = true;
                }
                return;
            }
            if (r == HttpParser::Result::Error) {
                refuse(parser_.errorStatus());
                return;
            }
            HttpRequest request = parser_.take();
            continued_ = false;
            int hold = server_->hold_ ? server_->hold_(request) : 0;
            if (hold > 0) {
                holding_ = true;
                holdTimer_ = kp::Scheduler::instance().setTimeout(hold, [this, held = std::move(request)] {
                    holdTimer_ = 0;
                    holding_ = false;
                    touch();
                    respond(held);
                    process();
                });
                return;
            }
            respond(request);
        }
    }

    void respond(const HttpRequest& request)
    {
        HttpResponse answer;
        try {
            answer = server_->handler_(request);
        } catch (const std::exception& e) {
            std::cerr << "keltura-service: " << request.method.constData() << " " << request.target.constData()
                      << " failed: " << e.what() << std::endl;
            answer = HttpResponse::text(500, "internal error\n");
        }
        const bool keep = request.keepAlive();
        socket_->write(HttpServer::serialize(answer, keep, keep && request.minorVersion == 0, request.method == "HEAD"));
        if (!keep)
            finish();
    }

    void refuse(int status)
    {
        socket_->write(HttpServer::serialize(HttpResponse::text(status, HttpServer::reason(status) + "\n"), false, false, false));
        finish();
    }

    // No more requests: the answers go out, then our side closes; what the
    // client still sends is drained for a moment and dropped.
    void finish()
    {
        closing_ = true;
        lingerTimer_ = kp::Scheduler::instance().setTimeout(kLingerMs, [this] {
            lingerTimer_ = 0;
            socket_->abort();
        });
        halfClose();
    }

    void halfClose()
    {
        if (halfClosed_ || socket_->bytesToWrite() > 0)
            return;
        halfClosed_ = true;
        ::shutdown(static_cast<int>(socket_->socketDescriptor()), SHUT_WR);
    }

    HttpServer* server_;
    QTcpSocket* socket_;
    HttpParser parser_;
    kp::Scheduler::Id idleTimer_ = 0;
    kp::Scheduler::Id lingerTimer_ = 0;
    kp::Scheduler::Id holdTimer_ = 0;
    std::int64_t lastActive_ = 0;
    bool holding_ = false;
    bool continued_ = false;
    bool closing_ = false;
    bool halfClosed_ = false;
    qint64 drained_ = 0;
};

HttpServer::HttpServer(HttpLimits limits, Handler handler, QObject* parent)
    : QObject(parent), limits_(limits), handler_(std::move(handler)), tcp_(new QTcpServer(this))
{
    tcp_->setListenBacklogSize(256);
    QObject::connect(tcp_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = tcp_->nextPendingConnection())
            new HttpConnection(this, socket);
    });
}

HttpServer::~HttpServer() = default;

quint16 HttpServer::listen(quint16 port)
{
    return tcp_->listen(QHostAddress::LocalHost, port) ? tcp_->serverPort() : 0;
}

QByteArray HttpServer::reason(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Content Too Large";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
    }
}

QByteArray HttpServer::serialize(const HttpResponse& r, bool keepAlive, bool http10KeepAlive, bool headOnly)
{
    QByteArray out;
    out.reserve(200 + (headOnly ? 0 : r.body.size()));
    out += "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reason(r.status) + "\r\nDate: " + httpDate()
        + "\r\nServer: keltura-service\r\n";
    if (!r.contentType.isEmpty())
        out += "Content-Type: " + r.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    for (const auto& [name, value] : r.headers)
        out += name + ": " + value + "\r\n";
    if (!keepAlive)
        out += "Connection: close\r\n";
    else if (http10KeepAlive)
        out += "Connection: keep-alive\r\n";
    out += "\r\n";
    if (!headOnly)
        out += r.body;
    return out;
}

} // namespace svc
