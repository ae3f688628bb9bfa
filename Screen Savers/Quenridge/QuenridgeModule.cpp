// The Quenridge module's registration: QuenridgeView is its principal class.
#include "QuenridgeView.h"
#include "SaverModule.h"

KIT_SAVER_MODULE(KIT_SAVER_CLASS(QuenridgeView))
