/*
 * Builds a day's card from the top down the first time it joins a parent: build() reads the day's
 * units, createUnitItem() lays out one unit's block and reads its courses, and createCourseRow()
 * adds one course's texts, score and remark. The two layout methods return the height they used,
 * so the caller can place the next piece and at last size the background. A tap writes the chosen
 * ids and names into the shared Statement first, then tests for the unit's folder and either shows
 * a screen or goes through leadToDownload().
 */
#include "app/view/element/ReportItem.h"

#include "app/ane/Network.h"
#include "app/data/ContentFolder.h"
#include "app/data/CourseLogDayData.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/DataManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/TouchUtil.h"
#include "app/model/Statement.h"
#include "app/view/element/ScoreCircle.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale9Image.h"

#include <QDir>
#include <algorithm>
#include <QStorageInfo>
#include <QString>

namespace {

// The middle part that stretches, as x, y, width and height; the corners outside it keep their
// size when the card grows.
const QRectF CARD_GRID(10, 10, 30, 30);
const QRectF REMARK_GRID(5, 5, 40, 40);

// A missing key or a value that is not a number, null included, reads as 0.
int intOf(const kp::Value& row, const char* key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<int>() : 0;
}
// The same rule for text: a missing or null value reads as an empty string.
std::string textOf(const kp::Value& row, const char* key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Names are put into HTML, where an ampersand or angle bracket of their own would be read as
// markup.
std::string escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped().toStdString(); }

// Calls fn on a tap (the tap test) on the object.
void onTap(kp::DisplayObject& object, std::function<void(kp::DisplayObject&)> fn)
{
    // Texts from styled() come with touches switched off, so they have to be switched on here.
    object.setTouchable(true);
    if (auto* text = dynamic_cast<kp::TextRenderer*>(&object))
        text->field().setTouchable(true); // a renderer takes touches only through its text
    // The handler gets the object the listener sits on, not the inner part that was touched,
    // because the handlers switch off touches on that object.
    object.addEventListener(kp::Event::TOUCH, [fn = std::move(fn)](kp::Event& e) {
        if (TouchUtil::isClick(e))
            if (auto* target = e.currentTargetAs<kp::DisplayObject>())
                fn(*target);
    });
}

// Only the folder's existence is tested. Curriculum and book come from the Statement, so the
// answer holds for the book chosen at the time of the call.
bool unitIsOnDevice(int unitId)
{
    const Statement& s = Statement::getInstance();
    return QDir(QString::fromStdString(ContentFolder::unitFolder(s.curriculumId, s.bookId, unitId))).exists();
}

// A unit that is not on the device: the download, after the checks it needs.
void leadToDownload()
{
    // The checks run in this order and the first that fails ends the call, so a tap brings up one
    // popup at most.
    if (!Network::isConnected()) {
        PopupManager::showNetworkPopup();
        return;
    }
    // The limit is 30 x 1024 x 1024 bytes: exactly 31457280 free bytes pass, one byte less does
    // not.
    if (ReportItem::freeSpace()(Framework::storeDir) < ReportItem::MIN_FREE_BYTES) {
        PopupManager::showSpacePopup();
        return;
    }
    // A studentId of 0 or below counts as not signed in.
    if (Statement::getInstance().studentId > 0)
        PopupManager::showReportDownloadPopup();
    else
        PopupManager::showLoginPopup();
}

} // namespace

ReportItem::ReportItem(kp::Value day) : day_(std::move(day))
{
    // The listener stays on the card, so built_ is what keeps a later re-adding from building a
    // second set of children.
    addEventListener(kp::Event::ADDED, [this](kp::Event& e) {
        // "added" bubbles up from the card's own children too.
        if (e.target() == this && !built_)
            build();
    });
}

std::shared_ptr<kp::TextRenderer> ReportItem::styled(const std::string& html, double x, double y, double width)
{
    auto t = std::make_shared<kp::TextRenderer>();
    t->setIsHtml(true);
    t->setStyleSheet(Framework::style);
    // Without a width the text is not wrapped and its height is that of a single line, which
    // courseNameText() uses as its measure.
    if (width > 0) {
        t->setWordWrap(true);
        t->setWidth(width);
    }
    t->setText(html);
    t->setPosition(x, y);
    t->setTouchable(false);
    return t;
}

// Returns a reference to one shared function, so assigning to the result changes the measure for
// every later caller.
std::function<std::int64_t(const std::string&)>& ReportItem::freeSpace()
{
    static std::function<std::int64_t(const std::string&)> fn = [](const std::string& dir) -> std::int64_t {
        QStorageInfo info(QString::fromStdString(dir));
        // An invalid path counts as 0 bytes free, which leads to the space popup instead of a
        // download.
        return info.isValid() ? info.bytesAvailable() : 0;
    };
    return fn;
}

