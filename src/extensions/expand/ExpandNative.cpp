/*
 * Maps call names from the app onto the toast, loading panel, analytics, feedback form and
 * dialogs, and reports the user's answers later through dispatchStatus(). call() reads its
 * arguments through lenient helpers, so a missing or mistyped one becomes a neutral default
 * instead of an exception. Dialogs are opened without waiting and held in dialogs_ by guarded
 * pointers, so one destroyed elsewhere reads as null.
 */
#include "extensions/expand/ExpandNative.h"

#include "extensions/overlay/NativeDialog.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

namespace kx {

namespace {

// An index past the end gives a static null value, so the helpers below can test the type without
// checking the count. Otherwise the reference points into args and lives no longer than it does.
const kp::Value& arg(const std::vector<kp::Value>& args, std::size_t i)
{
    static const kp::Value none;
    return i < args.size() ? args[i] : none;
}

std::string text(const std::vector<kp::Value>& args, std::size_t i)
{
    const kp::Value& v = arg(args, i);
    return v.is_string() ? v.get<std::string>() : std::string();
}

bool flag(const std::vector<kp::Value>& args, std::size_t i)
{
    const kp::Value& v = arg(args, i);
    return v.is_boolean() ? v.get<bool>() : false;
}

// A missing or non-numeric argument gives 0, which Toast::show() turns into its default time.
double number(const std::vector<kp::Value>& args, std::size_t i)
{
    const kp::Value& v = arg(args, i);
    return v.is_number() ? v.get<double>() : 0.0;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

void ExpandNative::registerSide()
{
    kp::ExtensionRegistry::registerNative(EXTENSION_ID, [](const std::string&) {
        return std::make_unique<ExpandNative>();
    });
}

ExpandNative::ExpandNative()
{
    // Runs only after the form has stored the message and hidden itself, so a failed write brings
    // neither thanks nor event.
    feedback_.setOnSent([this] {
        toast_.show("感谢您的反馈！", Toast::DEFAULT_SECONDS);
        dispatchStatus("FeedbackSent", "");
    });
}

ExpandNative::~ExpandNative() { dispose(); }

// Can run twice, once by an outside call and once from the destructor: the second pass finds an
// empty list and hides what is already hidden.
void ExpandNative::dispose()
{
    for (auto& d : dialogs_)
        if (d)
            d->dismiss();
    dialogs_.clear();
    toast_.hide();
    loading_.close();
}

// Answers true for a handled name, the dialog's number for "AlertDialog" and null for an unknown
// name. True does not mean the work succeeded: "startAnaly" with an empty key gets it too.
kp::Value ExpandNative::call(const std::string& name, const std::vector<kp::Value>& args)
{
    if (name == "Tip") {
        toast_.show(q(text(args, 0)), number(args, 1));
    } else if (name == "Loading") {
        loading_.show(q(text(args, 0)));
    } else if (name == "LoadingClose") {
        loading_.close();
    } else if (name == "startAnaly") {
        analytics_.start(text(args, 0), text(args, 1), flag(args, 2));
    } else if (name == "onResume") {
        analytics_.resume();
    } else if (name == "onPause") {
        analytics_.pause();
    } else if (name == "onEvent") {
        // Label and map go through as raw values, so a missing one stays null and is left out of
        // the record.
        analytics_.event(text(args, 0), arg(args, 1), arg(args, 2));
    } else if (name == "autoUpdate" || name == "forceUpdate") {
        // The call's name tells the kind; the force flag is not consulted.
        updatePrompt(name == "forceUpdate");
    } else if (name == "FeedbackInit") {
        feedback_.prepare();
    } else if (name == "FeedbackOpen") {
        feedback_.open();
    } else if (name == "AlertDialog") {
        return alertDialog(text(args, 0), text(args, 1), text(args, 2), text(args, 3));
    } else {
        return nullptr;
    }
    return true;
}

// Tests visibility as well as null, since a dialog that is hidden but not yet destroyed is still
// in the list.
std::vector<NativeDialog*> ExpandNative::openDialogs() const
{
    std::vector<NativeDialog*> open;
    for (const auto& d : dialogs_)
        if (d && d->isVisible())
            open.push_back(d);
    return open;
}

// Clears out pointers to destroyed dialogs first, so the list does not grow with each prompt.
// Adding at the end keeps it oldest first.
void ExpandNative::track(NativeDialog* dialog)
{
    dialogs_.erase(std::remove_if(dialogs_.begin(), dialogs_.end(), [](const auto& d) { return d.isNull(); }),
                   dialogs_.end());
    dialogs_.emplace_back(dialog);
    dialog->open();
}

int ExpandNative::alertDialog(const std::string& title, const std::string& message, const std::string& confirm,
                              const std::string& cancel)
{
    // Numbers count up from 1, so the first dialog returns 1 and its answer arrives with level
    // "1". The caller matches answers to dialogs by it.
    const int id = nextDialog_++;
    const std::string level = std::to_string(id);
    auto* dialog = new NativeDialog(q(title), q(message));
    dialog->setObjectName("alert" + QString::number(id));
    // An empty cancel text leaves the button out, while an empty confirm text falls back to a
    // default, so there is at least one button.
    if (!cancel.empty())
        dialog->addButton(q(cancel), [this, level] { dispatchStatus("AlertEventCancel", level); });
    dialog->addButton(q(confirm.empty() ? "确定" : confirm),
                      [this, level] { dispatchStatus("AlertEventConfirm", level); });
    // The back key cancels, with or without a cancel button, so every dialog gets its one answer.
    dialog->setBackAction([this, level, dialog] {
        dialog->dismiss();
        dispatchStatus("AlertEventCancel", level);
    });
    track(dialog);
    return id;
}

void ExpandNative::updatePrompt(bool forced)
{
    NativeDialog* dialog;
    if (forced) {
        dialog = new NativeDialog("版本更新", "当前版本已停止使用，请更新到最新版本后继续学习。");
        dialog->setObjectName("forceUpdate");
        // No way past it but updating or leaving the app.
        dialog->addButton("退出", [] { kp::Lifecycle::instance().exit(0); }, NativeDialog::AfterClick::StayOpen);
        // Staying open keeps the forced prompt in place after the download page was asked for, so
        // each further click reports and opens again.
        dialog->addButton("立即更新", [this] { openUpdatePage(); }, NativeDialog::AfterClick::StayOpen);
        dialog->setBackAction({});
    } else {
        dialog = new NativeDialog("发现新版本", "有新版本可以更新，是否现在更新？");
        dialog->setObjectName("autoUpdate");
        QPushButton* later = dialog->addButton("以后再说", [this] { dispatchStatus("UpdateDeclined", ""); });
        // The back key clicks the button itself, so both ways run the same handler and whatever
        // the button does after a click.
        dialog->setBackAction([later] { later->click(); });
        dialog->addButton("立即更新", [this] { openUpdatePage(); });
    }
    track(dialog);
}

// The acceptance is reported before the address is checked, so the app hears of it even when no
// page can be opened. Only http and https go to the desktop; an empty address or a "file:" one
// ends in a log line.
void ExpandNative::openUpdatePage()
{
    dispatchStatus("UpdateAccepted", "");
    const QUrl url(q(kp::Settings::value(UPDATE_URL)));
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
        kp::Log::line("update: no download address set");
        return;
    }
    if (!QDesktopServices::openUrl(url))
        kp::Log::line("update: the download page could not be opened");
}

} // namespace kx
