#include "drawing/x11/X11Renderer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing/ColorBytes.h"
#include "drawing/Subpath.h"
#include "drawing/x11/XDisplayOpening.h"
#include "drawing/x11/XErrorTrap.h"

namespace kit {

namespace {

// Coordinates travel as signed 16-bit numbers, and no pixmap side is longer than this.
constexpr int largestCoordinate = 32767;
constexpr int smallestCoordinate = -32768;

// A coordinate the protocol can carry: beyond its range a point is moved onto the range's
// edge (which bends a shape that reaches so far, but never wraps it round), and a NaN lands
// on the lower edge.
int carried(double coordinate) {
    if (!(coordinate > smallestCoordinate)) return smallestCoordinate;
    if (!(coordinate < largestCoordinate)) return largestCoordinate;
    return static_cast<int>(coordinate);
}

// The pixel a point in image coordinates lies in, whose centre is where the protocol puts
// the integer coordinate.
short pixelOf(double coordinate) {
    return static_cast<short>(carried(std::floor(coordinate)));
}

// The first pixel whose centre lies at or past an edge: a rectangle covers the pixels whose
// centres it holds, as the server fills a polygon.
int firstPixelFrom(double edge) {
    return carried(std::ceil(edge - 0.5));
}

// Whole pixels, and at least one: a width of 0 would ask for the server's "thin" lines,
// which follow a different algorithm of the server's choice.
unsigned xLineWidth(float width) {
    if (!(width >= 1.5f)) return 1;
    return static_cast<unsigned>(std::min<long>(std::lround(width), largestCoordinate));
}

// An XImage over the image's own words, in this machine's byte order; Xlib converts to and
// from the server's order on the way.
XImage imageOver(PixelImage& image) {
    XImage x{};
    x.width = image.width();
    x.height = image.height();
    x.format = ZPixmap;
    x.data = reinterpret_cast<char*>(image.data());
    x.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    x.bitmap_unit = 32;
    x.bitmap_bit_order = x.byte_order;
    x.bitmap_pad = 32;
    x.depth = 24;
    x.bytes_per_line = image.stride();
    x.bits_per_pixel = 32;
    x.red_mask = 0xFF0000;
    x.green_mask = 0x00FF00;
    x.blue_mask = 0x0000FF;
    XInitImage(&x);
    return x;
}

// Reads the rectangle `r` of the pixmap back into the same place of `into`, a 32-bit image
// of the machine's byte order. Xlib's XGetSubImage copies pixel by pixel through function
// pointers, which costs more than all the drawing of a small picture; where the server's
// pixels come 32 bits each in the image's byte order, rows are copied straight instead, the
// byte above the 24 bits of colour cleared as XGetSubImage clears it.
bool copyBack(Display* display, Pixmap pixmap, const XRectangle& r, XImage& into) {
    XImage* got = XGetImage(display, pixmap, r.x, r.y, r.width, r.height, AllPlanes, ZPixmap);
    if (!got) return false;
    // Pixel values pass as they are, as XGetSubImage passes them: an image of a pixmap has
    // no visual, and so no masks, to compare.
    const bool sameLayout = got->bits_per_pixel == 32 && got->byte_order == into.byte_order;
    if (!sameLayout) {
        XDestroyImage(got);
        return XGetSubImage(display, pixmap, r.x, r.y, r.width, r.height, AllPlanes, ZPixmap, &into,
                            r.x, r.y) != nullptr;
    }
    for (int row = 0; row < r.height; ++row) {
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(got->data + row * got->bytes_per_line);
        auto* to =
            reinterpret_cast<std::uint32_t*>(into.data + (r.y + row) * into.bytes_per_line) + r.x;
        for (int column = 0; column < r.width; ++column) to[column] = from[column] & 0xFFFFFFu;
    }
    XDestroyImage(got);
    return true;
}

// The rectangles in the protocol's form, for an image no larger than a pixmap.
std::vector<XRectangle> xRectangles(std::span<const PixelRect> area) {
    std::vector<XRectangle> rectangles;
    for (const PixelRect& rect : area) {
        rectangles.push_back({static_cast<short>(rect.x), static_cast<short>(rect.y),
                              static_cast<unsigned short>(rect.width),
                              static_cast<unsigned short>(rect.height)});
    }
    return rectangles;
}

class X11Backend : public DrawingBackend {
  public:
    X11Backend(Display* display, Drawable target, GC gc, int height)
        : display_(display), target_(target), gc_(gc), height_(height) {}

    void fillRect(const NSRect& r, const NSColor& color) override {
        const int left = firstPixelFrom(NSMinX(r)), right = firstPixelFrom(NSMaxX(r));
        const int top = firstPixelFrom(height_ - double{NSMaxY(r)});
        const int bottom = firstPixelFrom(height_ - double{NSMinY(r)});
        if (left >= right || top >= bottom) return;
        use(color);
        XFillRectangle(display_, target_, gc_, left, top, static_cast<unsigned>(right - left),
                       static_cast<unsigned>(bottom - top));
    }

    void stroke(const NSBezierPath& path, const NSColor& color) override {
        use(color);
        for (const Subpath& subpath : subpathsOf(path)) {
            if (subpath.points.size() < 2) continue;
            std::vector<XPoint> points = pixelsOf(subpath);
            // The server joins the last line to the first when the two ends coincide.
            if (subpath.closed) points.push_back(points.front());
            XDrawLines(display_, target_, gc_, points.data(), static_cast<int>(points.size()),
                       CoordModeOrigin);
        }
    }

