#pragma once

#include <functional>

#include "base/Result.h"

namespace kit {

/// The one thread on which every QPainter of the Qt renderer works.
///
/// Qt 6.4's raster engine splits a fill of more than 95 spans across QThreadPool's global
/// pool and waits for the pieces, unless it already runs on a thread of that pool. A pool
/// thread that cannot be made (a limit on processes or on address space) leaves its piece
/// unrun, and the fill waits forever; each pool thread also takes a descriptor for its event
/// dispatcher, and GLib aborts the process when it gets none. So the renderer paints on a
/// single thread of the pool, made and checked when the first renderer is made and kept for
/// the life of the process: the engine then never splits a fill, paints it exactly as on any
/// other thread, and no thread is made while a pass is painted.
class QtPaintingThread {
  public:
    /// The thread, made on the first call. Fails, saying why, when it cannot be made.
    static Result<QtPaintingThread*> instance();

    /// Runs `work` on the thread and waits for it; an exception that `work` throws is thrown
    /// here. Calls from several threads take their turns.
    void run(const std::function<void()>& work);

  private:
    QtPaintingThread() = default;
};

}  // namespace kit
