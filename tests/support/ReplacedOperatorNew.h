#pragma once

#include <cstdint>

namespace kit::test {

// A test program that links kit_test_operator_new has operator new and delete replaced
// (ReplacedOperatorNew.cpp), to count allocations or to make one fail.

/// Makes the calling thread's next operator new throw std::bad_alloc, as when memory runs
/// out.
void failNextAllocation();

/// How many times operator new has been called in this process so far, from every thread.
/// Cairo, pixman and Xlib allocate with malloc, which this does not count: what it counts is
/// the C++ code's, the kit's own and the standard library's on its behalf.
std::uint64_t allocationCount();

}  // namespace kit::test