// Before build() there is no background, and the height is 0.
double ReportItem::cardHeight() const { return background_ ? background_->height() : 0; }

std::string ReportItem::countsText(int listen, int record)
{
    return "听" + std::to_string(listen) + "次 说" + std::to_string(record) + "次";
}

// Counts code points, not bytes, so a Chinese character counts as one and none is split. A text of
// up to keep characters comes back unchanged; cut("abcdef", 4) gives "abcd...". keep must not be
// negative, as fromUcs4() takes -1 to mean zero-terminated input.
std::string ReportItem::cut(const std::string& text, int keep)
{
    const QString s = QString::fromStdString(text);
    const QList<uint> chars = s.toUcs4();
    if (chars.size() <= keep)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), keep).toStdString() + "...";
}

// Escapes the name itself, so callers pass plain text.
std::string ReportItem::courseNameHtml(const std::string& text)
{
    return "<span class='font font-size-normal black'>" + escaped(text) + "</span>";
}

std::string ReportItem::courseNameText(const std::string& name)
{
    // Eighteen characters fit the line in a narrow font only: wide ones (Chinese,
    // capitals) would wrap onto the counts below. The row's own layout decides:
    // laid out in its box, the text must be no taller than on one line.
    const auto fits = [](const std::string& text) {
        // Both layouts use the same markup, so a greater height in the box can come only from
        // wrapping.
        const std::string html = courseNameHtml(text);
        return styled(html, 0, 0, COURSE_NAME_WIDTH)->textHeight() <= styled(html, 0, 0)->textHeight();
    };
    std::string shown = cut(name, COURSE_NAME_KEEP);
    const int length = int(QString::fromStdString(name).toUcs4().size());
    // Goes on one below the length already tried: a name of 30 characters was tried at 18 and
    // continues at 17, a wrapping one of 12 continues at 11. The loop ends at one character even
    // if that does not fit, and an empty name skips it.
    for (int keep = std::min(length, COURSE_NAME_KEEP) - 1; keep > 0 && !fits(shown); --keep)
        shown = cut(name, keep);
    return shown;
}

// A score of 0 shows as a dash without the unit; a score for which UiManager has no colour is
// black.
std::string ReportItem::scoreHtml(int score)
{
    if (score == 0)
        return "<span class='font font-size-max black'>-</span>";
    const std::string color = UiManager::getScoreColor(score).value_or("black");
    return "<span class='font font-size-max " + color + "'>" + std::to_string(score) +
           "</span><span class='font font-size-small " + color + "'>分</span>";
}

// More digits start further left: 7 at 380, 85 at 350, 100 at 320. The dash for 0 uses 380 too.
double ReportItem::scoreX(int score)
{
    if (score < 10)
        return 380;
    return score < 100 ? 350 : 320;
}

void ReportItem::build()
{
    built_ = true;
    background_ = TextureUtil::getScale9Image(AtlasEnum::RECT_WHITE_ROUND_BORDER, CARD_GRID);
    background_->setWidth(WIDTH);
    addChild(background_);
    // The book is read from the Statement, which must therefore be set before the card is added.
    const kp::Value units =
        CourseLogDayData().getCourseLogDayUnit(day_.value("createTime", std::int64_t(0)), Statement::getInstance().bookId);
    // Starts at the top margin; each block adds its height and a gap of 10. Two units with one
    // plain row each are 136 high, so y runs 10, 156, 302 and the card becomes 302 high. Without
    // units it is 10.
    double y = 10;
    if (units.is_array())
        for (const kp::Value& unit : units)
            y += createUnitItem(unit, y) + 10;
    background_->setHeight(y);
}

