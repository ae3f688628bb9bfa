#pragma once

#include <functional>
#include <memory>

#include "drawing/NSGeometry.h"
#include "platform/foundation/NSObject.h"

/// The base of every view: a rectangle in its window, its own y-up coordinates, and the
/// drawRect: call-back. A view never paints on its own: it asks for a redraw with
/// setNeedsDisplay(true), and whatever hosts it (a window, the saver host, a test) later runs
/// a drawing pass that calls drawRect: with the rectangle to redraw.
///
/// Views are made in two steps: construction zeroes every field, then initWithFrame runs each
/// class's initialiser, base first. make<View>(frame) does both and returns nullptr when an
/// initialiser returns false, so no half-built view escapes.
class NSView : public NSObject {
  public:
    ~NSView() override = default;
    NSView(const NSView&) = delete;
    NSView& operator=(const NSView&) = delete;

    /// Creates a View and runs its initialiser with the frame; nullptr if that returns false.
    template <class View, class... Arguments>
    static std::unique_ptr<View> make(Arguments&&... arguments) {
        std::unique_ptr<View> view(new View());
        if (!view->initWithFrame(std::forward<Arguments>(arguments)...)) return nullptr;
        return view;
    }

    /// Sets the frame and bounds. Returns false, making no view, for a frame that is not a
    /// rectangle: a negative or non-finite size, or a non-finite origin.
    virtual bool initWithFrame(NSRect frame);

    /// The view's rectangle in its window.
    NSRect frame() const { return frame_; }
    /// The view's own rectangle: origin (0, 0), the frame's size.
    NSRect bounds() const { return NSRect{{0, 0}, frame_.size}; }
    /// Follows a resize of what the view is shown in; the bounds follow the frame. Hosts call
    /// it on every resize, so a view that keeps geometry of its own overrides it: the base
    /// first, then its own.
    virtual void setFrameSize(NSSize size);

    /// With true, asks for the whole view to be drawn again by a later pass.
    void setNeedsDisplay(bool flag);
    bool needsDisplay() const { return needsDisplay_; }

    /// Draws the part of the view within rect. Called only inside a drawing pass, whose
    /// graphics context receives what it draws. The base draws nothing.
    virtual void drawRect(NSRect rect);

    /// Runs one drawing pass of rect through the calling thread's current graphics context
    /// and clears the redraw request. For hosts.
    void display(NSRect rect);

    /// Called by setNeedsDisplay(true), so that the host can schedule a pass. For hosts.
    void setDisplayRequestHandler(std::function<void()> handler) {
        displayRequested_ = std::move(handler);
    }

  protected:
    NSView() = default;

  private:
    NSRect frame_;
    bool needsDisplay_ = false;
    std::function<void()> displayRequested_;
};
