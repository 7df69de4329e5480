// The daily report against learning logs in a real database: days, units and
// courses of the current pupil and book, local days, scores, remarks, the empty
// report, the report tip, the sync mark and the taps into a unit or course.
#include "ReportFixture.h"

#include "app/event/SynchronizeEvent.h"
#include "app/mobile/component/common/AlertPopup.h"
#include "app/mobile/component/common/ConfirmPopup.h"
#include "app/mobile/component/common/SyncButton.h"
#include "app/view/element/SyncHeaderButton.h"
#include "app/mobile/framework/event/Messager.h"
#include "platform/controls/Button.h"
#include "app/view/element/ScoreCircle.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

#include <QDir>

using namespace reporttest;

namespace {

// Adds to the fixture the helpers that turn the drawn display tree into plain lists. The tests
// insert log rows with add(), call show() and then compare what the cards and the list hold, so a
// row added after show() stays unseen until something draws the report again.
class Report : public ReportFixture {
protected:
    // Tells unit headings from course rows by the renderer's mode: headings are plain text, while
    // the names, counts and scores of a course row are HTML. A heading switched to HTML would drop
    // out of this list.
    std::vector<std::string> unitNames(ReportItem& card) const
    {
        std::vector<std::string> out;
        for (const Text& t : textsOf(card))
            if (!t.renderer->isHtml())
                out.push_back(t.text);
        return out;
    }
    // The texts of one course row: name, counts, score (and a remark).
    std::vector<std::string> allTexts() const
    {
        // Collects over the whole list, so day labels beside the cards are found as well as the
        // texts inside them.
        std::vector<std::string> out;
        for (const Text& t : listTexts())
            out.push_back(t.text);
        return out;
    }
    // An empty folder is enough for a unit to count as present on the device. ASSERT_TRUE returns
    // from this helper alone, so after a failure the calling test is marked failed but runs on.
    void makeUnitFolder(int unitId) const
    {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ContentFolder::unitFolder(1, 1, unitId))));
    }
};

