#include "platform/foundation/ProgramVersion.h"

namespace kit {

std::string versionLine(std::string_view program) {
    return std::string(program) + " " KIT_VERSION;
}

}  // namespace kit
