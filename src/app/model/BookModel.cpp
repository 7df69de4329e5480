/*
 * Builds the book shelf's data as nested rows, one per grade, each with a header and its books as
 * children. setVec first finds the current book through the stored pupil id, then walks the grades
 * and compares each book with it. The finished array replaces the old one in the value object in
 * one step.
 */
#include "app/model/BookModel.h"

#include "app/data/BookData.h"
#include "app/data/StudentData.h"
#include "app/mobile/framework/util/Cookie.h"
#include "platform/runtime/Folders.h"

#include <string>

BookModel::BookModel()
{
    vo = std::make_shared<BookVo>();
}

int BookModel::storedStudentId()
{
    const kp::Value v = Cookie("keltura").getValue("studentId");
    if (v.is_number_integer())
        return v.get<int>();
    if (v.is_string()) {
        try {
            // A leading number is enough: "12ab" gives 12. Text without a number, or one beyond
            // the range of int, throws and ends as 0.
            return std::stoi(v.get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

void BookModel::setVec()
{
    const auto student = StudentData().getSingle(storedStudentId());
    // Null when there is no such pupil or no bookId; the isSelected test below then marks no book,
    // not even one whose id is null.
    const kp::Value currentBook = student ? student->value("bookId", kp::Value()) : kp::Value();
    BookData books;
    kp::Value vec = kp::Value::array();
    for (const auto& grade : books.getGroupedList()) {
        kp::Value children = kp::Value::array();
        for (const auto& row : books.getGradedList(grade.value("gradeId", -1))) {
            // Without a text here the row's img ends as the bare cover folder path.
            const std::string img = row.value("img", kp::Value()).is_string() ? row["img"].get<std::string>() : "";
            children.push_back({{"id", row["id"]},
                                {"curriculumId", row["curriculumId"]},
                                {"img", kp::Folders::applicationDir() + "/resource/cover/" + img},
                                {"name", row.value("name", kp::Value()).is_string() ? row["name"] : kp::Value("")},
                                {"sequence", row["sequence"]},
                                {"isSelected", !currentBook.is_null() && currentBook == row["id"]}});
        }
        vec.push_back({{"header", grade["gradeName"].is_string() ? grade["gradeName"] : kp::Value("")},
                       {"children", std::move(children)}});
    }
    bookVo().vec = std::move(vec);
}
