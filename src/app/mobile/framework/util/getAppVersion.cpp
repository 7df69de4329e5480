/*
 * Returns the version string that kp::Lifecycle reports, unchanged.
 */
#include "app/mobile/framework/util/getAppVersion.h"

#include "platform/runtime/Lifecycle.h"

std::string getAppVersion()
{
    return kp::Lifecycle::version();
}
