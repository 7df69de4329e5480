/*
 * Turns changes of the Qt application's state into listener calls and records the flags that go
 * with them. Each state is updated before its listeners run, so a listener that reads it back sees
 * the new value.
 */
#include "platform/runtime/Lifecycle.h"

#include <QCoreApplication>
#include <QGuiApplication>

#ifndef KELTURA_VERSION
#error "KELTURA_VERSION comes from the build"
#endif

namespace kp {

Lifecycle& Lifecycle::instance()
{
    static Lifecycle l;
    return l;
}

Lifecycle::Id Lifecycle::onActivate(std::function<void()> fn) { return activate_.add(std::move(fn)); }
Lifecycle::Id Lifecycle::onDeactivate(std::function<void()> fn) { return deactivate_.add(std::move(fn)); }
Lifecycle::Id Lifecycle::onExit(std::function<void(int)> fn) { return exit_.add(std::move(fn)); }

void Lifecycle::remove(Id id)
{
    // A handle belongs to at most one list, so the search stops at the first one that erases it.
    if (!activate_.remove(id) && !deactivate_.remove(id))
        exit_.remove(id);
}

void Lifecycle::activate()
{
    if (active_)
        return;
    active_ = true;
    activate_.notify();
}

void Lifecycle::deactivate()
{
    if (!active_)
        return;
    active_ = false;
    deactivate_.notify();
}

void Lifecycle::exit(int code)
{
    exited_ = true;
    exitCode_ = code;
    exit_.notify(code);
    if (quits_ && QCoreApplication::instance())
        QCoreApplication::exit(code);
}

void Lifecycle::followApplicationState()
{
    // Without a QGuiApplication following_ stays false, so a later call can still connect.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (following_ || !app)
        return;
    following_ = true;
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app, [this](Qt::ApplicationState s) {
        // Inactive, hidden and suspended all deactivate; moving between them notifies once.
        if (s == Qt::ApplicationActive)
            activate();
        else
            deactivate();
    });
}

std::string Lifecycle::version() { return KELTURA_VERSION; }

void Lifecycle::reset()
{
    // following_ is kept: the Qt connection survives a reset, and clearing the flag would let a
    // second one be added.
    activate_.clear();
    deactivate_.clear();
    exit_.clear();
    active_ = true;
    exited_ = false;
    exitCode_ = 0;
    quits_ = true;
    keepAwake_ = false;
    runInBackground_ = false;
}

} // namespace kp
