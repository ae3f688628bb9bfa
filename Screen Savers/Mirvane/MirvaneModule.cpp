// The Mirvane module's registration: MirvaneView is its principal class.
#include "Screen Savers/Mirvane/MirvaneView.h"
#include "platform/screensaver/SaverModule.h"

KIT_SAVER_MODULE(KIT_SAVER_CLASS(MirvaneView))
