// tolvin-md5: the update-apply mode's fingerprint (FileMd5) on the command line, for
// measuring it against md5sum. Prints "<digest>  <path>" per file, as md5sum does.
//   tolvin-md5 FILE...
#include <cstdio>

#include "platform/files/FileMd5.h"

int main(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (auto digest = FileMd5(argv[i])) {
            std::printf("%s  %s\n", digest->c_str(), argv[i]);
        } else {
            std::fprintf(stderr, "tolvin-md5: %s: cannot be read\n", argv[i]);
            status = 1;
        }
    }
    return status;
}