// Compares whole texts, not parts: "Lesson 1" does not match "Lesson 11".
bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST_F(Report, DaysUnitsAndCoursesOfThePupilNewestFirst)
{
    // Seconds since the epoch for 6 March 10:00 and 7 March 18:00, local time. The rows below are
    // inserted with the newer day and the higher unit id first, so the expected order cannot come
    // from insertion order alone.
    const std::int64_t day1 = local(2027, 3, 6, 10), day2 = local(2027, 3, 7, 18);
    add({.unitId = 102, .courseId = 1011, .courseName = "Lesson 11", .listen = 4, .record = 1, .score = 80, .createTime = day2});
    add({.unitId = 101, .courseId = 1001, .courseName = "Lesson 1", .listen = 3, .record = 2, .score = 75, .createTime = day2});
    add({.unitId = 101, .courseId = 1002, .courseName = "Lesson 2", .listen = 5, .record = 0, .score = 0, .createTime = day2 + 60});
    add({.unitId = 101, .courseId = 1001, .courseName = "Lesson 1", .listen = 1, .record = 1, .score = 60, .createTime = day1});
    // Another pupil's rows, one on a day of its own, and the pupil's rows of another book.
    add({.studentId = 8, .unitId = 101, .courseId = 1003, .courseName = "Other pupil", .createTime = day2});
    add({.studentId = 8, .unitId = 103, .courseId = 1031, .courseName = "Other day", .createTime = local(2027, 3, 1)});
    add({.unitId = 201, .courseId = 2001, .courseName = "Other book", .createTime = local(2027, 3, 2), .bookId = 2});
    show();

    EXPECT_EQ(view->subHeader->title(), "青禾英语 必修一");
    auto c = cards();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0]->y(), 20);
    // The second card hangs on the first one's height: with the 392 worked out below, it starts at
    // 20 + 392 + 20 = 432 and its marker sits at 452.
    EXPECT_EQ(c[1]->y(), 20 + c[0]->cardHeight() + 20);
    EXPECT_EQ(c[0]->x(), ReportView::CARD_X);

    // Markers: orange for the newest day only, each with its arrow, at card y + 20.
    auto imgs = listImages();
    // Two days with a circle and an arrow apiece. The assertion stops the test here, because the
    // lines below index up to imgs[2].
    ASSERT_EQ(imgs.size(), 4u);
    EXPECT_EQ(imgs[0], std::make_pair(std::string("circle-orange"), QPointF(78, 40)));
    EXPECT_EQ(imgs[1], std::make_pair(std::string("arrow-home-item"), QPointF(112, 40)));
    EXPECT_EQ(imgs[2].first, "circle-gray");
    EXPECT_EQ(imgs[2].second.y(), c[1]->y() + 20);

    auto texts = allTexts();
    // The month and day have no leading zero. The line break may come back as a newline or as
    // U+2028, the Unicode line separator that Qt uses inside text layouts, so either form passes.
    EXPECT_TRUE(has(texts, "3.7\n2027") || has(texts, "3.7\u20282027")) << ::testing::PrintToString(texts);
    for (const char* other : {"Other pupil", "Other day", "Other book"})
        EXPECT_FALSE(has(texts, other)) << other;

    // Newest day: two units in ascending id, 10 apart; unit 101 with its two courses in stored order.
    EXPECT_EQ(unitNames(*c[0]), (std::vector<std::string>{"Unit 1 School Life", "Unit 2 My Family"}));
    EXPECT_EQ(unitNames(*c[1]), (std::vector<std::string>{"Unit 1 School Life"}));
    auto day2Texts = textsOf(*c[0]);
    const Text* l1 = find(day2Texts, "Lesson 1");
    const Text* l2 = find(day2Texts, "Lesson 2");
    const Text* l11 = find(day2Texts, "Lesson 11");
    ASSERT_TRUE(l1 && l2 && l11);
    // Positions are relative to the card: 10 above the first block and 55 down to the first course
    // name give 65. The next row is 90 lower, at 155.
    EXPECT_EQ(l1->at, QPointF(20, 10 + 55));
    EXPECT_EQ(l2->at.y(), l1->at.y() + 90);
    // Block of unit 101: 46 + 2 x 90; the next block 10 below it.
    EXPECT_EQ(l11->at.y(), 10 + (46 + 180) + 10 + 55);
    // The sum is 10 + 226 + 10 + 136 + 10 = 392: two blocks with a gap of 10 above, between and
    // below them. A change to the row or heading height moves this, the next card and its marker
    // together.
    EXPECT_EQ(c[0]->cardHeight(), 10 + (46 + 180) + 10 + (46 + 90) + 10);
    EXPECT_TRUE(find(day2Texts, "听3次 说2次"));
    EXPECT_TRUE(find(day2Texts, "听5次 说0次"));
    EXPECT_TRUE(find(textsOf(*c[1]), "听1次 说1次"));

    view->clean();
    EXPECT_EQ(view->list().numChildren(), 0);
}

TEST_F(Report, LocalDayEndsAt235959)
{
    // Two log times and the number of day cards they must produce.
    struct Case {
        const char* name;
        std::int64_t first, second;
        std::size_t days;
    };
    const std::int64_t last = local(2027, 3, 7, 23, 59, 59);
    // The pairs hold the day boundary from both sides: 23:59:59 and the second after it split into
    // two cards, while 00:00:00 and 23:59:59 share one. In the last pair, 07:59:59 and 08:00:00
    // lie on two UTC dates when local time is eight hours ahead of UTC, so grouping by UTC day
    // would give two cards instead of one.
    for (const Case& k : {Case{"last second and next second", last, last + 1, 2},
                          Case{"first and last second of a day", local(2027, 3, 7, 0, 0, 0), last, 1},
                          Case{"UTC midnight inside one local day", local(2027, 3, 7, 7, 59, 59), local(2027, 3, 7, 8), 1}}) {
        SCOPED_TRACE(k.name);
        // The cases share one database and one view. Rows left from the case before would add
        // their own days to the count.
        exec("DELETE FROM course_log_day");
        add({.courseId = 1001, .createTime = k.first});
        add({.courseId = 1002, .courseName = "Lesson 2", .createTime = k.second});
        show();
        // An assertion inside the loop ends the whole test, so the cases after a failing one do
        // not run; the trace names the case that failed.
        ASSERT_EQ(cards().size(), k.days);
        // With two cards the later second must be on top: "Lesson 2" belongs to 8 March in card 0
        // and "Lesson 1" to 7 March in card 1.
        if (k.days == 2) {
            auto texts = allTexts();
            EXPECT_TRUE(has(texts, "3.8\n2027") || has(texts, "3.8\u20282027"));
            EXPECT_TRUE(find(textsOf(*cards()[0]), "Lesson 2"));
            EXPECT_TRUE(find(textsOf(*cards()[1]), "Lesson 1"));
        }
    }
}

