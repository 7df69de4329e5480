// A picture of each screen by the real painter at 720 x 1280, kept as
// docs/screens/<screenId>.png (there when KELTURA_UPDATE_DOCS is set, else in the
// build folder), with pixel checks of what each must show.
#include "ClassFixture.h"
#include "support/DocsFolder.h"

#include "app/controller/ClassController.h"
#include "app/controller/GradeController.h"
#include "app/controller/RealnameController.h"
#include "app/model/ClassModel.h"
#include "app/model/GradeModel.h"
#include "app/model/RealnameModel.h"
#include "app/view/ClassView.h"
#include "app/view/GradeView.h"
#include "app/view/RealnameView.h"
#include "platform/controls/Button.h"
#include "platform/controls/List.h"
#include "platform/controls/TextInput.h"

#include <QImage>

namespace {

using namespace classtest;

// Renders each screen in a telling state, saves the picture and samples a few pixels of it. A test
// builds model, controller and view, shows the screen, brings it into the state wanted and calls
// shoot(), whose image at() then reads in design coordinates. The checks are few points of flat
// colour, so a moved layout can make them miss their target.
class Pictures : public ClassFixture {
protected:
    QImage shoot(const std::string& id)
    {
        advance(100);
        const QImage shot = engine->renderToImage();
        const QString dir = support::docsFolder("screens");
        // A failed save is reported without ending the test, so the pixel checks still run.
        EXPECT_TRUE(shot.save(dir + "/" + QString::fromStdString(id) + ".png"));
        return shot;
    }
    // Colour at a design point (the screens are scaled by 1.125).
    static QRgb at(const QImage& shot, double x, double y)
    {
        // The mask drops the alpha byte, leaving RRGGBB to compare. Design point (320, 10) reads
        // pixel (360, 11), as 11.25 is cut to 11.
        return shot.pixel(int(x * 1.125), int(y * 1.125)) & 0xFFFFFF;
    }
};

TEST_F(Pictures, GradeView)
{
    auto model = std::make_shared<GradeModel>();
    auto view = std::make_shared<GradeView>(model, std::make_shared<GradeController>(model));
    place(view);
    show("gradeView");
    advance(20);
    // Needs the advance before it, or the row has no renderer to tap.
    engine->tap(*view->gradeList->rendererAt(0));
    advance(20);
    const QImage shot = shoot("gradeView");
    EXPECT_EQ(at(shot, 320, 10), 0x3B9EE3u) << "header";
    // The first row starts at 88 and is 88 high, so 88 + 44 is its middle; another 88 gives the
    // middle of the second.
    EXPECT_EQ(at(shot, 235, 88 + 44), 0x3B9EE3u) << "the chosen grade is highlighted";
    EXPECT_EQ(at(shot, 235, 88 + 88 + 44), 0xEDEDEDu) << "the other grades";
    EXPECT_EQ(at(shot, 600, 88 + 44), 0xFFFFFFu) << "the class rows";
}

TEST_F(Pictures, ClassView)
{
    auto model = std::make_shared<ClassModel>();
    auto view = std::make_shared<ClassView>(model, std::make_shared<ClassController>(model));
    place(view);
    show("classView");
    // Number and message are set directly, so the picture shows a refused number without a call to
    // the service.
    view->classInput->setText("100199");
    view->validateTxt->setText(ClassController::FAILED_TEXT);
    const QImage shot = shoot("classView");
    EXPECT_EQ(at(shot, 320, 10), 0x3B9EE3u);
    // Measured from the button itself, so the check follows it when the layout moves.
    const double y = view->confirmBtn->y() + 34;
    const QRgb green = at(shot, 320, y);
    // Compares two channels and leaves the exact shade free.
    EXPECT_GT(qGreen(green), qRed(green)) << "the green button";
}

TEST_F(Pictures, RealnameView)
{
    auto model = std::make_shared<RealnameModel>();
    auto view = std::make_shared<RealnameView>(model, std::make_shared<RealnameController>(model));
    place(view);
    show("realnameView");
    // Tapped with no name typed, so the refusal message is in the picture too.
    engine->tap(*view->nextBtn);
    const QImage shot = shoot("realnameView");
    EXPECT_EQ(at(shot, 320, 10), 0x3B9EE3u);
    EXPECT_EQ(at(shot, 600, 88 + 30 + 44), 0xFFFFFFu) << "the name row";
}

} // namespace
