// What reading a saver bundle's description costs a line as it grows from 100 lines (the
// baseline) to 100,000: valid "X-" keys, a line that GLib refuses last, and a key given twice
// last. Every iteration reads 100,000 lines in all, in as many copies of the text as that
// takes, so a reader whose time grows as the text does shows ratios near 1.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/RatioReporter.h"
#include "platform/screensaver/BundleDescription.h"

namespace {

constexpr int linesRead = 100'000;

// "X-" and three of 62 letters and digits: keys of 100,000 lines fit in the size limit.
std::string extensionKey(int index) {
    static constexpr char symbols[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string key = "X-";
    for (int i = 0; i < 3; ++i, index /= 62) key += symbols[index % 62];
    return key;
}

enum class Ending { valid, refusedLine, repeatedKey };

// A description of `lines` lines, ending as said.
std::string description(int lines, Ending ending) {
    std::string text = "[Saver]\nModule=q\nPrincipalClass=Q\nName=Q\n";
    const int keys = lines - 4 - (ending == Ending::valid ? 0 : 1);
    for (int i = 0; i < keys; ++i) text += extensionKey(i) + "=\n";
    if (ending == Ending::refusedLine) text += "not a line of a key file\n";
    if (ending == Ending::repeatedKey) text += extensionKey(0) + "=\n";
    return text;
}

void parseRepeatedly(benchmark::State& state, int lines, Ending ending) {
    const std::string text = description(lines, ending);
    for (auto _ : state) {
        for (int copy = 0; copy < linesRead / lines; ++copy) {
            const auto parsed = kit::BundleDescription::parse(text, "saver.info");
            benchmark::DoNotOptimize(parsed);
            if (static_cast<bool>(parsed) != (ending == Ending::valid)) {
                state.SkipWithError("read otherwise than meant");
            }
        }
    }
}

void registerFamily(const char* family, Ending ending) {
    for (const int lines : {100, 1'000, 10'000, 100'000}) {
        const std::string name =
            std::string(family) + "/" + (lines == 100 ? "Baseline" : std::to_string(lines));
        benchmark::RegisterBenchmark(name.c_str(), [lines, ending](benchmark::State& state) {
            parseRepeatedly(state, lines, ending);
        })->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerFamily("ValidKeys", Ending::valid);
    registerFamily("RefusedLineLast", Ending::refusedLine);
    registerFamily("RepeatedKeyLast", Ending::repeatedKey);
    return kit::runBenchmarksWithRatios(argc, argv);
}