// Nothing here sets the mode, so the test relies on the icon flag being off when it starts.
TEST_F(Report, ScoresInNumbersMode)
{
    // The x is measured from the row's left edge at 20. It moves 30 to the left for each further
    // digit: 380 for "7分", 350 for "75分", 320 for "100分". The dash for a score of 0 stands where a
    // single digit would.
    struct Case {
        int score;
        const char* shown;
        const char* colour;
        double x;
    };
    const std::vector<Case> cases = {{0, "-", "black", 380}, {7, "7分", "red", 380}, {75, "75分", "orange", 350},
                                     {100, "100分", "green", 320}};
    // The logs are a minute apart from 10:00 on, which keeps them in one card, and the names C0 to
    // C3 tie a row back to its case.
    for (std::size_t i = 0; i < cases.size(); ++i)
        add({.courseId = 1001 + int(i), .courseName = "C" + std::to_string(i), .score = cases[i].score,
             .createTime = local(2027, 3, 7, 10, int(i))});
    show();
    auto texts = textsOf(*cards().at(0));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].score);
        const Text* name = find(texts, "C" + std::to_string(i));
        ASSERT_TRUE(name);
        const Text* score = nullptr;
        // A score is recognised by its text and by standing at the same height as its course name,
        // so an equal text in another row cannot be taken for it.
        for (const Text& t : texts)
            if (t.text == cases[i].shown && t.at.y() == name->at.y())
                score = &t;
        ASSERT_TRUE(score);
        EXPECT_EQ(score->at.x(), 20 + cases[i].x);
        // The colour is part of the markup and not of the visible text, hence the look into the
        // HTML.
        EXPECT_NE(score->html.find(std::string("font-size-max ") + cases[i].colour), std::string::npos) << score->html;
    }
}

TEST_F(Report, ScoresInIconsModeAsBadgesThatOpenTheCourse)
{
    // Set before show(), so that the cards are built in icon mode.
    DataManager::setIsShowIcon(true);
    add({.courseId = 1001, .courseName = "Zero", .score = 0, .createTime = local(2027, 3, 7, 10)});
    add({.courseId = 1002, .courseName = "Good", .score = 75, .createTime = local(2027, 3, 7, 11)});
    add({.courseId = 1003, .courseName = "Full", .score = 100, .createTime = local(2027, 3, 7, 12)});
    show();
    ReportItem& card = *cards().at(0);
    auto texts = textsOf(card);
    std::vector<ScoreCircle*> badges;
    std::vector<kp::Quad*> tapAreas;
    // A std::function, since the lambda has to call itself. The order of the tests matters: a
    // badge is collected and not entered, a fully transparent quad counts as a tap area, and other
    // containers are searched. Depth first, the results follow the order of the rows.
    std::function<void(kp::DisplayObject&)> walk = [&](kp::DisplayObject& o) {
        if (auto* b = dynamic_cast<ScoreCircle*>(&o))
            badges.push_back(b);
        else if (auto* q = dynamic_cast<kp::Quad*>(&o); q && q->alpha() == 0)
            tapAreas.push_back(q);
        else if (auto* c = dynamic_cast<kp::DisplayObjectContainer*>(&o))
            for (const auto& child : c->children())
                walk(*child);
    };
    walk(card);
    // Three courses but two badges and two tap areas: a score of 0 gets the dash and neither of
    // them. Index 0 is therefore "Good" and index 1 is "Full".
    ASSERT_EQ(badges.size(), 2u);
    ASSERT_EQ(tapAreas.size(), 2u);
    const Text* zero = find(texts, "Zero");
    const Text* good = find(texts, "Good");
    const Text* dash = find(texts, "-");
    ASSERT_TRUE(zero && good && dash);
    EXPECT_EQ(dash->at, QPointF(20 + 380, zero->at.y()));
    EXPECT_EQ(badges[0]->getBounds(&card).topLeft(), QPointF(20 + 355, good->at.y()));
    EXPECT_EQ(badges[0]->r(), 32);
    ASSERT_TRUE(badges[0]->image());
    EXPECT_TRUE(badges[0]->text()->text().empty()); // a level icon, no number
    EXPECT_FALSE(find(texts, "75分"));

    // Without the folder the tap would take the path for a unit that is not on the device and open
    // no course.
    makeUnitFolder(101);
    tapOn(*tapAreas[1]);
    EXPECT_EQ(nav.shown, (std::vector<std::string>{ViewEnum::SENTENCE_VIEW}));
    EXPECT_EQ(Statement::getInstance().courseId, 1003);
    // The tapped area stops taking touches once the course opens, so a second quick tap cannot
    // open it again.
    EXPECT_FALSE(tapAreas[1]->touchable());
}

