// A picture of the daily report by the real painter, kept as docs/screens/homeView.png
// (written there when KELTURA_UPDATE_DOCS is set, else into the build folder).
#include "ReportFixture.h"

#include "app/event/SynchronizeEvent.h"
#include "app/mobile/framework/event/Messager.h"

#include <QImage>

using namespace reporttest;

namespace {

class ReportPicture : public ReportFixture {};

TEST_F(ReportPicture, TwoDays)
{
    const std::int64_t today = local(2027, 3, 8, 9), before = local(2027, 3, 6, 19);
    add({.unitId = 101, .courseId = 1001, .courseName = "Lesson 1 Hello", .listen = 6, .record = 4, .score = 86, .remark = 1, .createTime = today});
    add({.unitId = 101, .courseId = 1002, .courseName = "Lesson 2 Morning", .listen = 2, .record = 0, .score = 0, .createTime = today});
    add({.unitId = 102, .courseId = 1011, .courseName = "Lesson 11 Father", .listen = 3, .record = 3, .score = 72, .createTime = today});
    add({.unitId = 101, .courseId = 1001, .courseName = "Lesson 1 Hello", .listen = 1, .record = 1, .score = 45, .createTime = before});
    Statement::getInstance().localTime = 300;
    show();
    Messager::getInstance().dispatchEvent(SynchronizeEvent(SynchronizeEvent::NEED)); // the red mark
    advance(100);
    const QImage shot = engine->renderToImage();
    const QString dir = qEnvironmentVariableIsSet("KELTURA_UPDATE_DOCS") ? QStringLiteral(KELTURA_SOURCE_DIR "/docs/screens")
                                                                          : QStringLiteral(KELTURA_BINARY_DIR "/docs/screens");
    QDir().mkpath(dir);
    ASSERT_TRUE(shot.save(dir + "/homeView.png"));
    ASSERT_EQ(shot.size(), QSize(720, 1280));
    auto at = [&](double x, double y) { return shot.pixel(int(x * 1.125), int(y * 1.125)) & 0xFFFFFF; };
    EXPECT_EQ(at(20, 20), 0x3B9EE3u);             // header
    EXPECT_EQ(at(20, 110), 0xCFD1D2u);            // sub-header
    EXPECT_EQ(at(91.5, 132 + 5), 0xCFD1D2u);      // timeline, above the first card's marker
    EXPECT_EQ(at(91.5, 1040), 0xCFD1D2u);         // and down to the list's end
    EXPECT_EQ(at(600, 132 + 20 + 60), 0xFFFFFFu); // inside the first card
}

} // namespace
