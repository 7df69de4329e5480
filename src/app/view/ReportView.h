#pragma once
// The daily report ("homeView", tab 1): for the current book, newest day first,
// a card per local day on which the pupil practised, hung on a vertical timeline
// with a dated marker; the header's "同步" button synchronises the learning logs
// and a finished synchronisation redraws the report. The list is read afresh
// from the database each time the screen is shown and emptied when it is left.
#include "app/mobile/framework/view/ViewBase.h"

#include <cstdint>
#include <memory>
#include <string>

class ReportController;
class SyncHeaderButton;
namespace kp {
class Quad;
class ScrollContainer;
}

class ReportView : public ViewBase {
public:
    static constexpr const char* TITLE = "报告";
    static constexpr const char* SYNC_LABEL = "同步";
    static constexpr double LIST_Y = 132;
    static constexpr double CARD_X = 130;
    static constexpr double MARKER_X = 78;
    static constexpr double ARROW_X = 112;
    static constexpr double TIMELINE_X = 90;
    static constexpr const char* EMPTY_LINE_1 = "从这一刻起，提升英语听说能力，";
    static constexpr const char* EMPTY_LINE_2 = "全在你掌控之中。";

    ReportView(std::shared_ptr<ModelBase> model, std::shared_ptr<ReportController> controller);

    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    bool needSync() const;
    kp::ScrollContainer& list() const { return *list_; }
    SyncHeaderButton& syncButton() const { return *sync_; }

    // "3.7" over "2027" for a Unix time, in local time, as styled text.
    static std::string dateHtml(std::int64_t unixTime);

private:
    void onSyncTap();
    void addMarker(bool newest, double markerY, double labelX, std::int64_t time);
    void showEmpty();

    std::shared_ptr<ReportController> reportController_;
    std::shared_ptr<SyncHeaderButton> sync_;
    std::shared_ptr<kp::Quad> timeline_;
    std::shared_ptr<kp::ScrollContainer> list_;
};
