#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace kit::probe {

/// A one-line bar on a terminal that shows how much of a long run is done. It draws only
/// when its stream is a terminal, so a run whose errors go to a file or a pipe gets no
/// carriage returns there.
class ProgressBar {
  public:
    /// A bar on `stream`, labelled `label`.
    ProgressBar(std::FILE* stream, std::string label);
    /// Clears the line it drew on, if any.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    /// Whether the bar draws at all.
    bool shown() const { return shown_; }

    /// Shows `done` of `total`; redraws at most ten times a second, and at the end.
    void update(std::size_t done, std::size_t total);

    /// The line for `done` of `total`: the label, a bar `width` characters long, the share
    /// and the counts.
    static std::string line(const std::string& label, std::size_t done, std::size_t total,
                            int width);

  private:
    std::FILE* stream_;
    std::string label_;
    bool shown_;
    /// The length of the line last drawn; 0 before the first.
    int drawnLength_ = 0;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace kit::probe
