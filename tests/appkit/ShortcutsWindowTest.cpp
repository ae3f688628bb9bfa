#include <gtest/gtest.h>

#include <glib.h>

#include "platform/appkit/gtk/ShortcutsWindow.h"

namespace kit::test {

namespace {

TEST(ShortcutsWindowTest, LabelsLoseTheirMnemonicsAndEllipses) {
    const struct {
        const char* label;
        const char* plain;
    } cases[] = {{"_New", "New"},           {"Save _As…", "Save As"},
                 {"_Open...", "Open"},      {"Snake__case", "Snake_case"},
                 {"Trailing_", "Trailing"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(plainLabel(c.label), c.plain) << c.label;
}

// The properties of a builder description, in order, as "name=value".
std::vector<std::string> properties(const std::string& description) {
    struct State {
        std::vector<std::string> found;
        bool inProperty = false;
    } state;
    GMarkupParser parser{};
    parser.start_element = [](GMarkupParseContext*, const char* element, const char** names,
                              const char** values, gpointer data, GError**) {
        auto* s = static_cast<State*>(data);
        if (std::string(element) != "property") return;
        s->inProperty = true;
        for (int i = 0; names[i]; ++i) {
            if (std::string(names[i]) == "name") s->found.push_back(std::string(values[i]) + "=");
        }
    };
    parser.end_element = [](GMarkupParseContext*, const char*, gpointer data, GError**) {
        static_cast<State*>(data)->inProperty = false;
    };
    parser.text = [](GMarkupParseContext*, const char* text, gsize length, gpointer data,
                     GError**) {
        auto* s = static_cast<State*>(data);
        if (s->inProperty) s->found.back().append(text, length);
    };
    GMarkupParseContext* context =
        g_markup_parse_context_new(&parser, GMarkupParseFlags(0), &state, nullptr);
    GError* error = nullptr;
    const bool parsed =
        g_markup_parse_context_parse(context, description.data(),
                                     static_cast<gssize>(description.size()), &error) &&
        g_markup_parse_context_end_parse(context, &error);
    g_markup_parse_context_free(context);
    if (!parsed) {
        ADD_FAILURE() << error->message << " in " << description;
        g_error_free(error);
    }
    return state.found;
}

TEST(ShortcutsWindowTest, ListsTheCommandsWithShortcutsInAGroupPerMenu) {
    const std::vector<MenuCommand> commands = {
        {"_File", "_New", "app.new", "<Control>n"},
        {"_File", "_Print", "app.print", ""},  // no shortcut, so not listed
        {"_File", "Fish & <Chips>", "app.fish", "<Shift><Control>f"},
        {"_Help", "_Keyboard Shortcuts", "win.show-help-overlay", "<Control>question"},
    };
    EXPECT_EQ(properties(shortcutsWindowDescription(commands)),
              (std::vector<std::string>{
                  "modal=true", "title=Keyboard Shortcuts", "section-name=shortcuts", "title=File",
                  "title=New", "accelerator=<Control>n", "title=Fish & <Chips>",
                  "accelerator=<Shift><Control>f", "title=Help", "title=Keyboard Shortcuts",
                  "accelerator=<Control>question"}));
}

}  // namespace

}  // namespace kit::test
