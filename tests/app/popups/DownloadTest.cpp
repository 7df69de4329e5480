// The content-package download against keltura-service on loopback, and
// against a small HTTP server of the test's own where the test sets the pace
// (no length, a held half, a body that is not a zip).
#include "PopupFixture.h"
#include "app/event/MsgBoxEvent.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/PackageDownload.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/component/common/AlertPopup.h"
#include "app/mobile/component/common/PassWordPopup.h"
#include "app/mobile/component/common/ProgressPopup.h"
#include "platform/controls/TextInput.h"
#include "platform/runtime/Settings.h"
#include "service/ServiceProcess.h"

#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

using popuptest::PopupFixture;

namespace {

// Gives the whole package as bytes, or an empty array when the file can't be opened. SetUp asserts
// that it isn't empty, so the tests can cut it into pieces without checking again.
QByteArray goodPackage()
{
    QFile f(KELTURA_BINARY_DIR "/content/curriculum_1_book_1_unit_101.zip");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One connection at a time; the test writes the answer when it likes.
class FakeHttp {
public:
    FakeHttp()
    {
        // Port 0 lets the system pick a free port, which url() reads back from the server. That
        // keeps runs side by side from fighting over one number.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            socket_ = server_.nextPendingConnection();
            // The request may come in several pieces, so they are joined here. request_ is never
            // cleared: use a new FakeHttp for each request that is to be looked at.
            QObject::connect(socket_, &QTcpSocket::readyRead, [this] { request_ += socket_->readAll(); });
        });
    }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }
    // The blank line ends the request's header. Before it has come, requestLine() could return a
    // cut-off line.
    bool hasRequest() const { return request_.contains("\r\n\r\n"); }
    QByteArray requestLine() const { return request_.left(request_.indexOf("\r\n")); }
    // Without a length the header leaves Content-Length out, and then only the closing of the
    // connection tells the client that the body is over. A caller that passes std::nullopt must
    // therefore call end() to finish the download.
    void head(int status, std::optional<qint64> length)
    {
        QByteArray h = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/zip\r\n";
        if (length)
            h += "Content-Length: " + QByteArray::number(*length) + "\r\n";
        write(h + "Connection: close\r\n\r\n");
    }
    void write(const QByteArray& bytes)
    {
        if (socket_) {
            socket_->write(bytes);
            // Hands over what the system takes at once. Anything left goes out while the event
            // loop runs, so a large body needs a waitFor() or settle() after it.
            socket_->flush();
        }
    }
    // True once Qt's own buffer is empty, and also when there is no connection. It says that the
    // bytes have left this side, not that the client has read them.
    bool sent() const { return !socket_ || socket_->bytesToWrite() == 0; }
    void end()
    {
        if (socket_)
            socket_->disconnectFromHost();
    }

private:
    QTcpServer server_;
    QPointer<QTcpSocket> socket_;
    QByteArray request_;
};