TEST_F(Report, RemarkAndCutCourseNames)
{
    // Nineteen characters, one more than the eighteen that may be kept.
    const std::string name19 = "一二三四五六七八九十一二三四五六七八九";
    const std::string name18 = "Lesson 3 At School"; // eighteen characters that fit the line
    add({.courseId = 1001, .courseName = name19, .remark = 1, .createTime = local(2027, 3, 7, 10)});
    add({.courseId = 1002, .courseName = name18, .createTime = local(2027, 3, 7, 11)});
    add({.courseId = 1003, .courseName = "Third", .createTime = local(2027, 3, 7, 12)});
    show();
    auto texts = textsOf(*cards().at(0));
    // Looks the row up by the text the card itself makes from the name, so the test does not
    // depend on how many characters survive the cut.
    const Text* cut = find(texts, ReportItem::courseNameText(name19)); // cut to its line
    const Text* whole = find(texts, name18);
    const Text* third = find(texts, "Third");
    ASSERT_TRUE(cut && whole && third);
    // A row with a remark is 125 high and one without is 90. The first row pushes the second down
    // by 125, and the second, having no remark, pushes the third by 90.
    EXPECT_EQ(whole->at.y(), cut->at.y() + 125);
    EXPECT_EQ(third->at.y(), whole->at.y() + 90);
    const Text* remark = find(texts, ReportItem::REMARK_TEXT);
    ASSERT_TRUE(remark);
    EXPECT_EQ(remark->at.y(), cut->at.y() + 83);
    // Counts the remark across the card to show that the two rows without one stay free of it.
    int remarks = 0;
    for (const Text& t : texts)
        remarks += t.text == ReportItem::REMARK_TEXT;
    EXPECT_EQ(remarks, 1);

    // A tap passes the whole name and the page; the unit is on the device.
    makeUnitFolder(101);
    tapOn(*cut->renderer);
    ASSERT_EQ(nav.shown, (std::vector<std::string>{ViewEnum::SENTENCE_VIEW}));
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.courseName, name19);
    EXPECT_EQ(s.courseId, 1001);
    EXPECT_EQ(s.coursePage, "P1");
    EXPECT_EQ(s.unitId, 101);
    EXPECT_EQ(s.unitName, "Unit 1 School Life");
    EXPECT_FALSE(cut->renderer->touchable());
}

