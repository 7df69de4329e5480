#pragma once
// The book choice: on the service (signed in and connected), in the student row
// and in the app state.
#include "app/mobile/framework/controller/ControllerBase.h"

#include <string>

class BookModel;

class BookController : public ControllerBase {
public:
    explicit BookController(std::shared_ptr<BookModel> model);
    ~BookController() override;
    void setVec();
    void saveServer(int curriculumId, int bookId);
    void saveStudentData(int curriculumId, int bookId);
    void saveStatement(int curriculumId, const std::string& curriculumName, int bookId, const std::string& bookName);

private:
    std::shared_ptr<BookModel> bookModel_;
};
