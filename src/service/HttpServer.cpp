#include "service/HttpServer.h"

#include <QTimer>

#include <microhttpd.h>

#include <netinet/in.h>
#include <linux/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace svc {

namespace {
// Memory libmicrohttpd may take for one connection's head and buffers.
constexpr size_t kConnectionMemory = 32 * 1024;
// A connection's thread parses and waits; it needs little stack.
constexpr size_t kThreadStack = 256 * 1024;
// File descriptors kept for everything but connections (the store, logs, Qt).
constexpr rlim_t kReservedFds = 64;
// After a refusal in the middle of a body, this much more is read and dropped at most.
constexpr qint64 kMaxDrain = 1024 * 1024;

bool digitsOnly(const QByteArray& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Bytes the kernel has taken in on a TCP socket since it was opened.
quint64 bytesReceived(int fd)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0
        || size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
        return 0;
    return info.tcpi_bytes_received;
}

// libmicrohttpd's own messages on stderr; a message repeated within a few
// seconds (one per refused connection, say) is said once.
void logMessage(void*, const char* format, va_list args)
{
    static std::mutex mutex;
    static std::map<const char*, std::chrono::steady_clock::time_point> said;
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex);
        auto it = said.find(format);
        if (it != said.end() && now - it->second < std::chrono::seconds(10))
            return;
        said[format] = now;
    }
    std::cerr << "keltura-service: " << text << std::flush;
}

// Paths are decoded by the request itself, so that "%00" stays a byte and
// does not end the string.
size_t keepEscapes(void*, MHD_Connection*, char* s) { return std::strlen(s); }
} // namespace

QByteArray HttpRequest::header(const QByteArray& name) const
{
    for (const auto& [k, v] : headers)
        if (k == name)
            return v;
    return {};
}

bool HttpRequest::hasHeader(const QByteArray& name) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return h.first == name; });
}

// One request from its head to the end of its answer. Owned by its
// connection's thread, lent to the Qt thread while that thread waits.
struct HttpServer::Exchange {
    MHD_Connection* connection = nullptr;
    HttpRequest request;
    qint64 charged = 0;   // bytes of the held budget this request holds
    bool sized = false;   // the body's length was declared (and charged) up front
    bool refused = false; // an answer went out before the body was read
    bool cutOff = false;  // refused while its body came; the rest is drained
    qint64 drained = 0;
    bool handed = false;
    MHD_Response* response = nullptr; // made on the Qt thread, queued on libmicrohttpd's
    unsigned status = 0;
    std::condition_variable answered; // wakes the connection's thread alone
};

struct HttpServer::Impl {
    HttpServer* owner = nullptr;
    HttpLimits limits;
    MHD_Daemon* daemon = nullptr;

    std::atomic<int> connections{0};
    std::atomic<int> peakConnections{0};
    std::atomic<qint64> held{0};
    std::atomic<qint64> peakHeld{0};
    std::atomic<qint64> refusedBusy{0};
    std::atomic<qint64> headTimeouts{0};

    // A connection waits for a head from its start and from the end of each request.
    struct Watch {
        int fd = -1;
        quint64 base = 0;   // bytes received when the wait began
        bool waiting = true;
        bool seen = false;  // bytes of the head had come by the last look
    };
    std::mutex mutex; // guards what follows
    std::unordered_map<MHD_Connection*, Watch> watches;
    std::unordered_set<Exchange*> pending; // handed to the Qt thread, not yet answered
    bool stopping = false;
    bool quit = false;
    std::condition_variable wake;
    std::condition_variable room; // a connection closed
    std::thread watcher;
    std::thread acceptor;
    int listenFd = -1;
    int wakeFd = -1; // an eventfd that ends the acceptor's wait

