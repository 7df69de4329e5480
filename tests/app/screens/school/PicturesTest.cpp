// A picture of each school screen at 720 x 1280 by the real painter, kept as
// docs/screens/<screenId>.png (written there when KELTURA_UPDATE_DOCS is set,
// else into the build folder).
#include "SchoolFixture.h"
#include "support/DocsFolder.h"

#include "app/enum/ColorEnum.h"
#include "platform/controls/TextInput.h"

#include <QImage>

namespace {

using namespace schooltest;

class Pictures : public SchoolFixture {
protected:
    // Lets 600 ms of app time pass before painting, so that slides and 500 ms delays already
    // started have run out. The id becomes the file name; a save that fails is reported, and the
    // picture is still returned for the colour checks.
    QImage shoot(const std::string& id)
    {
        advance(600);
        const QImage shot = engine().renderToImage();
        const QString dir = support::docsFolder("screens");
        EXPECT_TRUE(shot.save(dir + "/" + QString::fromStdString(id) + ".png"));
        return shot;
    }
    // The offsets count from the object's top left corner in stage coordinates. The mask drops the
    // alpha byte, so opaque white, 0xFFFFFFFF, compares equal to 0xFFFFFF.
    static QRgb at(const QImage& shot, const kp::DisplayObject& object, double dx, double dy)
    {
        const QRectF r = object.getBounds(&engine().stage());
        return shot.pixel(int(r.left() + dx), int(r.top() + dy)) & 0xFFFFFF;
    }
};

TEST_F(Pictures, EachSchoolScreen)
{
    Statement::getInstance().provinceId = 11;
    Statement::getInstance().cityId = 114;
    go(ViewEnum::SCHOOL_VIEW);
    ASSERT_TRUE(filled(*schoolView().provinceList));
    // filled() turns only Qt's event loop and go() moved the app clock just 450 ms, so the 500 ms
    // delay before the city column has to be run out here.
    advance(500);
    ASSERT_TRUE(filled(*schoolView().cityList));
    QImage shot = shoot(ViewEnum::SCHOOL_VIEW);
    // The selected province is white, the others grey, the city column white.
    kp::List& provinces = *schoolView().provinceList;
    EXPECT_EQ(at(shot, *provinces.rendererAt(indexOf(provinces, "江苏省")), 5, 5), 0xFFFFFFu);
    EXPECT_EQ(at(shot, *provinces.rendererAt(0), 5, 5), SchoolView::PROVINCE_COLOR);
    EXPECT_EQ(at(shot, *schoolView().cityList, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(at(shot, *schoolView().header, 320, 5), ColorEnum::MAIN);

    tapRow(*schoolView().cityList, "南京市");
    settle();
    ASSERT_TRUE(filled(*listView().cityList));
    advance(500);
    ASSERT_TRUE(filled(*listView().countyList));
    shoot(ViewEnum::SCHOOL_LIST_VIEW);

    tapRow(*listView().countyList, "玄武区");
    settle();
    ASSERT_TRUE(filled(*schoolsView().schoolListView));
    shoot(ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW);

    engine().tap(*schoolsView().searchButton);
    settle();
    searchView().searchInput->setText("启航中学");
    engine().tap(*searchView().searchIcon);
    ASSERT_TRUE(filled(*searchView().resultList));
    // Focus is given up first, so the field is painted as it looks at rest.
    searchView().searchInput->clearFocus();
    shoot(ViewEnum::SEARCH_SCHOOL_VIEW);
}

} // namespace
