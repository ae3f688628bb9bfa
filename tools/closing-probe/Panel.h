#pragma once

#include <string>

#include "base/Result.h"
#include "drawing/PixelImage.h"
#include "tools/closing-probe/ProbeRun.h"

namespace kit::probe {

/// The pictures of one case's panel, each as a PNG file's bytes: the two pictures and their
/// difference, cut out around the closing corner and enlarged panelZoom times with the first
/// vertex ringed, and the difference over the whole picture with the corner's neighbourhood
/// ringed, where a difference far from the corner (a streak across the inside, say) shows;
/// and the two pictures whole at 1:1.
struct PanelPictures {
    std::string withHair;
    std::string clean;
    std::string difference;
    std::string whole;
    std::string withHairActualSize;
    std::string cleanActualSize;
    /// The side of the square cut out around the corner, in pixels, and its enlargement.
    int cutSide = 0;
    int zoom = 1;
    /// How many pixels of the whole picture each pixel of `whole` stands for, per side.
    int shrink = 1;
};

/// How many times the panels enlarge the corner's square: the same for every case, so that
/// a difference of a few rows shows at any width.
inline constexpr int panelZoom = 16;
/// Half the side of that square, less its middle pixel, in pixels: enough for the corner's
/// neighbourhood, within these bounds.
inline constexpr int fewestHalfCut = 10, mostHalfCut = 24;

/// The difference of two pictures of one case: black where they agree on no ink, grey for
/// ink in both, red where only the picture with the hair has ink (brighter for more) and
/// blue where only the clean one has. Any difference shows, however slight.
PixelImage differenceOf(const PixelImage& withHair, const PixelImage& clean);

/// The panel of a case drawn as `pictures`, the corner's neighbourhood being `nearRadius`.
Result<PanelPictures> panelOf(const CasePictures& pictures, double nearRadius);

}  // namespace kit::probe
