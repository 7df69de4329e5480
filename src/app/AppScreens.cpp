/*
 * Tells StartClass how to make each of the application's screens, by registering one factory per
 * ViewEnum key. Nothing is built during the registration: a model, controller and view come into
 * being only when a factory is called. Most factories create a model and hand the same one to a
 * controller and to the view, which also receives the controller. Two screens consist of a view
 * alone, and the four school screens supply a create function of their own. The factories capture
 * nothing, so they share no state and do not depend on the order in which they are registered.
 */
#include "app/AppScreens.h"

#include "app/StartClass.h"
#include "app/controller/BookController.h"
#include "app/controller/ClassController.h"
#include "app/controller/CourseController.h"
#include "app/controller/GradeController.h"
#include "app/controller/LoginController.h"
#include "app/controller/PolicyController.h"
#include "app/controller/ProblemController.h"
#include "app/controller/ProfileController.h"
#include "app/controller/RealnameController.h"
#include "app/controller/RegisterController.h"
#include "app/controller/ReportController.h"
#include "app/controller/SentenceController.h"
#include "app/controller/SettingController.h"
#include "app/controller/UnitController.h"
#include "app/enum/ViewEnum.h"
#include "app/model/BookModel.h"
#include "app/model/ClassModel.h"
#include "app/model/CourseModel.h"
#include "app/model/GradeModel.h"
#include "app/model/LoginModel.h"
#include "app/model/PolicyModel.h"
#include "app/model/ProblemModel.h"
#include "app/model/ProfileModel.h"
#include "app/model/RealnameModel.h"
#include "app/model/RegisterModel.h"
#include "app/model/ReportModel.h"
#include "app/model/SentenceModel.h"
#include "app/model/SettingModel.h"
#include "app/model/UnitModel.h"
#include "app/view/AboutView.h"
#include "app/view/BookView.h"
#include "app/view/ClassView.h"
#include "app/view/CourseView.h"
#include "app/view/GradeView.h"
#include "app/view/LoginView.h"
#include "app/view/PolicyView.h"
#include "app/view/ProblemView.h"
#include "app/view/ProfileView.h"
#include "app/view/RealnameView.h"
#include "app/view/RegisterView.h"
#include "app/view/ReportView.h"
#include "app/view/SchoolListView.h"
#include "app/view/SchoolSecondaryListView.h"
#include "app/view/SchoolView.h"
#include "app/view/SearchSchoolView.h"
#include "app/view/SentenceView.h"
#include "app/view/SettingView.h"
#include "app/view/StartView.h"
#include "app/view/UnitView.h"

// One line per built screen:
//   StartClass::registerScreen(ViewEnum::X_VIEW, [] { ...model, controller, view... });
void AppScreens::install()
{
    // The pattern that most entries follow. The model is a local of the factory, so each call
    // starts with a fresh one and nothing typed or loaded in an earlier instance is carried over
    // through it. To keep data between two instances of a screen, it must live outside the model.
    StartClass::registerScreen(ViewEnum::REPORT_VIEW, [] {
        auto model = std::make_shared<ReportModel>();
        // The view and the controller have to receive the same model. With two separate ones, what
        // the controller writes would never reach the view.
        return std::make_shared<ReportView>(model, std::make_shared<ReportController>(model));
    });
    StartClass::registerScreen(ViewEnum::SETTING_VIEW, [] {
        auto model = std::make_shared<SettingModel>();
        return std::make_shared<SettingView>(model, std::make_shared<SettingController>(model));
    });
    StartClass::registerScreen(ViewEnum::PROFILE_VIEW, [] {
        auto model = std::make_shared<ProfileModel>();
        return std::make_shared<ProfileView>(model, std::make_shared<ProfileController>(model));
    });
    StartClass::registerScreen(ViewEnum::GRADE_VIEW, [] {
        auto model = std::make_shared<GradeModel>();
        return std::make_shared<GradeView>(model, std::make_shared<GradeController>(model));
    });
    StartClass::registerScreen(ViewEnum::CLASS_VIEW, [] {
        auto model = std::make_shared<ClassModel>();
        return std::make_shared<ClassView>(model, std::make_shared<ClassController>(model));
    });
    StartClass::registerScreen(ViewEnum::REALNAME_VIEW, [] {
        auto model = std::make_shared<RealnameModel>();
        return std::make_shared<RealnameView>(model, std::make_shared<RealnameController>(model));
    });
    // This view takes no model or controller, so its factory has nothing to wire up.
    StartClass::registerScreen(ViewEnum::START_VIEW, [] { return std::make_shared<StartView>(); });
    // From here on the pattern is the usual one again. The model, controller and view types of an
    // entry belong together, and the key must name the same screen: a wrong key of the same kind
    // would still compile and open another screen.
    StartClass::registerScreen(ViewEnum::LOGIN_VIEW, [] {
        auto model = std::make_shared<LoginModel>();
        return std::make_shared<LoginView>(model, std::make_shared<LoginController>(model));
    });
    StartClass::registerScreen(ViewEnum::REGISTER_VIEW, [] {
        auto model = std::make_shared<RegisterModel>();
        return std::make_shared<RegisterView>(model, std::make_shared<RegisterController>(model));
    });
    StartClass::registerScreen(ViewEnum::POLICY_VIEW, [] {
        auto model = std::make_shared<PolicyModel>();
        return std::make_shared<PolicyView>(model, std::make_shared<PolicyController>(model));
    });
    StartClass::registerScreen(ViewEnum::PROBLEM_VIEW, [] {
        auto model = std::make_shared<ProblemModel>();
        return std::make_shared<ProblemView>(model, std::make_shared<ProblemController>(model));
    });
    // Like the start screen, a view without model or controller.
    StartClass::registerScreen(ViewEnum::ABOUT_VIEW, [] { return std::make_shared<AboutView>(); });
    // The function itself is passed, without parentheses, so it runs when the screen is wanted and
    // not now. These four views put together whatever they need inside create, so a change to
    // their wiring belongs there and not in this list.
    StartClass::registerScreen(ViewEnum::SCHOOL_VIEW, SchoolView::create);
    StartClass::registerScreen(ViewEnum::SCHOOL_LIST_VIEW, SchoolListView::create);
    // The key is spelled the way ViewEnum declares it, so it has to be written like this here too.
    StartClass::registerScreen(ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW, SchoolSecondaryListView::create);
    StartClass::registerScreen(ViewEnum::SEARCH_SCHOOL_VIEW, SearchSchoolView::create);
    StartClass::registerScreen(ViewEnum::BOOK_VIEW, [] {
        auto model = std::make_shared<BookModel>();
        return std::make_shared<BookView>(model, std::make_shared<BookController>(model));
    });
    // bench/UnitsBench.cpp puts the same three objects together by hand, so a change to these
    // constructors has to be made there as well.
    StartClass::registerScreen(ViewEnum::UNIT_VIEW, [] {
        auto model = std::make_shared<UnitModel>();
        return std::make_shared<UnitView>(model, std::make_shared<UnitController>(model));
    });
    StartClass::registerScreen(ViewEnum::COURSE_VIEW, [] {
        auto model = std::make_shared<CourseModel>();
        return std::make_shared<CourseView>(model, std::make_shared<CourseController>(model));
    });
    // A further screen needs its headers included above and an entry of its own here, under a key
    // that no other entry uses.
    StartClass::registerScreen(ViewEnum::SENTENCE_VIEW, [] {
        auto model = std::make_shared<SentenceModel>();
        return std::make_shared<SentenceView>(model, std::make_shared<SentenceController>(model));
    });
}
