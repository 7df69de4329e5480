// keltura-service --port PORT --data DIR [--content DIR] [--seed DIR]
//                 [--record-calls] [--answer-delay MS] [--latest-version V] [--minimum-version V]
//                 [--max-body BYTES] [--idle-timeout MS] [--head-timeout MS] [--max-connections N]
// Plays the remote service on 127.0.0.1 for development, demos and tests.
#include "service/Gateway.h"

#include <QCoreApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <iostream>

// Checks the command line before any Gateway exists, so a bad option ends with code 2. Failing to
// listen, or an exception from the gateway, ends with 1; otherwise the event loop's own code is
// returned.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("keltura-service");
    QCommandLineParser cli;
    cli.setApplicationDescription("Local remoting service of Keltura on 127.0.0.1");
    cli.addHelpOption();
    QCommandLineOption port("port", "Port on 127.0.0.1 (0 picks a free one).", "PORT", "8765");
    QCommandLineOption data("data", "Folder of the service's SQLite file.", "DIR");
    QCommandLineOption content("content", "Folder of the built content packages.", "DIR");
    QCommandLineOption seed("seed", "Folder of the seed SQL (areas, catalogue, schools).", "DIR");
    QCommandLineOption record("record-calls", "Keep every call received, readable at /debug/calls (tests).");
    QCommandLineOption delay("answer-delay", "Hold every remoting answer MS milliseconds (tests).", "MS", "0");
    QCommandLineOption latest("latest-version", "Newest app version (default: this build's).", "V",
        QString::fromStdString(svc::GatewayOptions::defaultAppVersion()));
    QCommandLineOption minimum("minimum-version", "Oldest app version that needs no forced update.", "V", "0");
    // The default-constructed limits supply the default texts of the four options below and later
    // receive the parsed values, so an option left out comes back as its own default.
    svc::HttpLimits limits;
    QCommandLineOption maxBody("max-body", "Largest request body in bytes; a larger one gets 413.", "BYTES",
        QString::number(limits.maxBody));
    QCommandLineOption idle("idle-timeout", "Close a connection that sends nothing for MS milliseconds.", "MS",
        QString::number(limits.idleTimeoutMs));
    QCommandLineOption head("head-timeout", "Close a connection whose request head is not in MS milliseconds after it began.",
        "MS", QString::number(limits.headTimeoutMs));
    QCommandLineOption connections("max-connections", "Connections open at once; more wait to be taken.", "N",
        QString::number(limits.maxConnections));
    cli.addOptions({port, data, content, seed, record, delay, latest, minimum, maxBody, idle, head, connections});
    // process() itself ends the program on --help or an unknown option, so the code below sees
    // only known ones.
    cli.process(app);
    if (!cli.isSet(data)) {
        std::cerr << "keltura-service: --data DIR is required" << std::endl;
        return 2;
    }
    bool ok = false;
    uint portNumber = cli.value(port).toUInt(&ok);
    // The upper bound matters because the port is narrowed to 16 bits for listen(): 65536 would
    // wrap to 0 and pick a free port instead. Text such as "abc" or "-1" already fails in
    // toUInt().
    if (!ok || portNumber > 65535) {
        std::cerr << "keltura-service: bad port " << cli.value(port).toStdString() << std::endl;
        return 2;
    }
    // One flag for each number, since every conversion overwrites the flag it is given.
    bool bodyOk = false, idleOk = false, headOk = false, connectionsOk = false;
    limits.maxBody = cli.value(maxBody).toLongLong(&bodyOk);
    limits.idleTimeoutMs = cli.value(idle).toInt(&idleOk);
    limits.headTimeoutMs = cli.value(head).toInt(&headOk);
    limits.maxConnections = cli.value(connections).toInt(&connectionsOk);
    // A body limit of 0 is accepted, while the two timeouts and the connection count must be at
    // least 1.
    if (!bodyOk || limits.maxBody < 0 || !idleOk || limits.idleTimeoutMs <= 0 || !headOk || limits.headTimeoutMs <= 0
        || !connectionsOk || limits.maxConnections <= 0) {
        std::cerr << "keltura-service: bad --max-body, --idle-timeout, --head-timeout or --max-connections" << std::endl;
        return 2;
    }
    svc::GatewayOptions options;
    options.limits = limits;
    options.dataDir = cli.value(data).toStdString();
    // The content and seed folders have no default, so they are passed on as empty strings when
    // not given.
    options.contentDir = cli.value(content).toStdString();
    options.seedDir = cli.value(seed).toStdString();
    options.recordCalls = cli.isSet(record);
    options.answerDelayMs = cli.value(delay).toInt();
    options.latestVersion = cli.value(latest).toStdString();
    options.minimumVersion = cli.value(minimum).toStdString();
    try {
        // The gateway lives inside the try block for the whole event loop and is destroyed before
        // app.
        svc::Gateway gateway(options);
        quint16 bound = gateway.listen(static_cast<quint16>(portNumber));
        // Zero means failure; otherwise this is the port really taken, which differs from the
        // requested one when that was 0.
        if (!bound) {
            std::cerr << "keltura-service: cannot listen on 127.0.0.1:" << portNumber << std::endl;
            return 1;
        }
        std::printf("listening on %u\n", static_cast<unsigned>(bound));
        // Output to a pipe is usually buffered, and exec() keeps running, so without the flush a
        // waiting parent process might not see the port.
        std::fflush(stdout);
        return app.exec();
    } catch (const std::exception& e) {
        std::cerr << "keltura-service: " << e.what() << std::endl;
        return 1;
    }
}
