#pragma once
// Text helpers. filter() cleans a sentence before it goes to the speech recogniser;
// LevenshteinDistance() aligns the words that were heard with the words expected.
#include "platform/runtime/Value.h"

#include <string>
#include <vector>

class StringUtil {
public:
    // Strips the first character of ch from both ends, then deletes every tab, line
    // feed and carriage return anywhere in the text.
    static std::string trim(const std::string& text, const std::string& ch = " ");
    static std::string trimFront(const std::string& text, const std::string& ch);
    static std::string trimBack(const std::string& text, const std::string& ch);
    static std::string removeSpace(const std::string& text);
    // The first (UTF-8) character of the text.
    static std::string stringToCharacter(const std::string& text);

    // printf-style: "%s" and "%d" (either case) take the next parameter, any other
    // directive takes one and writes nothing; a trailing "%" is dropped.
    static std::string formatStr(const std::string& text, const std::vector<kp::Value>& params);
    // "{0}", "{1}", ... replaced by the argument of that number, everywhere.
    static std::string format(const std::string& text, const std::vector<kp::Value>& args);

    static std::string toSequence(int n);
    static std::string leadingZero(long long v, int len);

    // Punctuation to spaces, runs of white space between two words folded to one
    // space (one left-to-right scan, matches do not overlap), then trim().
    static std::string filter(const std::string& text);

    // One mark per source word: 1 missing from or different in the target, 0 matched.
    // Words compare without regard to letter case.
    static std::vector<int> LevenshteinDistance(const std::vector<std::string>& source,
                                                const std::vector<std::string>& target);

    static int min(int a, int b) { return b < a ? b : a; }
};
