#pragma once
// Every modal popup of the app, built in one look and put on top of the display
// stage, and the content-package download with its progress popup.
//
//   PopupManager::init(root);                // once, at start-up
//   PopupManager::showNetworkPopup();        // each call adds one more popup
//   PopupManager::showWaitingPopup("同步需要一会儿，请耐心等待");
//   PopupManager::hideWaitingPopup();        // closes the waiting popups only
//   PopupManager::clearAll();                // the back key: closes every popup
//
// The download: "确定" of a download confirmation asks the service for the
// package's address; its answer starts an HTTP GET held in memory behind a
// progress popup; the bytes are written to "resource/<name>.zip" and unpacked,
// and MsgBoxEvent DOWN_LOAD_SUCCESS follows. One download runs at a time: a
// request while another is under way is refused. "取消", and the back key's
// clearAll, end a running transfer without writing anything.
#include "platform/runtime/Value.h"

#include <functional>
#include <string>

namespace kp {
class DisplayObjectContainer;
class Stage;
}

class PopupManager {
public:
    // Keeps root (popups go onto its stage) and listens for the download's answer.
    static void init(kp::DisplayObjectContainer* root);

    // Alerts.
    static void showNetworkPopup();
    static void showSpacePopup();
    static void showSynchronizeSuccessPopup();
    static void showSynchronizeFailurePopup();
    static void showDowloadFailurePopup();

    // Confirmations.
    static void showDownloadPopup();
    static void showReportDownloadPopup();
    static void showLoginPopup();
    static void showBindGradePopup(const kp::Value& obj); // studentId, gradeId, classId, name
    static void showBindClassPopup();
    static void showBindRealnamePopup(std::function<void()> fn, const std::string& realname = "");
    static void showSchoolPopup(const kp::Value& obj);
    static void showClearCache();

    // Tips.
    static void showIosMicrophonePopup();
    static void showAndroidMicrophonePopup();
    static void showLowTipPopup();
    static void showReportPopup();

    // Account.
    static void showPassWordPopup();
    static void quitIDPopup();
    static void syncQuitIDPopup();

    static void showWaitingPopup(const std::string& message = "");
    static void hideWaitingPopup();
    static void clearAll();
    static void QQQuit();

    // The download's progress popup, kept as the one progress popup.
    static void showDownloadProgressPopup();

    // The package's file name: the address after its last "/", cut just after
    // the first ".zip". Empty when that part holds no usable name.
    static std::string fileNameOf(const std::string& url);
    static bool isDownloading(); // from the request to the end of unpacking

    // The stage popups go onto (root's, else the current engine's); nullptr without one.
    static kp::Stage* stage();

    static constexpr int CLEAR_CACHE_DELAY_MS = 1000;

    // Tests: ends a download, drops the listeners and forgets root.
    static void reset();
};
