/*
 * Turns a sentence record into the XML request for the speech extension, and the extension's XML
 * result into a score and coloured HTML. A record without "|" is sent as one sentence, one with
 * "|" as a list of alternatives. On the way back the marker found in the result text picks the
 * path, so colouring needs the same record that made the request. The functions share no state:
 * each one that needs the XML parses it again, and unreadable XML yields no values.
 */
#include "app/view/element/SentenceReading.h"

#include "app/mobile/framework/util/StringUtil.h"

#include <pugixml.hpp>

#include <algorithm>

namespace {

// What the request carries as text; the extension parses the request as XML.
std::string escaped(const std::string& text)
{
    // Working in a single pass keeps the ampersands of the written entities from being escaped a
    // second time. Quotes stay as they are, because the text goes into element content and not
    // into an attribute.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::vector<std::string> split(const std::string& text, char sep)
{
    // Gives one piece more than there are separators, so the result is never empty: "a||b" gives
    // "a", "" and "b", and an empty text gives one empty piece. That is why timeLimit() may call
    // back() without a check.
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(sep, from);
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}

std::string oneReadingText(const std::string& record)
{
    std::string text = StringUtil::filter(record);
    // A hyphen that is still there becomes a space, so the halves of a hyphenated word count as
    // two words in the time limit.
    std::replace(text.begin(), text.end(), '-', ' ');
    return text;
}

bool isLonePunctuation(const std::string& t) { return t == "?" || t == "!" || t == "," || t == "."; }

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

pugi::xml_node argumentsOf(const pugi::xml_document& doc) { return doc.child("invoke").child("arguments"); }

} // namespace

std::vector<std::string> SentenceReading::splitSpaces(const std::string& text) { return split(text, ' '); }

std::vector<std::string> SentenceReading::alternatives(const std::string& record) { return split(record, '|'); }

std::string SentenceReading::request(const std::string& record)
{
    const auto parts = alternatives(record);
    if (parts.size() == 1)
        return "<invoke name=\"SpAnalyzeOneSentence\" returntype=\"xml\"><arguments><number>10</number><string>" +
               escaped(oneReadingText(record)) + "</string></arguments></invoke>";
    std::string xml = "<invoke name=\"SpMultipleChoice\" returntype=\"xml\"><arguments><number>10</number><array>";
    // The id is the alternative's zero-based position, the same order in which tokens() later
    // looks up the chosen one.
    for (std::size_t i = 0; i < parts.size(); ++i)
        xml += "<property id=\"" + std::to_string(i) + "\"><string>" + escaped(StringUtil::filter(parts[i])) +
               "</string></property>";
    return xml + "</array></arguments></invoke>";
}

int SentenceReading::timeLimit(const std::string& record)
{
    const auto parts = alternatives(record);
    // With alternatives, the last one alone sets the limit.
    const std::string last = parts.size() == 1 ? oneReadingText(record) : StringUtil::filter(parts.back());
    // Five pieces give 5000 + 5 * 1000 = 10000 ms, and from 25 pieces on the result stays at
    // 30000. Empty pieces between double spaces count too.
    const long long pieces = static_cast<long long>(splitSpaces(last).size());
    return static_cast<int>(std::min<long long>(BASE_MS + PER_WORD_MS * pieces, MAX_MS));
}

bool SentenceReading::isScored(const std::string& result)
{
    // This is a plain text search without parsing, so a result that passes may still give no
    // values; score() and colour() handle that case themselves.
    return (contains(result, ONE_SENTENCE_DONE) || contains(result, MULTI_CHOICE_DONE)) && contains(result, "array");
}

std::vector<int> SentenceReading::values(const std::string& result)
{
    std::vector<int> out;
    pugi::xml_document doc;
    if (!doc.load_string(result.c_str()))
        return out;
    // Missing nodes are null handles in pugixml and can be chained, so a result without the array
    // gives an empty list. A property without a number still adds 0, which keeps the later values
    // in step with their tokens; a 12 is stored as 10.
    for (pugi::xml_node p : argumentsOf(doc).child("array").children("property"))
        out.push_back(std::clamp(p.child("number").text().as_int(0), 0, 10));
    return out;
}

std::optional<int> SentenceReading::chosen(const std::string& result)
{
    pugi::xml_document doc;
    if (!doc.load_string(result.c_str()))
        return std::nullopt;
    int k = 0;
    // The choice is read from the second "number" child, the first being skipped. An empty one
    // gives -1, which tokens() rejects as out of range.
    for (pugi::xml_node n : argumentsOf(doc).children("number"))
        if (k++ == 1)
            return n.text().as_int(-1);
    return std::nullopt;
}

int SentenceReading::score(const std::string& result)
{
    if (!isScored(result))
        return 0;
    const auto v = values(result);
    if (v.empty())
        return 0;
    // Multiplying before dividing keeps the tens digit's remainder: 7, 8 and 8 sum to 23 and 230 /
    // 3 gives 76, where dividing first would give 70.
    long long sum = 0;
    for (int x : v)
        sum += x;
    // Values are 0..10, so the integer quotient is the truncated mean times 10.
    return static_cast<int>(10 * sum / static_cast<long long>(v.size()));
}

std::string SentenceReading::styleClass(int value)
{
    if (value <= 5)
        return "red";
    if (value <= 7)
        return "blue";
    return "green";
}

std::vector<std::string> SentenceReading::tokens(const std::string& record, const std::string& result)
{
    std::vector<std::string> t;
    if (contains(result, ONE_SENTENCE_DONE)) {
        t = splitSpaces(record);
        for (std::size_t p = 0; p < t.size(); ++p) {
            if (isLonePunctuation(t[p]))
                t.erase(t.begin() + p);
            for (const char* joined : {"...", "-"}) {
                // The erase above, or the first round of this loop, may have shortened the list to
                // p entries, so the bound must be tested before the access.
                if (p >= t.size() || t[p] != joined)
                    continue;
                if (p == 0) {
                    if (t.size() > 1) {
                        // At the start there is no earlier word to join, so the mark goes in front
                        // of the next one; elsewhere it is attached to the word before it, and
                        // "Well - yes" becomes "Well -" and "yes".
                        t[1] = t[0] + " " + t[1];
                        t.erase(t.begin());
                    }
                } else {
                    t[p - 1] += std::string(" ") + joined;
                    t.erase(t.begin() + p);
                }
            }
        }
        return t;
    }
    const auto k = chosen(result);
    const auto parts = alternatives(record);
    // Without a usable choice the list stays empty, which colour() reports as no colouring.
    if (!k || *k < 0 || *k >= static_cast<int>(parts.size()))
        return t;
    t = splitSpaces(parts[*k]);
    for (std::size_t p = 0; p < t.size(); ++p)
        if (isLonePunctuation(t[p]))
            t.erase(t.begin() + p);
    return t;
}

std::optional<std::string> SentenceReading::colour(const std::string& record, const std::string& result)
{
    if (!isScored(result))
        return std::nullopt;
    const bool multi = !contains(result, ONE_SENTENCE_DONE);
    const auto t = tokens(record, result);
    if (multi && t.empty())
        return std::nullopt;
    const auto v = values(result);
    std::string out = "<span class='font'>";
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A token without a value (the request had fewer words) stays black.
        const std::string cls = i < v.size() ? styleClass(v[i]) : "black";
        bool space = true;
        // For alternatives, a token such as "A." with punctuation as its second character is
        // written without a space after it.
        if (multi && t[i].size() > 1) {
            const char second = t[i][1];
            space = !(second == ',' || second == '.' || second == '?' || second == '!');
        }
        out += "<span class='" + cls + "'>" + t[i] + (space ? " " : "") + "</span>";
    }
    return out + "</span>";
}
