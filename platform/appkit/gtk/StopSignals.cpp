#include "platform/appkit/gtk/StopSignals.h"

#include <giomm/application.h>
#include <glib-unix.h>

#include <csignal>

namespace kit {

StopSignals::StopSignals() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sources_.push_back(g_unix_signal_add(signal, stop, this));
    }
}

StopSignals::~StopSignals() {
    for (guint source : sources_) g_source_remove(source);
}

void StopSignals::quit(Gio::Application* application) {
    application_ = application;
    if (application_ && stopRequested_) application_->quit();
}

gboolean StopSignals::stop(gpointer self) {
    auto* signals = static_cast<StopSignals*>(self);
    signals->stopRequested_ = true;
    if (signals->application_) signals->application_->quit();
    return G_SOURCE_CONTINUE;
}

}  // namespace kit
