#pragma once

#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/foundation/FileReplacement.h"

namespace kit {

/// Where the recording goes: nowhere, standard output ("-"), or a file. A file is written
/// beside its name and renamed into place by finish(), as a PNG is, so a run that fails
/// leaves the recording of an earlier one as it was.
class RecordingOutput {
  public:
    /// Throws HostError (failed) when the file cannot be written (outputFile).
    explicit RecordingOutput(const std::string& name);

    /// The stream to record into; nullptr for none.
    std::ostream* stream() { return stream_; }
    /// The recording's name in messages, escaped for a terminal.
    std::string name() const;

    /// Puts the recording in its place. Throws HostError (failed) when it cannot, and the
    /// recording is then abandoned.
    void finish();
    /// Lets the recording go: a file's name keeps what it held before.
    void abandon() noexcept;

  private:
    std::string name_;
    std::optional<FileReplacement> replacement_;
    std::ofstream file_;
    std::ostream* stream_ = nullptr;
};

}  // namespace kit
