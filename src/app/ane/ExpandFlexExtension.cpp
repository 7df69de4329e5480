/*
 * Keeps one live instance that turns each operation into a named call on a native extension
 * context and carries status codes back the other way. Outgoing operations all pass through call,
 * which absorbs a missing context; statuses enter at onStatus, which picks out the dialog answers
 * for dispatch. The instance pointer and its owner are separate statics: constructor and
 * destructor maintain the first, manager and reset the second. A dialog's number ties both
 * directions together: alertDialog gives it out as text, and the later event carries its level as
 * text.
 */
#include "app/ane/ExpandFlexExtension.h"

#include "app/ane/ExpandConfig.h"
#include "app/ane/ExpandEvent.h"
#include "app/ane/SingletonError.h"
#include "platform/ext/ExtensionContext.h"
#include "platform/runtime/Log.h"

namespace {

// Does not own; it is also set for an instance constructed directly, which manager then returns
// instead of making one.
ExpandFlexExtension*& current()
{
    static ExpandFlexExtension* instance = nullptr;
    return instance;
}

std::unique_ptr<ExpandFlexExtension>& owned()
{
    static std::unique_ptr<ExpandFlexExtension> holder;
    return holder;
}

} // namespace

ExpandFlexExtension& ExpandFlexExtension::manager()
{
    // The constructor stores the new object in current, so the dereference below has a target.
    if (!current())
        owned() = std::make_unique<ExpandFlexExtension>();
    return *current();
}

// Destroys only an instance that manager made; the destructor then clears current.
void ExpandFlexExtension::reset() { owned().reset(); }

ExpandFlexExtension::ExpandFlexExtension()
{
    // Tested before anything is stored: after a throw no destructor runs, so the first instance
    // stays current.
    if (current())
        throw SingletonError(1000, "This is a singleton. Use instance property instead.");
    current() = this;
    context_ = kp::ExtensionContext::createExtensionContext(ExpandConfig::ExpandId, "");
    if (context_)
        context_->addStatusListener([this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

ExpandFlexExtension::~ExpandFlexExtension()
{
    // The status listener holds a plain this, so the context is disposed of while the object still
    // exists.
    if (context_)
        context_->dispose();
    if (current() == this)
        current() = nullptr;
}

kp::Value ExpandFlexExtension::call(const std::string& name, std::vector<kp::Value> args)
{
    return context_ ? context_->call(name, std::move(args)) : kp::Value();
}

void ExpandFlexExtension::onStatus(const std::string& code, const std::string& level)
{
    if (code == ExpandEvent::AlertEventConfirm || code == ExpandEvent::AlertEventCancel) {
        ExpandEvent event(code, level);
        dispatchEvent(event);
    } else {
        kp::Log::line("expand status: " + code + (level.empty() ? "" : " " + level));
    }
}

void ExpandFlexExtension::Tip(const std::string& msg, double tms) { call("Tip", {msg, tms}); }

void ExpandFlexExtension::Loading(const std::string& msg) { call("Loading", {msg}); }

void ExpandFlexExtension::LoadingClose() { call("LoadingClose"); }

void ExpandFlexExtension::init(const std::string& appkey, const std::string& channelID, bool isDebug)
{
    call("startAnaly", {appkey, channelID, isDebug});
}

void ExpandFlexExtension::onResume() { call("onResume"); }

void ExpandFlexExtension::onPause() { call("onPause"); }

void ExpandFlexExtension::onEvent(const std::string& eventID, std::optional<std::string> label, kp::Value map)
{
    // A missing label travels as null, which keeps map in third place.
    call("onEvent", {eventID, label ? kp::Value(*label) : kp::Value(), std::move(map)});
}

void ExpandFlexExtension::AutoUpdate(const std::string& appkey, const std::string& channelID, bool isForce)
{
    call("autoUpdate", {appkey, channelID, isForce});
}

void ExpandFlexExtension::ForceUpdate(const std::string& appkey, const std::string& channelID, bool isForce)
{
    call("forceUpdate", {appkey, channelID, isForce});
}

void ExpandFlexExtension::feedbackInit() { call("FeedbackInit"); }

void ExpandFlexExtension::feedbackOpen(const std::string& appkey) { call("FeedbackOpen", {appkey}); }

std::optional<std::string> ExpandFlexExtension::alertDialog(const std::string& message, const std::string& confirmBtn,
                                                            const std::string& title, const std::string& cancelBtn)
{
    const kp::Value id = call("AlertDialog", {title, message, confirmBtn, cancelBtn});
    // An integer such as 7 becomes "7", so it can be compared with an event's level; the null that
    // call gives without a context ends as none.
    if (id.is_number_integer())
        return std::to_string(id.get<long long>());
    if (id.is_string())
        return id.get<std::string>();
    return std::nullopt;
}
