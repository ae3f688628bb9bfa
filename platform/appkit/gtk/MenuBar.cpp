#include "platform/appkit/gtk/MenuBar.h"

#include <giomm/init.h>
#include <gtk/gtk.h>
#include <gtkmm/application.h>

#include <algorithm>
#include <memory>

#include "platform/foundation/TerminalQuote.h"

namespace kit {

namespace {

constexpr const char* barId = "menubar";

std::string stringAttribute(const Gio::MenuModel& model, int item, const char* name) {
    gchar* value = nullptr;
    auto* menu = const_cast<GMenuModel*>(model.gobj());
    if (!g_menu_model_get_item_attribute(menu, item, name, "s", &value)) return {};
    std::string result = value;
    g_free(value);
    return result;
}

// Walks the items in the order of the text: each <item>, <submenu> and <section> is one.
void collect(const Gio::MenuModel& model, const std::string& menu, const std::vector<int>& lines,
             std::size_t& index, std::vector<MenuCommand>& commands) {
    for (int i = 0; i < model.get_n_items(); ++i) {
        const int line = index < lines.size() ? lines[index] : 0;
        ++index;
        const std::string label = stringAttribute(model, i, G_MENU_ATTRIBUTE_LABEL);
        const std::string action = stringAttribute(model, i, G_MENU_ATTRIBUTE_ACTION);
        if (!action.empty()) {
            commands.push_back({menu, label, action, stringAttribute(model, i, "accel"), line});
        }
        if (auto section = model.get_item_link(i, Gio::MenuModel::Link::SECTION)) {
            collect(*section, menu, lines, index, commands);
        }
        if (auto submenu = model.get_item_link(i, Gio::MenuModel::Link::SUBMENU)) {
            collect(*submenu, menu.empty() ? label : menu, lines, index, commands);
        }
    }
}

// Every command of the bar's menus and of their sections and submenus, in menu order, each
// with the line from `lines`, the lines of the bar's items in the order of the text.
std::vector<MenuCommand> menuCommands(const Gio::MenuModel& bar, const std::vector<int>& lines) {
    std::vector<MenuCommand> commands;
    std::size_t index = 0;
    collect(bar, {}, lines, index, commands);
    return commands;
}

struct ElementStart {
    std::string name;
    int line;
};

// The elements of the text with the lines where they start, in its order. The builder keeps
// no lines, so the text is read once more for them; GLib's reader stops where the XML breaks.
std::vector<ElementStart> elementStarts(std::string_view xml) {
    std::vector<ElementStart> starts;
    GMarkupParser parser{};
    parser.start_element = [](GMarkupParseContext* context, const char* element, const char**,
                              const char**, gpointer data, GError**) {
        int line = 0;
        g_markup_parse_context_get_position(context, &line, nullptr);
        static_cast<std::vector<ElementStart>*>(data)->push_back({element, line});
    };
    GMarkupParseContext* context =
        g_markup_parse_context_new(&parser, GMarkupParseFlags(0), &starts, nullptr);
    g_markup_parse_context_parse(context, xml.data(), static_cast<gssize>(xml.size()), nullptr);
    g_markup_parse_context_free(context);
    return starts;
}

// Where the text's items start: each <item>, <submenu> and <section> is an item of the model.
std::vector<int> itemLines(const std::vector<ElementStart>& starts) {
    std::vector<int> lines;
    for (const ElementStart& start : starts) {
        if (start.name == "item" || start.name == "submenu" || start.name == "section")
            lines.push_back(start.line);
    }
    return lines;
}

// The builder's message, with the line of the element it names ("Element <x> not allowed
// inside <menu>") when it gives none of its own.
std::string builderError(const std::string& message, const std::vector<ElementStart>& starts) {
    if (message.find("line") != std::string::npos) return message;
    const std::size_t open = message.find('<'), close = message.find('>', open);
    if (close == std::string::npos) return message;
    const std::string element = message.substr(open + 1, close - open - 1);
    for (const ElementStart& start : starts) {
        if (start.name == element) return "line " + std::to_string(start.line) + ": " + message;
    }
    return message;
}

std::string lineError(int line, const std::string& message) {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

Result<void> check(const MenuCommand& command) {
    const auto& actions = shellActions();
    if (std::find(actions.begin(), actions.end(), command.action) == actions.end()) {
        return Error{lineError(command.line,
                               "the shell has no action " + curlyQuoteForTerminal(command.action))};
    }
    guint key = 0;
    GdkModifierType modifiers{};
    if (!command.accelerator.empty() &&
        !gtk_accelerator_parse(command.accelerator.c_str(), &key, &modifiers)) {
        return Error{lineError(command.line, curlyQuoteForTerminal(command.accelerator) +
                                                 " is no accelerator the toolkit can read")};
    }
    return {};
}

}  // namespace

const std::vector<std::string>& shellActions() {
    // The commands on one document, and its keyboard-shortcuts window, are its window's;
    // the others the application's.
    static const std::vector<std::string> actions = {
        "app.new",  "app.open",    "app.about", "app.quit",
        "win.save", "win.save-as", "win.close", "win.show-help-overlay"};
    return actions;
}

Result<MenuBar> MenuBar::load(std::string_view xml) {
    Gio::init();  // the model is handed out wrapped
    const std::unique_ptr<GtkBuilder, void (*)(gpointer)> builder(gtk_builder_new(),
                                                                  g_object_unref);
    const std::vector<ElementStart> starts = elementStarts(xml);
    GError* error = nullptr;
    if (!gtk_builder_add_from_string(builder.get(), xml.data(), static_cast<gssize>(xml.size()),
                                     &error)) {
        // What the builder quotes of the text reaches a terminal escaped.
        const std::string message = builderError(escapeForTerminal(error->message), starts);
        g_error_free(error);
        return Error{message};
    }
    GObject* bar = gtk_builder_get_object(builder.get(), barId);
    if (!bar || !G_IS_MENU_MODEL(bar)) return Error{"no menu \u201cmenubar\u201d"};
    Glib::RefPtr<Gio::MenuModel> model = Glib::wrap(G_MENU_MODEL(bar), true);
    std::vector<MenuCommand> commands = menuCommands(*model, itemLines(starts));
    for (const MenuCommand& command : commands) {
        if (const Result<void> checked = check(command); !checked) return checked.error();
    }
    return MenuBar(std::move(model), std::move(commands));
}

void MenuBar::install(Gtk::Application& application) const {
    for (const MenuCommand& command : commands_) {
        if (!command.accelerator.empty())
            application.set_accel_for_action(command.action, command.accelerator);
    }
    application.set_menubar(model_);
}

}  // namespace kit
