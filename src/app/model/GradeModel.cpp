/*
 * Turns two fixed label lists into list collections for the value object. The lists are built on
 * first use and shared afterwards, while each setter call makes a new collection.
 */
#include "app/model/GradeModel.h"

#include "app/model/vo/GradeVo.h"

namespace {

// The id is the label's position, so reordering a list changes the ids of its labels.
kp::ListCollectionPtr collectionOf(const std::vector<std::string>& labels, const char* field)
{
    std::vector<kp::Value> items;
    for (std::size_t i = 0; i < labels.size(); ++i)
        items.push_back(kp::Value{{"id", static_cast<int>(i)}, {field, labels[i]}});
    return std::make_shared<kp::ListCollection>(std::move(items));
}

} // namespace

GradeModel::GradeModel() { vo = std::make_shared<GradeVo>(); }

const std::vector<std::string>& GradeModel::grades()
{
    static const std::vector<std::string> list = {"高中一年级", "高中二年级", "高中三年级"};
    return list;
}

const std::vector<std::string>& GradeModel::classes()
{
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        // Labels count from 1 but ids from 0: class 1 gets id 0 and class 20 gets id 19.
        for (int n = 1; n <= 20; ++n)
            out.push_back("（" + std::to_string(n) + "）班");
        return out;
    }();
    return list;
}

void GradeModel::setGradeCollection() { gradeVo().gradeListCollection = collectionOf(grades(), "grade"); }

void GradeModel::setClassCollection() { gradeVo().classesListCollection = collectionOf(classes(), "classes"); }

GradeVo& GradeModel::gradeVo() const { return static_cast<GradeVo&>(*vo); }
