#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A TCP socket that listens on 127.0.0.1 at a port the system picks, for test servers
// that speak (or keep silent) below HTTP. `socket` is -1 and `port` 0 when none could be made.
struct LoopbackListener {
    int socket = -1;
    int port = 0;
};

inline LoopbackListener ListenOnLoopback() {
    LoopbackListener listener{::socket(AF_INET, SOCK_STREAM, 0), 0};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener.socket < 0 || bind(listener.socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener.socket, 8) != 0 ||
        getsockname(listener.socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return listener;
    listener.port = ntohs(address.sin_port);
    return listener;
}
