#pragma once
// The area tree, schools (by area and by name), recording the school, the
// grade and class pick and joining a class by its number.
#include "service/MethodTable.h"

namespace svc {

class SchoolMethods {
public:
    static constexpr int kPageSize = 20;
    static void install(MethodTable& table, ServiceContext& context);
};

} // namespace svc
