#include "drawing/DrawingOperation.h"

namespace kit {

void DrawingOperation::replay(DrawingBackend& backend) const {
    switch (kind) {
        case Kind::color:
            backend.colorSet(color);
            break;
        case Kind::fillRect:
            backend.fillRect(rect, color);
            break;
        case Kind::stroke:
            backend.stroke(path, color);
            break;
        case Kind::fill:
            backend.fill(path, color);
            break;
    }
}

bool operator==(const DrawingOperation& a, const DrawingOperation& b) {
    if (a.kind != b.kind || a.color != b.color) return false;
    switch (a.kind) {
        case DrawingOperation::Kind::color:
            break;
        case DrawingOperation::Kind::fillRect:
            return a.rect == b.rect;
        case DrawingOperation::Kind::stroke:
        case DrawingOperation::Kind::fill:
            return a.path == b.path;
    }
    return true;
}

}  // namespace kit
