#pragma once
// The catalogue grouped by grade, with the current book of the stored pupil marked.
#include "app/mobile/framework/model/ModelBase.h"
#include "app/model/vo/BookVo.h"

class BookModel : public ModelBase {
public:
    BookModel();
    BookVo& bookVo() const { return static_cast<BookVo&>(*vo); }
    void setVec();
    // The stored pupil's id: the store "keltura"'s studentId, 0 when absent.
    static int storedStudentId();
};