    // Takes connections while there is room for them; at the limit the rest
    // wait in the listen queue. Out of file descriptors, it says so and waits
    // for a connection to close rather than trying again at once.
    void accept()
    {
        bool saidOutOfFiles = false;
        for (;;) {
            {
                std::unique_lock lock(mutex);
                room.wait(lock, [this] { return quit || connections.load() < limits.maxConnections; });
                if (quit)
                    return;
            }
            pollfd waits[2] = {{listenFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN))
                continue;
            sockaddr_storage from{};
            socklen_t size = sizeof from;
            const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&from), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    if (!saidOutOfFiles)
                        std::cerr << "keltura-service: out of file descriptors at " << connections.load()
                                  << " connections; no more are taken until one closes" << std::endl;
                    saidOutOfFiles = true;
                    const int now = connections.load();
                    std::unique_lock lock(mutex);
                    room.wait_for(lock, std::chrono::seconds(1), [&] { return quit || connections.load() < now; });
                }
                continue;
            }
            saidOutOfFiles = false;
            note(peakConnections, ++connections);
            if (MHD_add_connection(daemon, fd, reinterpret_cast<sockaddr*>(&from), size) != MHD_YES)
                --connections; // libmicrohttpd has closed it
        }
    }

    void note(std::atomic<int>& peak, int value)
    {
        int p = peak.load();
        while (value > p && !peak.compare_exchange_weak(p, value)) {
        }
    }
    void noteHeld(qint64 value)
    {
        qint64 p = peakHeld.load();
        while (value > p && !peakHeld.compare_exchange_weak(p, value)) {
        }
    }
    // Takes n bytes of the budget; false (nothing taken) when they do not fit.
    bool charge(qint64 n)
    {
        qint64 now = held.load();
        do {
            if (now + n > limits.maxHeld)
                return false;
        } while (!held.compare_exchange_weak(now, now + n));
        noteHeld(now + n);
        return true;
    }
    void chargeAnyway(qint64 n) { noteHeld(held += n); }
    void release(qint64 n) { held -= n; }

    // Looks at the connections waiting for a head every half time-out: one
    // whose head had begun at the look before and is still not in is closed.
    // So a head gets between a half and a whole time-out from its first byte.
    void watch()
    {
        const auto period = std::chrono::milliseconds(std::max(1, limits.headTimeoutMs / 2));
        std::unique_lock lock(mutex);
        while (!wake.wait_for(lock, period, [this] { return quit; })) {
            for (auto& [connection, w] : watches) {
                if (!w.waiting || bytesReceived(w.fd) <= w.base)
                    continue;
                if (!w.seen) {
                    w.seen = true;
                    continue;
                }
                // libmicrohttpd sees the end of the stream and closes the connection itself.
                ::shutdown(w.fd, SHUT_RDWR);
                w.waiting = false;
                ++headTimeouts;
            }
        }
    }
    void startWaiting(MHD_Connection* c)
    {
        std::lock_guard lock(mutex);
        auto it = watches.find(c);
        if (it != watches.end())
            it->second = {it->second.fd, bytesReceived(it->second.fd), true, false};
    }
    void headIn(MHD_Connection* c)
    {
        std::lock_guard lock(mutex);
        auto it = watches.find(c);
        if (it != watches.end())
            it->second.waiting = false;
    }

    static void onConnection(void* cls, MHD_Connection* c, void**, MHD_ConnectionNotificationCode code)
    {
        auto* self = static_cast<Impl*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
            const int fd = info ? info->connect_fd : -1;
            std::lock_guard lock(self->mutex);
            self->watches[c] = {fd, bytesReceived(fd), true, false};
        } else {
            std::lock_guard lock(self->mutex);
            self->watches.erase(c);
            --self->connections;
            self->room.notify_all();
        }
    }

    static void onCompleted(void* cls, MHD_Connection* c, void** context, MHD_RequestTerminationCode)
    {
        auto* self = static_cast<Impl*>(cls);
        self->startWaiting(c);
        auto* exchange = static_cast<Exchange*>(*context);
        if (!exchange)
            return;
        self->release(exchange->charged);
        if (exchange->response)
            MHD_destroy_response(exchange->response);
        delete exchange;
        *context = nullptr;
    }

    static MHD_Result collect(void* cls, MHD_ValueKind, const char* key, size_t keySize, const char* value, size_t valueSize)
    {
        auto* headers = static_cast<std::vector<std::pair<QByteArray, QByteArray>>*>(cls);
        headers->emplace_back(QByteArray(key, static_cast<qsizetype>(keySize)).toLower(),
            QByteArray(value ? value : "", static_cast<qsizetype>(value ? valueSize : 0)).trimmed());
        return MHD_YES;
    }

    // The request as its head gives it, and the status that refuses it (0: none).
    int begin(Exchange& e, const char* url, const char* method, const char* version)
    {
        HttpRequest& r = e.request;
        r.method = method;
        r.target = url;
        r.minorVersion = version && std::strcmp(version, MHD_HTTP_VERSION_1_0) == 0 ? 0 : 1;
        QByteArray path = r.target;
        if (path.startsWith("http://") || path.startsWith("https://")) { // absolute form, as proxies send it
            qsizetype slash = path.indexOf('/', path.indexOf("//") + 2);
            path = slash < 0 ? QByteArray("/") : path.mid(slash);
        }
        r.path = QByteArray::fromPercentEncoding(path);
        MHD_get_connection_values_n(e.connection, MHD_HEADER_KIND, &collect, &r.headers);

        // Framing a peer could read otherwise than we do is refused (RFC 9112).
        int hosts = 0, encodings = 0, lengths = 0;
        QByteArray length;
        for (const auto& [k, v] : r.headers) {
            if (v.contains('\r') || v.contains('\n') || v.contains('\0'))
                return 400;
            if (k == "host")
                ++hosts;
            else if (k == "transfer-encoding")
                ++encodings;
            else if (k == "content-length") {
                if (!digitsOnly(v) || (lengths > 0 && v != length))
                    return 400;
                ++lengths;
                length = v;
            }
        }
        if (hosts > 1 || (r.minorVersion >= 1 && hosts == 0))
            return 400;
        if (encodings > 0) {
            // HTTP/1.0 has no transfer codings; both framings at once is how requests are smuggled.
            if (r.minorVersion == 0 || encodings > 1 || lengths > 0)
                return 400;
            if (r.header("transfer-encoding").toLower() != "chunked")
                return 501;
        }
        if (r.hasHeader("expect") && r.header("expect").toLower() != "100-continue")
            return 417;
        if (lengths > 0) {
            if (length.size() > 18 || length.toLongLong() > limits.maxBody)
                return 413;
            const qint64 n = length.toLongLong();
            if (n > 0 && !charge(n))
                return 503;
            e.charged = n;
            e.sized = true;
            r.body.reserve(static_cast<qsizetype>(n));
        }
        return 0;
    }

    MHD_Result refuse(Exchange& e, int status)
    {
        e.refused = true;
        if (status == 503)
            ++refusedBusy;
        const QByteArray body = HttpServer::reason(status) + "\n";
        MHD_Response* r = MHD_create_response_from_buffer(
            static_cast<size_t>(body.size()), const_cast<char*>(body.constData()), MHD_RESPMEM_MUST_COPY);
        MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=utf-8");
        MHD_add_response_header(r, MHD_HTTP_HEADER_SERVER, "keltura-service");
        MHD_add_response_header(r, MHD_HTTP_HEADER_CONNECTION, "close");
        MHD_Result queued = MHD_queue_response(e.connection, static_cast<unsigned>(status), r);
        MHD_destroy_response(r);
        return queued;
    }

    // A refusal while a body comes (libmicrohttpd takes no answer in the
    // middle of one): written on the socket itself, nothing else being under
    // way on it, and our side closed after it.
    MHD_Result cutOff(Exchange& e, int status)
    {
        e.cutOff = true;
        if (status == 503)
            ++refusedBusy;
        const MHD_ConnectionInfo* info = MHD_get_connection_info(e.connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (!info)
            return MHD_NO;
        const QByteArray text = HttpServer::reason(status);
        const QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + ' ' + text
            + "\r\nServer: keltura-service\r\nConnection: close\r\nContent-Type: text/plain; charset=utf-8\r\n"
              "Content-Length: "
            + QByteArray::number(text.size() + 1) + "\r\n\r\n" + text + "\n";
        if (::send(info->connect_fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT)
            != bytes.size())
            return MHD_NO;
        ::shutdown(info->connect_fd, SHUT_WR);
        return MHD_YES;
    }

    static MHD_Result onRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char* version,
        const char* data, size_t* size, void** context)
    {
        auto* self = static_cast<Impl*>(cls);
        auto* e = static_cast<Exchange*>(*context);
        if (!e) {
            e = new Exchange;
            e->connection = c;
            *context = e;
            self->headIn(c);
            const int refusal = self->begin(*e, url, method, version);
            if (!refusal)
                return MHD_YES;
            // With a body on its way, libmicrohttpd would close at once and the
            // client could meet a reset before our answer: drain a little instead.
            const bool bodyComing = e->request.hasHeader("transfer-encoding")
                || e->request.header("content-length").toLongLong() > 0;
            return bodyComing ? self->cutOff(*e, refusal) : self->refuse(*e, refusal);
        }
        if (e->cutOff) {
            // What the client still sends is dropped for a while, so that it reads the refusal, not a reset.
            e->drained += static_cast<qint64>(*size);
            const bool more = *size > 0 && e->drained <= kMaxDrain;
            *size = 0;
            return more ? MHD_YES : MHD_NO;
        }
        if (e->refused || e->handed) {
            *size = 0;
            return MHD_YES;
        }
        if (*size > 0) {
            const size_t n = *size;
            *size = 0;
            if (e->request.body.size() + static_cast<qint64>(n) > self->limits.maxBody)
                return self->cutOff(*e, 413);
            if (!e->sized) {
                if (!self->charge(static_cast<qint64>(n)))
                    return self->cutOff(*e, 503);
                e->charged += static_cast<qint64>(n);
            }
            e->request.body.append(data, static_cast<qsizetype>(n));
            return MHD_YES;
        }
        // The whole request is in: the Qt thread answers it while this
        // connection's thread waits (the others go on).
        HttpServer* owner = self->owner;
        if (owner->prepare_) {
            try {
                owner->prepare_(e->request);
            } catch (const std::exception& ex) {
                std::cerr << "keltura-service: preparing " << e->request.target.constData() << " failed: " << ex.what()
                          << std::endl;
            }
        }
        std::unique_lock lock(self->mutex);
        if (self->stopping)
            return self->refuse(*e, 503);
        e->handed = true;
        self->pending.insert(e);
        QMetaObject::invokeMethod(owner, [owner, e] { owner->handle(e); }, Qt::QueuedConnection);
        e->answered.wait(lock, [e] { return e->response != nullptr; });
        lock.unlock();
        MHD_Result queued = MHD_queue_response(c, e->status, e->response);
        MHD_destroy_response(e->response);
        e->response = nullptr;
        return queued;
    }
};

