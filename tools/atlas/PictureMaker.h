#pragma once
// The app's larger pictures outside the atlases: the landing pictures shown
// while the app starts, and the book covers of the shelf.
#include <QImage>
#include <QString>

class PictureMaker {
public:
    static QImage landing(int width, int height);
    // A cover of 275 × 235 for a book; index picks its colour.
    static QImage cover(const QString& curriculum, const QString& book, const QString& grade, int index);
};
