/*
 * Runs play-all as a small state machine in status_, with a frame count standing in for the
 * playing time. A tap looks up the course recording, loads it to learn its length, then starts the
 * count and hands the file to Speech. play(), pause(), resume() and stop() change just the count,
 * the pictures, the text and status_, and dispatch their event; the Speech calls sit beside them
 * in the tap handling. A caller that uses these methods directly must therefore see to the sound
 * itself.
 */
#include "app/view/element/Foot.h"

#include "app/ane/Speech.h"
#include "app/data/ContentFolder.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/event/AudioEvent.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/FileUtil.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/TouchUtil.h"
#include "app/model/Statement.h"
#include "app/view/SentenceView.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/media/Sound.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <pugixml.hpp>

namespace {
constexpr double LABEL_GAP = 10;
constexpr const char* PLAY_TEXT = "全部播放";
constexpr const char* PAUSE_TEXT = "全部暂停";
} // namespace

Foot::Foot()
{
    bar_ = TextureUtil::getQuad(WIDTH, HEIGHT, ColorEnum::MAIN);
    bar_->setTouchable(false);
    addChild(bar_);
    playAll_ = TextureUtil::getImage(AtlasEnum::PLAY_ALL);
    pauseAll_ = TextureUtil::getImage(AtlasEnum::PAUSE_ALL);
    for (auto* image : {playAll_.get(), pauseAll_.get()}) {
        image->setPosition(0, (HEIGHT - image->height()) / 2);
        addChild(image->ptr());
        image->addEventListener(kp::Event::TOUCH, this, [this](kp::Event& e) { onTap(e); });
    }
    label_ = std::make_shared<kp::TextRenderer>();
    label_->setTextFormat({UiManager::font, double(SizeEnum::BIG), ColorEnum::WHITE});
    label_->setText(PLAY_TEXT);
    label_->setPosition(playAll_->width() + LABEL_GAP, (HEIGHT - label_->height()) / 2);
    label_->field().setTouchable(true);
    label_->addEventListener(kp::Event::TOUCH, this, [this](kp::Event& e) { onTap(e); });
    addChild(label_);
    showPlaying(false);
}

Foot::~Foot() = default;

std::string Foot::courseRecordingPath()
{
    const Statement& s = Statement::getInstance();
    const std::string folder = ContentFolder::unitFolder(s.curriculumId, s.bookId, s.unitId);
    try {
        const auto doc = FileUtil::getXml(folder + "/map.xml");
        const std::string course = std::to_string(s.courseId);
        // The first item whose id equals the course number as text decides, even when it names no
        // recording. An unreadable map is logged and gives an empty path, just like a course that
        // isn't listed.
        for (pugi::xml_node item : doc->document_element().children("item"))
            if (course == item.attribute("id").value()) {
                // An empty name must not be joined, or the result would be the folder with a slash
                // and no longer count as empty.
                const std::string mp3 = item.attribute("mp3").value();
                return mp3.empty() ? std::string() : folder + "/" + mp3;
            }
    } catch (const std::exception& e) {
        kp::Log::line(e.what());
    }
    return {};
}

void Foot::onTap(kp::Event& e)
{
    if (!TouchUtil::isClick(e) || SentenceView::isItemRecording)
        return;
    // Starts from the beginning when stopped and nothing is held in pause, or when the sentence
    // screen neither plays nor pauses, whatever status_ says. So a status_ of PLAY with both flags
    // false starts anew instead of pausing, while STOP with isAllPauseing set does nothing at all.
    if ((status_ == STOP && !SentenceView::isAllPauseing) ||
        (!SentenceView::isAllPlaying && !SentenceView::isAllPauseing)) {
        startPlayAll();
    } else if (status_ == PLAY) {
        pause();
        Speech::PauseAudio();
    } else if (status_ == PAUSE) {
        resume();
        Speech::ResumeAudio();
    }
}

void Foot::startPlayAll()
{
    const std::string path = courseRecordingPath();
    if (path.empty())
        return;
    // Loaded for its length alone; the playing is left to Speech. status_ stays STOP meanwhile, so
    // another tap can come through here, and its Sound replaces the one still loading.
    sound_ = std::make_unique<kp::Sound>();
    sound_->load(
        path,
        [this, path](double ms) {
            sound_.reset();
            play(ms);
            Speech::PlayAudio(path);
        },
        [this](const std::string& why) {
            sound_.reset();
            kp::Log::line(why);
        });
}

void Foot::play(double ms)
{
    timing_.start(ms, kp::Scheduler::instance().frameRate());
    startFrames();
    showPlaying(true);
    // Set before the dispatch, so that listeners already read the new status; the other three
    // methods keep the same order.
    status_ = PLAY;
    dispatchEventWith(PLAY);
}

void Foot::pause()
{
    // A course recording still loading starts nothing once the bar has been paused or stopped.
    sound_.reset();
    stopFrames();
    showPlaying(false);
    status_ = PAUSE;
    dispatchEventWith(PAUSE);
}

// Leaves the timing as pause() left it, so the count goes on from there. The event is RESUME but
// status_ becomes PLAY, as there is no resumed state of its own.
void Foot::resume()
{
    startFrames();
    showPlaying(true);
    status_ = PLAY;
    dispatchEventWith(RESUME);
}

void Foot::stop()
{
    sound_.reset();
    timing_.reset();
    stopFrames();
    showPlaying(false);
    status_ = STOP;
    dispatchEventWith(STOP);
}

void Foot::showPlaying(bool playing)
{
    // dispose() empties the label together with both images, so this one test covers all three.
    if (!label_)
        return;
    pauseAll_->setVisible(playing);
    playAll_->setVisible(!playing);
    label_->setText(playing ? PAUSE_TEXT : PLAY_TEXT);
}

void Foot::startFrames()
{
    addEventListener(kp::Event::ENTER_FRAME, this, [this](kp::Event&) {
        if (timing_.grow()) {
            // Stopped before the bus is told, so that whoever hears "playComplete" finds status_
            // at STOP and the count reset, and may start the next round at once.
            stop();
            Messager::getInstance().dispatchEvent(AudioEvent(AudioEvent::PLAY_COMPLETE));
        }
    });
}

void Foot::stopFrames() { removeEventListener(kp::Event::ENTER_FRAME, this); }

void Foot::dispose()
{
    stopFrames();
    sound_.reset();
    // Goes through the members' addresses, so that the members themselves become null and not
    // copies of them.
    for (auto* image : {&playAll_, &pauseAll_}) {
        UiManager::freeImage(*image);
        image->reset();
    }
    label_.reset();
    bar_.reset();
    kp::Sprite::dispose();
}