HttpServer::HttpServer(HttpLimits limits, Handler handler, QObject* parent)
    : QObject(parent), limits_(limits), handler_(std::move(handler)), impl_(std::make_unique<Impl>())
{
    impl_->owner = this;
}

HttpServer::~HttpServer()
{
    if (!impl_->daemon)
        return;
    // Every connection waiting for an answer must be let go before the daemon stops.
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        for (Exchange* e : impl_->pending) {
            e->status = 503;
            e->response = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
            e->answered.notify_one();
        }
        impl_->pending.clear();
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->quit = true;
    }
    impl_->wake.notify_all();
    impl_->room.notify_all();
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t woken = ::write(impl_->wakeFd, &one, sizeof one);
    if (impl_->acceptor.joinable())
        impl_->acceptor.join();
    ::close(impl_->listenFd);
    MHD_stop_daemon(impl_->daemon);
    if (impl_->watcher.joinable())
        impl_->watcher.join();
    ::close(impl_->wakeFd);
}

quint16 HttpServer::listen(quint16 port)
{
    if (impl_->daemon)
        return 0;
    // Each connection may hold its socket and an open package: keep within the descriptors there are.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        if (files.rlim_cur < files.rlim_max) {
            files.rlim_cur = files.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &files);
            ::getrlimit(RLIMIT_NOFILE, &files);
        }
        const rlim_t room = files.rlim_cur > kReservedFds + 2 ? (files.rlim_cur - kReservedFds) / 2 : 1;
        if (static_cast<rlim_t>(limits_.maxConnections) > room) {
            std::cerr << "keltura-service: " << files.rlim_cur << " file descriptors allow " << room
                      << " connections, not " << limits_.maxConnections << std::endl;
            limits_.maxConnections = static_cast<int>(room);
        }
    }
    impl_->limits = limits_;

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const int one = 1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0
        || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 256) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (fd >= 0)
            ::close(fd);
        return 0;
    }
    const unsigned idleSeconds = static_cast<unsigned>((std::max(1, limits_.idleTimeoutMs) + 999) / 1000);
    // Connections come from our own acceptor; libmicrohttpd's limit is a backstop above ours.
    impl_->daemon = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL
            | MHD_USE_NO_LISTEN_SOCKET | MHD_USE_ITC | MHD_USE_ERROR_LOG,
        0, nullptr, nullptr, &Impl::onRequest, impl_.get(),                              //
        MHD_OPTION_EXTERNAL_LOGGER, &logMessage, nullptr,                                //
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(limits_.maxConnections + 64), //
        MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds,                                      //
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,                           //
        MHD_OPTION_NOTIFY_COMPLETED, &Impl::onCompleted, impl_.get(),                   //
        MHD_OPTION_NOTIFY_CONNECTION, &Impl::onConnection, impl_.get(),                 //
        MHD_OPTION_UNESCAPE_CALLBACK, &keepEscapes, nullptr,                             //
        MHD_OPTION_STRICT_FOR_CLIENT, 1,                                                 //
        MHD_OPTION_THREAD_STACK_SIZE, kThreadStack,                                      //
        MHD_OPTION_END);
    if (!impl_->daemon) {
        ::close(fd);
        return 0;
    }
    impl_->listenFd = fd;
    impl_->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    impl_->watcher = std::thread([impl = impl_.get()] { impl->watch(); });
    impl_->acceptor = std::thread([impl = impl_.get()] { impl->accept(); });
    return ntohs(address.sin_port);
}

