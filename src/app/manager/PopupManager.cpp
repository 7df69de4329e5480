/*
 * Builds modal popups from shared parts and puts them on the stage. The public methods choose
 * texts and actions; showAlert, showConfirm and showTip assemble the common shapes, onTap ties a
 * button to its action, and present scales the popup and adds it. No list of open popups is kept:
 * closeWhere searches the stage's children by type. Download confirmations hand over to
 * PackageDownload, which calls back here for the progress and failure popups. init comes first, as
 * it sets the root through which the stage is found and registers the service listeners.
 */
#include "app/manager/PopupManager.h"

#include "app/ane/Expand.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/event/MsgBoxEvent.h"
#include "app/event/SchoolEvent.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/AnimationManager.h"
#include "app/manager/PackageDownload.h"
#include "app/manager/ServiceManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/component/common/AlertPopup.h"
#include "app/mobile/component/common/ConfirmPopup.h"
#include "app/mobile/component/common/MultipurposePopup.h"
#include "app/mobile/component/common/PassWordPopup.h"
#include "app/mobile/component/common/ProgressPopup.h"
#include "app/mobile/component/common/QuitIdPopup.h"
#include "app/mobile/component/common/WaitingPopup.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/Cookie.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "app/model/Statement.h"
#include "platform/controls/Button.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

using PopupRef = std::weak_ptr<PopupBase>;
using Action = std::function<void(const PopupRef&)>;

// The stretched middle runs from 10 to 40 on both axes, so the round corners outside it keep their
// size at any popup height.
const QRectF BACKGROUND_GRID(10, 10, 30, 30);
// Only the width stretches freely: the middle starts at 30 and is 260 wide, and its height of 68
// equals BUTTON_HEIGHT, so the skin is not distorted vertically.
const QRectF BUTTON_GRID(30, 0, 260, 68);
constexpr double BACKGROUND_WIDTH = 600;
constexpr double BUTTON_WIDTH = 230;
constexpr double WIDE_BUTTON_WIDTH = 490;
constexpr double BUTTON_HEIGHT = 68;
constexpr int TEXT_SIZE = 30;
constexpr int TITLE_SIZE = 36;
constexpr const char* LOADING_TEXT = "正在请求服务器";
constexpr const char* STORE = "keltura";

// Owner key of the bus listener.
const char answerOwner = 0;

// Borrowed, not owned: the container must outlive its use here or be cleared with reset.
kp::DisplayObjectContainer* root_ = nullptr;

// ---- parts in the common look ----

kp::DisplayObjectPtr makeMask()
{
    // present scales the whole popup by this factor, so the height is divided by it beforehand:
    // with a scale of 2 and an enabled height of 1920 the mask is 960 high and covers 1920 again.
    // A scale not yet set counts as 1, which also avoids a division by zero.
    const double scale = Framework::scale > 0 ? Framework::scale : 1.0;
    auto mask = TextureUtil::getQuad(Framework::baseWidth, Framework::enabledHeight / scale, ColorEnum::BLACK);
    mask->setAlpha(0.5);
    return mask;
}

kp::DisplayObjectPtr makeBackground(double height)
{
    auto bg = TextureUtil::getScale9Image("rect-white-round-border", BACKGROUND_GRID);
    bg->setWidth(BACKGROUND_WIDTH);
    bg->setHeight(height);
    return bg;
}

// Green: white label on the green skins; otherwise the bordered skins with a label in the main colour.
kp::ButtonPtr makeButton(const std::string& label, bool green, double width = BUTTON_WIDTH)
{
    const char* up = green ? "btn-bg-green-light" : "btn-bg-border-light";
    const char* down = green ? "btn-bg-green-dark" : "btn-bg-border-dark";
    return UiUtil::getButton(label, std::nullopt, std::nullopt, width, BUTTON_HEIGHT,
                             TextureUtil::getScale9Image(up, BUTTON_GRID), TextureUtil::getScale9Image(down, BUTTON_GRID),
                             UiManager::font, green ? ColorEnum::WHITE : ColorEnum::MAIN, TEXT_SIZE);
}

kp::TextFormatPtr textFormat(int size, std::uint32_t color, const char* align = kp::TextField::CENTER)
{
    return UiUtil::getTextFormat(UiManager::font, size, color, false, false, align);
}

