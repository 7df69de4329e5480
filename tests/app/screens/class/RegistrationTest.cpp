// The screen table holds the built screens in place of their plain stand-ins.
#include "ClassFixture.h"

#include "app/AppScreens.h"
#include "app/StartClass.h"
#include "app/view/ClassView.h"
#include "app/view/GradeView.h"
#include "app/view/RealnameView.h"

namespace {

using Registration = popuptest::PopupFixture;

template <class View>
bool makes(const std::string& id)
{
    for (const StartClass::Row& row : StartClass::screenTable())
        if (row.id == id)
            return dynamic_cast<View*>(row.make().get()) != nullptr;
    return false;
}

TEST_F(Registration, TheThreeScreensAreInTheTable)
{
    AppScreens::install();
    EXPECT_TRUE(makes<GradeView>("gradeView"));
    EXPECT_TRUE(makes<ClassView>("classView"));
    EXPECT_TRUE(makes<RealnameView>("realnameView"));
    // Undoes install(), as the table is shared by the whole process.
    StartClass::resetScreenTable();
}

} // namespace
