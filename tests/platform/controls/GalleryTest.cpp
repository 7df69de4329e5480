// One screen with every control, drawn by the real painter and kept as the
// documentation picture docs/controls-gallery.png (written there when
// KELTURA_UPDATE_DOCS is set, else into the build folder).
#include "ControlsFixture.h"

#include "platform/controls/DefaultListItemRenderer.h"
#include "platform/controls/Header.h"
#include "platform/controls/ImageLoader.h"
#include "platform/controls/List.h"
#include "platform/controls/ProgressBar.h"
#include "platform/controls/ScreenNavigator.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TabBar.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TextRenderer.h"
#include "platform/controls/ToggleSwitch.h"
#include "platform/display/Scale3Image.h"
#include "platform/display/Scale9Image.h"

#include <QDir>
#include <QPainter>

using namespace kp;

namespace kptest {

namespace {

// A rounded, bordered picture to cut into slices.
TexturePtr roundedTexture(int w, int h, QColor fill, QColor border, int radius)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it also leaves the area outside the rounded
    // corners transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, 2));
    p.setBrush(fill);
    // The 2 px pen is centred on the outline and reaches 1 px to either side, so the rectangle is
    // inset by 1 to keep the border whole.
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), radius, radius);
    // Painting has to be finished before the image is handed to the texture.
    p.end();
    return Texture::fromImage(img);
}

DisplayObjectPtr nine(const TexturePtr& t, double w, double h)
{
    // The grid fits the 50 x 50 textures used here: 10 + 30 + 10 in both directions. The 10 px
    // borders hold the rounded corners, and the middle is what gets stretched. A texture of
    // another size would need another grid.
    auto s = std::make_shared<Scale9Image>(t, QRectF(10, 10, 30, 30));
    s->setWidth(w);
    s->setHeight(h);
    return s;
}

ButtonPtr makeButton(const std::string& label, std::uint32_t up, std::uint32_t down, double w, double h)
{
    auto b = std::make_shared<Button>();
    // The button is given no size of its own, so w and h reach it through its skin.
    b->setDefaultSkin(std::make_shared<Quad>(w, h, up));
    b->setDownSkin(std::make_shared<Quad>(w, h, down));
    b->setDisabledSkin(std::make_shared<Quad>(w, h, 0xCFD1D2));
    b->setLabel(label);
    b->setLabelTextFormat({"", 28, 0xFFFFFF});
    return b;
}

} // namespace

using Gallery = ControlsFixture;

