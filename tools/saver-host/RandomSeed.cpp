#include "tools/saver-host/RandomSeed.h"

#include <cstdlib>
#include <random>

namespace kit {

void seedRandom(const HostOptions& options) {
    if (options.seed) {
        srandom(*options.seed);
    } else if (options.mode != HostMode::headless) {
        srandom(std::random_device()());
    }
}

}  // namespace kit