    // One polygon for the whole path: each further subpath is reached from the first's
    // start and left back to it along the same line, and the two passes cancel in every
    // winding count, so the polygon covers what the subpaths cover together.
    void fill(const NSBezierPath& path, const NSColor& color) override {
        std::vector<XPoint> polygon;
        for (const Subpath& subpath : subpathsOf(path)) {
            if (subpath.points.size() < 3) continue;
            const std::vector<XPoint> points = pixelsOf(subpath);
            const bool first = polygon.empty();
            polygon.insert(polygon.end(), points.begin(), points.end());
            polygon.push_back(points.front());
            if (!first) polygon.push_back(polygon.front());
        }
        if (polygon.empty()) return;
        use(color);
        XFillPolygon(display_, target_, gc_, polygon.data(), static_cast<int>(polygon.size()),
                     Complex, CoordModeOrigin);
    }

  private:
    void use(const NSColor& color) {
        XSetForeground(display_, gc_, ColorBytes::of(color).rgbWord());
    }

    std::vector<XPoint> pixelsOf(const Subpath& subpath) const {
        std::vector<XPoint> points;
        points.reserve(subpath.points.size() + 1);
        for (const NSPoint& p : subpath.points) {
            points.push_back({pixelOf(p.x), pixelOf(height_ - double{p.y})});
        }
        return points;
    }

    Display* display_;
    Drawable target_;
    GC gc_;
    int height_;
};

}  // namespace

struct X11Renderer::Connection {
    Display* display = nullptr;
    GC gc = nullptr;
    Pixmap pixmap = 0;
    int width = 0;
    int height = 0;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (!display) return;
        forgetPixmap();
        if (gc) XFreeGC(display, gc);
        XCloseDisplay(display);
    }

    void usePixmap(int w, int h) {
        if (pixmap && width == w && height == h) return;
        forgetPixmap();
        pixmap = XCreatePixmap(display, DefaultRootWindow(display), static_cast<unsigned>(w),
                               static_cast<unsigned>(h), 24);
        width = w;
        height = h;
    }

    void forgetPixmap() {
        if (pixmap) XFreePixmap(display, pixmap);
        pixmap = 0;
        width = height = 0;
    }
};

X11Renderer::X11Renderer(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11Renderer::~X11Renderer() = default;

Result<std::unique_ptr<Renderer>> X11Renderer::make(const StrokeStyle& style) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        return Error{"the x11 renderer needs an X display, and DISPLAY is not set"};
    }
    auto connection = std::make_unique<Connection>();
    connection->display = openXDisplay(name);
    Display* display = connection->display;
    if (!display) {
        return Error{std::string("the x11 renderer cannot open X display \"") + name + "\""};
    }
    int count = 0;
    int* depths = XListDepths(display, DefaultScreen(display), &count);
    const bool keeps24 = depths && std::find(depths, depths + count, 24) != depths + count;
    if (depths) XFree(depths);
    if (!keeps24) {
        return Error{std::string("the x11 renderer needs 24-bit pixmaps, which X display \"") +
                     name + "\" does not keep"};
    }
    XErrorTrap trap(display);
    // A GC serves every pixmap of its depth; a small one to make it on will do.
    const Pixmap probe = XCreatePixmap(display, DefaultRootWindow(display), 1, 1, 24);
    connection->gc = XCreateGC(display, probe, 0, nullptr);
    XFreePixmap(display, probe);
    XSetLineAttributes(display, connection->gc, xLineWidth(style.width), LineSolid,
                       choose(style.cap, CapButt, CapRound, CapProjecting),
                       choose(style.join, JoinMiter, JoinRound, JoinBevel));
    XSetFillRule(display, connection->gc, choose(style.fillRule, WindingRule, EvenOddRule));
    XSync(display, False);
    if (trap.failed()) {
        return Error{std::string("the x11 renderer cannot draw on X display \"") + name +
                     "\": " + trap.message()};
    }
    return std::unique_ptr<Renderer>(new X11Renderer(std::move(connection)));
}

Result<void> X11Renderer::paintInside(PixelImage& image, std::span<const PixelRect> area,
                                      const std::function<void(DrawingBackend&)>& draw) {
    if (image.width() > largestCoordinate || image.height() > largestCoordinate) {
        return Error{"x11: an image of " + std::to_string(image.width()) + "x" +
                     std::to_string(image.height()) + " pixels is larger than an X pixmap can be"};
    }
    std::vector<XRectangle> rectangles = xRectangles(area);
    Connection& x = *connection_;
    XErrorTrap trap(x.display);
    x.usePixmap(image.width(), image.height());
    XImage pixels = imageOver(image);
    // The pass draws over what the image holds, so the pixmap starts as the image inside the
    // clip; outside it, nothing goes to the server or comes back.
    XSetClipMask(x.display, x.gc, None);
    for (const XRectangle& r : rectangles) {
        XPutImage(x.display, x.pixmap, x.gc, &pixels, r.x, r.y, r.x, r.y, r.width, r.height);
    }
    XSetClipRectangles(x.display, x.gc, 0, 0, rectangles.data(),
                       static_cast<int>(rectangles.size()), Unsorted);
    {
        X11Backend backend(x.display, x.pixmap, x.gc, image.height());
        draw(backend);
    }
    XSetClipMask(x.display, x.gc, None);
    bool readBack = true;
    for (const XRectangle& r : rectangles) {
        readBack = copyBack(x.display, x.pixmap, r, pixels) && readBack;
    }
    XSync(x.display, False);
    if (trap.failed()) {
        // A pixmap that failed is made afresh next time; what freeing it says stays here.
        x.forgetPixmap();
        XSync(x.display, False);
        return Error{"x11: " + trap.message()};
    }
    if (!readBack) return Error{"x11: cannot read the picture back from the X server"};
    return {};
}

}  // namespace kit