// Builds the whole screen first, shows it through a navigator, drags the list and then renders
// once. The saved picture and the pixel checks use that same image, so the checks describe what
// the documentation shows. The coordinates below depend on the positions set here: moving a
// control means moving its check too.
TEST_F(Gallery, EveryControlOnOneScreen)
{
    const auto panel = roundedTexture(50, 50, Qt::white, QColor(0xCF, 0xD1, 0xD2), 10);
    const auto green = roundedTexture(50, 50, QColor(0x5E, 0xCF, 0xB9), QColor(0x3C, 0xA0, 0x8C), 12);
    const auto thumbTexture = roundedTexture(6, 60, QColor(0, 0, 0, 120), QColor(0, 0, 0, 120), 3);

    auto screen = std::make_shared<Sprite>();
    screen->addChild(quad(640, 960, 0xF0F0F0));

    auto header = std::make_shared<Header>();
    header->setBackgroundSkin(quad(640, 88, 0x3B9EE3));
    header->setTitle("控件一览");
    header->setTitleTextFormat({"", 36, 0xFFFFFF, true});
    auto back = makeButton("返回", 0x2E6991, 0x1E4961, 110, 60);
    auto sync = std::make_shared<Button>();
    // Cuts the 50 px wide texture into 20, 10 and 20, so the rounded ends stay out of the
    // stretched middle.
    sync->setDefaultSkin(std::make_shared<Scale3Image>(green, 20, 10, Scale3Image::HORIZONTAL));
    sync->setSize(150, 60);
    sync->setLabel("同步");
    sync->setLabelTextFormat({"", 30, 0xFFFFFF});
    header->setLeftItems({back});
    header->setRightItems({sync});
    header->setPaddingLeft(10);
    header->setPaddingRight(10);
    screen->addChild(header);

    // Buttons: with an icon, pressed-looking toggle, disabled.
    auto ok = makeButton("确定", 0x5ECFB9, 0x3CA08C, 190, 68);
    ok->setDefaultIcon(quad(28, 28, 0xFFFFFF));
    ok->setPosition(20, 104);
    auto toggle = std::make_shared<ToggleButton>();
    toggle->setDefaultSkin(quad(190, 68, 0x666666));
    toggle->setDefaultSelectedSkin(quad(190, 68, 0xF1A205));
    toggle->setLabel("已选中");
    toggle->setLabelTextFormat({"", 28, 0xFFFFFF});
    toggle->setIsSelected(true);
    toggle->setPosition(225, 104);
    auto off = makeButton("不可用", 0x5ECFB9, 0x3CA08C, 190, 68);
    off->setIsEnabled(false);
    off->setPosition(430, 104);
    // A braced list needs one element type, so the toggle is converted to the base button pointer.
    for (auto& b : {ButtonPtr(ok), ButtonPtr(toggle), off})
        screen->addChild(b);

    // Inputs: one idle with its prompt, one masked.
    auto name = std::make_shared<TextInput>();
    name->setBackgroundSkin(nine(panel, 300, 70));
    name->setPadding(15, 0, 15, 25);
    // The field is given no text, which is what lets the prompt be seen.
    name->setPrompt("用户名");
    name->setPromptTextFormat({"", 28, 0xCCCCCC});
    name->setFontSize(28);
    name->setPosition(20, 190);
    auto password = std::make_shared<TextInput>();
    password->setBackgroundSkin(nine(panel, 300, 70));
    password->setPadding(15, 0, 15, 25);
    password->setFontSize(28);
    password->setDisplayAsPassword(true);
    password->setText("secret");
    password->setPosition(330, 190);
    screen->addChild(name);
    screen->addChild(password);

    // Switches, progress bar, picture.
    auto on = std::make_shared<ToggleSwitch>();
    on->setThumb(std::make_shared<Scale9Image>(panel, QRectF(10, 10, 30, 30)));
    on->setOnTrackSkin(nine(green, 110, 50));
    on->setOffTrackSkin(quad(110, 50, 0xCFD1D2));
    on->setIsSelected(true);
    on->setPosition(20, 280);
    auto offSwitch = std::make_shared<ToggleSwitch>();
    offSwitch->setThumb(std::make_shared<Scale9Image>(panel, QRectF(10, 10, 30, 30)));
    offSwitch->setOnTrackSkin(nine(green, 110, 50));
    offSwitch->setOffTrackSkin(quad(110, 50, 0xCFD1D2));
    offSwitch->setPosition(145, 280);
    auto progress = std::make_shared<ProgressBar>();
    progress->setBackgroundSkin(quad(250, 20, 0xCFD1D2));
    // The fill is 18 high to fit the 20 px track less 1 px of padding above and below. Its width
    // of 10 is only a start, since the bar sets it from the value.
    progress->setFillSkin(quad(10, 18, 0x3B9EE3));
    progress->setPadding(1, 1, 1, 1);
    progress->setMaximum(100);
    progress->setValue(57);
    progress->setPosition(275, 295);
    QImage pictureImage(60, 60, QImage::Format_ARGB32);
    // The format carries alpha, so the leading FF is needed to make the picture opaque.
    pictureImage.fill(0xFFFD576E);
    auto picture = std::make_shared<ImageLoader>();
    picture->setSource(Texture::fromImage(pictureImage));
    picture->setPosition(560, 275);
    // The controls have different pointer types, so each is converted to the common base for the
    // list.
    for (DisplayObjectPtr o : {DisplayObjectPtr(on), DisplayObjectPtr(offSwitch), DisplayObjectPtr(progress),
                               DisplayObjectPtr(picture)})
        screen->addChild(o);

    // Word-wrapped HTML text with a style sheet.
    auto text = std::make_shared<TextRenderer>();
    text->setIsHtml(true);
    text->setWordWrap(true);
    // Wrapping needs a fixed width: starting at x = 20, 600 leaves the same margin of 20 on the
    // right.
    text->setWidth(600);
    text->setStyleSheet(".red{color:#FD576E;} .green{color:#5ECFB9;} .big{font-size:30pt;} .bold{font-weight:bold;}");
    text->setText("<span class='big'>Good <span class='green bold'>morning</span>, "
                  "<span class='red'>Miss</span> Li. 早上好，李老师！</span>");
    text->setPosition(20, 350);
    screen->addChild(text);

    // A list of 9-slice rows with icons and accessories, scrolled a little.
    auto list = std::make_shared<List>();
    list->setSize(640, 300);
    list->setPosition(0, 440);
    list->setLayout({-2, VerticalLayout::CENTER});
    list->setVerticalScrollBarThumb(std::make_shared<Scale3Image>(thumbTexture, 5, 50, Scale3Image::VERTICAL));
    // The factory captures the texture pointer by value, so it remains usable whenever the list
    // asks for another renderer. Each call builds new skins, because every row needs display
    // objects of its own.
    list->setItemRendererFactory([panel] {
        auto r = std::make_shared<DefaultListItemRenderer>();
        r->setDefaultSkin(nine(panel, 620, 80));
        r->setDefaultSelectedSkin(std::make_shared<Quad>(620, 80, 0xEDEDED));
        r->setLabelField("name");
        r->setLabelTextFormat({"", 28, 0x000000});
        r->setPadding(0, 20, 0, 20);
        // Ignores the row's value: all rows get the same blue square, but each a new object.
        r->setIconFunction([](const Value&) { return std::make_shared<Quad>(40, 40, 0x3B9EE3); });
        r->setAccessoryLabelField("value");
        r->setAccessoryTextFormat({"", 24, 0x666666});
        return r;
    });
    Value rows = Value::array();
    // Forty rows of 80 px are far taller than the 300 px list, so there is something to scroll and
    // a reason for a scroll bar.
    for (int i = 0; i < 40; ++i)
        rows.push_back({{"name", "第 " + std::to_string(i + 1) + " 行"}, {"value", "V1.0." + std::to_string(i)}});
    list->setDataProvider(std::make_shared<ListCollection>(rows));
    list->setSelectedIndex(1);
    screen->addChild(list);

    // A scroll container with explicitly placed content.
    auto box = std::make_shared<ScrollContainer>();
    box->setSize(640, 110);
    box->setY(748);
    box->setBackgroundSkin(quad(640, 110, 0xFFFFFF));
    for (int i = 0; i < 6; ++i) {
        auto tile = nine(green, 90, 90);
        // Tiles are 105 apart and 90 wide, leaving 15 between them. The last starts at 10 + 105 *
        // 5 = 535 and ends at 625, inside the 640 px box.
        tile->setPosition(10 + 105 * i, 10);
        box->addChild(tile);
    }
    screen->addChild(box);

    auto tabs = std::make_shared<TabBar>();
    tabs->setTabSkinFactories([] { return std::make_shared<Quad>(10, 10, 0x3B9EE3); },
                              [] { return std::make_shared<Quad>(10, 10, 0x2E6991); });
    tabs->setTabLabelTextFormat({"", 24, 0xFFFFFF, true});
    tabs->setDataProvider({{"学习", quad(36, 36, 0xFFFFFF)}, {"报告", quad(36, 36, 0xFFFFFF)},
                           {"设置", quad(36, 36, 0xFFFFFF)}});
    tabs->setSize(640, 88);
    tabs->setY(872);
    screen->addChild(tabs);

    auto nav = std::make_shared<ScreenNavigator>();
    nav->addScreen("gallery", {screen});
    // The navigator takes the place of the fixture's root sprite, which this test leaves empty.
    engine->setRoot(nav);
    nav->showScreen("gallery");

    // Scroll the list by a finger so its thumb shows.
    press(320, 700);
    // Six moves of 10 px, 16 ms apart, from 700 up to 640, all within the list (440 to 740). The
    // finger is not lifted until the end of the test, so the picture is taken while the list is
    // still being scrolled.
    for (int y = 690; y >= 640; y -= 10) {
        advance(16);
        moveTo(320, y);
    }

    const QImage shot = engine->renderToImage();
    // The variable only has to exist; an empty value counts as set. Both folder macros must be
    // string literals, since they are joined to the file name at compile time.
    const QString out = qEnvironmentVariableIsSet("KELTURA_UPDATE_DOCS")
                            ? QStringLiteral(KELTURA_SOURCE_DIR "/docs/controls-gallery.png")
                            : QStringLiteral(KELTURA_BINARY_DIR "/controls-gallery.png");
    // QImage::save returns false when the file cannot be written, for instance because the folder
    // does not exist; the test then stops here.
    ASSERT_TRUE(shot.save(out));

    // Drops the alpha byte, so the expected colours can be written as plain 0xRRGGBB.
    auto at = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(320, 4), 0x3B9EE3u);   // header background
    // The button covers (20, 104) to (210, 172). This point is near its lower left corner, clear
    // of icon and label.
    EXPECT_EQ(at(40, 160), 0x5ECFB9u);  // the enabled button
    EXPECT_EQ(at(240, 110), 0xF1A205u); // the selected toggle button
    EXPECT_EQ(at(440, 110), 0xCFD1D2u); // the disabled button's skin
    // Inside the padding the bar is 248 px wide, and 57 of 100 fills about 141 of them, up to x =
    // 417. So 290 lies in the fill and 500 in the bare track, which ends at 525.
    EXPECT_EQ(at(290, 300), 0x3B9EE3u); // progress fill
    EXPECT_EQ(at(500, 300), 0xCFD1D2u); // progress track beyond the value
    // The switch covers x 145 to 255. Its 50 px thumb rests at the other end when off, so the
    // track is visible here.
    EXPECT_EQ(at(250, 305), 0xCFD1D2u); // the off switch's track
    EXPECT_EQ(at(590, 305), 0xFD576Eu); // the picture
    // Each tab is about 213 px wide, so x = 100 is in the first tab, selected from the start, and
    // x = 400 in the second.
    EXPECT_EQ(at(100, 874), 0x2E6991u); // selected tab
    EXPECT_EQ(at(400, 874), 0x3B9EE3u); // other tab
    EXPECT_EQ(at(320, 950), 0x3B9EE3u); // tab bar to the bottom
    EXPECT_EQ(at(5, 800), 0xFFFFFFu);   // scroll container background
    // The list is clipped: nothing of it below its bottom edge.
    EXPECT_EQ(at(300, 742), 0xF0F0F0u);
    // The scroll bar's thumb shows at the list's right edge while it scrolls.
    bool thumbSeen = false;
    // The thumb's height on the bar depends on the scroll position, so the whole column is
    // searched. Rows 620 wide and centred leave the last 10 px to the background. Black with alpha
    // 120 over grey 240 gives about 240 * 135 / 255 = 127, below the limit of 144, while the bare
    // background stays far above it.
    for (int y = 440; y < 740 && !thumbSeen; ++y)
        thumbSeen = qGray(shot.pixel(636, y)) < 0x90;
    EXPECT_TRUE(thumbSeen);
    // Ends the touch begun above, so no finger is left down when the fixture takes the engine
    // apart.
    release(320, 640);
}

} // namespace kptest