// A course name shows on one line in the real font, above its counts: whole when
// it fits, else cut to at most 18 characters, fewer where the characters are too
// wide for the line, always ending in "..."; the tap still passes the whole name.
TEST_F(Report, ACourseNameStaysOnItsLineAboveTheCounts)
{
    struct Case {
        std::string name;
        bool cut;
    };
    const std::vector<Case> cases = {
        {"一二三四五六七八九十一二三四五六七八九", true}, // wide characters
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", true},              // capitals
        {"Lesson 12 My Grandparents' Farm", true},
        {"Lesson 3 At School", false}, // 18 characters that fit
    };
    // One log an hour from 8:00 to 11:00, so the four names share one card.
    for (std::size_t i = 0; i < cases.size(); ++i)
        add({.courseId = 1001 + int(i), .courseName = cases[i].name, .createTime = local(2027, 3, 7, 8 + int(i))});
    show();
    ReportItem& card = *cards().at(0);
    const auto texts = textsOf(card);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString whole = QString::fromStdString(c.name);
        const Text* name = nullptr;
        // Finds the name without using the card's own cutting rule: either the whole name, or a
        // beginning of it followed by three dots. The size test refuses a bare "...", which would
        // otherwise fit any name.
        for (const Text& t : texts) {
            const QString shown = QString::fromStdString(t.text);
            if (shown == whole || (shown.endsWith("...") && shown.size() > 3 && whole.startsWith(shown.chopped(3))))
                name = &t;
        }
        ASSERT_TRUE(name);
        const QString shown = QString::fromStdString(name->text);
        if (c.cut) {
            EXPECT_TRUE(shown.endsWith("...")) << name->text;
            // Counts code points and not UTF-16 units, so a character stored as a surrogate pair
            // would count once. The limit is an upper bound, since wide characters may leave room
            // for fewer.
            EXPECT_LE(shown.chopped(3).toUcs4().size(), ReportItem::COURSE_NAME_KEEP);
        } else {
            EXPECT_EQ(name->text, c.name);
        }
        const QRectF box = name->renderer->getBounds(&card);
        EXPECT_LE(name->renderer->textWidth(), ReportItem::COURSE_NAME_WIDTH);
        const Text* counts = nullptr;
        // The rows show identical counts, so the right one is picked by its height, 45 below the
        // name.
        for (const Text& t : texts)
            if (t.text == "听3次 说2次" && t.at.y() == name->at.y() + 45)
                counts = &t;
        ASSERT_TRUE(counts);
        // Compares the real bounds and not the nominal positions: a name that wrapped to a second
        // line would reach below the top of its counts.
        EXPECT_LE(box.bottom(), counts->renderer->getBounds(&card).top()) << "the name lies over its counts";
    }
    // The Part's own cut where eighteen characters fit.

    makeUnitFolder(101);
    tapOn(*find(texts, ReportItem::courseNameText(cases[0].name))->renderer);
    EXPECT_EQ(Statement::getInstance().courseName, cases[0].name);
}

TEST_F(Report, EmptyReportShowsTodayAndTheTwoLines)
{
    // One row of another book and one of another pupil. The report must still count as empty,
    // although the log table is not.
    add({.courseId = 1001, .createTime = local(2027, 3, 1), .bookId = 2});
    add({.studentId = 8, .courseId = 1001, .createTime = local(2027, 3, 1)});
    // Fixes the clock, because without cards the date shown is today's: 7 March, not the 1 March
    // of the rows above.
    TimeUtil::setNow(double(local(2027, 3, 7, 23, 30)));
    show();
    EXPECT_TRUE(cards().empty());
    auto texts = listTexts();
    bool lines = false, date = false;
    // The two lines are searched in the markup, since their break is a tag there; the date is
    // matched on the visible text.
    for (const Text& t : texts) {
        // Each line opened by two non-breaking spaces.
        lines |= t.html.find(std::string("\u00a0\u00a0") + ReportView::EMPTY_LINE_1 + "<br/>\u00a0\u00a0" +
                             ReportView::EMPTY_LINE_2) != std::string::npos;
        if (t.text == "3.7\n2027" || t.text == "3.7\u20282027") {
            date = true;
            EXPECT_EQ(t.at, QPointF(2, 42));
        }
    }
    EXPECT_TRUE(lines) << ::testing::PrintToString(allTexts());
    EXPECT_TRUE(date) << ::testing::PrintToString(allTexts());
    auto imgs = listImages();
    ASSERT_EQ(imgs.size(), 2u);
    // The single marker of the empty report is the orange one and sits at 50, ten lower than
    // beside a first card.
    EXPECT_EQ(imgs[0], std::make_pair(std::string("circle-orange"), QPointF(78, 50)));
    EXPECT_EQ(imgs[1], std::make_pair(std::string("arrow-home-item"), QPointF(112, 50)));
}