class Download : public PopupFixture {
protected:
    // One service process serves the whole suite, so its record of calls carries over from test to
    // test, while the fixture's state is made anew for each.
    static void SetUpTestSuite() { service = new servicetest::ServiceProcess({}, KELTURA_BINARY_DIR "/content"); }
    static void TearDownTestSuite()
    {
        delete service;
        service = nullptr;
    }
    void SetUp() override
    {
        // Must come first: the base removes all listeners from the Messager, and would take the
        // success counter below with them.
        PopupFixture::SetUp();
        ASSERT_TRUE(service && service->running());
        kp::Settings::set(kp::Settings::GATEWAY, service->base().toStdString());
        ServiceManager::init();
        Statement::getInstance().studentId = 1;
        // The unit of goodPackage(). The tests that go through the real service expect its folder,
        // curriculum_1_book_1_unit_101.
        Statement::getInstance().unitId = 101;
        // The listener holds this fixture's address. The base TearDown removes all listeners
        // before the fixture is destroyed.
        Messager::getInstance().addEventListener(MsgBoxEvent::DOWN_LOAD_SUCCESS, [this](AppEvent&) { ++successes; });
        ASSERT_FALSE(goodPackage().isEmpty()) << "content packages not built";
    }
    void TearDown() override
    {
        PopupFixture::TearDown();
        kp::Settings::reset();
    }
    QString resource(const QString& name) const { return QString::fromStdString(Framework::storeDir) + "/resource/" + name; }
    // The answer of "Student.download" as the service client sends it.
    static void answer(const std::string& url)
    {
        // Sending the event directly skips the question popup and the call to the service, so a
        // test can name any address it likes for the package.
        Messager::getInstance().dispatchEvent(
            ServiceEvent(ServiceEvent::DOWNLOAD_COMPLETE, {{"err_no", "0"}, {"err_msg", ""}, {"results", {{"url", url}}}}));
    }
    // Answers with the fake server's address and waits for its request.
    void answerFrom(FakeHttp& http, const std::string& path)
    {
        // Once the request is in, the transfer is open and the fake server hasn't answered yet, so
        // the test decides what the client sees next.
        answer(http.url(path));
        ASSERT_TRUE(waitFor([&] { return http.hasRequest(); }));
    }
    // The whole body at once, with its length.
    void serveWhole(FakeHttp& http, const std::string& path, const QByteArray& body, int status = 200)
    {
        answerFrom(http, path);
        http.head(status, body.size());
        http.write(body);
        http.end();
    }
    void expectFailureAlert()
    {
        // alertText() looks at the top popup only, so the wait ends when the alert lies on top.
        // The count of one then shows that the progress popup is no longer below it.
        ASSERT_TRUE(waitFor([&] { return !alertText().empty(); }));
        EXPECT_EQ(alertText(), "下载失败，请重试！");
        EXPECT_EQ(popups().size(), 1u) << "the progress popup closed";
        EXPECT_FALSE(PackageDownload::isRunning());
        EXPECT_EQ(successes, 0);
    }
    ProgressPopup* progress() const { return top<ProgressPopup>(); }
    // Gives -1 when the top popup is not the progress popup, so a wait for a value above 0 can't
    // be met by a popup that has gone.
    int bar() const { return progress() ? static_cast<int>(progress()->progressBar()->value()) : -1; }
    std::string alertText() const
    {
        auto* a = top<AlertPopup>();
        return a ? a->messageText()->text() : "";
    }
    void settle(int ms = 300)
    {
        QElapsedTimer t;
        t.start();
        // Keeps the event loop and the manual clock going for the given real time, to show that
        // nothing more happens. The limit is a second longer than the condition, so it is the
        // condition that normally ends the wait.
        waitFor([&] { return t.elapsed() >= ms; }, ms + 1000);
    }

    static inline servicetest::ServiceProcess* service = nullptr;
    int successes = 0;
};

TEST_F(Download, FileNameRule)
{
    // The name runs from the last slash to the end of the first ".zip" after it, so "a.zip.zip"
    // gives "a.zip". What stands before ".zip" becomes the folder: "...zip" would leave ".." and
    // "..zip" would leave ".", hence the empty results.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://h/files/curriculum_3_book_12_unit_40.zip?v=2", "curriculum_3_book_12_unit_40.zip"},
        {"http://h/content/curriculum_1_book_1_unit_101.zip", "curriculum_1_book_1_unit_101.zip"},
        {"http://h/a.zip.zip", "a.zip"},
        {"http://h/x/a.zipper", "a.zip"},
        {"http://h/x.zip/plain", ""},   // the last part holds no ".zip"
        {"http://h/.zip", ""},          // no folder name
        {"http://h/...zip", ""},        // its folder would be the storage folder
        {"http://h/..zip", ""},
    };
    for (const auto& [url, name] : cases)
        EXPECT_EQ(PackageDownload::fileNameOf(url), name) << url;
}

