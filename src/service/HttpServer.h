#pragma once
// The service's HTTP/1.1 server on QTcpServer. Each connection's requests are
// answered one after the other in the order sent. The answer to an HTTP/1.0
// request closes the connection unless the request asked for keep-alive (and
// then says "Connection: keep-alive"). A request the parser refuses (a body
// over the limit, a malformed head) gets its status and the connection is
// closed without reading the rest. A connection that sends nothing for the
// idle time-out is closed. Time-outs and holds run on kp::Scheduler (real time
// in keltura-service, the manual clock in tests).
#include "service/HttpParser.h"

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class QTcpServer;

namespace svc {

struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers; // besides type, length and connection

    static HttpResponse text(int status, QByteArray body, QByteArray type = "text/plain; charset=utf-8")
    {
        return {status, std::move(type), std::move(body), {}};
    }
};

class HttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    // Milliseconds to hold a request before it is handled (0: at once).
    using Hold = std::function<int(const HttpRequest&)>;

    HttpServer(HttpLimits limits, Handler handler, QObject* parent = nullptr);
    ~HttpServer() override;

    void setHold(Hold hold) { hold_ = std::move(hold); }

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 listen(quint16 port);
    // Connections whose socket has not yet closed.
    int connectionCount() const { return connections_; }

    static QByteArray reason(int status);
    // The bytes of one answer; head only for HEAD requests.
    static QByteArray serialize(const HttpResponse& r, bool keepAlive, bool http10KeepAlive, bool headOnly);

private:
    friend class HttpConnection;
    HttpLimits limits_;
    Handler handler_;
    Hold hold_;
    QTcpServer* tcp_;
    int connections_ = 0;
};

} // namespace svc
