// The control set under load: a frame of scrolling a long list (layout plus
// paint) and building a screen of twenty controls.
#include "platform/controls/Button.h"
#include "platform/controls/DefaultListItemRenderer.h"
#include "platform/controls/Header.h"
#include "platform/controls/List.h"
#include "platform/controls/ProgressBar.h"
#include "platform/controls/TabBar.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TextRenderer.h"
#include "platform/controls/ToggleSwitch.h"
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale9Image.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace kp;

namespace {

// The outline sits half a pixel in, from 0.5 to 49.5, so the one-pixel pen runs along pixel
// centres inside the 50 x 50 image. The corner radius of 8 has to stay under the 10-unit margin
// that nine() leaves, or stretching would distort the curves.
TexturePtr rowTexture()
{
    QImage img(50, 50, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QColor(0xCF, 0xD1, 0xD2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, 49, 49), 8, 8);
    return Texture::fromImage(img);
}

// The middle cell is 30 x 30 starting at 10, which leaves 10 units on each side of the 50-unit
// texture (10 + 30 + 10). Only a 50 x 50 texture suits this grid.
DisplayObjectPtr nine(const TexturePtr& t, double w, double h)
{
    auto s = std::make_shared<Scale9Image>(t, QRectF(10, 10, 30, 30));
    s->setWidth(w);
    s->setHeight(h);
    return s;
}

} // namespace

// One frame of a finger scrolling 500 rows (text on a 9-slice background):
// the position moves, the rows in view are laid out, the screen is painted.
static void BM_ListScrollFrame500(benchmark::State& state)
{
    Engine engine(640, 960);
    auto list = std::make_shared<List>();
    // 872 is the 960 of the screen less 88.
    list->setSize(640, 872);
    const TexturePtr texture = rowTexture();
    // The lambda holds its own reference to the texture, so the renderers it makes share one
    // image, while each gets a skin object of its own.
    list->setItemRendererFactory([texture] {
        auto r = std::make_shared<DefaultListItemRenderer>();
        r->setDefaultSkin(nine(texture, 640, 100));
        r->setLabelField("name");
        r->setLabelTextFormat({"", 30, 0x000000});
        r->setPadding(0, 20, 0, 20);
        return r;
    });
    Value rows = Value::array();
    for (int i = 0; i < 500; ++i)
        rows.push_back({{"name", "School number " + std::to_string(i) + " 第" + std::to_string(i) + "小学"}});
    list->setDataProvider(std::make_shared<ListCollection>(rows));
    engine.setRoot(list);
    QImage frame(640, 960, QImage::Format_ARGB32_Premultiplied);
    const double max = list->maxVerticalScrollPosition();
    double pos = 0, step = 23; // about 1400 units a second at 60 frames
    for (auto _ : state) {
        pos += step;
        // Turns round at either end without leaving the range. With max 100 and pos 92, the step
        // gives 115; step becomes -23 and pos 115 - 46 = 69, one step back from 92.
        if (pos > max || pos < 0) {
            step = -step;
            pos += 2 * step;
        }
        list->setVerticalScrollPosition(pos);
        // The painter lives for one pass only, so it has let go of the frame before the next pass
        // opens another on it.
        QPainter p(&frame);
        engine.render(p);
    }
    // Counted once after the loop, so it tells the rows at the last scroll position and not an
    // average.
    state.counters["rows_painted"] = static_cast<double>(list->visibleRenderers().size());
}
BENCHMARK(BM_ListScrollFrame500)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A screen of 20 controls made, laid out and painted once.
static void BM_BuildScreen20Controls(benchmark::State& state)
{
    Engine engine(640, 960);
    const TexturePtr texture = rowTexture();
    QImage frame(640, 960, QImage::Format_ARGB32_Premultiplied);
    // The engine, texture and frame are made before the loop and stay out of the timing; making
    // the controls, laying them out and painting them are all in it.
    for (auto _ : state) {
        auto screen = std::make_shared<Sprite>();
        auto header = std::make_shared<Header>();
        header->setBackgroundSkin(std::make_shared<Quad>(640, 88, 0x3B9EE3));
        header->setTitle("个人资料");
        header->setTitleTextFormat({"", 36, 0xFFFFFF, true});
        screen->addChild(header);
        for (int i = 0; i < 8; ++i) {
            auto b = std::make_shared<Button>();
            b->setDefaultSkin(nine(texture, 290, 68));
            b->setDownSkin(nine(texture, 290, 68));
            b->setLabel("按钮 " + std::to_string(i));
            b->setLabelTextFormat({"", 30, 0x000000});
            // Two columns and four rows: button 5 lands at x 20 + 310 = 330 and y 100 + 2 * 80 =
            // 260. The last row ends at 340 + 68 = 408, above the first input at 430.
            b->setPosition(20 + (i % 2) * 310, 100 + (i / 2) * 80);
            screen->addChild(b);
        }
        for (int i = 0; i < 4; ++i) {
            auto in = std::make_shared<TextInput>();
            in->setBackgroundSkin(nine(texture, 600, 70));
            in->setPadding(15, 0, 15, 25);
            in->setPrompt("请输入");
            in->setPromptTextFormat({"", 30, 0xCCCCCC});
            // The inputs are 70 high on a pitch of 80, so the last runs from 670 to 740 and clears
            // the text that starts at 750.
            in->setPosition(20, 430 + i * 80);
            screen->addChild(in);
        }
        for (int i = 0; i < 3; ++i) {
            auto t = std::make_shared<TextRenderer>();
            t->setWordWrap(true);
            t->setWidth(600);
            t->setTextFormat({"", 24, 0x666666});
            t->setText("用户名不能用中文，请输入字母或数字 " + std::to_string(i));
            t->setPosition(20, 750 + i * 30);
            screen->addChild(t);
        }
        auto sw = std::make_shared<ToggleSwitch>();
        sw->setThumb(nine(texture, 50, 50));
        sw->setOnTrackSkin(std::make_shared<Quad>(100, 50, 0x5ECFB9));
        sw->setOffTrackSkin(std::make_shared<Quad>(100, 50, 0xCFD1D2));
        sw->setPosition(20, 850);
        screen->addChild(sw);
        auto bar = std::make_shared<ProgressBar>();
        bar->setBackgroundSkin(std::make_shared<Quad>(400, 20, 0xCFD1D2));
        bar->setFillSkin(std::make_shared<Quad>(10, 18, 0x3B9EE3));
        bar->setValue(0.5);
        bar->setPosition(150, 865);
        screen->addChild(bar);
        auto tabs = std::make_shared<TabBar>();
        // Factories instead of finished skins: each call returns a new Quad, so the tabs need not
        // share one display object.
        tabs->setTabSkinFactories([] { return std::make_shared<Quad>(10, 10, 0x3B9EE3); },
                                  [] { return std::make_shared<Quad>(10, 10, 0x2E6991); });
        tabs->setTabLabelTextFormat({"", 24, 0xFFFFFF, true});
        tabs->setDataProvider({{"学习", nullptr}, {"报告", nullptr}, {"设置", nullptr}});
        tabs->setSize(640, 88);
        // 872 + 88 = 960, so the bar ends at the bottom edge of the screen.
        tabs->setY(872);
        screen->addChild(tabs);
        engine.setRoot(screen);
        QPainter p(&frame);
        engine.render(p);
    }
}
BENCHMARK(BM_BuildScreen20Controls)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is made, so the default must be set
    // before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
