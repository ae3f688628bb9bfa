// The Mirvane module's registration: MirvaneView is its principal class.
#include "MirvaneView.h"
#include "SaverModule.h"

KIT_SAVER_MODULE(KIT_SAVER_CLASS(MirvaneView))
