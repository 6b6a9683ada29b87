#include "platform/system/Processes.h"

#include <glib.h>

#include "platform/core/Holders.h"

std::string RunningExecutablePath() {
    GLibString path(g_file_read_link("/proc/self/exe", nullptr));
    return path ? std::string(path.get()) : std::string();
}

bool StartDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<gchar*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<gchar*>(arg.c_str()));
    args.push_back(nullptr);
    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib starts the program through an
    // intermediate child, so it never becomes our zombie.
    return g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, nullptr);
}
