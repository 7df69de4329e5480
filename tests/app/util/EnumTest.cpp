/*
 * Compares the texture names and frame counts compiled into the app with the list from which the
 * atlases are drawn. The first test checks the constants themselves, above all those whose text
 * does not follow from their identifier. The second reads the list into single names and numbered
 * series and looks up each constant there.
 */
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

TEST(AtlasEnum, NinetyThreeDistinctNamesAndTheExceptions)
{
    std::set<std::string> names;
    for (int i = 0; i < AtlasEnum::NAME_COUNT; ++i)
        names.insert(AtlasEnum::names()[i]);
    // A set drops duplicates, so a repeated name would make it smaller than 93.
    EXPECT_EQ(names.size(), 93u);
    EXPECT_STREQ(AtlasEnum::SYNC__RED_COLOR, "sync-red-color");
    EXPECT_STREQ(AtlasEnum::CLEAR_SCHOOLTXT_IMG, "clearSchoolTxtImg");
    EXPECT_STREQ(AtlasEnum::CIRCLE_ORABGE_YELLOW, "circle-orange-yellow");
    EXPECT_STREQ(AtlasEnum::SEARCH_SCHOOL_IMG, "searchSchoolImg");
    EXPECT_EQ(AtlasEnum::TELLAVON_UNIT_EXPEND, "tellavon_unit-expend");
    EXPECT_EQ(AtlasEnum::TELLAVON_UNIT_FOLD, "tellavon_unit-fold");
    EXPECT_EQ(AtlasEnum::PARSING_NUMBER + AtlasEnum::PROGRESS_CIRCLE_NUMBER + AtlasEnum::WAITING_NUMBER, 136);
    EXPECT_EQ(ColorEnum::BLUE, ColorEnum::MAIN);
}

// Every texture the UI asks for by name is drawn into the atlases, and the frame
// counts match the animation frames there.
TEST(AtlasEnum, NamesAreInTheAtlasList)
{
    QFile f(KELTURA_SOURCE_DIR "/tools/atlas/names.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no atlas list at " << f.fileName().toStdString();
    std::set<std::string> drawn;
    std::map<std::string, int> frames;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith('@'))
            continue;
        const std::string name = line.split(' ').front().toStdString();
        const auto brace = name.find("{0..");
        // An entry such as "x{0..11}" stands for frames 0 to 11, so 12 is stored under "x".
        // std::stoi stops at the closing brace.
        if (brace != std::string::npos)
            frames[name.substr(0, brace)] = std::stoi(name.substr(brace + 4)) + 1;
        else
            drawn.insert(name);
    }
    // These names denote atlases or the prefixes of frame series, so they have no single entry to
    // find.
    const std::set<std::string> notTextures = {AtlasEnum::UI, AtlasEnum::ANIMATION, AtlasEnum::PARSING,
                                               AtlasEnum::PROGRESS_CIRCLE, AtlasEnum::WAITING};
    for (int i = 0; i < AtlasEnum::NAME_COUNT; ++i) {
        const std::string name = AtlasEnum::names()[i];
        if (notTextures.count(name) == 0) {
            EXPECT_TRUE(drawn.count(name)) << name << " is not in the atlases";
        }
    }
    // A series missing from the list yields 0 through operator[], and the comparison then fails.
    EXPECT_EQ(frames[AtlasEnum::PARSING], AtlasEnum::PARSING_NUMBER);
    EXPECT_EQ(frames[AtlasEnum::PROGRESS_CIRCLE], AtlasEnum::PROGRESS_CIRCLE_NUMBER);
    EXPECT_EQ(frames[AtlasEnum::WAITING], AtlasEnum::WAITING_NUMBER);
}
