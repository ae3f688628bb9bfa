#include <cstdlib>

// A shared library that exports no saver interface at all. Its constructor, which the
// loader runs on loading it, leaves a mark in the environment, so that a test can tell
// whether it was loaded.
extern "C" __attribute__((visibility("default"))) int kit_probe_unrelated() {
    return 1;
}

__attribute__((constructor)) static void markLoaded() {
    setenv("KIT_TEST_NOT_A_MODULE_LOADED", "1", 1);
}
