#pragma once
// The app state: who is signed in, where the pupil is in the book, the sync times,
// the pickers' choices and remembered scroll positions. Plain fields, one instance.
#include "extensions/social/SocialSdk.h"

#include <memory>
#include <optional>
#include <string>

// The values, apart from the singleton, so that they can go back to their start values as one.
struct StatementValues {
    int studentId = 0;
    std::optional<std::string> username;
    std::optional<std::string> realname;
    std::optional<std::string> avatar;
    int classId = 0;
    std::optional<std::string> className;
    int schoolId = -1;
    std::optional<std::string> schoolName;
    int curriculumId = 0;
    std::optional<std::string> curriculumName;
    int bookId = 0;
    std::optional<std::string> bookName;
    int unitId = 0;
    std::optional<std::string> unitName;
    int courseId = 0;
    std::optional<std::string> courseName;
    std::optional<std::string> coursePage;
    int sentenceId = 0;
    int syncTime = 0;
    int localTime = 0;
    int provinceId = 0;
    int cityId = 0;
    int countyId = 0;
    int classBookId = 0;
    int unitViewId = 0;
    int courseViewId = 0;
    int studentLoginId = 0;
    int unitPosition = 0;
    int coursePosition = 0;
    int sentencePosition = 0;
    bool isShowIcon = false;
    std::string openId;
    std::string QQnickname;
    std::string QQhead;
};

class Statement : public StatementValues {
public:
    static Statement& getInstance();

    // Only getInstance() may construct; any other construction throws std::logic_error.
    Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Every value back to what a new process holds; the social SDK object stays.
    void reset() { static_cast<StatementValues&>(*this) = StatementValues(); }

    // Whether QQ is authorised in the social SDK, asked at every call.
    bool isQQLogin() const;

    // The social SDK's object for the whole process; the native side installs its own.
    static std::shared_ptr<kx::SocialSdk> socialSdk;
};
