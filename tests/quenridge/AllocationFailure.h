#pragma once

namespace kit::test {

/// Makes the calling thread's next operator new throw std::bad_alloc, as when memory runs
/// out. The test program's operator new and delete are replaced for that (AllocationFailure.cpp).
void failNextAllocation();

}  // namespace kit::test
