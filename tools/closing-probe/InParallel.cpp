#include "tools/closing-probe/InParallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kit::probe {

Result<void> inParallel(std::size_t count, int jobs,
                        const std::function<Result<void>(std::size_t)>& work,
                        const std::function<void(std::size_t, std::size_t)>& progress) {
    std::atomic<std::size_t> next{0}, done{0};
    std::mutex mutex;
    std::optional<Error> firstError;
    const std::size_t threadCount = std::min<std::size_t>(std::max(jobs, 1), count);
    std::atomic<std::size_t> working{threadCount};
    {
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < threadCount; ++t) {
            threads.emplace_back([&] {
                for (std::size_t i; (i = next++) < count; ++done) {
                    if (Result<void> one = work(i); !one) {
                        std::lock_guard lock(mutex);
                        if (!firstError) firstError = one.error();
                        next = count;
                    }
                }
                --working;
            });
        }
        while (working > 0) {
            progress(done, count);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (firstError) return *firstError;
    progress(done, count);
    return {};
}

}  // namespace kit::probe
