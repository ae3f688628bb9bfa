// A module built for another version of the saver interface: the host must refuse it before
// it looks at the class table, whose layout it cannot know.
#include <cstddef>

extern "C" __attribute__((visibility("default"))) int kit_saver_interface_version() {
    return 9999;
}

extern "C" __attribute__((visibility("default"))) const void* kit_saver_classes(std::size_t*) {
    return nullptr;
}
