// An hour of Quenridge in the saver host, headless, at a full HD screen's size: every pass
// painted, and the host's memory watched from outside as it runs. It takes minutes, so it
// carries the label "soak", which scripts/test leaves out: ctest -L soak runs it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Pipe.h"
#include "tests/support/RecordedPass.h"
#include "tests/support/SaverProgram.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

using namespace std::chrono_literals;

// 60 frames a second for an hour; each frame asks for a pass, and pass 0 comes first.
constexpr std::uint64_t frames = 216'000;
constexpr std::uint64_t passes = frames + 1;
// The resident set is read every this many passes, while the host still runs.
constexpr std::uint64_t samplingInterval = 1'000;
// By then (100 s of the saver's time) the first shapes have long died, the population has
// reached its usual size and the allocator its working set: memory taken here is the base.
constexpr std::uint64_t settledPass = 6'000;
// How far the resident set may grow from the settled pass to the end. A shape that were never
// freed would hold its path, colour and formatter, hundreds of bytes, and 36,000 are spawned:
// megabytes. 1 MiB stays clear of that (and of a leak of 5 bytes a frame) while leaving room
// for what the allocator keeps in hand when a larger population than before comes and goes.
constexpr long toleranceKiB = 1024;

/// The resident set of a running process in KiB (VmRSS), or -1 once it has gone.
long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

TEST(QuenridgeSoak, AnHourHeadlessAtFullHdPaintsEveryPassAndMemoryStaysFlat) {
    const ScratchDirectory scratch;
    Pipe recording;
    // A PNG of a plain name paints every pass into the picture and writes the last at the
    // end. The recording comes through a pipe, pass by pass, for the population: as the
    // host's standard output, since it writes a named recording only over a regular file.
    const std::vector<std::string> outputToPipe = {
        "/bin/sh", "-c", "exec \"$@\" >&" + std::to_string(recording.writeEnd), "sh"};
    const auto host =
        startSaverProgram(SAVER_HOST,
                          {"--headless", "--size", "1920x1080", "--frames", std::to_string(frames),
                           "--png", (scratch / "last.png").string(), "--record", "-",
                           "quenridge"},
                          {}, outputToPipe, {recording.writeEnd});
    recording.closeWriteEnd();

    std::uint64_t passesRead = 0;
    std::size_t largestPopulation = 0;
    long startKiB = -1, settledKiB = -1, endKiB = -1, peakKiB = -1;
    std::string pending;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = read(recording.readEnd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(count));
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos;
             start = end + 1) {
            const std::string_view pass = std::string_view(pending).substr(start, end - start);
            largestPopulation = std::max(largestPopulation, strokeCount(pass));
            ++passesRead;
            if (passesRead != 1 && passesRead % samplingInterval != 0) continue;
            const long kib = residentKiB(host->pid());
            if (kib < 0) continue;
            if (passesRead == 1) startKiB = kib;
            if (passesRead == settledPass) settledKiB = kib;
            endKiB = kib;
            peakKiB = std::max(peakKiB, kib);
        }
        pending.erase(0, start);
    }
    const auto status = host->waitFor(60s);
    ASSERT_TRUE(status) << "the host still runs after its recording ended";
    ASSERT_EQ(describe(*status), "exit 0") << host->standardError();
    EXPECT_EQ(host->standardError(), "");
    EXPECT_EQ(passesRead, passes);
    EXPECT_GT(std::filesystem::file_size(scratch / "last.png"), 0u);

    std::cout << "largest population " << largestPopulation << "; resident memory " << startKiB
              << " KiB at pass 1, " << settledKiB << " KiB at pass " << settledPass << ", "
              << endKiB << " KiB at the end, at most " << peakKiB << " KiB\n";
    EXPECT_GT(largestPopulation, 0u);
    ASSERT_GT(settledKiB, 0);
    EXPECT_LE(endKiB - settledKiB, toleranceKiB) << "the host's memory grew";
}

}  // namespace kit::test
