#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace kit::probe {

/// What a program the probe ran wrote, and how it ended.
struct ProcessOutput {
    /// The exit code; -1 when a signal ended it.
    int exitCode = 0;
    /// The signal that ended it, 0 when it exited.
    int signal = 0;
    std::string out;
    std::string err;

    bool succeeded() const { return exitCode == 0 && signal == 0; }
    /// "exit 3" or "signal 11", and the last line the program wrote to standard error.
    std::string failure() const;
};

/// Runs `argv` (argv[0] looked up on PATH unless it holds a '/'), with `input` on its standard
/// input, and waits for it. Standard output and error are kept in full. The child is in the
/// caller's process group, so that the terminal's signals reach it too, with the default
/// signal dispositions, whatever the caller set. Fails only when the program cannot be
/// started; how it ended is in the output.
Result<ProcessOutput> runProcess(const std::vector<std::string>& argv, std::string_view input = {});

/// Takes a program's standard output piece by piece, as it comes.
using OutputReader = std::function<Result<void>(std::string_view piece)>;

/// As runProcess, but hands `reader` the standard output as it comes instead of keeping it.
/// When the reader fails, the program's output is closed, which ends a program still writing
/// it, and the reader's failure is returned once the program has ended.
Result<ProcessOutput> runProcess(const std::vector<std::string>& argv, std::string_view input,
                                 const OutputReader& reader);

/// The first of `candidates` that is an executable file, looking each name without a '/' up
/// on PATH; empty when none is.
std::string findProgram(const std::vector<std::string>& candidates);

}  // namespace kit::probe
