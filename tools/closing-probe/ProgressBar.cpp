#include "tools/closing-probe/ProgressBar.h"

#include <unistd.h>

namespace kit::probe {

namespace {
constexpr int barWidth = 30;
}  // namespace

ProgressBar::ProgressBar(std::FILE* stream, std::string label)
    : stream_(stream), label_(std::move(label)), shown_(isatty(fileno(stream)) == 1) {}

ProgressBar::~ProgressBar() {
    if (drawnLength_ == 0) return;
    std::fprintf(stream_, "\r%*s\r", drawnLength_, "");
    std::fflush(stream_);
}

void ProgressBar::update(std::size_t done, std::size_t total) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (drawnLength_ > 0 && done < total && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const std::string text = line(label_, done, total, barWidth);
    drawnLength_ = static_cast<int>(text.size());
    std::fprintf(stream_, "\r%s", text.c_str());
    std::fflush(stream_);
}

std::string ProgressBar::line(const std::string& label, std::size_t done, std::size_t total,
                              int width) {
    const double share = total == 0 ? 1 : static_cast<double>(done) / static_cast<double>(total);
    const int filled = static_cast<int>(share * width);
    std::string text = label + " [";
    text.append(static_cast<std::size_t>(filled), '#');
    text.append(static_cast<std::size_t>(width - filled), '.');
    char figures[64];
    std::snprintf(figures, sizeof figures, "] %3d%%  %zu/%zu", static_cast<int>(share * 100), done,
                  total);
    return text + figures;
}

}  // namespace kit::probe
