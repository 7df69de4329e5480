/*
 * Records a chosen curriculum and book in three independent places, each with its own method: the
 * remote service, the stored student row and the in-memory Statement. Only saveServer waits for an
 * outcome; it registers temporary listeners for the answer and the fault, and whichever comes
 * first removes both. The pupil's id from Statement decides whether the service is asked and which
 * row is written.
 */
#include "app/controller/BookController.h"

#include "app/ane/Expand.h"
#include "app/ane/Network.h"
#include "app/data/StudentData.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/model/BookModel.h"
#include "app/model/Statement.h"

BookController::BookController(std::shared_ptr<BookModel> model) : ControllerBase(model), bookModel_(std::move(model))
{
}

BookController::~BookController()
{
    // The listeners capture this, so they must not outlive the controller.
    messager->removeListenersOf(this);
}

void BookController::setVec()
{
    bookModel_->setVec();
}

void BookController::saveServer(int curriculumId, int bookId)
{
    const int studentId = Statement::getInstance().studentId;
    // Returns before the indicator is shown, since no answer would come to close it.
    if (!Network::isConnected() || studentId <= 0)
        return;
    Expand::Loading("正在请求服务器");
    // One answer per choice: a listener left from an earlier choice goes first.
    messager->removeListenersOf(this);
    // Registered before the call is sent, so the answer finds its listener.
    messager->addEventListener(ServiceEvent::SET_BOOKID_COMPLETE, this, [this](AppEvent&) {
        messager->removeListenersOf(this);
        Expand::LoadingClose();
    });
    // A call that fails in transport brings no answer: the indicator would stay up.
    messager->addEventListener(ServiceManager::SERVICE_FAULT, this, [this](AppEvent& e) {
        // Faults of other remote methods arrive here too; they must leave this request's listeners
        // and indicator alone.
        if (!e.data.is_object() || e.data.value("method", "") != "Student.set_bookid")
            return;
        messager->removeListenersOf(this);
        Expand::LoadingClose();
        PopupManager::showNetworkPopup();
    });
    ServiceManager::setBookId(studentId, curriculumId, bookId);
}

void BookController::saveStudentData(int curriculumId, int bookId)
{
    const int studentId = Statement::getInstance().studentId;
    Student student;
    student.curriculumId = curriculumId;
    student.bookId = bookId;
    StudentData data;
    // A signed-in pupil's row is only updated here, not added when absent.
    if (studentId > 0) {
        student.id = studentId;
        data.update(student);
        return;
    }
    // Without a signed-in pupil the choice lives in row 0: choosing book 12 first adds a row with
    // id 0 and bookId 12, and a later choice of book 15 updates that same row.
    student.id = 0;
    if (data.getSingle(0))
        data.update(student);
    else
        data.add(student);
}

void BookController::saveStatement(int curriculumId, const std::string& curriculumName, int bookId,
                                   const std::string& bookName)
{
    Statement& s = Statement::getInstance();
    s.curriculumId = curriculumId;
    s.curriculumName = curriculumName;
    s.bookId = bookId;
    s.bookName = bookName;
}
