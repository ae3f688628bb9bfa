#pragma once

#include <glib.h>

#include <vector>

namespace Gio {
class Application;
}

namespace kit {

/// Turns SIGINT, SIGTERM and SIGHUP into the Quit command, from the moment it is made: the
/// program makes it before anything else, so that a stop signal that comes while the display
/// is still opening ends it as one that comes later does, and not by the signal's default.
/// A signal is acted on once the application's loop runs.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The application that a stop signal quits; it must outlive this object, or be taken
    /// back with nullptr.
    void quit(Gio::Application* application);

  private:
    static gboolean stop(gpointer self);

    Gio::Application* application_ = nullptr;
    bool stopRequested_ = false;
    std::vector<guint> sources_;
};

}  // namespace kit
