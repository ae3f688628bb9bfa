#include "tests/support/ScopedEnvironment.h"

#include <stdlib.h>

#include <ctime>

namespace kit::test {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char* name, const char* value)
    : name_(name) {
    if (const char* current = getenv(name)) previous_ = current;
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    if (previous_) {
        setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

ScopedTimeZone::ScopedTimeZone(const char* zone) {
    zone_.emplace("TZ", zone);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    zone_.reset();  // TZ as it was, before the library reads it again
    tzset();
}

}  // namespace kit::test
