#include "tools/saver-host/RecordingOutput.h"

#include <iostream>

#include "platform/foundation/TerminalQuote.h"
#include "tools/saver-host/HostError.h"
#include "tools/saver-host/OutputFile.h"

namespace kit {

RecordingOutput::RecordingOutput(const std::string& name) : name_(name) {
    if (name_.empty()) return;
    if (name_ == "-") {
        stream_ = &std::cout;
        return;
    }
    Result<FileReplacement> replacement = FileReplacement::begin(outputFile(name_));
    if (!replacement)
        throw HostError(ExitStatus::failed, this->name() + ": " + replacement.error().message);
    replacement_.emplace(std::move(replacement).value());
    file_.open(replacement_->temporaryPath(), std::ios::binary | std::ios::trunc);
    if (!file_) throw HostError(ExitStatus::failed, this->name() + ": cannot write the recording");
    stream_ = &file_;
}

std::string RecordingOutput::name() const {
    return name_ == "-" ? "standard output" : escapeForTerminal(name_);
}

void RecordingOutput::finish() {
    if (!stream_) return;
    stream_->flush();
    if (*stream_ && replacement_) {
        file_.close();
        const Result<void> committed =
            file_ ? replacement_->commit() : Result<void>(Error{"cannot write the recording"});
        if (committed) return;
        abandon();
        throw HostError(ExitStatus::failed, name() + ": " + committed.error().message);
    }
    if (*stream_) return;
    abandon();
    throw HostError(ExitStatus::failed, name() + ": cannot write the recording");
}

void RecordingOutput::abandon() noexcept {
    // The host may end with _exit, which runs no destructor: the temporary file goes now.
    replacement_.reset();
    stream_ = nullptr;
}

}  // namespace kit
