#pragma once
// The native side of the device-services extension: toast, loading indicator,
// analytics, update prompts, feedback screen and alert dialog. Dialogs are shown
// without blocking; their answers come back as status events:
//   "AlertEventConfirm" / "AlertEventCancel" (level: the dialog's number, which
//   the "AlertDialog" call returns), "UpdateAccepted" / "UpdateDeclined",
//   "FeedbackSent".
#include "extensions/expand/Analytics.h"
#include "extensions/expand/FeedbackForm.h"
#include "extensions/expand/LoadingIndicator.h"
#include "extensions/expand/Toast.h"
#include "extensions/overlay/NativeDialog.h"
#include "platform/ext/NativeExtension.h"

#include <QPointer>
#include <string>
#include <vector>

namespace kx {

class ExpandNative : public kp::NativeExtension {
public:
    static constexpr const char* EXTENSION_ID = "com.tavrin.Expand.ExpandFlexExtension";
    static constexpr const char* UPDATE_URL = "updateUrl"; // setting: where "立即更新" leads

    static void registerSide();

    ExpandNative();
    ~ExpandNative() override;

    kp::Value call(const std::string& functionName, const std::vector<kp::Value>& args) override;
    void dispose() override;

    Toast& toast() { return toast_; }
    LoadingIndicator& loading() { return loading_; }
    Analytics& analytics() { return analytics_; }
    FeedbackForm& feedback() { return feedback_; }
    // Alert and update dialogs still open, oldest first.
    std::vector<NativeDialog*> openDialogs() const;

    int alertDialog(const std::string& title, const std::string& message, const std::string& confirm,
                    const std::string& cancel);
    void updatePrompt(bool forced);

private:
    void track(NativeDialog* dialog);
    void openUpdatePage();

    Toast toast_;
    LoadingIndicator loading_;
    Analytics analytics_;
    FeedbackForm feedback_;
    std::vector<QPointer<NativeDialog>> dialogs_;
    int nextDialog_ = 1;
};

} // namespace kx
