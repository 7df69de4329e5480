/*
 * Lets the user choose a grade on the left and then a class on the right, and hands the pair to a
 * confirmation popup. gradeChosen() keeps the grade's number and name and fills the class list;
 * classTapped() joins them with the tapped class and the student's id. update() and clean() both
 * forget the choice and empty the class list, so a visit starts with no grade chosen.
 */
#include "app/view/GradeView.h"

#include "app/controller/GradeController.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/model/GradeModel.h"
#include "app/model/Statement.h"
#include "app/model/vo/GradeVo.h"
#include "app/view/element/SetUpLook.h"
#include "platform/controls/Button.h"
#include "platform/controls/DefaultListItemRenderer.h"
#include "platform/controls/List.h"
#include "platform/display/QuadBatch.h"

namespace {

// Builds one column below the header. The optional made callback runs on each new row renderer,
// which lets the caller attach listeners to it.
std::shared_ptr<kp::List> makeList(double x, double width, const char* field, std::uint32_t idle,
                                   std::uint32_t selected, std::function<void(kp::DisplayObject&)> made = nullptr)
{
    auto list = std::make_shared<kp::List>();
    list->setX(x);
    list->setY(ViewBase::HEADER_HEIGHT);
    list->setSize(width, Framework::enabledHeight / Framework::scale - ViewBase::HEADER_HEIGHT);
    list->setLayout({0, kp::VerticalLayout::JUSTIFY});
    // Captured by value, because the list calls the factory after makeList() has returned. Only
    // the pointer field is copied, so its text must outlive the list, as the string literals
    // passed here do.
    list->setItemRendererFactory([width, field, idle, selected, made] {
        auto r = std::make_shared<kp::DefaultListItemRenderer>();
        const int w = static_cast<int>(width), h = static_cast<int>(GradeView::ROW_HEIGHT);
        r->setDefaultSkin(TextureUtil::getRectangleWithBorder(w, h, idle, ColorEnum::SUB));
        r->setDefaultSelectedSkin(TextureUtil::getRectangleWithBorder(w, h, selected, ColorEnum::SUB));
        r->setHorizontalAlign(kp::Button::ALIGN_LEFT);
        r->setPadding(0, 20, 0, 40);
        r->setSize(width, GradeView::ROW_HEIGHT);
        r->setLabelField(field);
        r->setLabelTextFormat({UiManager::font, SizeEnum::NORMAL, ColorEnum::BLACK});
        r->setSelectedLabelTextFormat(kp::TextFormat{UiManager::font, SizeEnum::NORMAL, ColorEnum::WHITE});
        if (made)
            made(*r);
        return r;
    });
    // An empty collection rather than none, since classTapped() asks the provider for its length.
    list->setDataProvider(std::make_shared<kp::ListCollection>());
    return list;
}

} // namespace

GradeView::GradeView(std::shared_ptr<GradeModel> model_, std::shared_ptr<GradeController> controller_)
    : ViewBase(model_, controller_), gradeModel_(std::move(model_)), gradeController_(std::move(controller_))
{
    backBtn = SetUpLook::backButton();
    setHeader("选择班级", ColorEnum::MAIN, SetUpLook::headerFormat(), backBtn, nullptr, [this] { back(); });

    gradeList = makeList(0, GRADE_WIDTH, "grade", ColorEnum::SUB_LIGHT, ColorEnum::MAIN);
    gradeList->addEventListener(kp::Event::CHANGE, [this](kp::Event&) { gradeChosen(); });
    addChild(gradeList);

    // A row answers every tap, the chosen one again too (after "重新选择").
    classList = makeList(GRADE_WIDTH, Framework::baseWidth - GRADE_WIDTH, "classes", ColorEnum::WHITE,
                         ColorEnum::MAIN, [this](kp::DisplayObject& row) {
                             // The cast holds because makeList() creates rows of this type. The
                             // listener keeps a plain pointer to its own row; a shared one would
                             // make the row keep itself alive.
                             auto* r = dynamic_cast<kp::DefaultListItemRenderer*>(&row);
                             row.addEventListener(kp::Event::TRIGGERED, this, [this, r](kp::Event&) {
                                 // The index is read at the time of the tap, so a renderer reused
                                 // for another row reports the row it shows then.
                                 classTapped(r->index());
                             });
                         });
    addChild(classList);
    followSchool();
}

void GradeView::update(const kp::Value&)
{
    UiManager::hideMenu();
    backBtn->setTouchable(true);
    followSchool();
    // Both controller calls come before gradeVo() is read below. The class list still starts
    // empty, as no grade is chosen yet.
    gradeController_->setGradeListCollection();
    gradeController_->setClassesListCollection();
    gradeId_ = 0;
    gradeName_.clear();
    gradeList->setDataProvider(gradeModel_->gradeVo().gradeListCollection);
    classList->setDataProvider(std::make_shared<kp::ListCollection>());
}

void GradeView::clean()
{
    gradeId_ = 0;
    gradeName_.clear();
    gradeList->setDataProvider(std::make_shared<kp::ListCollection>());
    classList->setDataProvider(std::make_shared<kp::ListCollection>());
    followSchool();
}

// Back is offered only once a school is stored, which is why the constructor, update() and clean()
// all check again.
void GradeView::followSchool() { backBtn->setVisible(model->vo->statement->schoolId > 0); }

void GradeView::gradeChosen()
{
    const int index = gradeList->selectedIndex();
    if (index < 0)
        return;
    // Grades count from 1 and list rows from 0, so the first row gives grade 1. That leaves 0 to
    // mean that no grade is chosen.
    gradeId_ = index + 1;
    gradeName_ = gradeList->selectedItem().value("grade", "");
    gradeController_->setClassesListCollection();
    classList->setDataProvider(gradeModel_->gradeVo().classesListCollection);
}

void GradeView::classTapped(int index)
{
    const auto& classes = classList->dataProvider();
    // Without a chosen grade there is no valid pair to confirm; the index test also covers a list
    // emptied in the meantime.
    if (gradeId_ <= 0 || index < 0 || index >= classes->length())
        return;
    kp::Value obj = classes->getItemAt(index);
    obj["studentId"] = model->vo->statement->studentId;
    obj["gradeId"] = gradeId_;
    // Classes count from 1 as well: the row at index 2 is class 3. The popup's name is the grade's
    // text followed directly by the class's text.
    obj["classId"] = index + 1;
    obj["name"] = gradeName_ + obj.value("classes", "");
    PopupManager::showBindGradePopup(obj);
}

void GradeView::back()
{
    backBtn->setTouchable(false);
    // Without a student id nobody is signed in yet, so back leads to the login screen instead of
    // the school choice.
    Framework::showScreen(model->vo->statement->studentId <= 0 ? ViewEnum::LOGIN_VIEW : ViewEnum::SCHOOL_VIEW);
}
