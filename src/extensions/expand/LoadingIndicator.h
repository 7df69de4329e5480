#pragma once
// The native loading indicator: a panel with a turning mark and a text in the
// middle of the screen, from Loading to LoadingClose. It leaves touches around
// it to the app, so a remote call that never answers cannot lock the screen.
#include <QPointer>
#include <QString>

#include <QLabel>

namespace kx {

class LoadingIndicator {
public:
    ~LoadingIndicator();

    void show(const QString& text);
    void close(); // harmless when nothing shows

    bool isShowing() const;
    QString text() const;
    QWidget* widget() const;

private:
    QPointer<QWidget> panel_;
    QPointer<QLabel> text_;
};

} // namespace kx
