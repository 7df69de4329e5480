// keltura-score FILE.wav "TEXT": prints the answer the speech extension gives
// for that recording and that textbook reading (alternatives separated by "|").
// With --detail, also each word's frames and goodness of pronunciation.
#include "extensions/speech/Recogniser.h"
#include "extensions/speech/SpeechRequest.h"
#include "extensions/speech/SpeechScorer.h"
#include "extensions/speech/WavFile.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    bool detail = false;
    bool triphoneLoop = false;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--detail") == 0)
            detail = true;
        else if (std::strcmp(argv[i], "--triphone-loop") == 0)
            triphoneLoop = true;
        else
            rest.emplace_back(argv[i]);
    }
    if (rest.size() != 2) {
        std::fprintf(stderr, "usage: keltura-score [--detail] [--triphone-loop] FILE.wav \"TEXT\"\n");
        return 2;
    }
    std::vector<std::int16_t> pcm;
    std::string error;
    if (!kx::WavFile::read(rest[0], pcm, &error)) {
        std::fprintf(stderr, "keltura-score: %s\n", error.c_str());
        return 1;
    }
    kx::Recogniser::Config config = kx::Recogniser::defaults();
    config.contextIndependentLoop = !triphoneLoop;
    kx::Recogniser recogniser(config);
    std::string info;
    if (!recogniser.load(&info)) {
        std::fprintf(stderr, "keltura-score: %s\n", info.c_str());
        return 1;
    }
    kx::SpeechRequest request = kx::SpeechRequest::fromReading(rest[1]);
    std::cout << kx::SpeechScorer::answer(recogniser, pcm, request) << "\n";
    if (detail) {
        kx::Recogniser::Outcome o = recogniser.assess(pcm, request.words);
        std::cout << "aligned " << o.aligned << ", alternative " << o.chosen << ", " << o.frames << " frames\n";
        for (const auto& w : o.words)
            std::cout << "  " << w.text << "\t" << w.firstFrame << "-" << w.lastFrame << "\tgop " << w.gop
                      << "\tvalue " << w.value << "\n";
    }
    return 0;
}
