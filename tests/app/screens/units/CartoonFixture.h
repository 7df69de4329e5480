#pragma once
// The cartoon players' fixture: the UI manager with its two players, a headless
// native stage, a unit's package unpacked and the url of one of its cartoons;
// taps on the players in device pixels.
#include "UnitsFixture.h"
#include "app/view/element/CartoonPlayer.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/AudioPlayback.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Lifecycle.h"

#include <QGraphicsItem>
#include <QUrl>

namespace unitstest {

class CartoonFixture : public UnitsFixture {
protected:
    CartoonFixture(int unit, const char* file) : unit_(unit), file_(file) {}
    void SetUp() override
    {
        UnitsFixture::SetUp();
        UiManager::init(root.get());
        window = std::make_unique<kp::NativeWindow>(*engine, kp::Device::current(), true);
        unpack(unit_);
        url = QUrl::fromLocalFile(unitFolder(unit_) + "/" + file_).toString().toStdString();
    }
    void TearDown() override
    {
        kp::Lifecycle::instance().reset();
        UiManager::reset();
        window.reset();
        kp::Device::reset();
        kp::AudioPlayback::reset();
        UnitsFixture::TearDown();
    }
    static QPointF centre(QGraphicsItem* item) { return item->sceneBoundingRect().center(); }
    static void tap(CartoonPlayer& p, QGraphicsItem* item)
    {
        p.pressAt(centre(item));
        p.releaseAt(centre(item));
    }
    static void tapBackground(CartoonPlayer& p)
    {
        p.pressAt({5, 5});
        p.releaseAt({5, 5});
    }
    std::unique_ptr<kp::NativeWindow> window;
    std::string url;

private:
    int unit_;
    const char* file_;
};

} // namespace unitstest
