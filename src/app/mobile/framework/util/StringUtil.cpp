/*
 * Trims, pads, fills in and cleans text, and aligns two lists of words. The functions keep no
 * state and return new values, leaving their input as it was. Placeholder filling accepts
 * parameters of mixed types and renders them with valueText or, for integers, through a 32-bit
 * conversion. Sentence cleaning finishes with the same trimming that callers can use directly.
 * Word alignment fills a table of edit costs, then walks it backwards to decide which source words
 * were matched.
 */
#include "app/mobile/framework/util/StringUtil.h"

#include "app/mobile/framework/util/valueText.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A value as a 32-bit integer: numbers cut toward zero and wrapped, texts parsed.
std::int32_t toInt32(const kp::Value& v)
{
    double d = 0;
    if (v.is_number())
        d = v.get<double>();
    else if (v.is_boolean())
        d = v.get<bool>() ? 1 : 0;
    else if (v.is_string()) {
        const std::string s = v.get<std::string>();
        char* end = nullptr;
        // strtod reads the longest numeric prefix, so "12abc" gives 12; when nothing is read, end
        // stays at the start and the result is 0.
        d = std::strtod(s.c_str(), &end);
        if (end == s.c_str())
            d = 0;
    }
    // Infinity and NaN have no integer value and become 0, as does a value of any type not handled
    // above.
    if (!std::isfinite(d))
        return 0;
    // The remainder modulo 2^32 fits in 64 bits, and going through int64 keeps negative values
    // defined, which a direct cast to unsigned would not. 4294967297 becomes 1, 3000000000 becomes
    // -1294967296 and -1.9 becomes -1.
    const double wrapped = std::fmod(std::trunc(d), 4294967296.0);
    const auto u = static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped));
    return static_cast<std::int32_t>(u);
}

// Words folded once, so that comparing them in the table is cheap.
std::vector<QString> folded(const std::vector<std::string>& words)
{
    std::vector<QString> out;
    out.reserve(words.size());
    for (const std::string& w : words)
        out.push_back(QString::fromStdString(w).toCaseFolded());
    return out;
}

} // namespace

std::string StringUtil::trimFront(const std::string& text, const std::string& ch)
{
    if (ch.empty())
        return text;
    // Only the first byte of ch is used, so a multi-byte character cannot be stripped as a unit.
    const char c = ch[0];
    std::size_t i = 0;
    while (i < text.size() && text[i] == c)
        ++i;
    return text.substr(i);
}

std::string StringUtil::trimBack(const std::string& text, const std::string& ch)
{
    if (ch.empty())
        return text;
    const char c = ch[0];
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == c)
        --n;
    return text.substr(0, n);
}

std::string StringUtil::trim(const std::string& text, const std::string& ch)
{
    // The ends are stripped before the control characters are deleted, so in "\t a" the tab
    // shields the space and the result is " a".
    std::string out = trimBack(trimFront(text, ch), ch);
    std::erase_if(out, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
    return out;
}

std::string StringUtil::removeSpace(const std::string& text)
{
    std::string out = text;
    std::erase(out, ' ');
    return out;
}

std::string StringUtil::stringToCharacter(const std::string& text)
{
    if (text.empty())
        return {};
    // The lead byte tells the length of a UTF-8 sequence: "é" starts with 0xC3, so two bytes are
    // taken. A stray continuation byte counts as one.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t len = 1;
    if (lead >= 0xF0)
        len = 4;
    else if (lead >= 0xE0)
        len = 3;
    else if (lead >= 0xC0)
        len = 2;
    // The limit keeps a sequence cut off at the end of the text within bounds.
    return text.substr(0, std::min(len, text.size()));
}

std::string StringUtil::formatStr(const std::string& text, const std::vector<kp::Value>& params)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break; // a trailing "%" is dropped
        const char d = text[++i];
        // When the parameters run out, a null value stands in, which "%d" prints as 0.
        const kp::Value param = next < params.size() ? params[next] : kp::Value();
        ++next;
        if (d == 's' || d == 'S')
            out += valueText(param);
        else if (d == 'd' || d == 'D')
            out += std::to_string(toInt32(param));
    }
    return out;
}

std::string StringUtil::format(const std::string& text, const std::vector<kp::Value>& args)
{
    std::string out = text;
    for (std::size_t n = 0; n < args.size(); ++n) {
        const std::string key = "{" + std::to_string(n) + "}";
        const std::string value = valueText(args[n]);
        std::size_t pos = 0;
        while ((pos = out.find(key, pos)) != std::string::npos) {
            out.replace(pos, key.size(), value);
            // Skipping past the inserted value stops an argument that contains its own key from
            // looping forever. Later keys are still found in inserted text: "{0}" with arguments
            // "{1}" and "x" ends as "x".
            pos += value.size();
        }
    }
    return out;
}

