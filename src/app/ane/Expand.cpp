/*
 * Passes the app's device-service calls on to ExpandFlexExtension's manager, adding the analytics
 * settings and log lines where needed. Only alertDialog keeps state of its own: it turns the
 * manager's confirm and cancel events into a call of the matching callback.
 */
#include "app/ane/Expand.h"

#include "app/ane/ExpandConfig.h"
#include "app/ane/ExpandEvent.h"
#include "app/ane/ExpandFlexExtension.h"
#include "platform/runtime/Log.h"

#include <memory>
#include <optional>

void Expand::init()
{
    auto& m = ExpandFlexExtension::manager();
    m.init(ExpandConfig::AnalyticsKey(), ExpandConfig::AnalyticsChannelAndroid, true);
    m.onResume();
    m.onPause();
    m.onEvent(ExpandConfig::AnalyticsStart, ExpandConfig::AnalyticsStartLabel);
    feedbackInit();
}

void Expand::Tip(const std::string& msg, double tms) { ExpandFlexExtension::manager().Tip(msg, tms); }

void Expand::Loading(const std::string& msg) { ExpandFlexExtension::manager().Loading(msg); }

void Expand::LoadingClose() { ExpandFlexExtension::manager().LoadingClose(); }

void Expand::autoUpdate(const std::string& appkey, const std::string& channelID, bool isForce)
{
    kp::Log::line("autoUpdate");
    ExpandFlexExtension::manager().AutoUpdate(appkey, channelID, isForce);
}

// isForce is only passed on; the choice between this method and autoUpdate decides which update
// the manager runs.
void Expand::forceUpdate(const std::string& appkey, const std::string& channelID, bool isForce)
{
    kp::Log::line("forceUpdate");
    ExpandFlexExtension::manager().ForceUpdate(appkey, channelID, isForce);
}

void Expand::feedbackInit() { ExpandFlexExtension::manager().feedbackInit(); }

void Expand::feedbackOpen() { ExpandFlexExtension::manager().feedbackOpen(ExpandConfig::AnalyticsKey()); }

void Expand::alertDialog(const std::string& message, const std::string& confirmBtn, const std::string& title,
                         const std::string& cancelBtn, std::function<void()> confirmFunction,
                         std::function<void()> cancelFuntion)
{
    auto& m = ExpandFlexExtension::manager();
    // Shared by both listeners, which are created before the ids and the dialog number are known
    // and read them here later.
    struct Pending {
        kp::EventDispatcher::Id confirm = 0;
        kp::EventDispatcher::Id cancel = 0;
        std::optional<std::string> dialog; // the native side's number, when it gives one
    };
    auto pending = std::make_shared<Pending>();
    auto answer = [pending, &m](kp::Event& e, const std::function<void()>& fn) {
        // With several dialogs open, an answer names the dialog it belongs to.
        const auto* event = dynamic_cast<const ExpandEvent*>(&e);
        // With dialog "2" open, an answer for "1" is left to the other listeners. An answer
        // without a number is accepted, as is any answer while this dialog has none.
        if (pending->dialog && event && !event->level().empty() && event->level() != *pending->dialog)
            return;
        // Both are removed together, so a later dialog's answer does not run these callbacks
        // again.
        m.removeEventListener(ExpandEvent::AlertEventConfirm, pending->confirm);
        m.removeEventListener(ExpandEvent::AlertEventCancel, pending->cancel);
        if (fn)
            fn();
    };
    pending->confirm = m.addEventListener(ExpandEvent::AlertEventConfirm,
                                          [answer, confirmFunction](kp::Event& e) { answer(e, confirmFunction); });
    pending->cancel = m.addEventListener(ExpandEvent::AlertEventCancel,
                                         [answer, cancelFuntion](kp::Event& e) { answer(e, cancelFuntion); });
    // Opened after the listeners are in place, so even an immediate answer is heard.
    pending->dialog = m.alertDialog(message, confirmBtn, title, cancelBtn);
}
