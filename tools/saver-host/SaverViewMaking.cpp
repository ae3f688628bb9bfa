#include "tools/saver-host/SaverViewMaking.h"

#include "tools/saver-host/HostError.h"

namespace kit {

SaverViewPointer makeSaverView(const SaverBundle& bundle, NSRect frame, bool preview) {
    SaverViewPointer view = bundle.makeView(frame, preview);
    if (!view) {
        throw HostError(ExitStatus::badUsage,
                        bundle.directory().string() + ": the saver's view refused to initialise");
    }
    return view;
}

}  // namespace kit
