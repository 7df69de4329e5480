// The sample animations as a parser of its own reads them: python3-yaswfp,
// which shares no code with our writer or our movie loader.
#include "ZipEntries.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json summary(const std::string& swf, std::string* why)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("cartoon.swf"));
    if (!f.open(QIODevice::WriteOnly) || f.write(swf.data(), qint64(swf.size())) != qint64(swf.size()))
        return nullptr;
    f.close();
    QProcess py;
    py.start(PYTHON3, {KELTURA_SOURCE_DIR "/tests/tools/swf_summary.py", f.fileName()});
    // A parse of a small file; the bound only guards against a hang.
    if (!py.waitForFinished(120000) || py.exitCode() != 0) {
        *why = py.readAllStandardError().toStdString();
        return nullptr;
    }
    return nlohmann::json::parse(py.readAllStandardOutput().toStdString(), nullptr, false);
}

TEST(SampleAnimations, AnIndependentParserReadsEveryTagOfThem)
{
    int animations = 0;
    for (const QString& zip : QDir(KELTURA_BINARY_DIR "/content").entryList({"*.zip"})) {
        const auto entries = ZipEntries::read(KELTURA_BINARY_DIR "/content/" + zip);
        if (!entries.count("cartoon.swf"))
            continue;
        ++animations;
        SCOPED_TRACE(zip.toStdString());
        std::string why;
        const nlohmann::json s = summary(entries.at("cartoon.swf"), &why);
        ASSERT_TRUE(s.is_object()) << "yaswfp could not read it: " << why;
        EXPECT_EQ(s["broken"], nlohmann::json::array()) << "tags whose length or fields do not add up";
        EXPECT_EQ(s["signature"], "CWS");
        EXPECT_EQ(s["version"], 10);
        EXPECT_EQ(s["width"], 720 * 20);
        EXPECT_EQ(s["height"], 576 * 20);
        EXPECT_EQ(s["rate"], 12.0);
        EXPECT_EQ(s["frames"], 1);
        const nlohmann::json& tags = s["tags"];
        EXPECT_EQ(tags.value("FileAttributes", 0), 1);
        EXPECT_EQ(tags.value("SetBackgroundColor", 0), 1);
        EXPECT_GE(tags.value("DefineShape3", 0), 8);
        EXPECT_EQ(tags.value("DefineBitsLossless2", 0), 1);
        EXPECT_EQ(tags.value("DefineFont", 0), 1);
        EXPECT_EQ(tags.value("DefineText", 0), 3) << "one static text per caption line";
        EXPECT_EQ(tags.value("DefineSprite", 0), 2);
        EXPECT_EQ(tags.value("ShowFrame", 0), 1);

        // The two named clips, each with its own timeline of as many frames.
        ASSERT_TRUE(s["placed"].contains("main_mc") && s["placed"].contains("zimu_mc")) << s["placed"];
        const nlohmann::json& main = s["sprites"][s["placed"]["main_mc"].get<std::string>()];
        const nlohmann::json& zimu = s["sprites"][s["placed"]["zimu_mc"].get<std::string>()];
        EXPECT_GE(main["frames"].get<int>(), 24) << "a few dozen frames";
        EXPECT_EQ(main["showFrames"], main["frames"]);
        EXPECT_EQ(zimu["frames"], main["frames"]);
        EXPECT_EQ(zimu["showFrames"], zimu["frames"]);
        // Stream sound in step: one head, a block for every frame.
        EXPECT_EQ(main["tags"].value("SoundStreamHead2", 0), 1);
        EXPECT_EQ(main["tags"].value("SoundStreamBlock", 0), main["frames"].get<int>());
        // Subtitles change: each caption comes in once and all but the last leave.
        EXPECT_EQ(zimu["tags"].value("RemoveObject2", 0), 2);
        for (const auto& glyphs : s["textGlyphs"])
            EXPECT_GT(glyphs.get<int>(), 5);
    }
    EXPECT_GE(animations, 2);
}

} // namespace
