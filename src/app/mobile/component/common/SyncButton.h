#pragma once
// The sync-state button: its default skin, or the updated skin while a sync is
// needed; it turns about its centre while a sync runs. It listens for display
// frames only while it turns.
#include "platform/controls/Button.h"

class SyncButton : public kp::Button {
public:
    static constexpr double TURN_PER_FRAME = 0.3; // radians

    SyncButton(kp::DisplayObjectPtr defaultSkin, kp::DisplayObjectPtr disabledSkin,
               kp::DisplayObjectPtr updatedSkin = nullptr);

    bool needSync() const { return needSync_; }
    void setNeedSync(bool on);
    void rotate();
    void reset();
    bool isTurning() const { return turning_; }

    // The skin to show when still.
    const kp::DisplayObjectPtr& currentStateSkin() const { return current_; }

    void dispose() override;

private:
    void show(const kp::DisplayObjectPtr& skin);

    kp::DisplayObjectPtr default_, updated_, current_;
    bool needSync_ = false;
    bool turning_ = false;
};
