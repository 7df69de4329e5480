/*
 * Answers the app over HTTP: remoting calls, content packages, information pages and, when calls
 * are recorded, debug pages. The constructor fills the method table, and listen hooks the gateway
 * into an HttpServer. A remoting POST is decoded in the prepare step, then passes through route
 * and remoting to answer, which runs its calls one after another and encodes all replies into one
 * packet. The methods share context_, with the store, the base address and the hash allowance of
 * the current request.
 */
#include "service/Gateway.h"

#include "platform/net/AmfError.h"
#include "platform/net/AmfPacket.h"
#include "service/AccountMethods.h"
#include "service/CatalogueMethods.h"
#include "service/InfoPages.h"
#include "service/SchoolMethods.h"
#include "service/SyncMethods.h"

#include <QDateTime>

#include <chrono>
#include <iostream>
#include <thread>

namespace svc {

namespace {
// The body of an onStatus reply, for calls that could not be run to their end. A refusal by the
// method itself, made with Answer::fail, is an ordinary result and travels as onResult.
kp::Value status(const std::string& code, const std::string& description)
{
    return {{"code", code}, {"description", description}, {"level", "error"}};
}

// What one request may ask of the service's one thread. The app sends one call
// a request; other remoting clients batch the few calls they make at once.
constexpr std::size_t kMaxCalls = 16;
constexpr int kHashesPerRequest = 2; // a sign-in, or a password change (its check and its new hash)
} // namespace

std::string GatewayOptions::defaultAppVersion() { return KELTURA_SERVICE_APP_VERSION; }
std::string GatewayOptions::defaultSeedDir() { return KELTURA_SERVICE_SEED_DIR; }
std::string GatewayOptions::defaultContentDir() { return KELTURA_SERVICE_CONTENT_DIR; }

// Each member is built from earlier ones: the store from the options, the context from both, the
// content folder from the context. Members are initialised in the order the class declares them,
// so the declaration must keep this order.
Gateway::Gateway(GatewayOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      store_(options_.dataDir, options_.seedDir.empty() ? GatewayOptions::defaultSeedDir() : options_.seedDir),
      context_{store_, "", options_.contentDir.empty() ? GatewayOptions::defaultContentDir() : options_.contentDir,
          options_.latestVersion, options_.minimumVersion, [] { return QDateTime::currentSecsSinceEpoch(); }},
      content_(QString::fromStdString(context_.contentDir))
{
    // The installed closures refer to context_ inside this object, so the gateway must stay where
    // it is while the table is in use.
    AccountMethods::install(methods_, context_);
    SchoolMethods::install(methods_, context_);
    CatalogueMethods::install(methods_, context_);
    SyncMethods::install(methods_, context_);
}

Gateway::~Gateway() = default;

namespace {

// A remoting body decoded on its connection's thread, or why it could not be.
struct DecodedRequest {
    // Usable only while error is empty; after a failed decode it is still the default packet.
    kp::AmfPacket packet;
    std::string error;
};

} // namespace

std::string Gateway::answer(std::string_view request)
{
    // Bytes that do not decode throw AmfError to the caller, and remoting makes a 400 of it.
    return answer(kp::AmfPacket::decode(request));
}

// Gives one reply for each call, in the order of the calls. The response text the client sent
// marks which reply is whose: "/1" comes back as "/1/onResult" or "/1/onStatus".
std::string Gateway::answer(const kp::AmfPacket& in)
{
    kp::AmfPacket out;
    out.version = 3;
    // Set for the whole packet, not for each call: in a batch of three password sign-ins to
    // existing accounts, the first two are checked and the third is refused.
    context_.hashesLeft = kHashesPerRequest;
    for (const auto& m : in.messages) {
        // Each call adds exactly one reply, so the number of replies is the number of calls
        // handled so far. The 17th call is the first to be turned away, before it is recorded.
        if (out.messages.size() >= kMaxCalls) {
            // Answered, not run: each call still gets its reply.
            out.messages.push_back({m.response + "/onStatus", "null",
                status("Server.Processing", "more than " + std::to_string(kMaxCalls) + " calls in one request")});
            continue;
        }
        // The arguments come as an array, of which the methods take just the first. An empty array
        // or another kind of body counts as no argument.
        const kp::Value* argument = m.body.is_array() && !m.body.empty() ? &m.body[0] : nullptr;
        if (options_.recordCalls) {
            kp::Value call = {{"method", m.target}};
            if (argument)
                call["argument"] = *argument;
            // Recorded before the lookup, so unknown and failing calls show up as well.
            calls_.push_back(std::move(call));
        }
        kp::AmfMessage reply{m.response + "/onResult", "null", nullptr};
        auto it = methods_.find(m.target);
        if (it == methods_.end()) {
            reply.target = m.response + "/onStatus";
            reply.body = status("Server.ResourceUnavailable", "unknown method " + m.target);
        } else {
            try {
                // Stands in for a missing argument; being null, it makes the Args readers return
                // their fallbacks.
                static const kp::Value none;
                reply.body = it->second(argument ? *argument : none); // both lvalues: the argument is not copied
            } catch (const std::exception& e) {
                std::cerr << "keltura-service: " << m.target << " failed: " << e.what() << std::endl;
                // An exception spoils only its own call; the remaining calls of the packet still
                // run.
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
    // The handlers are all set before the server starts to listen, so the first request already
    // meets them.
    http_ = std::make_unique<HttpServer>(options_.limits, [this](const HttpRequest& r) { return route(r); });
    http_->setHold([this](const HttpRequest& r) { return r.path == "/afm/gateway" ? options_.answerDelayMs : 0; });
    // Decoding a large request is most of its cost: done on its own thread,
    // it keeps the Qt thread free for the other clients.
    http_->setPrepare([](HttpRequest& r) {
        if (r.path != "/afm/gateway" || r.method != "POST")
            return;
        auto decoded = std::make_shared<DecodedRequest>();
        try {
            // A decoding error is kept as text rather than thrown, because the 400 is made later,
            // in remoting.
            decoded->packet = kp::AmfPacket::decode(
                std::string_view(r.body.constData(), static_cast<std::size_t>(r.body.size())));
        } catch (const kp::AmfError& e) {
            decoded->error = e.what();
        }
        // Stored without its type; remoting casts it back to DecodedRequest, so the two places
        // must change together.
        r.prepared = std::move(decoded);
    });
    quint16 bound = http_->listen(port);
    // Uses the port that was bound, which need not be the one asked for. When listening failed,
    // bound is 0 and the base address stays as it was.
    if (bound)
        context_.baseUrl = "http://127.0.0.1:" + std::to_string(bound);
    return bound;
}

HttpResponse Gateway::route(const HttpRequest& req)
{
    const bool get = req.method == "GET" || req.method == "HEAD";
    // HTTP requires a 405 to name the methods that are allowed, so each refusal passes its own
    // list.
    auto only = [](const char* allowed) {
        HttpResponse r = HttpResponse::text(405, "method not allowed\n");
        r.headers.emplace_back("Allow", allowed);
        return r;
    };
    if (req.path == "/afm/gateway")
        return req.method == "POST" ? remoting(req) : only("POST");
    // The 9 characters of this prefix are cut off and the rest is taken as the package name, so
    // "/content/a/b.zip" asks for "a/b.zip", which ContentFiles refuses for its slash.
    if (req.path.startsWith("/content/")) {
        if (!get)
            return only("GET, HEAD");
        // A Range field means something for GET alone (RFC 9110).
        ContentFiles::Reply r = content_.get(
            QString::fromUtf8(req.path.mid(9)), req.method == "GET" ? req.header("range") : QByteArray());
        HttpResponse resp = HttpResponse::text(r.status, "");
        // The open descriptor passes to the response here and must not be closed in this method.
        // Replies without one keep the empty text body and their status, such as 404 or 416.
        if (r.fd >= 0) {
            resp.contentType = "application/zip";
            resp.fd = r.fd;
            resp.offset = r.offset;
            resp.length = r.length;
        }
        if (!r.contentRange.isEmpty())
            resp.headers.emplace_back("Content-Range", r.contentRange);
        resp.headers.emplace_back("Accept-Ranges", "bytes");
        return resp;
    }
    // An empty page means that the path is not an information page, and the search goes on below.
    QByteArray page = InfoPages::page(req.path);
    if (!page.isEmpty())
        return get ? HttpResponse::text(200, page, "text/html; charset=utf-8") : only("GET, HEAD");
    // Without recording, the debug paths fall through to the same 404 as any unknown path.
    if (options_.recordCalls && req.path.startsWith("/debug/"))
        return debug(req);
    return HttpResponse::text(404, "not found\n");
}

HttpResponse Gateway::remoting(const HttpRequest& req)
{
    try {
        std::string reply;
        // Present when the prepare step has already decoded the body; otherwise the body is
        // decoded here. Both ways give the same 400 for a body that cannot be decoded.
        if (const auto* decoded = static_cast<const DecodedRequest*>(req.prepared.get())) {
            if (!decoded->error.empty())
                return HttpResponse::text(400, QByteArray("bad remoting request: ") + decoded->error.c_str());
            reply = answer(decoded->packet);
        } else {
            reply = answer(std::string_view(req.body.constData(), static_cast<std::size_t>(req.body.size())));
        }
        return {200, "application/x-amf", QByteArray::fromStdString(reply), {}};
    } catch (const kp::AmfError& e) {
        return HttpResponse::text(400, QByteArray("bad remoting request: ") + e.what());
    }
}

HttpResponse Gateway::debug(const HttpRequest& req)
{
    if (req.path == "/debug/calls" && req.method == "GET")
        return {200, "application/json", QByteArray::fromStdString(calls_.dump()), {}};
    if (req.path == "/debug/http" && req.method == "GET") {
        const HttpStats s = http_->stats();
        const kp::Value v = {{"connections", s.connections}, {"peakConnections", s.peakConnections}, {"held", s.held},
            {"peakHeld", s.peakHeld}, {"refusedBusy", s.refusedBusy}, {"headTimeouts", s.headTimeouts},
            {"maxConnections", http_->maxConnections()}};
        return {200, "application/json", QByteArray::fromStdString(v.dump()), {}};
    }
    // The body is the time in milliseconds; a text that is no number reads as 0 and does not wait.
    if (req.path == "/debug/stall" && req.method == "POST") {
        // Blocks this thread, as a long request would: what arrives meanwhile must wait, not fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(req.body.toInt()));
        return HttpResponse::text(200, "ok");
    }
    if (req.path == "/debug/remark" && req.method == "POST") {
        try {
            // Broken JSON, a missing field and a field of the wrong type all throw, as does a
            // failure while storing the remark, and each ends in the 400 below.
            kp::Value v = kp::Value::parse(req.body.toStdString());
            SyncMethods::addRemark(context_, v.at("memberId").get<long long>(), v.at("courseId").get<long long>(),
                v.at("createTime").get<long long>(), v.at("remark").get<long long>());
            return HttpResponse::text(200, "ok");
        } catch (const std::exception& e) {
            return HttpResponse::text(400, e.what());
        }
    }
    return HttpResponse::text(404, "not found\n");
}

} // namespace svc
