// Makes the fault its argument names, under AddressSanitizer and UBSan, so that a test
// can see that a report from a program it starts fails it. No argument: a clean run.
#include <climits>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    std::string_view fault = argc > 1 ? argv[1] : "";
    // Volatile, so that the optimiser keeps every fault.
    if (fault == "heap-overflow") {
        // A size known only at run time, so that the overflow is AddressSanitizer's to report.
        volatile char* block = new char[6 + argc];
        block[6 + argc] = 1;
        delete[] block;
    } else if (fault == "signed-overflow") {
        volatile int big = INT_MAX;
        std::printf("%d\n", big + argc);
    } else if (fault == "leak") {
        char* volatile block = new char[64];
        block[0] = 1;
        block = nullptr;
    }
    return 0;
}