kp::TextFormatPtr titleFormat(const char* align = kp::TextField::CENTER)
{
    return textFormat(TITLE_SIZE, ColorEnum::MAIN, align);
}

void closePopup(const PopupRef& popup)
{
    // The popup may be gone by the time an action runs; then there is nothing left to close.
    if (auto p = popup.lock())
        p->dispose();
}

// The button runs the action with its popup; the popup does not own itself.
void onTap(kp::Button& button, const std::shared_ptr<PopupBase>& popup, Action action)
{
    PopupRef weak = popup;
    button.addEventListener(kp::Event::TRIGGERED, [weak, action = std::move(action)](kp::Event&) { action(weak); });
}

// The action for buttons that do nothing else, such as a plain "取消" or "知道了".
void justClose(const PopupRef& popup)
{
    closePopup(popup);
}

void present(const std::shared_ptr<PopupBase>& popup)
{
    popup->setScale(Framework::scale);
    // The stage's reference is what keeps most popups alive once the show method returns, since
    // the button actions hold them weakly. Without a stage such a popup is simply released after
    // the log line.
    if (kp::Stage* s = PopupManager::stage())
        s->addChild(popup);
    else
        kp::Log::line("popup: no stage to show it on");
}

void showAlert(const std::string& message)
{
    auto button = makeButton("确定", false);
    auto popup = std::make_shared<AlertPopup>(message, textFormat(TEXT_SIZE, ColorEnum::BLACK), makeBackground(300),
                                              button, makeMask());
    onTap(*button, popup, justClose);
    present(popup);
}

// Only the cancel button closes the popup by itself. onConfirm receives the popup and has to close
// it, which lets it choose whether that happens before or after its own work, or later, as
// showClearCache does.
void showConfirm(const std::string& message, Action onConfirm, const std::string& cancelLabel = "取消")
{
    auto ok = makeButton("确定", true);
    auto cancel = makeButton(cancelLabel, false);
    auto popup = std::make_shared<ConfirmPopup>(message, textFormat(TEXT_SIZE, ColorEnum::BLACK), makeBackground(300),
                                                ok, cancel, makeMask());
    onTap(*ok, popup, std::move(onConfirm));
    onTap(*cancel, popup, justClose);
    present(popup);
}

struct TipButton {
    std::string label;
    Action action;
};

// The first button is green, the optional second one bordered; without a second the popup is given
// a null button. As in showConfirm, each action closes the popup itself.
void showTip(double height, const std::string& title, const char* titleAlign, const std::string& content,
             const char* contentAlign, TipButton first, std::optional<TipButton> second = std::nullopt)
{
    auto button1 = makeButton(first.label, true);
    kp::ButtonPtr button2 = second ? makeButton(second->label, false) : nullptr;
    auto popup = std::make_shared<MultipurposePopup>(title, content, titleFormat(titleAlign),
                                                     textFormat(TEXT_SIZE, ColorEnum::BLACK, contentAlign),
                                                     makeBackground(height), button1, button2, makeMask());
    onTap(*button1, popup, std::move(first.action));
    if (button2)
        onTap(*button2, popup, std::move(second->action));
    present(popup);
}

// Text comes back as it is, a missing key or null as an empty string, and other values in their
// JSON form, so the number 5 becomes "5".
std::string textOf(const kp::Value& obj, const char* key)
{
    if (!obj.is_object() || !obj.contains(key))
        return "";
    const kp::Value& v = obj[key];
    return v.is_string() ? v.get<std::string>() : v.is_null() ? "" : v.dump();
}

