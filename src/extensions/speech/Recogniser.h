#pragma once
// Scores a reading word by word with PocketSphinx by goodness of
// pronunciation: the request's words are force-aligned to the audio, the same
// audio is decoded with a free phone loop, and each word's value is how much
// worse (per frame, in nats) the expected phones explain its frames than the
// best free phones do. Not thread-safe: one caller at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ps_decoder_s;

namespace kx {

class Recogniser {
public:
    struct Config {
        std::string modelDir;        // acoustic model folder (…/model/en-us/en-us)
        std::string dictionary;      // pronunciation dictionary
        std::string extraDictionary; // optional "word<TAB>PHONES" lines added where the dictionary lacks them
        bool contextIndependentLoop = true; // free loop of CI phones: about three times faster
        // GOP (nats per frame) mapped linearly onto 0..10. Calibrated on synthetic
        // voices (four espeak-ng voices, eight sentences and their misreadings):
        // correct words have a median GOP of -1.9 (a quarter below -3.1),
        // misread words a median of -5.9 (a quarter above -3.8); so correct
        // words average 8.3 and misread ones 2.9.
        double gopForTen = -2.0;
        double gopForZero = -6.0;
    };

    struct Word {
        std::string text;
        int firstFrame = -1, lastFrame = -1; // 10 ms frames; -1 when not aligned
        double gop = 0;                       // nats per frame, at most 0
        int value = 0;                        // 0..10
    };

    struct Outcome {
        bool aligned = false; // the alignment reached the end of one alternative
        int chosen = 0;       // index of the alternative read
        std::vector<Word> words; // the chosen alternative's words, one per request word
        int frames = 0;
    };

    explicit Recogniser(Config config);
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;

    // Loads the decoder once; later calls return the first answer. info says what was loaded or why not.
    bool load(std::string* info = nullptr);
    bool isLoaded() const { return ps_ != nullptr; }

    // alternatives: each a list of words as the request gives them. Needs load().
    Outcome assess(const std::vector<std::int16_t>& pcm, const std::vector<std::vector<std::string>>& alternatives);

    // Value 0..10 of a GOP under this configuration.
    int valueOf(double gop) const;

    static Config defaults(); // the system's en-us model and dictionary
    static std::string normalise(const std::string& word); // lower case letters, digits, inner apostrophes and hyphens

private:
    bool ensureWord(const std::string& word);
    int addExtraDictionary(const std::string& path);

    Config config_;
    ps_decoder_s* ps_ = nullptr;
    bool tried_ = false;
    bool loadedOk_ = false;
    std::string info_;
};

} // namespace kx