std::string StringUtil::toSequence(int n)
{
    const char* suffix = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

std::string StringUtil::leadingZero(long long v, int len)
{
    std::string s = std::to_string(v);
    // Negative numbers and those already long enough are returned unpadded; 7 with length 3 gives
    // "007".
    if (v < 0 || static_cast<int>(s.size()) >= len)
        return s;
    return std::string(static_cast<std::size_t>(len) - s.size(), '0') + s;
}

std::string StringUtil::filter(const std::string& text)
{
    std::string s = text;
    for (char& c : s) {
        switch (c) {
        case '.': case ',': case '?': case '!': case ';': case ':': case '"': case '(': case ')':
            c = ' ';
            break;
        default:
            break;
        }
    }
    // Leftmost non-overlapping matches of (\S)\s+(\S), each folded to "$1 $2".
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (!isWhite(s[i]) && i + 1 < s.size() && isWhite(s[i + 1])) {
            std::size_t j = i + 1;
            while (j < s.size() && isWhite(s[j]))
                ++j;
            // A white run that reaches the end has no second word, so it is copied as it is and
            // left to trim().
            if (j < s.size()) {
                out += s[i];
                out += ' ';
                out += s[j];
                // The second character is consumed by the match and cannot begin the next one. A
                // one-letter word therefore shields the gap after it: "a b  c" keeps both spaces
                // before "c".
                i = j + 1;
                continue;
            }
        }
        out += s[i];
        ++i;
    }
    return trim(out);
}

std::vector<int> StringUtil::LevenshteinDistance(const std::vector<std::string>& source,
                                                 const std::vector<std::string>& target)
{
    const std::size_t n = source.size();
    const std::size_t m = target.size();
    if (n == 0)
        return {};
    // Marks start at 1, so words the walk back never reaches count as missing; an empty target
    // leaves them all at 1.
    std::vector<int> marks(n, 1);
    if (m == 0)
        return marks;

    // i and j count from 1, as the table does.
    const std::vector<QString> src = folded(source);
    const std::vector<QString> tgt = folded(target);
    auto differs = [&](std::size_t i, std::size_t j) { return src[i - 1] == tgt[j - 1] ? 0 : 1; };
    std::vector<std::vector<int>> D(n + 1, std::vector<int>(m + 1, 0));
    // The first column and row are the costs against an empty list: i deletions or j insertions.
    for (std::size_t i = 0; i <= n; ++i)
        D[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j)
        D[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const int c = differs(i, j);
            D[i][j] = std::min({D[i - 1][j] + 1, D[i][j - 1] + 1, D[i - 1][j - 1] + c});
            if (i > 2 && j > 2) {
                // Lets two neighbouring words swap places for a cost of 1. For "the red big"
                // against "the big red", D[3][3] becomes D[1][1] + 1 = 1, where two substitutions
                // would cost 2.
                const int t = D[i - 2][j - 2] + 1 + differs(i - 1, j) + differs(i, j - 1);
                if (t < D[i][j])
                    D[i][j] = t;
            }
        }
    }

    enum class Step { Diagonal, Up, Left };
    std::size_t i = n;
    std::size_t j = m;
    while (i > 0 && j > 0) {
        const int k = std::min({D[i - 1][j], D[i][j - 1], D[i - 1][j - 1]});
        Step step;
        // The walk back prefers the diagonal when costs tie. The inner tests turn it sideways
        // where the neighbouring costs tie too, so that a word can still pair with an earlier one.
        // In the swap above this steps left, matches "big" and marks only "red" with 1.
        if (k == D[i - 1][j - 1]) {
            step = Step::Diagonal;
            if (i >= 2 && j >= 2 && D[i - 1][j - 1] != D[i - 2][j - 2]) {
                if (D[i - 1][j - 1] == D[i][j - 1] && D[i - 1][j - 2] == D[i][j - 1])
                    step = Step::Left;
                else if (D[i - 1][j - 1] == D[i - 1][j] && D[i - 2][j - 1] == D[i - 1][j])
                    step = Step::Up;
            }
        } else if (k == D[i - 1][j]) {
            step = Step::Up;
            if (j >= 2 && D[i - 1][j] == D[i][j - 1] && D[i - 1][j - 2] == D[i][j - 1])
                step = Step::Left;
        } else {
            step = Step::Left;
        }
        switch (step) {
        case Step::Diagonal:
            // An unchanged cost on the diagonal counts as a match, a changed one as a different
            // word.
            marks[i - 1] = k != D[i][j] ? 1 : 0;
            --i;
            --j;
            break;
        case Step::Up:
            marks[i - 1] = 1;
            --i;
            break;
        case Step::Left:
            // A left step passes over a target word with no source word, so there is no mark to
            // set.
            --j;
            break;
        }
    }
    // Words left over at the start stay marked 1.
    return marks;
}
