#include "app/data/ContentFolder.h"

namespace {
std::string& dirRef()
{
    static std::string dir;
    return dir;
}
} // namespace

void ContentFolder::setStoreDir(const std::string& dir) { dirRef() = dir; }

const std::string& ContentFolder::storeDir() { return dirRef(); }

std::string ContentFolder::unitFolder(int curriculumId, int bookId, int unitId)
{
    std::string base = dirRef();
    if (!base.empty() && base.back() != '/')
        base += '/';
    return base + "resource/curriculum_" + std::to_string(curriculumId) + "_book_" + std::to_string(bookId) +
           "_unit_" + std::to_string(unitId);
}
