/*
 * Gives each screen the string that identifies it. The strings are the ids themselves, so two
 * screens must not share one, and code should use the constants instead of repeating the text.
 */
#pragma once
// The screen ids, the whole set.

class ViewEnum {
public:
    static constexpr const char* BOOK_VIEW = "bookView";
    // The id is "homeView", not "reportView"; searching for the text of one name will not find the
    // other.
    static constexpr const char* REPORT_VIEW = "homeView";
    static constexpr const char* UNIT_VIEW = "unitView";
    static constexpr const char* SETTING_VIEW = "settingView";
    static constexpr const char* LOGIN_VIEW = "loginView";
    static constexpr const char* COURSE_VIEW = "courseView";
    static constexpr const char* SENTENCE_VIEW = "sentenceView";
    static constexpr const char* PROFILE_VIEW = "profileView";
    static constexpr const char* SCHOOL_VIEW = "schoolView";
    static constexpr const char* SCHOOL_LIST_VIEW = "schoolListView";
    // The unusual spelling is in the value too, so both sides of a lookup must keep it.
    static constexpr const char* SCHOOL_SENCONDARY_LIST_VIEW = "schoolSencondaryListView";
    static constexpr const char* SEARCH_SCHOOL_VIEW = "searchSchoolView";
    static constexpr const char* POLICY_VIEW = "policyView";
    static constexpr const char* REGISTER_VIEW = "registerView";
    static constexpr const char* CLASS_VIEW = "classView";
    static constexpr const char* PROBLEM_VIEW = "problemView";
    static constexpr const char* ABOUT_VIEW = "aboutView";
    static constexpr const char* START_VIEW = "startView";
    static constexpr const char* GRADE_VIEW = "gradeView";
    static constexpr const char* REALNAME_VIEW = "realnameView";
};
