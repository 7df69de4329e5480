#include "extensions/expand/FeedbackForm.h"

#include "extensions/expand/JsonLines.h"
#include "extensions/overlay/NativeDialog.h"
#include "extensions/overlay/OverlayHost.h"
#include "platform/runtime/Scheduler.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kx {

namespace {
const char* const PROMPT = "请留下您的意见或建议";
const char* const EMPTY = "请填写反馈内容";
} // namespace

FeedbackForm::~FeedbackForm() { OverlayHost::discard(dialog_); }

void FeedbackForm::prepare()
{
    if (dialog_)
        return;
    dialog_ = new NativeDialog("在线反馈", PROMPT);
    message_ = new QPlainTextEdit(dialog_);
    message_->setObjectName("feedbackMessage");
    message_->setPlaceholderText("请输入反馈内容");
    // Fixed: a text box's own preferred height is in window pixels, which no zoom changes.
    message_->setFixedHeight(260);
    message_->setStyleSheet("font-size: 26px;");
    contact_ = new QLineEdit(dialog_);
    contact_->setObjectName("feedbackContact");
    contact_->setPlaceholderText("联系方式（选填）");
    contact_->setMaxLength(60);
    contact_->setMinimumHeight(56);
    contact_->setStyleSheet("font-size: 26px;");
    // Fields above the row of buttons, which is the column's last item.
    auto* column = dialog_->body();
    column->insertWidget(column->count() - 1, message_);
    column->insertWidget(column->count() - 1, contact_);
    dialog_->addButton("取消", [this] { dialog_->hide(); }, NativeDialog::AfterClick::StayOpen);
    dialog_->setBackAction([this] { dialog_->hide(); }); // as "取消": what was typed stays for the next opening
    dialog_->addButton("提交", [this] { submit(); }, NativeDialog::AfterClick::StayOpen);
    dialog_->hide();
}

void FeedbackForm::open()
{
    prepare();
    dialog_->setMessage(PROMPT);
    dialog_->open();
    message_->setFocus();
}

bool FeedbackForm::isOpen() const { return dialog_ && dialog_->isVisible(); }

void FeedbackForm::submit()
{
    const QString text = message_->toPlainText().trimmed();
    if (text.isEmpty()) {
        dialog_->setMessage(EMPTY);
        return;
    }
    kp::Value entry = {{"ms", kp::Scheduler::instance().now()},
                       {"message", text.left(MAX_CHARS).toStdString()}};
    const QString contact = contact_->text().trimmed();
    if (!contact.isEmpty())
        entry["contact"] = contact.toStdString();
    if (!JsonLines::append(FILE_NAME, entry)) {
        dialog_->setMessage("提交失败，请稍后再试");
        return; // the pupil's text stays in the form
    }
    message_->clear();
    contact_->clear();
    dialog_->hide();
    if (onSent_)
        onSent_();
}

} // namespace kx