TEST_F(Report, TipOnEveryShowingWhileBothFlagsHold)
{
    struct Case {
        bool always, today;
        int tips;
    };
    // Every case shows the report twice. With both flags set that makes two tips, so showing one
    // does not use up the flags; with either flag off there are none.
    for (const Case& k : {Case{true, true, 2}, Case{true, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(::testing::Message() << k.always << k.today);
        // Popups outlive a pass of the loop and would be added to the next case's count.
        PopupManager::clearAll();
        UiManager::isShowReportPopup = k.always;
        UiManager::isNowShowReportPopup = k.today;
        show();
        show();
        EXPECT_EQ(reportTips(), k.tips);
    }
}

TEST_F(Report, FinishedSyncRedrawsOnlyWhileCurrentAndMarkFollowsTheBus)
{
    Statement::getInstance().localTime = 200; // unsynchronised logs
    show();
    EXPECT_TRUE(view->needSync());
    // NEED sets the mark on the button. No log has been stored yet, so the list stays without
    // cards.
    Messager::getInstance().dispatchEvent(SynchronizeEvent(SynchronizeEvent::NEED));
    EXPECT_TRUE(view->syncButton().isMarked());
    EXPECT_TRUE(cards().empty());

    // Stored after show(), so the card can appear only through a redraw.
    add({.courseId = 1001, .createTime = local(2027, 3, 7)});
    // With both flags on, a redraw would also raise the tip. Zero tips further down therefore
    // shows, besides the missing card, that nothing was redrawn.
    UiManager::isShowReportPopup = UiManager::isNowShowReportPopup = true;
    // Makes another screen the current one while this view goes on listening. The event must still
    // clear the need and the mark, but leave the list alone.
    Framework::currentId = ViewEnum::UNIT_VIEW;
    Messager::getInstance().dispatchEvent(SynchronizeEvent(SynchronizeEvent::DONT_NEED));
    EXPECT_FALSE(view->needSync());
    EXPECT_FALSE(view->syncButton().isMarked());
    EXPECT_TRUE(cards().empty());
    EXPECT_EQ(reportTips(), 0);

    // The same event with the report current: now the stored log is drawn and one tip comes with
    // it.
    Framework::currentId = ViewEnum::REPORT_VIEW;
    Messager::getInstance().dispatchEvent(SynchronizeEvent(SynchronizeEvent::DONT_NEED));
    EXPECT_EQ(cards().size(), 1u);
    EXPECT_EQ(reportTips(), 1);
}

TEST_F(Report, SyncTapNeedsTheNetwork)
{
    show();
    // connected() hands out a reference, so the test writes the network state that the tap will
    // read.
    popuptest::connected() = false;
    tapOn(*view->syncButton().button());
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_TRUE(top<AlertPopup>());
    // Offline, the tap ends at the alert: the controller is given no button and the arrow does not
    // start to turn.
    EXPECT_EQ(controller->syncBtn, nullptr);
    EXPECT_FALSE((*view->syncButton().syncButton()).isTurning());

    PopupManager::clearAll();
    popuptest::connected() = true;
    Statement::getInstance().studentId = 0; // the synchronisation itself asks for a sign-in
    tapOn(*view->syncButton().button());
    // Online, the controller holds the button that was tapped and it is already turning while the
    // popup asks for the sign-in.
    EXPECT_EQ(controller->syncBtn.get(), &(*view->syncButton().syncButton()));
    EXPECT_TRUE((*view->syncButton().syncButton()).isTurning());
    EXPECT_TRUE(top<ConfirmPopup>());
}

TEST_F(Report, TapsOnAUnitNotOnTheDevice)
{
    enum Outcome { NETWORK, SPACE, LOGIN, DOWNLOAD };
    // The device's state before the tap and the popup expected from it. Each of the first three
    // cases breaks a single condition, so the table does not fix which message wins when two fail
    // together.
    struct Case {
        const char* name;
        bool online;
        std::int64_t free;
        int studentId;
        Outcome outcome;
    };
    // The limit itself is enough and one byte less is not, which pins the comparison to "at
    // least".
    const std::int64_t enough = ReportItem::MIN_FREE_BYTES;
    const std::vector<Case> cases = {{"offline", false, enough, 7, NETWORK},
                                     {"a byte short", true, enough - 1, 7, SPACE},
                                     {"not signed in", true, enough, 0, LOGIN},
                                     {"signed in", true, enough, 7, DOWNLOAD}};
    add({.unitId = 103, .courseId = 1031, .courseName = "Lesson 31", .createTime = local(2027, 3, 7)});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The pupil has to be 7 while the report is drawn, or the row would not be his and there
        // would be no card to tap. The case's own pupil is set after show().
        Statement::getInstance().studentId = 7;
        show();
        PopupManager::clearAll();
        popuptest::connected() = k.online;
        // Replaces the query for free space. The value is captured by copy, because the function
        // stays installed after this pass of the loop.
        ReportItem::freeSpace() = [free = k.free](const std::string&) { return free; };
        Statement::getInstance().studentId = k.studentId;
        auto texts = textsOf(*cards().at(0));
        // The unit heading and the course row must run into the same checks and give the same
        // popup.
        for (const char* target : {"Unit 3 Food and Health", "Lesson 31"}) {
            SCOPED_TRACE(target);
            PopupManager::clearAll();
            tapOn(*find(texts, target)->renderer);
            EXPECT_TRUE(nav.shown.empty());
            ASSERT_EQ(popups().size(), 1u);
            // The unit is recorded even though the tap opens no screen.
            EXPECT_EQ(Statement::getInstance().unitId, 103);
            if (k.outcome == NETWORK || k.outcome == SPACE) {
                auto* alert = top<AlertPopup>();
                ASSERT_TRUE(alert);
                const auto shown = textsOf(*alert);
                EXPECT_TRUE(find(shown, k.outcome == NETWORK ? "请检查网络连接！" : "内存空间不足，请清理后再试！"));
            } else {
                auto* confirm = top<ConfirmPopup>();
                ASSERT_TRUE(confirm);
                const auto shown = textsOf(*confirm);
                // Signing in and downloading both ask through a ConfirmPopup, so the two are told
                // apart by whether the sign-in text is there.
                EXPECT_TRUE(k.outcome == LOGIN ? find(shown, "您尚未登录，请先登录！") != nullptr
                                               : find(shown, "您尚未登录，请先登录！") == nullptr);
            }
        }
    }
}

TEST_F(Report, UnitTapOpensItsCourseListWhenOnTheDevice)
{
    add({.unitId = 102, .courseId = 1011, .createTime = local(2027, 3, 7)});
    makeUnitFolder(102);
    popuptest::connected() = false; // not needed for content on the device
    show();
    // Signed out after drawing, for the same reason as above the card must exist first. A unit on
    // the device opens without network or pupil.
    Statement::getInstance().studentId = 0;
    EXPECT_TRUE(UiManager::menu()->visible());
    auto texts = textsOf(*cards().at(0));
    auto* unit = find(texts, "Unit 2 My Family")->renderer;
    tapOn(*unit);
    EXPECT_EQ(nav.shown, (std::vector<std::string>{ViewEnum::COURSE_VIEW}));
    EXPECT_EQ(Statement::getInstance().unitName, "Unit 2 My Family");
    EXPECT_FALSE(unit->touchable());
    EXPECT_FALSE(UiManager::menu()->visible());
    EXPECT_TRUE(popups().empty());
}

} // namespace

