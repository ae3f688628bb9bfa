#pragma once

#include <gtkmm/aboutdialog.h>

#include <memory>

#include "platform/appkit/ApplicationDescription.h"

namespace kit {

/// The application's about dialog: its name and icon, its version, what it is for, its
/// copyright, its authors (on a page of credits) and its licence, which the dialog shows in
/// full when the description names one the toolkit knows. It opens with nothing selected.
std::unique_ptr<Gtk::AboutDialog> makeAboutDialog(const ApplicationDescription& description);

}  // namespace kit
