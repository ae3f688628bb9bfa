// Fuzz target: the GMenu XML of an application's menu bar, which the shell reads with the
// toolkit's builder before it opens a window, read by MenuBar::load. The builder keeps some
// memory for every parse that fails inside an <item>, so a run of minutes ends out of memory
// whatever the input (docs/reliability.md); 60 seconds stay well clear of that.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/appkit/gtk/MenuBar.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kit;
    const Result<MenuBar> bar =
        MenuBar::load(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!bar) {
        test::checkRefusal(bar.error());
        return 0;
    }
    const auto& actions = shellActions();
    for (const MenuCommand& command : bar->commands()) {
        test::fuzzCheck(std::find(actions.begin(), actions.end(), command.action) != actions.end(),
                        "every command runs an action of the shell");
    }
    return 0;
}