// Accepts numbers and numeric text, as "12" and 12 both give 12. Text that does not start with a
// number, or is out of range for int, makes stoi throw and gives 0, the same as a missing key.
int intOf(const kp::Value& obj, const char* key)
{
    if (!obj.is_object() || !obj.contains(key))
        return 0;
    const kp::Value& v = obj[key];
    if (v.is_number())
        return v.get<int>();
    if (v.is_string()) {
        try {
            return std::stoi(v.get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

// ---- sign-out and cache ----

void signOut(const PopupRef& popup)
{
    // The account is held twice, in Statement for the running app and in the cookie store beyond
    // it. Both are cleared before the start screen opens, so that screen does not open on the old
    // pupil's data.
    Statement& s = Statement::getInstance();
    s.studentId = 0;
    s.username = "";
    s.realname = "";
    s.classId = 0;
    s.className = "";
    s.avatar = "";
    s.schoolId = 0;
    Cookie cookie(STORE);
    cookie.setValue("studentId", 0);
    cookie.setValue("username", "");
    cookie.flush();
    PopupManager::QQQuit();
    Framework::showScreen(ViewEnum::START_VIEW);
    closePopup(popup);
}

// Deletes what the folder holds (sub-folders too when asked); the folder stays,
// with its backup mark. An entry that cannot go is logged and the rest goes on.
void emptyFolder(const QString& path, bool folders)
{
    const bool excluded = kp::Folders::isExcludedFromBackup(path.toStdString());
    const QDir dir(path);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // Stays true for a sub-folder that is left in place on request, so that it is not logged
        // as a failed deletion.
        bool removed = true;
        // isDir follows links, so without the second test a link to a folder would be treated as
        // the folder itself and the contents of its target deleted.
        if (entry.isDir() && !entry.isSymLink()) {
            if (folders)
                removed = QDir(entry.filePath()).removeRecursively();
        } else {
            removed = QFile::remove(entry.filePath()); // a link goes, never what it points at
        }
        if (!removed)
            kp::Log::line("clear cache: cannot delete " + entry.filePath().toStdString());
    }
    if (excluded)
        kp::Folders::excludeFromBackup(path.toStdString());
}

void clearCache()
{
    const QString store = QString::fromStdString(Framework::storeDir);
    // With an empty storage path the folders below would become "/resource" and "/record" at the
    // root of the file system.
    if (store.isEmpty())
        return;
    // Packages and their unpacked unit folders both lie in "resource", so sub-folders go too; in
    // "record" only the files directly inside are deleted.
    emptyFolder(store + "/resource", true);
    emptyFolder(store + "/record", false);
}

// "确定" of a download confirmation: the request, then the confirmation closes.
void requestDownload(const PopupRef& popup)
{
    // The confirmation closes even when the request is refused because another download is under
    // way; that refusal is only logged.
    PackageDownload::request();
    closePopup(popup);
}

// Closes every popup on the stage that passes the test, collected first.
void closeWhere(const std::function<bool(kp::DisplayObject*)>& matches)
{
    kp::Stage* s = PopupManager::stage();
    if (!s)
        return;
    // Disposing inside the search could change the list of children while it is being walked. The
    // strong pointers also keep each popup alive until its own dispose has returned.
    std::vector<kp::DisplayObjectPtr> found;
    for (const auto& child : s->children())
        if (matches(child.get()))
            found.push_back(child);
    for (auto& popup : found)
        popup->dispose();
}

} // namespace

void PopupManager::init(kp::DisplayObjectContainer* root)
{
    root_ = root;
    PackageDownload::listen();
    // A failed call sends no answer: close the indicator its request opened.
    // A new password or real name that never reached the service must not pass
    // for stored there: the pupil is told, on whichever screen then shows (the
    // real name's screens move on at once and read no answer).
    Messager::getInstance().addEventListener(ServiceManager::SERVICE_FAULT, &answerOwner, [](AppEvent& e) {
        const std::string method = textOf(e.data, "method");
        // The two tests overlap: a failed reset_password closes the indicator and shows the alert,
        // set_class only closes the indicator, and set_nickname only shows the alert. A fault
        // without a method gives an empty string and matches none of them.
        if (method == "Student.set_class" || method == "Student.reset_password")
            Expand::LoadingClose();
        if (method == "Student.reset_password" || method == "Student.set_nickname")
            showNetworkPopup();
    });
}

kp::Stage* PopupManager::stage()
{
    // The root's own stage is preferred; before init, or while the root is not on a stage, the
    // current engine's stage is used. The result is null without an engine, so callers have to
    // test it, as present and closeWhere do.
    if (root_ && root_->stage())
        return root_->stage();
    kp::Engine* engine = kp::Engine::current();
    return engine ? &engine->stage() : nullptr;
}

// ---- alerts ----

void PopupManager::showNetworkPopup() { showAlert("请检查网络连接！"); }
void PopupManager::showSpacePopup() { showAlert("内存空间不足，请清理后再试！"); }
void PopupManager::showSynchronizeSuccessPopup() { showAlert("同步成功，加油哦！"); }
void PopupManager::showSynchronizeFailurePopup() { showAlert("同步失败，请重试！"); }
void PopupManager::showDowloadFailurePopup() { showAlert("下载失败，请重试！"); }

// ---- confirmations ----

void PopupManager::showDownloadPopup()
{
    showConfirm("需要下载后才能使用，确定下载吗？", requestDownload);
}

void PopupManager::showReportDownloadPopup()
{
    showConfirm("该学习内容还未下载,下载后才能看到\n详细内容。", requestDownload);
}

void PopupManager::showLoginPopup()
{
    showConfirm("您尚未登录，请先登录！", [](const PopupRef& popup) {
        closePopup(popup);
        Framework::showScreen(ViewEnum::LOGIN_VIEW);
    });
}

void PopupManager::showBindGradePopup(const kp::Value& obj)
{
    // The action holds its own copy of obj, because the caller's object may be gone when the
    // button is tapped.
    showConfirm("您的班级是：" + textOf(obj, "name"), [obj](const PopupRef& popup) {
        // Opened before the call; if the call fails in transport, the fault listener registered in
        // init closes it again.
        Expand::Loading(LOADING_TEXT);
        ServiceManager::bindGrade(intOf(obj, "studentId"), intOf(obj, "gradeId"), intOf(obj, "classId"),
                                  textOf(obj, "name"));
        closePopup(popup);
    }, "重新选择");
}

void PopupManager::showBindClassPopup()
{
    showConfirm("加入班级成功！", [](const PopupRef& popup) {
        closePopup(popup);
        // Read at the tap and before showScreen changes screens. Coming from a school list, the
        // school search or the book screen leads on to the books; any other previous screen, or
        // none, leads to the settings.
        const std::string previous = Framework::previousId.value_or("");
        const bool fromSetUp = previous == ViewEnum::SCHOOL_LIST_VIEW || previous == ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW
            || previous == ViewEnum::SEARCH_SCHOOL_VIEW || previous == ViewEnum::BOOK_VIEW;
        Framework::showScreen(fromSetUp ? ViewEnum::BOOK_VIEW : ViewEnum::SETTING_VIEW);
    });
}

void PopupManager::showBindRealnamePopup(std::function<void()> fn, const std::string& realname)
{
    showConfirm("学生姓名是：" + realname + "\n\n（确定之后无法修改哦！）", [fn = std::move(fn)](const PopupRef& popup) {
        // An empty function is allowed: the popup then just closes.
        if (fn)
            fn();
        closePopup(popup);
    }, "我写错了");
}

void PopupManager::showSchoolPopup(const kp::Value& obj)
{
    showConfirm("您的学校是：" + textOf(obj, "name"), [obj](const PopupRef& popup) {
        // The choice is announced before the grade screen is asked for, so the event goes out
        // while the current screen is still in place.
        Messager::getInstance().dispatchEvent(SchoolEvent(SchoolEvent::SCHOOL_SELECTED, obj));
        Framework::showScreen(ViewEnum::GRADE_VIEW);
        closePopup(popup);
    }, "重新选择");
}

void PopupManager::showClearCache()
{
    // Shared between taps so that a second "确定" during the delay does not start another timer. The
    // popup stays open until the timer fires, which leaves "取消" usable in the meantime.
    auto scheduled = std::make_shared<bool>(false);
    showConfirm("清空缓存会清空所有已下载学习内容，\n确定吗？", [scheduled](const PopupRef& popup) {
        if (*scheduled)
            return;
        *scheduled = true;
        kp::Scheduler::instance().setTimeout(CLEAR_CACHE_DELAY_MS, [popup] {
            auto shown = popup.lock();
            // "取消" (or the back key) in the meantime takes the request back.
            if (!shown || shown->isClosed())
                return;
            // The popup closes before the deletion starts; clearCache runs only if it was still
            // open at that moment.
            shown->dispose();
            clearCache();
        });
    });
}

// ---- tips ----

void PopupManager::showIosMicrophonePopup()
{
    showTip(400, "", kp::TextField::CENTER, "请到“手机设置>隐私>麦克风”打开\n\n“Keltura”的麦克风",
            kp::TextField::CENTER, {"知道了", justClose});
}

void PopupManager::showAndroidMicrophonePopup()
{
    // Read each time the tip is shown, so the text carries the number the settings hold at that
    // moment.
    const std::string telephone = kp::Settings::value(kp::Settings::TELEPHONE);
    showTip(400, "", kp::TextField::CENTER,
            "请检查是否有安全软件关闭了\n\n“Keltura”的麦克风；\n\n或拨打" + telephone + "咨询", kp::TextField::CENTER,
            {"知道了", justClose});
}

void PopupManager::showLowTipPopup()
{
    showTip(500, "录音小助手：", kp::TextField::LEFT,
            "1.请在较安静的环境录音；\n2.对着手机/平板电脑的麦克风15-20\n厘米录音；\n3.每个单词读清楚，不要拖音或大吼；\n"
            "4.每句话只读一次，读后安静等待评分。",
            kp::TextField::LEFT, {"知道了", justClose}, TipButton{"不再提示", [](const PopupRef& popup) {
                // This choice changes the flag in memory only, where showReportPopup also writes
                // its choices to the cookie store.
                UiManager::isShowLowTipPop = false;
                closePopup(popup);
            }});
}

void PopupManager::showReportPopup()
{
    // Both texts are left aligned and moved towards the middle by leading spaces, so a change of
    // wording or text size means counting them again.
    showTip(400, "                报告小提示：", kp::TextField::LEFT,
            "       报告中听和说的次数是按照整篇\n       课文统计的，只有每个句子都读\n              一遍，才可以哦！",
            kp::TextField::LEFT, {"今天不提示", [](const PopupRef& popup) {
                Cookie cookie(STORE);
                // "今天不提示" stores the time of the tap and lowers the flag for now, while "不再提示"
                // below stores a lasting refusal and lowers a separate flag. Both write to the
                // store before the popup closes.
                cookie.setValue("todayReportTime", getTimestamp());
                cookie.flush();
                UiManager::isNowShowReportPopup = false;
                closePopup(popup);
            }},
            TipButton{"不再提示", [](const PopupRef& popup) {
                Cookie cookie(STORE);
                // Stored as the text "false", not as a boolean, so a reader has to compare text.
                cookie.setValue("isShowReportPopup", "false");
                cookie.flush();
                UiManager::isShowReportPopup = false;
                closePopup(popup);
            }});
}

// ---- account ----

void PopupManager::showPassWordPopup()
{
    auto input = [](const char* prompt) {
        return UiUtil::getTextInput(TextureUtil::getImage("input-bg"), std::nullopt, std::nullopt, 450, 68,
                                    UiManager::font, ColorEnum::BLACK, TEXT_SIZE, prompt, 16, true);
    };
    auto oldPassword = input("请输入旧密码");
    auto newPassword = input("请输入新密码");
    auto line = UiUtil::getTextField("", std::nullopt, std::nullopt, 480, 68, UiManager::font, ColorEnum::BLACK,
                                     TEXT_SIZE, false, false, false, std::nullopt, kp::TextField::CENTER);
    auto ok = makeButton("确定", true);
    auto cancel = makeButton("取消", false);
    auto popup = std::make_shared<PassWordPopup>("修改密码:", titleFormat(), oldPassword, newPassword, line,
                                                 makeBackground(400), ok, cancel, makeMask());
    // Weak, so that the button's listener does not keep the input fields alive by itself; a field
    // already gone is sent as empty text.
    std::weak_ptr<kp::TextInput> oldRef = oldPassword, newRef = newPassword;
    onTap(*ok, popup, [oldRef, newRef](const PopupRef& p) {
        auto o = oldRef.lock();
        auto n = newRef.lock();
        // The entries go out as typed, without a comparison here, and the popup closes without
        // waiting for the answer. A call that fails in transport is reported by the fault listener
        // in init.
        ServiceManager::resetPassword(Statement::getInstance().studentId, o ? o->text() : "", n ? n->text() : "");
        closePopup(p);
    });
    onTap(*cancel, popup, justClose);
    present(popup);
}

void PopupManager::quitIDPopup()
{
    auto ok = makeButton("确定", true);
    auto cancel = makeButton("取消", false);
    // The null stands where syncQuitIDPopup passes its third button, so here "取消" takes the second
    // place.
    auto popup = std::make_shared<QuitIdPopup>("\n确定退出账号？", titleFormat(), ok, cancel, nullptr,
                                               makeBackground(300), makeMask());
    onTap(*ok, popup, signOut);
    onTap(*cancel, popup, justClose);
    present(popup);
}

void PopupManager::syncQuitIDPopup()
{
    auto sync = makeButton("同步并退出", true, WIDE_BUTTON_WIDTH);
    auto quit = makeButton("直接退出", false, WIDE_BUTTON_WIDTH);
    auto cancel = makeButton("取消", false, WIDE_BUTTON_WIDTH);
    auto popup = std::make_shared<QuitIdPopup>("您有学习信息未同步，是否退出？", titleFormat(), sync, quit, cancel,
                                               makeBackground(400), makeMask());
    // Only announces the wish to synchronise and leave; signOut is not called on this path, unlike
    // on "直接退出".
    onTap(*sync, popup, [](const PopupRef& p) {
        Messager::getInstance().dispatchEvent(MsgBoxEvent(MsgBoxEvent::SYNC_QUIT_ID));
        closePopup(p);
    });
    onTap(*quit, popup, signOut);
    onTap(*cancel, popup, justClose);
    present(popup);
}

void PopupManager::showWaitingPopup(const std::string& message)
{
    // The animation needs its frames, so without them the call logs and shows nothing;
    // hideWaitingPopup then finds nothing to close, which is fine.
    if (AnimationManager::waitings.empty()) {
        kp::Log::line("waiting popup: the waiting frames are not cut yet");
        return;
    }
    present(std::make_shared<WaitingPopup>(message, textFormat(TEXT_SIZE, ColorEnum::WHITE), AnimationManager::waitings,
                                           makeMask()));
}

void PopupManager::hideWaitingPopup()
{
    // Closes each waiting popup on the stage, so several shows need just one hide.
    closeWhere([](kp::DisplayObject* o) { return dynamic_cast<WaitingPopup*>(o) != nullptr; });
}

void PopupManager::clearAll()
{
    // The back key takes a running transfer back, as "取消" does.
    PackageDownload::cancel();
    // The type test spares stage children that are not popups. A progress popup left open by
    // unpacking closes here as well, while the unpacking goes on.
    closeWhere([](kp::DisplayObject* o) { return dynamic_cast<PopupBase*>(o) != nullptr; });
}

void PopupManager::QQQuit()
{
    // The SDK pointer may be unset; signing out then skips this step and carries on.
    if (Statement::socialSdk)
        Statement::socialSdk->cancelAuthorize(kx::SocialSdk::QQ);
}

// ---- download ----

void PopupManager::showDownloadProgressPopup()
{
    auto bar = std::make_shared<kp::ProgressBar>();
    bar->setMinimum(0);
    // The range matches the whole percentages that PackageDownload passes on as progress.
    bar->setMaximum(100);
    bar->setValue(0);
    bar->setBackgroundSkin(TextureUtil::getRectangleWithBorder(540, 30, ColorEnum::SUB, ColorEnum::SUB));
    // The track is 30 high and the padding takes 1 at the top and 1 at the bottom, which leaves 28
    // for the fill; the three numbers have to change together.
    bar->setFillSkin(TextureUtil::getQuad(1, 28, ColorEnum::MAIN));
    bar->setPadding(1); // the fill lies inside the track's 1-unit border
    auto cancel = makeButton("取消", false);
    auto popup = std::make_shared<ProgressPopup>("正在下载课程包，请稍候...", textFormat(TEXT_SIZE, ColorEnum::BLACK),
                                                 bar, makeBackground(300), cancel, makeMask());
    // While unpacking, "取消" only closes the popup: the unpacking goes on.
    onTap(*cancel, popup, [](const PopupRef& p) {
        // During a transfer this already disposes the popup through endDownload, and closePopup
        // may then reach it a second time. In the other phases closePopup alone closes it.
        PackageDownload::cancel();
        closePopup(p);
    });
    // PackageDownload holds a strong reference from here on, to move the bar and to close the
    // popup when the download ends. A progress popup still kept from before is closed by this
    // call, so two are not shown together.
    PackageDownload::keepProgressPopup(popup);
    present(popup);
}

void PopupManager::showAlertPopup(const std::string& message) { showAlert(message); }

void PopupManager::reset()
{
    // The download ends first, which also closes its progress popup. Other popups stay on the
    // stage, and init has to run again before service faults are heard.
    PackageDownload::reset();
    Messager::getInstance().removeListenersOf(&answerOwner);
    root_ = nullptr;
}
