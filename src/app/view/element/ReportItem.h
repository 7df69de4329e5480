#pragma once
// One day of the daily report: a white card with a block per unit practised that
// day (in ascending unit id) and under each unit a row per course with the day's
// listens, recordings, score and the teacher's remark. Built from the database
// when the card is added to the list, once.
//
// A tap on a unit name opens the unit's course list, on a course (name, score)
// its sentences, when the unit's content is on the device; otherwise the pupil is
// led to the download: network, free space and sign-in checked first.
#include "platform/display/Sprite.h"
#include "platform/runtime/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kp {
class Scale9Image;
class TextRenderer;
}

class ReportItem : public kp::Sprite {
public:
    static constexpr double WIDTH = 480;
    static constexpr double UNIT_NAME_MAX_WIDTH = 440;
    static constexpr int UNIT_NAME_KEEP = 25;
    static constexpr int COURSE_NAME_KEEP = 18;
    static constexpr double COURSE_NAME_WIDTH = 300;
    static constexpr double ROW_HEIGHT = 90;
    static constexpr double ROW_HEIGHT_REMARK = 125;
    static constexpr double REMARK_WIDTH = 170;
    static constexpr double BADGE_RADIUS = 32;
    static constexpr double BADGE_X = 355;
    static constexpr std::int64_t MIN_FREE_BYTES = 31457280;
    static constexpr const char* REMARK_TEXT = "老师评语:Good!";

    // A row of getCourseLogDayDate: bookId and a createTime of the day.
    explicit ReportItem(kp::Value day);

    const kp::Value& day() const { return day_; }
    bool built() const { return built_; }
    // The card's height (its background), once built.
    double cardHeight() const;

    // Free bytes in a folder; tests replace it.
    static std::function<std::int64_t(const std::string&)>& freeSpace();

    // Texts as the rows show them.
    static std::string countsText(int listen, int record);
    static std::string cut(const std::string& text, int keep);
    // A course name as its row shows it: cut after 18 characters, and further,
    // always with "...", while it is wider in the font than its line.
    static std::string courseNameText(const std::string& name);
    static std::string courseNameHtml(const std::string& text);
    // The score's styled text in numbers mode and its x ("-" for 0).
    static std::string scoreHtml(int score);
    static double scoreX(int score);
    // Styled text of the app's style sheet, not touchable; word-wrapped at width when given.
    static std::shared_ptr<kp::TextRenderer> styled(const std::string& html, double x, double y, double width = 0);

private:
    void build();
    double createUnitItem(const kp::Value& unit, double y);
    double createCourseRow(kp::Sprite& block, const kp::Value& unit, const std::string& unitName,
                           const kp::Value& course, double y);

    kp::Value day_;
    bool built_ = false;
    std::shared_ptr<kp::Scale9Image> background_;
};
