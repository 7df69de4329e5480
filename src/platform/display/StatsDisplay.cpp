/*
 * Counts frames and paints between refreshes and shows the rates with the object count and the
 * memory. ENTER_FRAME events feed onFrame(), which adds up time and frames and, once a second has
 * gathered, computes the rates, resets its counters and calls refresh(). refresh() rewrites the
 * text and puts the display back in its corner and on top.
 */
#include "platform/display/StatsDisplay.h"

#include "platform/display/Engine.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"

#include <QFile>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace kp {

namespace {

int countTree(const DisplayObject& object)
{
    int n = 1;
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (const auto& child : c->children())
            n += countTree(*child);
    return n;
}

} // namespace

StatsDisplay::StatsDisplay(Engine& engine) : engine_(engine)
{
    background_ = std::make_shared<Quad>(WIDTH, HEIGHT, 0x000000);
    background_->setAlpha(0.7);
    addChild(background_);
    field_ = std::make_shared<TextField>(WIDTH - 8, HEIGHT - 4, "", "", 16, 0xFFFFFF);
    field_->setPosition(6, 2);
    addChild(field_);
    setTouchable(false);
    paintsAtStart_ = engine_.paintCount();
    refresh();
    addEventListener(Event::ENTER_FRAME, [this](Event& e) {
        // An event without a number still counts as a frame, with no time added.
        onFrame(e.data().is_number() ? e.data().get<double>() : 0.0);
    });
}

const std::string& StatsDisplay::text() const { return field_->text(); }

std::int64_t StatsDisplay::residentBytes()
{
    // Linux: the second figure of statm is the resident set in pages.
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> figures = statm.readAll().split(' ');
    if (figures.size() < 2)
        return 0;
    // With a second figure of 1200 and pages of 4096 bytes the result is 4915200 bytes, shown as
    // 4.7 MB.
    return figures[1].toLongLong() * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

void StatsDisplay::onFrame(double seconds)
{
    elapsed_ += seconds;
    ++frames_;
    // The small tolerance lets sixty steps of 1/60 s reach the second even if their sum falls just
    // short of 1.
    if (elapsed_ + 1e-9 < 1.0)
        return;
    const std::uint64_t paints = engine_.paintCount();
    // Dividing by the gathered time matters when a frame overshoots the second: 45 frames in 1.5 s
    // give 30.
    fps_ = static_cast<int>(std::lround(frames_ / elapsed_));
    pps_ = static_cast<int>(std::lround(static_cast<double>(paints - paintsAtStart_) / elapsed_));
    elapsed_ = 0;
    frames_ = 0;
    paintsAtStart_ = paints;
    refresh();
}

void StatsDisplay::refresh()
{
    // Everything on the stage but the display itself and its two parts.
    objects_ = countTree(engine_.stage()) - countTree(*this);
    memoryMb_ = static_cast<double>(residentBytes()) / (1024.0 * 1024.0);
    char mem[32];
    std::snprintf(mem, sizeof mem, "%.1f", memoryMb_);
    field_->setText("FPS: " + std::to_string(fps_) + "\nPAINTS: " + std::to_string(pps_) + "/s\nOBJECTS: "
                    + std::to_string(objects_) + "\nMEM: " + mem + " MB");
    Stage& stage = engine_.stage();
    // On a 720 x 1280 stage at scale 1 this is (520, 1184).
    setPosition(stage.stageWidth() - WIDTH * scaleX(), stage.stageHeight() - HEIGHT * scaleY());
    // Popups and screens come later onto the stage; the figures stay on top.
    if (parent() == &stage && stage.getChildIndex(this) != stage.numChildren() - 1)
        stage.setChildIndex(this, stage.numChildren() - 1);
}

} // namespace kp
