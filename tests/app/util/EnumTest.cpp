#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(AtlasEnum, NinetyThreeDistinctNamesAndTheExceptions)
{
    std::set<std::string> names;
    for (int i = 0; i < AtlasEnum::NAME_COUNT; ++i)
        names.insert(AtlasEnum::names()[i]);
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
