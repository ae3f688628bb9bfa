// What opening a document costs as its file grows: a LumivexDocument reads a one-byte file
// (the baseline) and sparse files of 64 MiB and 4 GiB through the shell's mapped reading.
// Mapping touches no page, so the ratios should stay near 1.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "Lumivex/LumivexDocument.h"
#include "bench/support/RatioReporter.h"

namespace {

// A temporary directory holding one file of each size, removed at exit.
class SizedFiles {
  public:
    SizedFiles() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kit-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory");
        directory_ = pattern;
    }
    ~SizedFiles() { std::filesystem::remove_all(directory_); }

    // A file of `size` bytes, sparse beyond its first byte.
    std::filesystem::path file(off_t size) {
        const std::filesystem::path path = directory_ / std::to_string(size);
        if (std::filesystem::exists(path)) return path;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0 || write(fd, "x", 1) != 1 || ftruncate(fd, size) != 0) {
            throw std::runtime_error("cannot make " + path.string());
        }
        close(fd);
        return path;
    }

  private:
    std::filesystem::path directory_;
};

SizedFiles files;

void openRepeatedly(benchmark::State& state, off_t size) {
    const std::filesystem::path path = files.file(size);
    for (auto _ : state) {
        auto document = NSDocument::make<LumivexDocument>();
        const kit::Result<void> read = document->readFromFile(path, "Any file");
        benchmark::DoNotOptimize(read);
        if (!read) state.SkipWithError(read.error().message.c_str());
    }
}

void OpenDocument_Baseline(benchmark::State& state) {
    openRepeatedly(state, 1);
}
void OpenDocument_64MiB(benchmark::State& state) {
    openRepeatedly(state, off_t{64} << 20);
}
void OpenDocument_4GiB(benchmark::State& state) {
    openRepeatedly(state, off_t{4} << 30);
}

}  // namespace

BENCHMARK(OpenDocument_Baseline)->Name("OpenDocument/Baseline");
BENCHMARK(OpenDocument_64MiB)->Name("OpenDocument/64MiB");
BENCHMARK(OpenDocument_4GiB)->Name("OpenDocument/4GiB");

int main(int argc, char** argv) {
    return kit::runBenchmarksWithRatios(argc, argv);
}
