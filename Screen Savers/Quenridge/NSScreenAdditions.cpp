#include "Screen Savers/Quenridge/NSScreenAdditions.h"

#include "platform/appkit/NSScreen.h"

namespace MultipaneAdditions {

NSSize largestScreenSize() {
    NSSize best{0, 0};
    float bestArea = 0;
    for (const NSScreen& screen : NSScreen::screens()) {
        const NSSize size = screen.frame().size;
        const float area = size.width * size.height;
        if (area > bestArea) {
            bestArea = area;
            best = size;
        }
    }
    return best;
}

}  // namespace MultipaneAdditions
