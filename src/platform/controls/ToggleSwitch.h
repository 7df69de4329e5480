#pragma once
// An on/off switch: a thumb over a track whose skin is the "on" track while
// selected and the "off" track otherwise (stretched under the whole switch).
//   auto s = std::make_shared<ToggleSwitch>();
//   s->setThumb(thumbImage); s->setOnTrackSkin(onImage); s->setOffTrackSkin(offImage);
//   s->setIsSelected(true);  s->addEventListener(Event::CHANGE, ...);
// A tap flips it; a sideways drag moves the thumb and the release keeps the
// side it is nearer to. "change" fires on every change, by the pupil or by
// code. Size: the track's (at least the thumb's) unless set.
#include "platform/controls/Control.h"

namespace kp {

class ToggleSwitch : public Control {
public:
    ToggleSwitch();

    bool isSelected() const { return selected_; }
    void setIsSelected(bool on);
    void setThumb(DisplayObjectPtr thumb);
    void setOnTrackSkin(DisplayObjectPtr skin);
    void setOffTrackSkin(DisplayObjectPtr skin);
    DisplayObject* thumb() const { return thumb_.get(); }
    // The track skin shown now.
    DisplayObject* currentTrack() const;
    void dispose() override;

protected:
    void draw() override;

private:
    void onTouch(TouchEvent& e);
    void setSkin(DisplayObjectPtr& slot, DisplayObjectPtr skin);
    double thumbTravel() const;

    bool selected_ = false;
    DisplayObjectPtr thumb_, onTrack_, offTrack_;
    QSizeF trackSize_, thumbSize_;
    int touchId_ = -1;
    bool dragging_ = false;
    double startX_ = 0, startThumbX_ = 0;
};

using ToggleSwitchPtr = std::shared_ptr<ToggleSwitch>;

} // namespace kp
