/*
 * Creates the SchoolSecondaryListVo that serves as the model's value object.
 */
#include "app/model/SchoolSecondaryListModel.h"

#include "app/model/vo/SchoolSecondaryListVo.h"

SchoolSecondaryListModel::SchoolSecondaryListModel()
{
    vo = std::make_shared<SchoolSecondaryListVo>();
}
