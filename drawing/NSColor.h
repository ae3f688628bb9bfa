#pragma once

/// A colour of single-precision red, green, blue and alpha components, each from 0 to 1.
/// A value type: the components are kept exactly as given.
class NSColor {
  public:
    /// Opaque black.
    static constexpr NSColor blackColor() { return NSColor(0, 0, 0, 1); }
    /// Opaque cyan: red 0, green 1, blue 1.
    static constexpr NSColor cyanColor() { return NSColor(0, 1, 1, 1); }
    /// A colour of the given components; alpha is the opacity of what is drawn in it.
    static constexpr NSColor colorWithCalibratedRed(float red, float green, float blue,
                                                    float alpha) {
        return NSColor(red, green, blue, alpha);
    }

    constexpr float redComponent() const { return red_; }
    constexpr float greenComponent() const { return green_; }
    constexpr float blueComponent() const { return blue_; }
    constexpr float alphaComponent() const { return alpha_; }

    /// Makes this the current colour of the running drawing pass, for every stroke, fill and
    /// fillRect that follows until the next set. Outside a drawing pass it does nothing.
    /// (Defined beside the graphics context, in drawing/DrawingInCurrentPass.cpp.)
    void set() const;

    friend constexpr bool operator==(const NSColor&, const NSColor&) = default;

  private:
    constexpr NSColor(float red, float green, float blue, float alpha)
        : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

    float red_;
    float green_;
    float blue_;
    float alpha_;
};
