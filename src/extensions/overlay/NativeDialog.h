#pragma once
// A native dialog in the overlay: a half-transparent backdrop over the whole
// screen with a panel of title, message, optional fields and a row of buttons.
// It never runs a nested event loop: buttons answer through their callbacks,
// so a caller (or a test) can press them at any time.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace kx {

class NativeDialog : public QWidget {
    Q_OBJECT
public:
    enum class AfterClick { Close, StayOpen };

    NativeDialog(const QString& title, const QString& message);

    // Buttons appear left to right in the order they are added.
    QPushButton* addButton(const QString& text, std::function<void()> onClick,
                           AfterClick after = AfterClick::Close);
    QPushButton* button(const QString& text) const;

    // The panel's column, for forms that add their own fields above the buttons.
    QBoxLayout* body() const { return body_; }

    QString title() const;
    QString message() const;
    void setMessage(const QString& message);

    void open();
    // Hides the dialog and deletes it later; safe from inside a button's callback.
    void dismiss();

    // What the back key does while the dialog shows: the app hears nothing of
    // it. By default the dialog is dismissed; an empty action leaves it open.
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
    void pressBack();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* title_;
    QLabel* message_;
    QBoxLayout* body_;
    QHBoxLayout* buttons_;
    std::function<void()> backAction_;
};

} // namespace kx
