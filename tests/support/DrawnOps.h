#pragma once

#include <vector>

#include "drawing/DrawingOperation.h"
#include "drawing/GraphicsContext.h"
#include "drawing/OperationList.h"

namespace kit::test {

/// The operations of one pass that runs `draw` with a fresh OperationList as the current
/// context, in call order.
template <class Draw>
std::vector<DrawingOperation> drawnOps(Draw&& draw) {
    OperationList backend;
    {
        GraphicsContext context(backend);
        draw();
    }
    const auto operations = backend.operations();
    return {operations.begin(), operations.end()};
}

}  // namespace kit::test
