#pragma once
// Times a duration by counting display frames: each frame adds
// step = 100 / (F x ms / 1000) to the progress, F being the nominal frame rate,
// and the count ends once the progress is above 100. It reads no clock, so it
// runs late when frames are dropped, as the rings on the device do.
class RingTiming {
public:
    static constexpr int LAST_FRAME = 99;

    // A duration of 0 (or less) ends after one frame.
    void start(double ms, double frameRate);
    void reset() { progress = 0; }

    // The ring frame for the progress reached: its whole part, at most 99.
    int frame() const;
    // One frame's growth; true when the count has ended.
    bool grow();
    bool ended() const { return progress > 100; }

    double progress = 0;
    double step = 0;
    double time = 0;
};
