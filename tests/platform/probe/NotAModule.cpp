// A shared library that exports no saver interface at all.
extern "C" __attribute__((visibility("default"))) int kit_probe_unrelated() {
    return 1;
}
