#include "service/Gateway.h"

#include "platform/net/AmfError.h"
#include "platform/net/AmfPacket.h"
#include "service/AccountMethods.h"
#include "service/CatalogueMethods.h"
#include "service/InfoPages.h"
#include "service/SchoolMethods.h"
#include "service/SyncMethods.h"

#include <QDateTime>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QThread>

#include <iostream>

namespace svc {

namespace {
QHttpServerResponse bytes(const QByteArray& mime, QByteArray body, QHttpServerResponse::StatusCode status)
{
    return QHttpServerResponse(mime, std::move(body), status);
}

kp::Value status(const std::string& code, const std::string& description)
{
    return {{"code", code}, {"description", description}, {"level", "error"}};
}
} // namespace

std::string GatewayOptions::defaultAppVersion() { return KELTURA_SERVICE_APP_VERSION; }
std::string GatewayOptions::defaultSeedDir() { return KELTURA_SERVICE_SEED_DIR; }
std::string GatewayOptions::defaultContentDir() { return KELTURA_SERVICE_CONTENT_DIR; }

Gateway::Gateway(GatewayOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      store_(options_.dataDir, options_.seedDir.empty() ? GatewayOptions::defaultSeedDir() : options_.seedDir),
      context_{store_, "", options_.contentDir.empty() ? GatewayOptions::defaultContentDir() : options_.contentDir,
          options_.latestVersion, options_.minimumVersion, [] { return QDateTime::currentSecsSinceEpoch(); }},
      content_(QString::fromStdString(context_.contentDir))
{
    AccountMethods::install(methods_, context_);
    SchoolMethods::install(methods_, context_);
    CatalogueMethods::install(methods_, context_);
    SyncMethods::install(methods_, context_);
}

Gateway::~Gateway() = default;

std::string Gateway::answer(std::string_view request)
{
    kp::AmfPacket in = kp::AmfPacket::decode(request);
    kp::AmfPacket out;
    out.version = 3;
    for (const auto& m : in.messages) {
        const kp::Value* argument = m.body.is_array() && !m.body.empty() ? &m.body[0] : nullptr;
        if (options_.recordCalls) {
            kp::Value call = {{"method", m.target}};
            if (argument)
                call["argument"] = *argument;
            calls_.push_back(std::move(call));
        }
        kp::AmfMessage reply{m.response + "/onResult", "null", nullptr};
        auto it = methods_.find(m.target);
        if (it == methods_.end()) {
            reply.target = m.response + "/onStatus";
            reply.body = status("Server.ResourceUnavailable", "unknown method " + m.target);
        } else {
            try {
                reply.body = it->second(argument ? *argument : kp::Value());
            } catch (const std::exception& e) {
                std::cerr << "keltura-service: " << m.target << " failed: " << e.what() << std::endl;
                reply.target = m.response + "/onStatus";
                reply.body = status("Server.Processing", e.what());
            }
        }
        out.messages.push_back(std::move(reply));
    }
    return out.encode();
}

quint16 Gateway::listen(quint16 port)
{
    http_ = std::make_unique<QHttpServer>();
    installRoutes();
    quint16 bound = http_->listen(QHostAddress::LocalHost, port);
    if (bound)
        context_.baseUrl = "http://127.0.0.1:" + std::to_string(bound);
    return bound;
}

void Gateway::installRoutes()
{
    using Method = QHttpServerRequest::Method;
    using Status = QHttpServerResponse::StatusCode;

    http_->route("/afm/gateway", Method::Post, [this](const QHttpServerRequest& req) {
        if (options_.answerDelayMs > 0)
            QThread::msleep(static_cast<unsigned long>(options_.answerDelayMs));
        QByteArray body = req.body();
        try {
            std::string reply = answer(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
            return bytes("application/x-amf", QByteArray::fromStdString(reply), Status::Ok);
        } catch (const kp::AmfError& e) {
            return bytes("text/plain; charset=utf-8", QByteArray("bad remoting request: ") + e.what(), Status::BadRequest);
        }
    });

    http_->route("/content/<arg>", Method::Get, [this](const QString& name, const QHttpServerRequest& req) {
        ContentFiles::Reply r = content_.get(name, req.value("Range"));
        QHttpServerResponse resp = r.status == 200 || r.status == 206
            ? bytes("application/zip", r.body, static_cast<Status>(r.status))
            : bytes("text/plain", "", static_cast<Status>(r.status));
        if (!r.contentRange.isEmpty())
            resp.setHeader("Content-Range", r.contentRange);
        resp.setHeader("Accept-Ranges", "bytes");
        return resp;
    });

    for (const char* path : {"/about.html", "/problem.html", "/policy.html"}) {
        QByteArray page = InfoPages::page(path);
        http_->route(path, Method::Get, [page] { return bytes("text/html; charset=utf-8", page, Status::Ok); });
    }

    if (!options_.recordCalls)
        return;
    http_->route("/debug/calls", Method::Get, [this] {
        return bytes("application/json", QByteArray::fromStdString(calls_.dump()), Status::Ok);
    });
    http_->route("/debug/remark", Method::Post, [this](const QHttpServerRequest& req) {
        try {
            kp::Value v = kp::Value::parse(req.body().toStdString());
            SyncMethods::addRemark(context_, v.at("memberId").get<long long>(), v.at("courseId").get<long long>(),
                v.at("createTime").get<long long>(), v.at("remark").get<long long>());
            return bytes("text/plain", "ok", Status::Ok);
        } catch (const std::exception& e) {
            return bytes("text/plain", e.what(), Status::BadRequest);
        }
    });
}

} // namespace svc
