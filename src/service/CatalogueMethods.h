#pragma once
// The version check with the catalogue, the pupil's book and the address of a
// unit's content package.
#include "service/MethodTable.h"

#include <string>

namespace svc {

class CatalogueMethods {
public:
    static void install(MethodTable& table, ServiceContext& context);
    // Compares dotted version numbers ("1.10.0" > "1.9"); missing parts are 0.
    static int compareVersions(const std::string& a, const std::string& b);
    // "curriculum_C_book_B_unit_U.zip"
    static std::string packageName(long long curriculumId, long long bookId, long long unitId);
};

} // namespace svc