TEST_F(Download, AGoodPackageLandsInItsUnitFolder)
{
    PopupManager::showDownloadPopup();
    ASSERT_TRUE(tapLabel("确定"));
    // Checked without waiting: the indicator call is made during the tap itself, and the download
    // counts as running before the service has answered.
    EXPECT_EQ(popuptest::nativeCalls(), std::vector<std::string>{"Loading:正在请求服务器"});
    EXPECT_TRUE(PackageDownload::isRunning());
    int highest = 0;
    ASSERT_TRUE(waitFor([&] {
        // bar() is -1 while no progress popup is on top, so highest stays 0 until one is seen. The
        // value is sampled between turns of the event loop, so the test checks only its upper
        // bound.
        highest = std::max(highest, bar());
        return successes > 0;
    }));
    // Leaves time for a second success event, so that the next line checks for exactly one.
    settle();
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(QFile::exists(resource("curriculum_1_book_1_unit_101/map.xml")));
    // The archive is gone after unpacking; only the folder named after it stays.
    EXPECT_FALSE(QFile::exists(resource("curriculum_1_book_1_unit_101.zip")));
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(PackageDownload::isRunning());
    EXPECT_EQ(popuptest::nativeCalls().back(), "LoadingClose");
    EXPECT_LE(highest, 100);
}

TEST_F(Download, NotFoundShowsTheFailureAndLeavesNoFile)
{
    // An older file of the same name goes when the answer arrives.
    QFile old(resource("curriculum_9_book_9_unit_9.zip"));
    // The "resource" folder already exists, since the base SetUp makes it; otherwise this open
    // would fail.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    answer((service->base() + "/content/curriculum_9_book_9_unit_9.zip").toStdString());
    expectFailureAlert();
    EXPECT_FALSE(QFile::exists(resource("curriculum_9_book_9_unit_9.zip")));
}

TEST_F(Download, WithoutALengthTheBarStaysEmptyUntilTheEnd)
{
    FakeHttp http;
    const QByteArray zip = goodPackage();
    answerFrom(http, "/files/curriculum_1_book_1_unit_101.zip");
    ASSERT_NE(progress(), nullptr);
    http.head(200, std::nullopt);
    // The pieces meet without overlap if the package has at least 2000 bytes: 5000 bytes are sent
    // as 0 to 999, 1000 to 2499 and 2500 to 4999. The pauses between them give the client time to
    // report progress.
    http.write(zip.left(1000));
    settle(200);
    http.write(zip.mid(1000, zip.size() / 2 - 1000));
    settle();
    // Without this check a bar at 0 could just mean that the bytes were still waiting on this
    // side.
    ASSERT_TRUE(http.sent());
    EXPECT_EQ(bar(), 0);
    http.write(zip.mid(zip.size() / 2));
    settle();
    EXPECT_EQ(bar(), 0);
    // All the bytes are over by now, yet success comes only after the connection closes, as the
    // client was told no length.
    http.end();
    ASSERT_TRUE(waitFor([&] { return successes > 0; }));
    EXPECT_TRUE(QFile::exists(resource("curriculum_1_book_1_unit_101/map.xml")));
    EXPECT_TRUE(popups().empty());
}

TEST_F(Download, CancelAtHalfWritesNothing)
{
    FakeHttp http;
    const QByteArray zip = goodPackage();
    answerFrom(http, "/files/curriculum_1_book_1_unit_101.zip");
    ASSERT_NE(progress(), nullptr);
    http.head(200, zip.size());
    // Rounded up so that the share is never below 50 %. For 1001 bytes half is 501, which is 50.05
    // %; 500 would be 49.95 % and be cut to 49.
    const qint64 half = (zip.size() + 1) / 2;
    // The client reports progress at most every 100 ms: the half's last byte comes later.
    http.write(zip.left(half - 1));
    waitFor([&] { return bar() > 0; }, 1000); // its report, unless it came within the first 100 ms
    // Longer than the 100 ms between two reports, so the next byte gets a report of its own.
    settle(150);
    http.write(zip.mid(half - 1, 1));
    ASSERT_TRUE(waitFor([&] { return bar() >= 50; })) << bar();
    EXPECT_EQ(bar(), 50);
    // The popup and the running state are checked right after the tap, without a wait: cancelling
    // takes effect at once.
    ASSERT_TRUE(tapLabel("取消"));
    EXPECT_TRUE(popups().empty()) << "no alert";
    EXPECT_FALSE(PackageDownload::isRunning());
    // The rest is still sent after the cancel, to show that late bytes bring back neither a file
    // nor an alert.
    http.write(zip.mid(half));
    http.end();
    settle();
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(QFile::exists(resource("curriculum_1_book_1_unit_101.zip")));
    EXPECT_FALSE(QFileInfo::exists(resource("curriculum_1_book_1_unit_101")));
    EXPECT_EQ(successes, 0);

    // The unit is offered again, and a new download goes through.
    PopupManager::showDownloadPopup();
    // This time the package comes from the real service, not from the fake server. It starts only
    // because the cancel ended the running state.
    ASSERT_TRUE(tapLabel("确定"));
    ASSERT_TRUE(waitFor([&] { return successes > 0; }));
}

