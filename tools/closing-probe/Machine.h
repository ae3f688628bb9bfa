#pragma once

#include <string>

namespace kit::probe {

/// The machine the probe runs on, in one line: the system (os-release's name), the kernel,
/// the processor's model and the cores this process may use.
std::string machineDescription(int cores);

}  // namespace kit::probe
