#pragma once
// Test helper: a keltura-service process on a free loopback port with its own
// data folder, recording the calls it receives; plus bounded HTTP helpers.
#include "platform/runtime/Value.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>

namespace servicetest {

// Runs the event loop until done() holds, at most ms milliseconds of wall time.
template <class F>
bool waitFor(F done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

struct HttpReply {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray contentRange;
    qint64 contentLength = -1;
};

inline HttpReply httpRequest(const QString& url, const QByteArray& range = {}, const QByteArray& post = {},
    bool isPost = false, int timeoutMs = 60000)
{
    QNetworkAccessManager net;
    QNetworkRequest req{QUrl(url)};
    if (!range.isEmpty())
        req.setRawHeader("Range", range);
    QNetworkReply* reply = isPost ? net.post(req, post) : net.get(req);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    HttpReply r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    r.error = reply->error();
    r.contentRange = reply->rawHeader("Content-Range");
    r.contentLength = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    delete reply;
    return r;
}

class ServiceProcess {
public:
    // record false: no call log (benchmarks, whose calls would pile up in it).
    // childSetup runs in the child before the service starts (limits, say).
    explicit ServiceProcess(QStringList extra = {}, const QString& contentDir = {}, bool record = true,
        std::function<void()> childSetup = {})
    {
        if (childSetup)
            process_.setChildProcessModifier(childSetup);
        QStringList args{"--port", "0", "--data", data_.path()};
        if (record)
            args << "--record-calls";
        if (!contentDir.isEmpty())
            args << "--content" << contentDir;
        args << extra;
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.setReadChannel(QProcess::StandardOutput);
        process_.start(QString(KELTURA_BINARY_DIR) + "/src/bin/keltura-service", args);
        if (!process_.waitForStarted(60000))
            return;
        // A loaded machine can take long to start it; the bound is a hang guard.
        QByteArray line;
        QElapsedTimer t;
        t.start();
        while (!line.contains('\n') && process_.state() == QProcess::Running && t.elapsed() < 60000) {
            process_.waitForReadyRead(200);
            line += process_.readAll();
        }
        if (line.startsWith("listening on "))
            port_ = line.mid(13).trimmed().toInt();
    }
    ~ServiceProcess() { stop(); }

    bool running() const { return port_ > 0 && process_.state() == QProcess::Running; }
    int port() const { return port_; }
    QString base() const { return "http://127.0.0.1:" + QString::number(port_); }
    std::string gateway() const { return (base() + "/afm/gateway").toStdString(); }
    QString dataDir() const { return data_.path(); }
    qint64 pid() const { return process_.processId(); }
    // What the service wrote on stderr so far (read as the event loop runs).
    QByteArray errorOutput()
    {
        errors_ += process_.readAllStandardError();
        return errors_;
    }
    // The HTTP server's counters (/debug/http), null when there are none.
    kp::Value httpStats() const
    {
        HttpReply r = httpRequest(base() + "/debug/http");
        return r.status == 200 ? kp::Value::parse(r.body.toStdString()) : kp::Value();
    }

    // Every call the service received so far: [{method, argument}].
    kp::Value calls() const
    {
        HttpReply r = httpRequest(base() + "/debug/calls");
        return r.status == 200 ? kp::Value::parse(r.body.toStdString()) : kp::Value();
    }
    bool addRemark(long long memberId, long long courseId, long long createTime, long long remark) const
    {
        kp::Value v = {{"memberId", memberId}, {"courseId", courseId}, {"createTime", createTime}, {"remark", remark}};
        return httpRequest(base() + "/debug/remark", {}, QByteArray::fromStdString(v.dump()), true).status == 200;
    }

    void stop()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

private:
    QTemporaryDir data_;
    QProcess process_;
    QByteArray errors_;
    int port_ = 0;
};

} // namespace servicetest
