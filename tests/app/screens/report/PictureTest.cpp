// A picture of the daily report by the real painter, kept as docs/screens/homeView.png
// (written there when KELTURA_UPDATE_DOCS is set, else into the build folder).
#include "ReportFixture.h"
#include "support/DocsFolder.h"

#include "app/event/SynchronizeEvent.h"
#include "app/mobile/framework/event/Messager.h"

#include <QImage>

#include <cmath>

using namespace reporttest;

namespace {

class ReportPicture : public ReportFixture {
protected:
    // The report as the painter draws it, kept as docs/screens/<name>.png.
    QImage shoot(const char* name)
    {
        advance(100);
        const QImage shot = engine->renderToImage();
        const QString dir = support::docsFolder("screens");
        EXPECT_TRUE(shot.save(dir + "/" + name + ".png"));
        return shot;
    }
};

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
    const QImage shot = shoot("homeView");
    ASSERT_EQ(shot.size(), QSize(720, 1280));
    auto at = [&](double x, double y) { return shot.pixel(int(x * 1.125), int(y * 1.125)) & 0xFFFFFF; };
    EXPECT_EQ(at(20, 20), 0x3B9EE3u);             // header
    EXPECT_EQ(at(20, 110), 0xCFD1D2u);            // sub-header
    EXPECT_EQ(at(91.5, 132 + 5), 0xCFD1D2u);      // timeline, above the first card's marker
    EXPECT_EQ(at(91.5, 1040), 0xCFD1D2u);         // and down to the list's end
    EXPECT_EQ(at(600, 132 + 20 + 60), 0xFFFFFFu); // inside the first card
}

// A course name too wide for its line, in the real font: docs/screens/report-long-name.png.
// Between the name's line and its counts the card stays blank: nothing of the
// name wraps down there.
TEST_F(ReportPicture, LongCourseName)
{
    const std::int64_t today = local(2027, 3, 8, 9);
    add({.unitId = 101, .courseId = 1001, .courseName = "第一课 我的家人和我的好朋友们一起去公园", .listen = 1, .record = 0,
         .score = 0, .createTime = today});
    add({.unitId = 101, .courseId = 1002, .courseName = "Lesson 12 My Grandparents' Farm", .listen = 1, .record = 0,
         .score = 68, .createTime = today});
    show();
    const QImage shot = shoot("report-long-name");
    const auto texts = listTexts();
    int checked = 0;
    for (const Text& name : texts) {
        if (!QString::fromStdString(name.text).endsWith("..."))
            continue;
        const Text* counts = nullptr;
        for (const Text& t : texts)
            if (t.text == "听1次 说0次" && t.at.y() == name.at.y() + 45)
                counts = &t;
        ASSERT_TRUE(counts) << name.text;
        const QRectF line = name.renderer->getBounds(&engine->stage());
        const QRectF below = counts->renderer->getBounds(&engine->stage());
        for (int y = int(std::ceil(line.top() + 40 * 1.125)); y < int(below.top()); ++y)
            for (int x = int(line.left()); x < int(line.left() + ReportItem::COURSE_NAME_WIDTH * 1.125); ++x)
                ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << name.text << " at " << x << "," << y;
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

} // namespace
