// The demo portal: serves the login page, the game page and the version query on
// 127.0.0.1, and prints each request.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DemoPortal.h"

namespace {

void Usage() {
    std::fprintf(stderr, "usage: tolvin-demo-portal [--port N] [--site FOLDER]\n");
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8910;
    std::string site = TOLVIN_DEMO_SITE;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--site") == 0 && i + 1 < argc) {
            site = argv[++i];
        } else {
            Usage();
            return 2;
        }
    }
    if (port < 0 || port > 65535) {
        Usage();
        return 2;
    }
    // The server's threads inherit the blocked signals; only sigwait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DemoPortal portal(site);
    portal.EchoRequests(true);
    if (!portal.Start(port)) {
        std::fprintf(stderr, "tolvin-demo-portal: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("demo portal on %s\n", portal.Url("/").c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
}
