// The Quenridge module's registration: QuenridgeView is its principal class.
#include "Screen Savers/Quenridge/QuenridgeView.h"
#include "platform/screensaver/SaverModule.h"

KIT_SAVER_MODULE(KIT_SAVER_CLASS(QuenridgeView))
