#pragma once
// The header's "同步" button: a blue pill with a red mark while logs wait to be
// sent, and beside it an invisible SyncButton that carries the sync state for the
// controller. The mark follows "need" and "dontNeed" for the life of the screen.
#include "platform/display/Sprite.h"

#include <functional>

class SyncButton;
namespace kp {
class Button;
}

class SyncHeaderButton : public kp::Sprite {
public:
    explicit SyncHeaderButton(std::function<void()> onTap);
    ~SyncHeaderButton() override;
    kp::Button* button() const { return button_.get(); }
    const std::shared_ptr<SyncButton>& syncButton() const { return sync_; }
    bool isMarked() const;
    // Mark and needSync from the app state: localTime != syncTime.
    void refresh();
    // needSync only (the mark follows the bus).
    void refreshNeedSync();

private:
    void setMark(bool on);
    std::shared_ptr<kp::Button> button_;
    kp::DisplayObjectPtr mark_;
    std::shared_ptr<SyncButton> sync_;
};
