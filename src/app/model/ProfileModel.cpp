/*
 * Sets a fresh ProfileVo as the model's value object at construction.
 */
#include "app/model/ProfileModel.h"

#include "app/model/vo/ProfileVo.h"

ProfileModel::ProfileModel()
{
    vo = std::make_shared<ProfileVo>();
}
