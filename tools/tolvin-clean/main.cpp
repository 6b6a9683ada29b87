// tolvin-clean: the cache cleaning's folder walk (CleanFolder) on the command line, for
// measuring it against rm -rf. Empties each FOLDER and keeps it; traces go to GLib's
// log (G_MESSAGES_DEBUG=tolvin shows them).
//   tolvin-clean FOLDER...
#include <cstdio>

#include "cache/CleanFolder.h"

int main(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (!CleanFolder(argv[i])) {
            std::fprintf(stderr, "tolvin-clean: %s: cannot be listed\n", argv[i]);
            status = 1;
        }
    }
    return status;
}
