#pragma once
// The native feedback screen: a form where the pupil writes to the app's
// makers, with an optional contact. "提交" appends the message as a JSON line to
// "feedback.log" in the storage folder; an empty message is not sent.
#include "extensions/overlay/NativeDialog.h"

#include <QPointer>
#include <functional>

#include <QLineEdit>
#include <QPlainTextEdit>

namespace kx {

class FeedbackForm {
public:
    static constexpr const char* FILE_NAME = "feedback.log";
    static constexpr int MAX_CHARS = 2000; // the rest of a longer message is cut

    ~FeedbackForm();

    // Prepares the hidden form; opening prepares it too when needed.
    void prepare();
    void open();

    bool isOpen() const;
    NativeDialog* dialog() const { return dialog_; }
    QPlainTextEdit* messageField() const { return message_; }
    QLineEdit* contactField() const { return contact_; }

    void setOnSent(std::function<void()> fn) { onSent_ = std::move(fn); }

private:
    void submit();

    QPointer<NativeDialog> dialog_;
    QPointer<QPlainTextEdit> message_;
    QPointer<QLineEdit> contact_;
    std::function<void()> onSent_;
};

} // namespace kx