TEST_F(Download, TheBackKeyTakesARunningTransferBack)
{
    FakeHttp http;
    const QByteArray zip = goodPackage();
    answerFrom(http, "/files/curriculum_1_book_1_unit_101.zip");
    ASSERT_NE(progress(), nullptr);
    http.head(200, zip.size());
    // The header promises the whole package, so 100 bytes keep the transfer open for the rest of
    // the test.
    http.write(zip.left(100));

    // A second request meanwhile is refused: no call, no indicator.
    PopupManager::showDownloadPopup();
    // Emptied just before the tap, so that the check below sees only what this tap causes.
    popuptest::nativeCalls().clear();
    ASSERT_TRUE(tapLabel("确定"));
    EXPECT_TRUE(popuptest::nativeCalls().empty());
    // The question popup lay over the progress popup. The tap closes the question and leaves the
    // first transfer's popup on top.
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_NE(progress(), nullptr);

    // Clearing the popups must also stop the transfer behind them; the bytes sent afterwards show
    // whether it did.
    PopupManager::clearAll();
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(PackageDownload::isRunning());
    http.write(zip.mid(100));
    http.end();
    settle();
    EXPECT_FALSE(QFile::exists(resource("curriculum_1_book_1_unit_101.zip")));
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(successes, 0);
}

TEST_F(Download, APackageThatIsNoZipIsAFailedDownload)
{
    FakeHttp http;
    // The transfer itself goes well, with status 200 and the right length. The failure comes from
    // unpacking, after which neither the archive nor a half-made folder may stay.
    serveWhole(http, "/files/curriculum_1_book_1_unit_101.zip", "this is no zip archive");
    expectFailureAlert();
    EXPECT_FALSE(QFile::exists(resource("curriculum_1_book_1_unit_101.zip")));
    EXPECT_FALSE(QFileInfo::exists(resource("curriculum_1_book_1_unit_101")));
}

TEST_F(Download, AQueryAfterTheZipNamesTheFileRight)
{
    FakeHttp http;
    // Status 206 counts as success here just like 200. The content is unit 101's package, but the
    // folder takes its name from the address, without the query, which is still sent to the server
    // in full.
    serveWhole(http, "/files/curriculum_3_book_12_unit_40.zip?v=2", goodPackage(), 206);
    EXPECT_EQ(http.requestLine(), "GET /files/curriculum_3_book_12_unit_40.zip?v=2 HTTP/1.1");
    ASSERT_TRUE(waitFor([&] { return successes > 0; }));
    EXPECT_TRUE(QFile::exists(resource("curriculum_3_book_12_unit_40/map.xml")));
    EXPECT_FALSE(QFile::exists(resource("curriculum_3_book_12_unit_40.zip")));
}

TEST_F(Download, APackageThatCannotBeWrittenIsAFailedDownload)
{
    FakeHttp http;
    QDir().mkpath(resource("curriculum_1_book_1_unit_101.zip")); // a folder where the file should go
    // All the bytes arrive with a matching length, so only the blocked file name can make this
    // download fail.
    serveWhole(http, "/files/curriculum_1_book_1_unit_101.zip", goodPackage());
    expectFailureAlert();
}

