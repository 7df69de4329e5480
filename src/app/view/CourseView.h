#pragma once
// The current unit's courses and cartoons as a full-height list under the unit's
// name, with back and sync in the header. Rows act only in the normal display
// state (not while a cartoon plays full screen).
#include "app/mobile/framework/view/ViewBase.h"

#include <cstdint>

class CourseController;
class CourseModel;
class SyncHeaderButton;
namespace kp {
class Button;
class List;
}

class CourseView : public ViewBase {
public:
    static constexpr int STOP_AUDIO_DELAY_MS = 100;

    CourseView(std::shared_ptr<CourseModel> model, std::shared_ptr<CourseController> controller);
    ~CourseView() override;
    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    kp::List* list() const { return list_.get(); }
    kp::Button* backButton() const { return back_.get(); }
    SyncHeaderButton* syncButton() const { return sync_.get(); }

private:
    void onSelect();
    void onSyncTap();
    void onBack();
    void onScrollEnd();
    static bool normalState();

    std::shared_ptr<CourseModel> courseModel_;
    std::shared_ptr<CourseController> courseController_;
    std::shared_ptr<kp::Button> back_;
    std::shared_ptr<SyncHeaderButton> sync_;
    std::shared_ptr<kp::List> list_;
    std::uint64_t audioTimer_ = 0;
};
