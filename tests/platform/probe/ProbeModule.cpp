// The probe module: ProbeView, and a class whose initialiser always refuses.
#include "platform/screensaver/SaverModule.h"
#include "tests/platform/probe/ProbeView.h"

namespace {
class RefusingView : public ScreenSaverView {
  public:
    bool initWithFrame(NSRect, bool) override { return false; }
};
}  // namespace

KIT_SAVER_MODULE(KIT_SAVER_CLASS(ProbeView), KIT_SAVER_CLASS(RefusingView))
