#pragma once
// The recogniser's own thread: jobs run one at a time, in order, and the
// decoder is only ever touched there.
#include "extensions/speech/Recogniser.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace kx {

class RecognitionWorker {
public:
    explicit RecognitionWorker(Recogniser::Config config);
    ~RecognitionWorker(); // finishes the running job, drops the queued ones

    // Runs job(recogniser) on the worker thread; the future gives its answer.
    std::future<std::string> submit(std::function<std::string(Recogniser&)> job);

private:
    void run();

    Recogniser recogniser_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<std::string(Recogniser&)>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace kx
