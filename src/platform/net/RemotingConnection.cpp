/*
 * Posts each call as an AMF packet and matches the reply to its handlers. call() files a Pending
 * entry in calls_ under the reply pointer; finished(), cancel() or the destructor takes it out
 * again. The entry is removed before any handler or abort runs, so a call is settled at most once.
 * A call that cannot be encoded or has no usable gateway fails inside call() and never enters the
 * map.
 */
#include "platform/net/RemotingConnection.h"

#include "platform/net/AmfError.h"
#include "platform/net/AmfPacket.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kp {

namespace {
const char* kCallFailed = "NetConnection.Call.Failed";
const char* kBadVersion = "NetConnection.Call.BadVersion";
} // namespace

RemotingConnection::RemotingConnection(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this))
{
    QObject::connect(network_, &QNetworkAccessManager::finished, this, &RemotingConnection::finished);
}

RemotingConnection::~RemotingConnection()
{
    // Handlers must not run into a half-destroyed owner.
    auto calls = std::move(calls_);
    // Emptied before the aborts below: abort() can deliver the manager's finished signal at once,
    // and finished() must then find no entry.
    calls_.clear();
    for (auto& [reply, call] : calls) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void RemotingConnection::connectTo(const std::string& gateway) { gateway_ = QUrl(QString::fromStdString(gateway)); }

void RemotingConnection::close() { gateway_.clear(); }

std::uint64_t RemotingConnection::call(const std::string& method, const std::optional<Value>& argument,
    ResultHandler onResult, FaultHandler onFault)
{
    const std::uint64_t id = nextId_++;
    // The first call gets id 1 and response URI "/1". Both counters move on even when the call
    // fails below.
    Pending pending{id, method, "/" + std::to_string(nextResponse_++), std::move(onResult), std::move(onFault)};
    std::string body;
    try {
        AmfPacket packet;
        packet.messages.push_back(
            AmfMessage{method, pending.responseUri, AmfPacket::arguments(argument ? &*argument : nullptr)});
        body = packet.encode();
    } catch (const AmfError& e) {
        // The fault handler runs before call() returns here, so the caller does not have the id
        // yet when it is told.
        fail(pending, RemotingFault{kCallFailed, e.what(), nullptr});
        return id;
    }
    // After close() the URL is empty and therefore invalid. An address without a scheme, such as
    // "localhost/gateway", parses as a valid relative URL, which is why the scheme is tested as
    // well.
    if (!gateway_.isValid() || gateway_.scheme().isEmpty()) {
        fail(pending, RemotingFault{kCallFailed, "no gateway address", nullptr});
        return id;
    }
    QNetworkRequest request(gateway_);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-amf"));
    request.setTransferTimeout(idleTimeout_);
    // The QByteArray takes its own copy of the bytes, since body ends with this function while the
    // transfer goes on.
    QNetworkReply* reply = network_->post(request, QByteArray(body.data(), static_cast<qsizetype>(body.size())));
    calls_.emplace(reply, std::move(pending));
    return id;
}

bool RemotingConnection::cancel(std::uint64_t id)
{
    // The map is ordered by reply, so an id has to be searched for entry by entry.
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
        if (it->second.id != id)
            continue;
        QNetworkReply* reply = it->first;
        calls_.erase(it);
        reply->abort(); // its finished() finds no call any more
        return true;
    }
    return false;
}

void RemotingConnection::fail(Pending& call, RemotingFault fault)
{
    // The connection's own status events; a refusal by the service goes to the caller only.
    if (status_ && fault.detail.is_null())
        status_(fault.code);
    if (call.onFault)
        call.onFault(fault);
}

void RemotingConnection::finished(QNetworkReply* reply)
{
    reply->deleteLater();
    auto it = calls_.find(reply);
    if (it == calls_.end())
        return;
    Pending call = std::move(it->second);
    // Moved out and erased before any handler runs, so a handler may start or cancel other calls,
    // and pending() no longer counts this one.
    calls_.erase(it);

    if (reply->error() != QNetworkReply::NoError) {
        // cancel() erases its entry before aborting, so a cancelled reply that still had one here
        // was stopped by the transfer time-out.
        std::string why = reply->error() == QNetworkReply::OperationCanceledError
            ? "no transfer within " + std::to_string(idleTimeout_) + " ms"
            : reply->errorString().toStdString();
        fail(call, RemotingFault{kCallFailed, why, nullptr});
        return;
    }
    QByteArray bytes = reply->readAll();
    AmfPacket packet;
    try {
        packet = AmfPacket::decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const AmfError& e) {
        fail(call, RemotingFault{kBadVersion, e.what(), nullptr});
        return;
    }
    for (auto& m : packet.messages) {
        // The first message addressed to this call decides: for "/1" that is "/1/onResult" or
        // "/1/onStatus". Messages with other targets are passed over.
        if (m.target == call.responseUri + "/onResult") {
            if (call.onResult)
                call.onResult(m.body);
            return;
        }
        if (m.target == call.responseUri + "/onStatus") {
            RemotingFault fault{kCallFailed, "the service refused the call", m.body};
            // The service's code and description replace the defaults one by one, and only when
            // they are texts; the whole body travels along as detail either way.
            if (m.body.is_object()) {
                if (m.body.contains("code") && m.body["code"].is_string())
                    fault.code = m.body["code"].get<std::string>();
                if (m.body.contains("description") && m.body["description"].is_string())
                    fault.description = m.body["description"].get<std::string>();
            }
            fail(call, std::move(fault));
            return;
        }
    }
    fail(call, RemotingFault{kBadVersion, "the answer holds no message for " + call.responseUri, nullptr});
}

} // namespace kp
