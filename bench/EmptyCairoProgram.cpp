// A program that does nothing but start, linked with what a Cairo run of the saver host needs
// (Cairo, Xlib and the extensions it uses, libpng): the yardstick for the host's own start
// (bench/compare-start-up). Each library is used, never called, so that no linker drops it.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrandr.h>
#include <cairo.h>
#include <png.h>

int main(int argc, char**) {
    if (argc < 0) {
        cairo_version();
        XOpenDisplay(nullptr);
        XShmQueryExtension(nullptr);
        XRRQueryExtension(nullptr, nullptr, nullptr);
        png_access_version_number();
    }
    return 0;
}
