#pragma once
// Scores a reading word by word with PocketSphinx by goodness of
// pronunciation: the request's words are force-aligned to the audio, the same
// audio is decoded with a free phone loop, and each word's value is how much
// worse (in nats, per frame of a phone at the reader's pace) the expected
// phones explain its frames than the best free phones do.
//
// The audio comes in as it is recorded: begin(), feed() as often as samples
// arrive (the features are computed then), finish() once the recording has
// ended: the two passes then run at once on two decoders (one each, so
// neither search is rebuilt), each on its own copy of the features, so
// neither disturbs the other. Not thread-safe: one caller at a time, and one
// utterance fed at a time in a process, since the front end's dither draws
// from the library's one random generator.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ps_decoder_s;
struct fe_s;

namespace kx {

class Recogniser {
public:
    struct Config {
        std::string modelDir;        // acoustic model folder (…/model/en-us/en-us)
        std::string dictionary;      // pronunciation dictionary
        std::string extraDictionary; // optional "word<TAB>PHONES" lines added where the dictionary lacks them
        bool contextIndependentLoop = false; // free loop of CI phones: faster, but too kind to misread words
        // GOP mapped linearly onto 0..10, calibrated on real voices (four
        // recordings read right and with substituted words, far and near
        // ones): ten at the right words' lower quartile (-0.8; median -0.5),
        // zero 2 nats below it, where substituted words have their median
        // (-3.2; a quarter above -2.0). Synthetic voices fit the model worse
        // and score lower.
        double gopForTen = -0.8;
        double gopForZero = -2.8;
    };

    struct Word {
        std::string text;
        int firstFrame = -1, lastFrame = -1; // 10 ms frames; -1 when not aligned
        double gop = 0;                       // nats per frame, at most 0
        double nats = 0;                      // the word's whole log-likelihood ratio
        int phones = 0;                       // phones of the pronunciation aligned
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

    // One utterance at a time; begin() drops one still open. False when the
    // decoder is not loaded or the front end cannot start.
    bool begin();
    void feed(const std::int16_t* samples, std::size_t count);
    // scoredSamples: how many of the samples fed are scored (the rest is trailing silence).
    Outcome finish(const std::vector<std::vector<std::string>>& alternatives,
                   std::size_t scoredSamples = std::size_t(-1));
    int framesFed() const { return int(raw_.size() / std::max<std::size_t>(1, cepSize_)); }

    // Value 0..10 of a GOP under this configuration.
    int valueOf(double gop) const;

    static Config defaults(); // the system's en-us model and dictionary
    static std::string normalise(const std::string& word); // lower case letters, digits, inner apostrophes and hyphens

private:
    bool ensureWord(const std::string& word);
    void closeStream();
    int addExtraDictionary(const std::string& path);

    Config config_;
    ps_decoder_s* ps_ = nullptr;     // the alignment
    ps_decoder_s* loopPs_ = nullptr; // the free phone loop
    bool tried_ = false;
    bool loadedOk_ = false;
    std::string info_;

    // The utterance being fed.
    fe_s* fe_ = nullptr;
    std::size_t cepSize_ = 0; // coefficients per frame
    std::vector<float> raw_;  // every frame so far, as the front end gave it
};

} // namespace kx
