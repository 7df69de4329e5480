#pragma once
// The sample animation cartoon ("cartoon.swf"): a 720 x 576 stage whose root
// holds the picture clip `main_mc` (a sky gradient, a sun, a drifting cloud, a
// hill, a small painted sign and a waving figure, with the course's first
// seconds of speech as stream sound) and the subtitle clip `zimu_mc` of as many
// frames (one caption after another, static text in glyphs of a font).
#include <QString>
#include <QStringList>

class CartoonSwf {
public:
    static constexpr int FPS = 12;
    static constexpr int FRAMES = 48;
    static constexpr int WIDTH = 720;
    static constexpr int HEIGHT = 576;

    // soundWav may be empty: no sound then. workDir holds the intermediate files.
    static bool make(const QStringList& captions, const QString& soundWav, const QString& workDir,
                     const QString& outPath, QString* error);
};