// The block is a sprite of its own, so the positions inside it count from the unit's top.
double ReportItem::createUnitItem(const kp::Value& unit, double y)
{
    auto block = std::make_shared<kp::Sprite>();
    block->setPosition(20, y);
    addChild(block);

    const std::string unitName = textOf(unit, "name");
    auto name = std::make_shared<kp::TextRenderer>();
    name->setTextFormat({UiManager::font, SizeEnum::NORMAL, ColorEnum::MAIN_LIGHT, true});
    name->setText(unitName);
    // The width decides whether to cut, the character count how much: a wide name of 25 characters
    // or fewer stays whole.
    if (name->textWidth() > UNIT_NAME_MAX_WIDTH)
        name->setText(cut(unitName, UNIT_NAME_KEEP));
    block->addChild(name);
    const int unitId = intOf(unit, "unitId");
    // Holds copies, since the unit's data is gone by the time of a tap. The Statement gets the
    // full name even when the label was cut.
    onTap(*name, [unitId, unitName](kp::DisplayObject& tapped) {
        Statement& s = Statement::getInstance();
        s.unitId = unitId;
        s.unitName = unitName;
        if (unitIsOnDevice(unitId)) {
            Framework::showScreen(ViewEnum::COURSE_VIEW);
            // Keeps a second tap from opening the screen again.
            tapped.setTouchable(false);
            UiManager::hideMenu();
            return;
        }
        leadToDownload();
    });

    auto rule = TextureUtil::getQuad(UNIT_NAME_MAX_WIDTH, 1, ColorEnum::SUB);
    rule->setY(45);
    block->addChild(rule);

    const Statement& s = Statement::getInstance();
    const kp::Value courses =
        CourseLogDayData().getCourseLogDayCourse(unit.value("createTime", std::int64_t(0)), s.bookId, unitId, s.studentId);
    double rowY = 55;
    if (courses.is_array())
        for (const kp::Value& course : courses)
            rowY += createCourseRow(*block, unit, unitName, course, rowY);
    // Leaves out the 9 units between the rule's lower edge (46) and the first row (55): one plain
    // row ends at 145 and gives 136, so with the gap of 10 in build() the next block starts 1 unit
    // below it.
    return 46 + (rowY - 55);
}

// Adds the parts straight to the block at y and returns how far down the next row starts: 90, or
// 125 with a remark.
double ReportItem::createCourseRow(kp::Sprite& block, const kp::Value& unit, const std::string& unitName,
                                   const kp::Value& course, double y)
{
    const std::string courseName = textOf(course, "courseName");
    const int score = intOf(course, "score");
    const int remark = intOf(course, "remark");

    // One handler for the name and for the score or badge, with copies of all it needs because it
    // runs long after the row's data is gone.
    auto open = [unitId = intOf(unit, "unitId"), unitName, courseId = intOf(course, "courseId"), courseName,
                 coursePage = textOf(course, "coursePage")](kp::DisplayObject& tapped) {
        Statement& s = Statement::getInstance();
        s.unitId = unitId;
        s.unitName = unitName;
        s.courseId = courseId;
        s.courseName = courseName;
        s.coursePage = coursePage;
        if (unitIsOnDevice(unitId)) {
            Framework::showScreen(ViewEnum::SENTENCE_VIEW);
            tapped.setTouchable(false);
            return;
        }
        leadToDownload();
    };

    auto name = styled(courseNameHtml(courseNameText(courseName)), 0, y, COURSE_NAME_WIDTH);
    block.addChild(name);
    onTap(*name, open);

    block.addChild(styled("<span class='font font-size-small black'>" +
                              countsText(intOf(course, "listen"), intOf(course, "record")) + "</span>",
                          0, y + 45));

    // A score of 0 takes the text branch in icon mode as well and shows as a dash.
    if (score != 0 && DataManager::getIsShowIcon()) {
        auto badge = std::make_shared<ScoreCircle>(
            BADGE_RADIUS, kp::TextFormat{UiManager::font, SizeEnum::NORMAL, ColorEnum::WHITE, false, false, "center"});
        badge->setPosition(BADGE_X, y);
        block.addChild(badge);
        badge->show(score);
        // The badge's own parts take no touches: a clear square over it takes the tap.
        auto hit = TextureUtil::getQuad(2 * BADGE_RADIUS, 2 * BADGE_RADIUS, ColorEnum::WHITE);
        // Alpha 0 hides the square but still lets it take touches.
        hit->setAlpha(0);
        hit->setPosition(BADGE_X, y);
        block.addChild(hit);
        onTap(*hit, open);
    } else {
        auto scoreText = styled(scoreHtml(score), scoreX(score), y);
        block.addChild(scoreText);
        onTap(*scoreText, open);
    }

    // Any value above 0 brings the same fixed text; the number itself is not shown.
    if (remark > 0) {
        auto text = std::make_shared<kp::TextRenderer>();
        text->setTextFormat({UiManager::font, SizeEnum::SAMLL, ColorEnum::WHITE});
        text->setText(REMARK_TEXT);
        text->setTouchable(false);
        // The box grows to hold its text where the font is wider than the design's.
        const double boxWidth = std::max(REMARK_WIDTH, text->textWidth() + 10);
        auto box = TextureUtil::getScale9Image(AtlasEnum::RECT_GREEN_DARK_ROUND_SMALL, REMARK_GRID);
        box->setWidth(boxWidth);
        box->setHeight(35);
        box->setPosition(0, y + 80);
        box->setTouchable(false);
        block.addChild(box);
        // Centres the text: 150 wide in the box of 170 it starts at 10; 200 wide it makes a box of
        // 210 and starts at 5.
        text->setPosition((boxWidth - text->textWidth()) / 2, y + 83);
        block.addChild(text);
        return ROW_HEIGHT_REMARK;
    }
    return ROW_HEIGHT;
}
