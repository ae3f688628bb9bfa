#pragma once

#include <X11/Xlib.h>

#include <string>

namespace kit {

/// Keeps the X errors of one connection while it lives, so that they neither end the program
/// (Xlib's default) nor reach the handler of whoever else talks to a display in this process;
/// errors of other connections go on to the handler that was there before, and that handler
/// is back when the last trap goes. Traps nest: the last one made for a connection keeps its
/// errors, and they may go in any order, on any thread (each connection on one at a time).
class XErrorTrap {
  public:
    /// An X error, as the server reported it.
    struct Error {
        unsigned char code = 0;  ///< 0: none
        XID resource = 0;
        explicit operator bool() const { return code != 0; }
    };

    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    /// Whether an error has come that take() has yet to collect.
    bool failed() const;
    /// The first error since the trap was made or last taken from, or none; forgets it.
    Error take();
    /// The server's name for the first error kept.
    std::string message() const;

  private:
    static int keep(Display* display, XErrorEvent* event);

    Display* display_;
    XErrorTrap* outer_ = nullptr;  // the trap made before, in the chain of those alive
    Error first_;
};

}  // namespace kit
