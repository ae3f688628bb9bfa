#pragma once

namespace kit {

/// From now on, losing the connection to the default display (its X server gone) ends the
/// program with status 1 and one line on standard error that names the display, where the
/// toolkit would end it with the same status and no word. Does nothing on other displays.
void reportDisplayLoss(const char* program);

}  // namespace kit
