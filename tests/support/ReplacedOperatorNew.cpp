#include "tests/support/ReplacedOperatorNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements live alone in this file: where the compiler also sees a new-expression,
// it takes free() on that memory for a mismatch. The array and nothrow forms reach these
// through the standard library's own.

namespace {
thread_local bool failNext = false;
std::atomic<std::uint64_t> allocations{0};
}  // namespace

namespace kit::test {

void failNextAllocation() {
    failNext = true;
}

std::uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace kit::test

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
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
