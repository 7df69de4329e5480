#pragma once
// The content-package download behind PopupManager's download confirmations:
// "确定" asks the service for the package's address; its answer starts an HTTP
// GET held in memory behind the progress popup; the bytes are written to
// "resource/<name>.zip" and unpacked, and MsgBoxEvent DOWN_LOAD_SUCCESS follows.
// One download runs at a time: a request while another is under way is refused.
// "取消", and the back key's clearAll, end a running transfer without writing
// anything. A request, answer or transfer that fails shows "下载失败，请重试！".
//
//   PackageDownload::listen();      // once, from PopupManager::init
//   PackageDownload::request();     // "确定": Student.download for the app state's unit
#include <memory>
#include <string>

class ProgressPopup;

class PackageDownload {
public:
    // The service's answer and its transport faults, heard for the process.
    static void listen();
    // Loading indicator (with a connection) and "Student.download" for
    // studentId and unitId of the app state.
    static void request();
    // Ends a running transfer without a message; unpacking goes on.
    static void cancel();
    // The popup that shows the transfer; a previous one closes.
    static void keepProgressPopup(std::shared_ptr<ProgressPopup> popup);

    // The package's file name: the address after its last "/", cut just after
    // the first ".zip". Empty when that part holds no usable name.
    static std::string fileNameOf(const std::string& url);
    static bool isRunning(); // from the request to the end of unpacking

    // Tests: ends a download and drops the listeners.
    static void reset();
};
