#pragma once
// Owns the device-services extension's context and makes its native calls.
// One instance, made at the first use of manager(); every call does nothing
// when no context could be made. Status codes "AlertEventConfirm" and
// "AlertEventCancel" are dispatched on the instance as ExpandEvents; other
// codes are only logged.
#include "platform/display/EventDispatcher.h"
#include "platform/runtime/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kp {
class ExtensionContext;
}

class ExpandFlexExtension : public kp::EventDispatcher {
public:
    static ExpandFlexExtension& manager();

    // A second construction throws SingletonError 1000.
    ExpandFlexExtension();
    ~ExpandFlexExtension() override;

    bool hasContext() const { return context_ != nullptr; }

    void Tip(const std::string& msg, double tms = 3);
    void Loading(const std::string& msg);
    void LoadingClose();
    void init(const std::string& appkey = "", const std::string& channelID = "", bool isDebug = false);
    void onResume();
    void onPause();
    void onEvent(const std::string& eventID, std::optional<std::string> label = std::nullopt,
                 kp::Value map = nullptr);
    void AutoUpdate(const std::string& appkey = "", const std::string& channelID = "", bool isForce = false);
    void ForceUpdate(const std::string& appkey = "", const std::string& channelID = "", bool isForce = false);
    void feedbackInit();
    void feedbackOpen(const std::string& appkey = "");
    // Answers the native side's number of the dialog, or none.
    std::optional<std::string> alertDialog(const std::string& message, const std::string& confirmBtn,
                                           const std::string& title = "", const std::string& cancelBtn = "");

    // Tests: drop the instance (and its context) so that the next manager() makes a new one.
    static void reset();

private:
    kp::Value call(const std::string& name, std::vector<kp::Value> args = {});
    void onStatus(const std::string& code, const std::string& level);

    std::shared_ptr<kp::ExtensionContext> context_;
};
