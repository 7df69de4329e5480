#pragma once
// Builds one unit's content package from its source folder: copies "map.xml"
// and the sentence files, speaks every sentence and every course into MP3s,
// draws a short "cartoon.flv" when the source has a "cartoon.txt" and a short
// "cartoon.swf" when it has an "animation.txt" (their captions), and zips
// the lot with every file at the archive's root.
#include <QString>
#include <QStringList>

class UnitPackage {
public:
    UnitPackage(QString sourceDir, QString workDir);

    // False with error set when a source file is missing or malformed or a tool fails.
    bool build(const QString& zipPath, QString* error);

    // The files that went into the archive, in archive order.
    const QStringList& files() const { return files_; }

private:
    bool makeSentenceAudio(const QString& courseFile, QStringList* courseWavs, QString* error);
    bool makeCartoon(const QString& soundWav, QString* error);
    bool writeZip(const QString& zipPath, QString* error);

    QString source_;
    QString work_;
    QStringList files_;
    int sentenceCount_ = 0;
};
