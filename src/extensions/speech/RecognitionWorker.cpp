/*
 * Hands jobs from calling threads to one worker thread through a queue guarded by a mutex, and
 * gives each caller a future for the answer.
 */
#include "extensions/speech/RecognitionWorker.h"

namespace kx {

// thread_ is declared last, so the queue, mutex and recogniser that run() uses exist before the
// thread starts.
RecognitionWorker::RecognitionWorker(Recogniser::Config config)
    : recogniser_(std::move(config))
    , thread_([this] { run(); })
{
}

RecognitionWorker::~RecognitionWorker()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Destroying a queued task breaks its promise: get() on that future throws instead of
        // waiting for ever.
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

std::future<std::string> RecognitionWorker::submit(std::function<std::string(Recogniser&)> job)
{
    std::packaged_task<std::string(Recogniser&)> task(std::move(job));
    auto future = task.get_future();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(task));
    }
    wake_.notify_one();
    return future;
}

void RecognitionWorker::run()
{
    for (;;) {
        std::packaged_task<std::string(Recogniser&)> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            task = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs outside the lock, so submit() never waits for a decode; an exception from the job
        // lands in its future.
        task(recogniser_);
    }
}

} // namespace kx
