#pragma once
// Every modal popup of the app, built in one look and put on top of the display
// stage; the content-package download behind the download confirmations and the
// progress popup runs in PackageDownload.
//
//   PopupManager::init(root);                // once, at start-up
//   PopupManager::showNetworkPopup();        // each call adds one more popup
//   PopupManager::showWaitingPopup("同步需要一会儿，请耐心等待");
//   PopupManager::hideWaitingPopup();        // closes the waiting popups only
//   PopupManager::clearAll();                // the back key: closes every popup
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
    // An alert with the given message (a refusal's own text).
    static void showAlertPopup(const std::string& message);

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

    // The stage popups go onto (root's, else the current engine's); nullptr without one.
    static kp::Stage* stage();

    static constexpr int CLEAR_CACHE_DELAY_MS = 1000;

    // Tests: ends a download, drops the listeners and forgets root.
    static void reset();
};
