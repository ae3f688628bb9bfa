#include "tests/support/XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <memory>
#include <stdexcept>

#include "drawing/x11/XDisplayOpening.h"
#include "drawing/x11/XErrorTrap.h"
#include "tests/support/Eventually.h"

namespace kit::test {

namespace {

template <class T>
struct XFreeDeleter {
    void operator()(T* p) const {
        if (p) XFree(p);
    }
};

std::string windowTitle(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        std::unique_ptr<unsigned char, XFreeDeleter<unsigned char>> owned(data);
        if (type == utf8 && format == 8) {
            return std::string(reinterpret_cast<const char*>(data), count);
        }
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        std::unique_ptr<char, XFreeDeleter<char>> owned(name);
        return name;
    }
    return {};
}

// Where a channel's mask starts, and how many bits it spans.
struct Channel {
    int shift;
    int bits;
    explicit Channel(unsigned long mask)
        : shift(std::countr_zero(mask)), bits(std::popcount(mask)) {}
    std::uint8_t of(unsigned long pixel, unsigned long mask) const {
        const unsigned long value = (pixel & mask) >> shift;
        return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8)
                                                   : value * 255 / ((1ul << bits) - 1));
    }
};

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

}  // namespace

XDisplay::XDisplay(const std::string& name) {
    display_ = openXDisplay(name.c_str());
    if (!display_) throw std::runtime_error("cannot open X display " + name);
    trap_ = std::make_unique<XErrorTrap>(display_);
}

XDisplay::~XDisplay() {
    XCloseDisplay(display_);
}

std::vector<TopLevelWindow> XDisplay::topLevelWindows() {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<TopLevelWindow> windows;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        return windows;
    }
    std::unique_ptr<Window, XFreeDeleter<Window>> owned(children);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        trap_->take();
        if (!XGetWindowAttributes(display_, children[i], &attributes) || trap_->failed()) continue;
        TopLevelWindow window;
        window.id = children[i];
        window.x = attributes.x;
        window.y = attributes.y;
        window.width = attributes.width;
        window.height = attributes.height;
        window.viewable = attributes.map_state == IsViewable;
        window.title = windowTitle(display_, children[i]);
        Window owner = 0;
        if (XGetTransientForHint(display_, children[i], &owner)) window.transientFor = owner;
        XSync(display_, False);
        if (trap_->failed()) continue;
        windows.push_back(window);
    }
    return windows;
}

std::optional<TopLevelWindow> XDisplay::waitForWindow(
    const std::function<bool(const TopLevelWindow&)>& matches, std::chrono::milliseconds timeout) {
    std::optional<TopLevelWindow> found;
    eventually(timeout, [&] {
        for (const TopLevelWindow& window : topLevelWindows()) {
            if (matches(window)) {
                found = window;
                return true;
            }
        }
        return false;
    });
    return found;
}

unsigned long XDisplay::selectionOwner(const std::string& selection) {
    return XGetSelectionOwner(display_, XInternAtom(display_, selection.c_str(), False));
}

unsigned long XDisplay::createWindow(int width, int height) {
    const int screen = DefaultScreen(display_);
    const Window window =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0,
                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                            BlackPixel(display_, screen), BlackPixel(display_, screen));
    XMapWindow(display_, window);
    XSync(display_, False);
    const bool shown = eventually(std::chrono::seconds(10), [&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display_, window, &attributes) &&
               attributes.map_state == IsViewable;
    });
    if (!shown) throw std::runtime_error("window " + std::to_string(window) + " never showed");
    return window;
}

void XDisplay::destroyWindow(unsigned long window) {
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

Result<RgbImage> XDisplay::screenshot() {
    return screenshot(DefaultRootWindow(display_));
}

Result<RgbImage> XDisplay::screenshot(unsigned long window) {
    XWindowAttributes attributes;
    trap_->take();
    if (!XGetWindowAttributes(display_, window, &attributes) || trap_->failed() ||
        attributes.map_state != IsViewable) {
        return Error{"window " + std::to_string(window) + " is not on the screen"};
    }
    std::unique_ptr<XImage, ImageDeleter> image(
        XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
    if (!image) return Error{"cannot read window " + std::to_string(window)};
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    RgbImage result(image->width, image->height);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            result.set(x, y,
                       Rgb{red.of(pixel, image->red_mask), green.of(pixel, image->green_mask),
                           blue.of(pixel, image->blue_mask)});
        }
    }
    return result;
}

}  // namespace kit::test
