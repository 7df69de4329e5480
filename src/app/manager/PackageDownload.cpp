/*
 * Runs a content-package download in steps: the service is asked for an address, its answer starts
 * an HTTP GET, the finished body is written to disk and unzipped, and the outcome becomes a
 * success event or a failure popup. The steps are callbacks from the message bus and from Qt, so
 * they share one Download record, whose phase and reply decide whether a late or repeated event
 * still counts. A transfer or unpacking, however it ends, goes through endDownload, which clears
 * listeners, reply and popup before the phase returns to Idle. listen has to run before request,
 * because the service's answer is heard only through the bus.
 */
#include "app/manager/PackageDownload.h"

#include "app/ane/Expand.h"
#include "app/ane/Network.h"
#include "app/event/MsgBoxEvent.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/component/common/ProgressPopup.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/FileEvent.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/FileUtil.h"
#include "app/model/Statement.h"
#include "platform/runtime/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

namespace {

// Owner keys of the bus listeners.
const char answerOwner = 0;
// The bus is given the variable's address, not its value. A key apart from answerOwner lets
// endDownload remove the unzip listeners while the service listeners stay.
const char unzipOwner = 0;

// request moves to Requesting, startTransfer to Transferring, and onTransferred to Unpacking once
// the package is on disk. endDownload leads back to Idle; a refused answer or a transport fault
// goes there straight from Requesting.
enum class Phase { Idle, Requesting, Transferring, Unpacking };

struct Download {
    Phase phase = Phase::Idle;
    // Turns null by itself when Qt deletes the reply, so comparing a reply with it cannot match a
    // deleted one.
    QPointer<QNetworkReply> transfer;
    std::string fileName;
    std::string target;
    std::shared_ptr<ProgressPopup> popup;
};

Download& download()
{
    static Download d;
    return d;
}

QNetworkAccessManager& network()
{
    // Parented to the application so that it goes before Qt does.
    static QPointer<QNetworkAccessManager> net;
    // Also true after an earlier application object has taken its manager along, so a later one in
    // the same process gets a fresh manager.
    if (!net)
        net = new QNetworkAccessManager(QCoreApplication::instance());
    return *net;
}

void closeProgressPopup()
{
    Download& d = download();
    if (d.popup)
        d.popup->dispose();
    d.popup.reset();
}

// Stops listening to the transfer and drops it.
void dropTransfer()
{
    Download& d = download();
    if (QNetworkReply* reply = d.transfer) {
        // Disconnected first, or the abort could still emit finished and run onTransferred for a
        // dropped download. The deletion is deferred because this can run inside one of the
        // reply's own signals.
        reply->disconnect();
        reply->deleteLater(); // a running one is aborted when it goes
    }
    d.transfer = nullptr;
}

void endDownload()
{
    Messager::getInstance().removeEventListener(FileEvent::UNZIP_COMPLETE, &unzipOwner);
    Messager::getInstance().removeEventListener(FileEvent::PARSE_ERROR, &unzipOwner);
    dropTransfer();
    closeProgressPopup();
    download().phase = Phase::Idle;
}

void failDownload(const std::string& why)
{
    kp::Log::line("download failed: " + why);
    endDownload();
    PopupManager::showDowloadFailurePopup();
}

void cancelTransfer()
{
    // Elsewhere there is no transfer to stop: in Requesting the answer may still start one, and in
    // Unpacking the package is already on disk.
    if (download().phase != Phase::Transferring)
        return;
    kp::Log::line("download cancelled");
    endDownload();
}

bool acceptedStatus(int status)
{
    return status == 200 || status == 206;
}

// The status arrives before the body; a redirect that the client follows is not the answer yet.
void onStatus(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    const int code = status.toInt();
    // A 302 with a Location header waits here for the next headers, while a 304 without one falls
    // through and fails. A redirect that is not followed is caught by the status check in
    // onTransferred.
    if (code >= 300 && code < 400 && reply->hasRawHeader("Location"))
        return;
    if (!acceptedStatus(code))
        failDownload("HTTP status " + std::to_string(code));
}

void onProgress(QNetworkReply* reply, qint64 loaded, qint64 total)
{
    // Three of four megabytes show as 75; the product is formed in 64 bits, so large packages do
    // not overflow it.
    Download& d = download();
    if (!d.popup)
        return;
    // Without a length the total is unknown and the bar stays empty.
    d.popup->setProgress(total > 0 ? static_cast<int>(loaded * 100 / total) : 0);
    if (loaded == total)
        QObject::disconnect(reply, &QNetworkReply::downloadProgress, nullptr, nullptr);
}

bool writePackage(const QString& path, const QByteArray& bytes, std::string& error)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = file.errorString().toStdString();
        return false;
    }
    // flush belongs to the test because a full disk may show only when the buffered bytes go out.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written)
        error = file.errorString().toStdString();
    file.close();
    if (!written)
        file.remove(); // no half package is left for anyone to take
    return written;
}

