#pragma once
// keltura-service: the remote methods over AMF3 at "/afm/gateway", the content
// packages under "/content/", the information pages, and (only with
// recordCalls) the test hooks under "/debug/".
#include "service/ContentFiles.h"
#include "service/HttpServer.h"
#include "service/MethodTable.h"
#include "service/Store.h"

#include "platform/net/AmfPacket.h"

#include <QObject>

#include <memory>
#include <string>
#include <string_view>

namespace svc {

struct GatewayOptions {
    std::string dataDir;
    std::string contentDir;
    std::string seedDir;
    bool recordCalls = false; // keep every call received, readable at /debug/calls
    int answerDelayMs = 0;    // hold every remoting answer this long (tests of a service that stops)
    std::string latestVersion = defaultAppVersion(); // newer than the app: an update is offered
    std::string minimumVersion = "0";                // older than this: the update is forced
    HttpLimits limits; // body limit, time-outs, connection limit, held-memory budget

    static std::string defaultAppVersion(); // the version this build gives the app
    static std::string defaultSeedDir();
    static std::string defaultContentDir();
};

class Gateway : public QObject {
    Q_OBJECT
public:
    explicit Gateway(GatewayOptions options, QObject* parent = nullptr);
    ~Gateway() override;

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 listen(quint16 port);

    // One remoting request to its answer envelope (no HTTP).
    std::string answer(std::string_view request);
    std::string answer(const kp::AmfPacket& request);

    // Calls received so far: {method, argument (absent for none)}.
    const kp::Value& calls() const { return calls_; }

    ServiceContext& context() { return context_; }

private:
    HttpResponse route(const HttpRequest& request);
    HttpResponse remoting(const HttpRequest& request);
    HttpResponse debug(const HttpRequest& request);

    GatewayOptions options_;
    Store store_;
    ServiceContext context_;
    MethodTable methods_;
    ContentFiles content_;
    std::unique_ptr<HttpServer> http_;
    kp::Value calls_ = kp::Value::array();
};

} // namespace svc
