#pragma once
// The native toast: a short text near the bottom of the screen that goes by
// itself. A new toast takes the place of the one showing. Its time runs on the
// scheduler, so tests step through it with the manual clock.
#include "platform/runtime/Scheduler.h"

#include <QPointer>
#include <QString>

#include <QLabel>

namespace kx {

class Toast {
public:
    static constexpr double DEFAULT_SECONDS = 3.0;

    ~Toast();

    // A duration of 0 or less (or none) shows for the default time.
    void show(const QString& text, double seconds);
    void hide();

    bool isShowing() const;
    QString text() const;
    QLabel* widget() const { return label_; }

private:
    QPointer<QLabel> label_;
    kp::Scheduler::Id timer_ = 0;
};

} // namespace kx
