#include "tools/saver-host/PassRecorder.h"

#include "tools/saver-host/HostError.h"

namespace kit {

PassRecorder::PassRecorder(std::ostream& stream, std::string name)
    : stream_(stream), name_(std::move(name)), recorder_(stream) {}

DrawingBackend& PassRecorder::beginPass(Nanoseconds time, NSRect rect) {
    recorder_.beginPass(static_cast<double>(time) / 1e9, rect);
    return recorder_;
}

void PassRecorder::endPass() {
    recorder_.endPass();
    if (!stream_) throw HostError(ExitStatus::failed, name_ + ": cannot write the recording");
}

}  // namespace kit
