#pragma once

#include <gtkmm/aboutdialog.h>

#include <memory>

#include "platform/appkit/ApplicationDescription.h"

namespace kit {

/// The application's about dialog: its name and icon, its version, what it is for, and its
/// licence, which the dialog shows in full when the description names one the toolkit knows.
std::unique_ptr<Gtk::AboutDialog> makeAboutDialog(const ApplicationDescription& description);

}  // namespace kit