void onUnpacked(bool ok)
{
    Download& d = download();
    const std::string target = d.target;
    // The phase is Idle before the event goes out, so a listener may request the next download
    // without being refused.
    endDownload();
    if (ok) {
        Messager::getInstance().dispatchEvent(MsgBoxEvent(MsgBoxEvent::DOWN_LOAD_SUCCESS));
        return;
    }
    QFile::remove(QString::fromStdString(target));
    kp::Log::line("download failed: the package is no archive");
    PopupManager::showDowloadFailurePopup();
}

void onTransferred(QNetworkReply* reply)
{
    Download& d = download();
    // A reply that has been dropped or replaced must not touch the current download.
    if (reply != d.transfer)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && !acceptedStatus(status.toInt()))
            return failDownload("HTTP status " + std::to_string(status.toInt()));
        return failDownload(reply->errorString().toStdString());
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt reports no error for a status such as 204, which still brings no package.
    if (!acceptedStatus(status))
        return failDownload("HTTP status " + std::to_string(status));
    // The body has to be taken out first, since dropTransfer gives the reply up.
    const QByteArray bytes = reply->readAll();
    dropTransfer();
    std::string error;
    if (!writePackage(QString::fromStdString(d.target), bytes, error))
        return failDownload("cannot write " + d.target + ": " + error);
    // Phase and listeners are in place before unzip is called, so a result sent during that call
    // is heard too.
    d.phase = Phase::Unpacking;
    Messager& bus = Messager::getInstance();
    bus.addEventListener(FileEvent::UNZIP_COMPLETE, &unzipOwner, [](AppEvent&) { onUnpacked(true); });
    bus.addEventListener(FileEvent::PARSE_ERROR, &unzipOwner, [](AppEvent&) { onUnpacked(false); });
    FileUtil::unzip(d.target);
}

void startTransfer(const std::string& url)
{
    Download& d = download();
    // An older package of the same name goes first, so a failed transfer cannot leave it looking
    // like the new one.
    QFile::remove(QString::fromStdString(d.target));
    QNetworkReply* reply = network().get(QNetworkRequest(QUrl(QString::fromStdString(url))));
    d.transfer = reply;
    d.phase = Phase::Transferring;
    PopupManager::showDownloadProgressPopup();
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        if (reply == download().transfer)
            onStatus(reply);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 loaded, qint64 total) {
        if (reply == download().transfer)
            onProgress(reply, loaded, total);
    });
    // Needs no guard here, unlike the two above: onTransferred compares the reply itself.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply] { onTransferred(reply); });
}