TEST_F(Download, ARefusalShowsTheServicesMessageAndClosesTheIndicatorNeverOpened)
{
    // FakeNetwork now answers "isConnected" with false. The request is sent all the same and
    // reaches the service on loopback, but without the loading indicator. The next SetUp sets the
    // flag back to true.
    popuptest::connected() = false;
    Statement::getInstance().unitId = 99999;
    PopupManager::showReportDownloadPopup();
    ASSERT_TRUE(tapLabel("确定"));
    EXPECT_TRUE(popups().empty());
    // This alert comes from the service's answer. The question popup was already gone right after
    // the tap, so the text can't be a leftover.
    ASSERT_TRUE(waitFor([&] { return !alertText().empty(); }));
    EXPECT_EQ(alertText(), "课程包不存在");
    EXPECT_EQ(popuptest::nativeCalls(), std::vector<std::string>{"LoadingClose"}) << "sent without the indicator";
    EXPECT_FALSE(PackageDownload::isRunning());
}

TEST_F(Download, AFailedCallClosesTheIndicatorAndSaysTheDownloadFailed)
{
    // Nothing normally listens on loopback port 1, so the connection is refused quickly. The
    // address is changed after ServiceManager::init(), so the test relies on its being read when
    // the call is made.
    kp::Settings::set(kp::Settings::GATEWAY, "http://127.0.0.1:1");
    PopupManager::showDownloadPopup();
    ASSERT_TRUE(tapLabel("确定"));
    ASSERT_TRUE(waitFor([&] { return popuptest::nativeCalls().size() == 2; }));
    EXPECT_EQ(popuptest::nativeCalls(), (std::vector<std::string>{"Loading:正在请求服务器", "LoadingClose"}));
    EXPECT_FALSE(PackageDownload::isRunning());
    ASSERT_EQ(popups().size(), 1u) << "not just a spinner that goes away";
    EXPECT_EQ(alertText(), "下载失败，请重试！");
}

} // namespace

// The two other popups that call the service, against the same service.
TEST_F(Download, PasswordAndClassPopupsSendWhatThePupilGave)
{
    PopupManager::showPassWordPopup();
    auto* pw = top<PassWordPopup>();
    ASSERT_NE(pw, nullptr);
    // Only the old password is filled in, so the service's record below must show the empty new
    // one just as it was left.
    dynamic_cast<kp::TextInput*>(pw->oldPassword())->setText("old-secret");
    // The new one stays empty: neither input is tested before sending.
    ASSERT_TRUE(tapLabel("确定"));
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(popuptest::nativeCalls().empty()) << "no loading indicator";

    PopupManager::showBindGradePopup({{"studentId", 1}, {"gradeId", 3}, {"classId", 2}, {"name", "三年级2班"}});
    ASSERT_TRUE(tapLabel("确定"));
    EXPECT_EQ(popuptest::nativeCalls(), std::vector<std::string>{"Loading:正在请求服务器"});

    kp::Value sent;
    ASSERT_TRUE(waitFor([&] {
        // Asks the service itself what it received, again and again until both calls are there,
        // since they arrive in their own time. The record belongs to the whole suite, so entries
        // are picked by method name. Each match adds 1 to found.
        sent = service->calls();
        int found = 0;
        for (const auto& c : sent)
            found += c["method"] == "Student.reset_password" || c["method"] == "Student.set_class";
        return found == 2;
    }));
    for (const auto& c : sent) {
        if (c["method"] == "Student.reset_password") {
            EXPECT_EQ(c["argument"]["memberId"], 1);
            EXPECT_EQ(c["argument"]["oldpassword"], "old-secret");
            EXPECT_EQ(c["argument"]["password"], "");
        } else if (c["method"] == "Student.set_class") {
            EXPECT_EQ(c["argument"]["gradeId"], 3);
            // The popup's classId goes out as "classNo" and its name as "classNam"; the service
            // expects these spellings.
            EXPECT_EQ(c["argument"]["classNo"], 2);
            EXPECT_EQ(c["argument"]["classNam"], "三年级2班");
        }
    }
}
