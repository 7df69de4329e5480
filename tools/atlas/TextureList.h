#pragma once
// Reads the canonical list of atlas textures (tools/atlas/names.txt): one
// "name WIDTHxHEIGHT" a line, "name{0..N}" for a numbered frame sequence,
// "@atlas" to start the textures of one atlas, "#" for comments.
#include <fstream>
#include <regex>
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
        static const std::regex line(R"(^([A-Za-z0-9_-]+)(\{(\d+)\.\.(\d+)\})?\s+(\d+)x(\d+)\s*$)");
        std::string atlas;
        int number = 0;
        for (std::string text; std::getline(in, text);) {
            ++number;
            if (text.empty() || text[0] == '#')
                continue;
            if (text[0] == '@') {
                atlas = text.substr(1);
                continue;
            }
            std::smatch m;
            if (!std::regex_match(text, m, line) || atlas.empty()) {
                *error = path + ":" + std::to_string(number) + ": not \"name WxH\" under an @atlas line";
                return {};
            }
            const int w = std::stoi(m[5]);
            const int h = std::stoi(m[6]);
            if (m[2].matched) {
                for (int i = std::stoi(m[3]); i <= std::stoi(m[4]); ++i)
                    out.push_back({atlas, m[1].str() + std::to_string(i), w, h});
            } else {
                out.push_back({atlas, m[1], w, h});
            }
        }
        return out;
    }
};
