/*
 * read() walks the file once, remembers the atlas named last, and hands each texture line to
 * parse(), which leaves the digits to number(). A sequence becomes one TextureSpec per frame, all
 * with the same size, so callers never see the braces. The first malformed line discards the whole
 * result.
 */
#pragma once
// Reads the canonical list of atlas textures (tools/atlas/names.txt): one
// "name WIDTHxHEIGHT" a line, "name{0..N}" for a numbered frame sequence,
// "@atlas" to start the textures of one atlas, "#" for comments.
#include <fstream>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

struct TextureSpec {
    std::string atlas;
    std::string name;
    int width = 0;
    int height = 0;
};

class TextureList {
public:
    // Empty with error set when the file is missing or a line is malformed.
    static std::vector<TextureSpec> read(const std::string& path, std::string* error)
    {
        std::vector<TextureSpec> out;
        std::ifstream in(path);
        if (!in) {
            *error = "cannot read " + path;
            return {};
        }
        std::string atlas;
        int number = 0;
        for (std::string text; std::getline(in, text);) {
            // Counts skipped lines too, so the number in an error matches the line in the file.
            ++number;
            if (text.empty() || text[0] == '#')
                continue;
            if (text[0] == '@') {
                atlas = text.substr(1);
                continue;
            }
            std::string name;
            // first stays -1 unless the line holds a sequence; number() cannot yield a negative
            // value.
            int first = -1, last = -1, w = 0, h = 0;
            if (atlas.empty() || !parse(text, &name, &first, &last, &w, &h)) {
                *error = path + ":" + std::to_string(number) + ": not \"name WxH\" under an @atlas line";
                return {};
            }
            if (first >= 0) {
                // Both ends belong to the sequence: dot{0..2} gives dot0, dot1 and dot2.
                for (int i = first; i <= last; ++i)
                    out.push_back({atlas, name + std::to_string(i), w, h});
            } else {
                out.push_back({atlas, name, w, h});
            }
        }
        return out;
    }

private:
    static bool number(const std::string& s, int* value)
    {
        // Six digits at most keep std::stoi within int; signs and blanks are refused.
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        *value = std::stoi(s);
        return true;
    }

    // "name WxH" or "name{A..B} WxH".
    static bool parse(const std::string& text, std::string* name, int* first, int* last, int* w, int* h)
    {
        std::istringstream ls(text);
        std::string head, size, rest;
        if (!(ls >> head >> size) || (ls >> rest))
            return false;
        const auto x = size.find('x');
        if (x == std::string::npos || !number(size.substr(0, x), w) || !number(size.substr(x + 1), h))
            return false;
        const auto brace = head.find('{');
        *name = head.substr(0, brace);
        if (name->empty())
            return false;
        for (char c : *name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
                return false;
        if (brace == std::string::npos)
            return true;
        // For waiting{0..23}, brace is 7 and dots is 9, so one character from 8 gives 0 and two
        // from 11 give 23. The test for the closing brace comes first and guarantees a character
        // after the dots, so the second length cannot fall below 0.
        const auto dots = head.find("..", brace);
        return head.back() == '}' && dots != std::string::npos && number(head.substr(brace + 1, dots - brace - 1), first)
            && number(head.substr(dots + 2, head.size() - dots - 3), last) && *first <= *last;
    }
};
