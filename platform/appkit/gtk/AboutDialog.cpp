#include "platform/appkit/gtk/AboutDialog.h"

#include <map>
#include <string>

namespace kit {

namespace {

// The licences whose text the toolkit carries, by their SPDX identifiers.
const std::map<std::string, Gtk::License> knownLicenses = {
    {"MIT", Gtk::License::MIT_X11},
    {"BSD-2-Clause", Gtk::License::BSD},
    {"BSD-3-Clause", Gtk::License::BSD_3},
    {"Apache-2.0", Gtk::License::APACHE_2_0},
    {"MPL-2.0", Gtk::License::MPL_2_0},
    {"Artistic-2.0", Gtk::License::ARTISTIC},
    {"GPL-2.0-only", Gtk::License::GPL_2_0_ONLY},
    {"GPL-2.0-or-later", Gtk::License::GPL_2_0},
    {"GPL-3.0-only", Gtk::License::GPL_3_0_ONLY},
    {"GPL-3.0-or-later", Gtk::License::GPL_3_0},
    {"LGPL-2.1-only", Gtk::License::LGPL_2_1_ONLY},
    {"LGPL-2.1-or-later", Gtk::License::LGPL_2_1},
    {"LGPL-3.0-only", Gtk::License::LGPL_3_0_ONLY},
    {"LGPL-3.0-or-later", Gtk::License::LGPL_3_0},
    {"AGPL-3.0-only", Gtk::License::AGPL_3_0_ONLY},
    {"AGPL-3.0-or-later", Gtk::License::AGPL_3_0},
};

}  // namespace

std::unique_ptr<Gtk::AboutDialog> makeAboutDialog(const ApplicationDescription& description) {
    auto dialog = std::make_unique<Gtk::AboutDialog>();
    dialog->set_program_name(description.name);
    dialog->set_logo_icon_name(description.identifier);
    dialog->set_version(description.version);
    dialog->set_comments(description.summary);
    dialog->set_copyright(description.copyright);
    // With authors the dialog has a page of credits, and the switcher between its pages takes
    // the first focus; otherwise the name would, a selectable label that then selects itself
    // whole, and the box would open with its name highlighted.
    if (!description.authors.empty()) {
        dialog->set_authors({description.authors.begin(), description.authors.end()});
    }
    if (const auto known = knownLicenses.find(description.license); known != knownLicenses.end()) {
        dialog->set_license_type(known->second);
    } else if (!description.license.empty()) {
        dialog->set_license("Licence: " + description.license);
    }
    dialog->set_modal(true);
    dialog->set_hide_on_close(true);
    return dialog;
}

}  // namespace kit
