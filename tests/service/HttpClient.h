#pragma once
// Test helpers for HTTP over loopback: a QTcpSocket client that reads whole
// answers, plain blocking sockets for many connections at once, and what a
// process has cost (peak memory, CPU time) read from /proc.
#include "ServiceProcess.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace servicetest {

// One answer as it came over the wire.
struct Answer {
    QByteArray statusLine;
    QByteArray head; // lower-case
    QByteArray body;
    bool has(const QByteArray& field) const { return head.contains(field.toLower()); }
};

class Client {
public:
    explicit Client(int port)
    {
        socket_.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        socket_.waitForConnected(60000);
    }
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray& bytes)
    {
        socket_.write(bytes);
        socket_.flush();
    }
    // Our side sends no more (the answer may still come).
    void finish()
    {
        socket_.waitForBytesWritten(60000);
        ::shutdown(static_cast<int>(socket_.socketDescriptor()), SHUT_WR);
    }
    // The next answer, whole; empty status line if none came. noBody: the
    // answer to a HEAD request, whose length field counts a body not sent.
    Answer next(bool noBody = false)
    {
        Answer a;
        qsizetype end = -1;
        waitFor([&] { return (end = take()) >= 0 || closed(); });
        if (end < 0)
            return a;
        QByteArray head = buffer_.left(end);
        buffer_.remove(0, end + 4);
        a.statusLine = head.contains("\r\n") ? head.left(head.indexOf("\r\n")) : head;
        a.head = head.toLower();
        qsizetype at = a.head.indexOf("content-length: ");
        qsizetype length = at < 0 || noBody ? 0 : a.head.mid(at + 16, a.head.indexOf("\r\n", at) - at - 16).toLongLong();
        waitFor([&] {
            take();
            return buffer_.size() >= length || closed();
        });
        a.body = buffer_.left(length);
        buffer_.remove(0, std::min(length, buffer_.size()));
        return a;
    }
    // Whether the service closes the connection within a generous time.
    bool closedByService(int ms = 60000)
    {
        return waitFor([&] {
            take();
            return closed();
        }, ms);
    }
    QByteArray unread() const { return buffer_; }

private:
    qsizetype take()
    {
        buffer_ += socket_.readAll();
        return buffer_.indexOf("\r\n\r\n");
    }
    bool closed() const { return socket_.state() == QAbstractSocket::UnconnectedState; }

    QTcpSocket socket_;
    QByteArray buffer_;
};

// A blocking loopback socket; sends and reads give up after a minute.
inline int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval guard{60, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof guard);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether all of bytes went out (false once the service closed or stopped reading).
inline bool sendAll(int fd, const char* data, qint64 size)
{
    for (qint64 sent = 0; sent < size;) {
        const ssize_t n = ::send(fd, data + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}
inline bool sendAll(int fd, const QByteArray& bytes) { return sendAll(fd, bytes.constData(), bytes.size()); }

// Bytes that have come and wait to be read.
inline int waiting(int fd)
{
    int n = 0;
    return ::ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

// The status line of the next answer, read whole with its body ("" when
// the connection ended first).
inline QByteArray statusLine(int fd)
{
    QByteArray head;
    char c;
    while (!head.endsWith("\r\n\r\n") && ::recv(fd, &c, 1, 0) == 1)
        head += c;
    const qsizetype at = head.toLower().indexOf("content-length: ");
    qint64 length = at < 0 ? 0 : head.mid(at + 16, head.indexOf("\r\n", at) - at - 16).toLongLong();
    char chunk[4096];
    while (length > 0) {
        const ssize_t n = ::recv(fd, chunk, static_cast<size_t>(std::min<qint64>(length, sizeof chunk)), 0);
        if (n <= 0)
            break;
        length -= n;
    }
    return head.left(head.indexOf("\r\n")).trimmed();
}

// The largest resident size the process has had, in bytes.
inline qint64 peakResident(qint64 pid)
{
    QFile f(QString("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// CPU time the process has had so far (its ended threads too), in nanoseconds.
inline qint64 cpuTime(qint64 pid)
{
    QFile f(QString("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    const qint64 ticks = fields.value(11).toLongLong() + fields.value(12).toLongLong(); // utime, stime
    return ticks * (1000000000LL / ::sysconf(_SC_CLK_TCK));
}

} // namespace servicetest