int HttpServer::connectionCount() const { return impl_->connections.load(); }

HttpStats HttpServer::stats() const
{
    return {impl_->connections.load(), impl_->peakConnections.load(), impl_->held.load(), impl_->peakHeld.load(),
        impl_->refusedBusy.load(), impl_->headTimeouts.load()};
}

void HttpServer::handle(Exchange* e)
{
    const int hold = hold_ ? hold_(e->request) : 0;
    if (hold > 0)
        QTimer::singleShot(hold, this, [this, e] { answer(e); });
    else
        answer(e);
}

void HttpServer::answer(Exchange* e)
{
    HttpResponse r;
    try {
        r = handler_(e->request);
    } catch (const std::exception& ex) {
        std::cerr << "keltura-service: " << e->request.method.constData() << " " << e->request.target.constData()
                  << " failed: " << ex.what() << std::endl;
        r = HttpResponse::text(500, "internal error\n");
    }
    // The body is done with; the answer in memory is held instead.
    impl_->release(e->charged);
    e->charged = 0;
    e->request.body = QByteArray();

    MHD_Response* response = nullptr;
    if (r.fd >= 0) {
        response = MHD_create_response_from_fd_at_offset64(
            static_cast<uint64_t>(r.length), r.fd, static_cast<int64_t>(r.offset));
        if (!response)
            ::close(r.fd);
    } else {
        response = MHD_create_response_from_buffer(
            static_cast<size_t>(r.body.size()), const_cast<char*>(r.body.constData()), MHD_RESPMEM_MUST_COPY);
        impl_->chargeAnyway(r.body.size());
        e->charged = r.body.size();
    }
    if (!response) {
        r = HttpResponse::text(500, "");
        response = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_SERVER, "keltura-service");
    if (!r.contentType.isEmpty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, r.contentType.constData());
    for (const auto& [name, value] : r.headers)
        MHD_add_response_header(response, name.constData(), value.constData());
    // An HTTP/1.0 client that asked to keep the connection is told it is kept.
    if (e->request.minorVersion == 0)
        MHD_set_response_options(response, MHD_RF_SEND_KEEP_ALIVE_HEADER, MHD_RO_END);
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->pending.erase(e)) { // let go already
            MHD_destroy_response(response);
            return;
        }
        e->response = response;
        e->status = static_cast<unsigned>(r.status);
        // Under the lock: once it is let go, the connection's thread may end the exchange.
        e->answered.notify_one();
    }
}

QByteArray HttpServer::reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Content Too Large";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Unknown";
    }
}

} // namespace svc