namespace {

TEST_F(Report, LongAndMissingUnitNames)
{
    // Plain ASCII, so substr() cuts between characters. The first 25 give "Unit 9 A very long unit
    // n...".
    const std::string longName = "Unit 9 A very long unit name that cannot fit on one line of the card";
    exec("INSERT INTO unit (id, bookId, name) VALUES (109, 1, '" + longName + "')");
    add({.unitId = 109, .courseId = 1091, .createTime = local(2027, 3, 7, 10)});
    // No unit 150 is inserted. Its heading is still drawn, as an empty text, which is why two
    // names are expected below.
    add({.unitId = 150, .courseId = 1501, .courseName = "Orphan", .createTime = local(2027, 3, 7, 11)});
    show();
    EXPECT_EQ(unitNames(*cards().at(0)), (std::vector<std::string>{longName.substr(0, 25) + "...", ""}));

    // The unit gone from the catalogue still opens with its stored ids.
    makeUnitFolder(150);
    auto texts = textsOf(*cards().at(0));
    tapOn(*find(texts, "Orphan")->renderer);
    EXPECT_EQ(nav.shown, (std::vector<std::string>{ViewEnum::SENTENCE_VIEW}));
    EXPECT_EQ(Statement::getInstance().unitId, 150);
    EXPECT_EQ(Statement::getInstance().courseId, 1501);
    EXPECT_EQ(Statement::getInstance().unitName, "");
}

} // namespace
