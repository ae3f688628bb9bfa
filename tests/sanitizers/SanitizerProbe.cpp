// A program with one fault of the kind that the sanitized build must catch, chosen by its
// argument: "leak", "overflow" or "undefined". The test runs it as a child, as the other
// tests run the saver host and Lumivex, to see that a fault ends a child with a report.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Read through a volatile, so that no fault below is worked out at compile time.
volatile int one = 1;

void* volatile kept = nullptr;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const char* fault = argv[1];
    if (std::strcmp(fault, "leak") == 0) {
        kept = std::malloc(64);
        kept = nullptr;
        return 0;
    }
    if (std::strcmp(fault, "overflow") == 0) {
        // Through a volatile pointer, so that only AddressSanitizer sees the bytes' end.
        char* volatile bytes = new char[16];
        bytes[15 + one] = 'x';
        const int byte = bytes[15 + one];
        delete[] bytes;
        return byte == 'x' ? 0 : 1;
    }
    if (std::strcmp(fault, "undefined") == 0) {
        int total = INT_MAX;
        total += one;
        std::printf("%d\n", total);
        return 0;
    }
    return 2;
}
