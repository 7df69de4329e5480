#pragma once
// Where units' content lives: "resource/curriculum_C_book_B_unit_U" in the storage folder.
#include <string>

class ContentFolder {
public:
    // The storage folder; the framework sets it at start-up.
    static void setStoreDir(const std::string& dir);
    static const std::string& storeDir();

    // The unit's content folder, ids in decimal, no trailing slash.
    static std::string unitFolder(int curriculumId, int bookId, int unitId);
};
