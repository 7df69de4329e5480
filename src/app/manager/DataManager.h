#pragma once
// The data work of start-up: the show-icon setting in the store "brenlow", the
// five feedback sounds copied once into the storage folder, and the catalogue
// refresh that answers "checkVersionDone".
//
//   DataManager::init();          // once, first of the managers
//   DataManager::getIsShowIcon(); // the setting, mirrored into Statement
//
// The refresh, when the version answer names a catalogue time above the stored
// one: on one connection to the shipped database with the pupil's copy attached
// as "des", in one transaction, book and unit of the copy are dropped and made
// again from the shipped tables, then refilled from the answer's books (img from
// photo) and units; the new time is stored. A failure rolls the tables back and
// keeps the old time. "dataReady" follows in every case.
#include "platform/runtime/Value.h"

#include <string>
#include <vector>

class DataManager {
public:
    static constexpr const char* STORE = "brenlow";
    static constexpr const char* IS_SHOW_ICON = "isShowIcon";
    static constexpr const char* TIME = "time";
    // The shipped database's file name, the same in both folders.
    static constexpr const char* DB_FILE = "1.5.0.db";

    static const std::vector<std::string>& sounds(); // relative paths, in copy order

    static void init();
    static bool getIsShowIcon();
    static void setIsShowIcon(bool value);

    // Steps of init and of the refresh, public for tests.
    static void copySounds();
    static void refresh(const kp::Value& versionAnswer); // ends with "dataReady"

    static void reset(); // tests: drop the listener
};