void onAnswer(const kp::Value& answer)
{
    Expand::LoadingClose();
    Download& d = download();
    if (d.phase == Phase::Transferring || d.phase == Phase::Unpacking) {
        kp::Log::line("download: an answer while a download runs is ignored");
        return;
    }
    // Set before the answer is examined, so a refusal leaves the way open for another request.
    d.phase = Phase::Idle;
    const kp::Value* results = answer.is_object() && answer.contains("results") ? &answer["results"] : nullptr;
    const bool hasUrl = results && results->is_object() && results->contains("url") && (*results)["url"].is_string()
        && !(*results)["url"].get<std::string>().empty();
    if (!hasUrl) {
        const kp::Value msg = answer.is_object() ? answer.value("err_msg", kp::Value()) : kp::Value();
        const std::string message = msg.is_string() ? msg.get<std::string>() : "";
        kp::Log::line("download refused: " + (message.empty() ? answer.dump() : message));
        if (!message.empty())
            PopupManager::showAlertPopup(message);
        return;
    }
    const std::string url = (*results)["url"].get<std::string>();
    const QString scheme = QUrl(QString::fromStdString(url)).scheme().toLower();
    const std::string name = PackageDownload::fileNameOf(url);
    if ((scheme != "http" && scheme != "https") || name.empty())
        return failDownload("unusable package address " + url);
    d.fileName = name;
    d.target = Framework::storeDir + "/resource/" + name;
    startTransfer(url);
}

} // namespace

void PackageDownload::listen()
{
    Messager& bus = Messager::getInstance();
    bus.addEventListener(ServiceEvent::DOWNLOAD_COMPLETE, &answerOwner, [](AppEvent& e) { onAnswer(e.data); });
    // A call that fails in transport sends no answer: the indicator its request
    // opened closes, and the pupil is told, as for a transfer that fails.
    bus.addEventListener(ServiceManager::SERVICE_FAULT, &answerOwner, [](AppEvent& e) {
        const kp::Value method = e.data.is_object() ? e.data.value("method", kp::Value()) : kp::Value();
        // Faults of all service calls arrive under this event; only one for a download still
        // waiting for its answer is handled here.
        if (method != "Student.download" || download().phase != Phase::Requesting)
            return;
        Expand::LoadingClose();
        download().phase = Phase::Idle;
        kp::Log::line("download failed: the request did not reach the service");
        PopupManager::showDowloadFailurePopup();
    });
}

void PackageDownload::request()
{
    Download& d = download();
    if (d.phase != Phase::Idle) {
        kp::Log::line("download refused: another download is under way");
        return;
    }
    // Set before the call, since the fault listener ignores a fault that finds another phase.
    d.phase = Phase::Requesting;
    if (Network::isConnected())
        Expand::Loading("正在请求服务器");
    const Statement& s = Statement::getInstance();
    ServiceManager::download(s.studentId, s.unitId);
}

void PackageDownload::cancel() { cancelTransfer(); }

void PackageDownload::keepProgressPopup(std::shared_ptr<ProgressPopup> popup)
{
    closeProgressPopup();
    download().popup = std::move(popup);
}

// "a/unit12.zip?v=3" leaves "unit12.zip?v=3" after the slash; ".zip" is found at 6, the stem is
// "unit12", and the first 10 characters, "unit12.zip", are returned. The search is case-sensitive,
// so "unit12.ZIP" gives an empty name, and so does "..zip", whose stem is ".".
std::string PackageDownload::fileNameOf(const std::string& url)
{
    const auto slash = url.rfind('/');
    const std::string last = slash == std::string::npos ? url : url.substr(slash + 1);
    const auto zip = last.find(".zip");
    if (zip == std::string::npos)
        return "";
    const std::string stem = last.substr(0, zip);
    // The unit folder is the name less ".zip": it must name a folder inside "resource/".
    if (stem.empty() || stem == "." || stem == ".." || stem.find('\0') != std::string::npos)
        return "";
    return last.substr(0, zip + 4);
}

bool PackageDownload::isRunning() { return download().phase != Phase::Idle; }

void PackageDownload::reset()
{
    endDownload();
    // Comes after endDownload, which needs the old record to find the running reply and the open
    // popup; this clears the names left in it.
    download() = Download{};
    Messager::getInstance().removeListenersOf(&answerOwner);
    Messager::getInstance().removeListenersOf(&unzipOwner);
}
