#pragma once
// The turning mark of the loading indicator, driven by the scheduler's frames.
#include "platform/runtime/Scheduler.h"

#include <QWidget>

namespace kx {

class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent);
    ~Spinner() override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    kp::Scheduler::Id frames_ = 0;
    double angle_ = 0;
};

} // namespace kx
