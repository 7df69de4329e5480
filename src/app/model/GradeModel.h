#pragma once
// The three senior-high grades and the twenty class labels, and the collections
// built from them: {id: position, grade: label} and {id: position, classes: label}.
#include "app/mobile/framework/model/ModelBase.h"

#include <memory>
#include <string>
#include <vector>

class GradeVo;

class GradeModel : public ModelBase {
public:
    GradeModel();

    static const std::vector<std::string>& grades();
    static const std::vector<std::string>& classes();

    // Rebuild the collections from the label lists.
    void setGradeCollection();
    void setClassCollection();

    GradeVo& gradeVo() const;
};
