#pragma once
// The cartoon players' control bar, drawn from the atlas: play, pause and back
// buttons and the knob of the time track, in design units around its origin.
#include <QGraphicsItemGroup>
#include <QGraphicsPixmapItem>

class ControlBarMc : public QGraphicsItemGroup {
public:
    static constexpr double TRACK_X = -276;
    static constexpr double TRACK_START = -450;
    static constexpr double TRACK_END = 425;
    static constexpr double TRACK_LENGTH = 875;

    ControlBarMc();
    QGraphicsPixmapItem* playMc = nullptr;
    QGraphicsPixmapItem* pauseMc = nullptr;
    QGraphicsPixmapItem* backMc = nullptr;
    QGraphicsPixmapItem* dragMc = nullptr;

    // Knob position along the track (bar units), kept within it.
    void setKnobY(double y);
    double knobY() const { return knobY_; }
    // The cartoon fraction the knob stands for, and back.
    static double fractionAt(double y) { return (y - TRACK_START) / TRACK_LENGTH; }
    static double knobAt(double fraction) { return TRACK_START + TRACK_LENGTH * fraction; }
    void showPlaying(bool playing); // pauseMc while it plays, playMc while it stands

private:
    QGraphicsPixmapItem* part(const char* texture, QPointF centreOrTopLeft, bool centred);
    double knobY_ = TRACK_START;
};
