#pragma once
// AMF remoting over HTTP: each call is POSTed as its own request (Content-Type
// "application/x-amf") with a response URI of its own ("/1", "/2", ...), so
// overlapping calls never end each other. The answer reaches the result
// handler (".../onResult") or the fault handler (".../onStatus", transport
// failure, idle time-out, an answer that does not decode), on Qt's event loop.
#include "platform/runtime/Value.h"

#include <QObject>
#include <QUrl>

#include <cstdint>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace kp {

struct RemotingFault {
    std::string code;        // "NetConnection.Call.Failed", or the service's code
    std::string description; // readable cause
    Value detail;            // the service's status object, when it sent one
};

class RemotingConnection : public QObject {
    Q_OBJECT
public:
    using ResultHandler = std::function<void(const Value& answer)>;
    using FaultHandler = std::function<void(const RemotingFault& fault)>;
    using StatusHandler = std::function<void(const std::string& code)>;

    explicit RemotingConnection(QObject* parent = nullptr);
    ~RemotingConnection() override;

    // Milliseconds without any transfer after which a call fails.
    void setIdleTimeout(int ms) { idleTimeout_ = ms; }
    int idleTimeout() const { return idleTimeout_; }

    // The gateway address for the following calls ("http://host:port/afm/gateway").
    void connectTo(const std::string& gateway);
    const QUrl& gateway() const { return gateway_; }
    // Forgets the address; calls under way still get their answers.
    void close();

    // Starts a call; argument nullopt sends no argument at all. Returns the
    // call's id (never 0), for cancel().
    std::uint64_t call(const std::string& method, const std::optional<Value>& argument,
        ResultHandler onResult, FaultHandler onFault);
    // Ends a call under way: neither of its handlers runs. False when it is not under way.
    bool cancel(std::uint64_t id);

    // The connection's status codes ("NetConnection.Call.Failed", ...) for logging.
    void setStatusHandler(StatusHandler handler) { status_ = std::move(handler); }

    // Calls started and not yet answered.
    std::size_t pending() const { return calls_.size(); }

private:
    struct Pending {
        std::uint64_t id;
        std::string method;
        std::string responseUri;
        ResultHandler onResult;
        FaultHandler onFault;
    };
    void finished(QNetworkReply* reply);
    void fail(Pending& call, RemotingFault fault);

    QNetworkAccessManager* network_;
    QUrl gateway_;
    int idleTimeout_ = 120000;
    unsigned nextResponse_ = 1;
    std::uint64_t nextId_ = 1;
    std::map<QNetworkReply*, Pending> calls_;
    StatusHandler status_;
};

} // namespace kp
