#pragma once
// What the app calls for the device services: toast, loading indicator,
// analytics start, update prompts, feedback screen and native alert dialog.
#include <functional>
#include <string>

class Expand {
public:
    // Analytics start with debug on, resume, pause, the start event, then the feedback screen's preparation.
    static void init();
    static void Tip(const std::string& msg, double tms = 3);
    static void Loading(const std::string& msg);
    static void LoadingClose();
    static void autoUpdate(const std::string& appkey = "", const std::string& channelID = "", bool isForce = false);
    static void forceUpdate(const std::string& appkey = "", const std::string& channelID = "", bool isForce = false);
    static void feedbackInit();
    static void feedbackOpen();
    // Calls back once, with the dialog's own answer: a later dialog's answer never reaches these functions.
    static void alertDialog(const std::string& message, const std::string& confirmBtn, const std::string& title = "",
                            const std::string& cancelBtn = "", std::function<void()> confirmFunction = nullptr,
                            std::function<void()> cancelFuntion = nullptr);
};
