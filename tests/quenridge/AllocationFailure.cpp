#include "tests/quenridge/AllocationFailure.h"

#include <cstdlib>
#include <new>

// The replacements live alone in this file: where the compiler also sees a new-expression,
// it takes free() on that memory for a mismatch.

namespace {
thread_local bool failNext = false;
}  // namespace

namespace kit::test {

void failNextAllocation() {
    failNext = true;
}

}  // namespace kit::test

void* operator new(std::size_t size) {
    if (failNext) {
        failNext = false;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
