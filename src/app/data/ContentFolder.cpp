/*
 * Builds the paths of unit content from a storage folder that can be overridden.
 */
#include "app/data/ContentFolder.h"

#include "app/mobile/framework/Framework.h"

namespace {
// Created on first use, so it is ready however early a caller needs it.
std::string& dirRef()
{
    static std::string dir;
    return dir;
}
} // namespace

void ContentFolder::setStoreDir(const std::string& dir) { dirRef() = dir; }

// Unless set, the framework's storage folder.
const std::string& ContentFolder::storeDir() { return dirRef().empty() ? Framework::storeDir : dirRef(); }

std::string ContentFolder::unitFolder(int curriculumId, int bookId, int unitId)
{
    // Both "/data" and "/data/" lead to "/data/resource/curriculum_1_book_2_unit_3".
    std::string base = storeDir();
    if (!base.empty() && base.back() != '/')
        base += '/';
    return base + "resource/curriculum_" + std::to_string(curriculumId) + "_book_" + std::to_string(bookId) +
           "_unit_" + std::to_string(unitId);
}
