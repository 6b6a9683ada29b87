#pragma once

#include <glib.h>

#include <string>
#include <vector>

// The arguments that a desktop built on GLib starts from a desktop entry's Exec line:
// the key file's value escapes undone, then the quoting, then %% read as %. Empty when
// the file cannot be read as a desktop entry.
inline std::vector<std::string> ExecArguments(const std::string& path) {
    std::vector<std::string> arguments;
    GKeyFile* file = g_key_file_new();
    gchar* exec = nullptr;
    gchar** argv = nullptr;
    if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr) &&
        (exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr)) != nullptr &&
        g_shell_parse_argv(exec, nullptr, &argv, nullptr)) {
        for (gchar** a = argv; *a != nullptr; ++a) {
            std::string argument = *a;
            for (std::size_t at = argument.find("%%"); at != argument.npos; at = argument.find("%%", at + 1))
                argument.erase(at, 1);
            arguments.push_back(argument);
        }
    }
    g_strfreev(argv);
    g_free(exec);
    g_key_file_free(file);
    return arguments;
}

// A value of the [Desktop Entry] group, escapes undone; empty when missing.
inline std::string DesktopEntryValue(const std::string& path, const char* key) {
    GKeyFile* file = g_key_file_new();
    std::string value;
    if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
        if (gchar* text = g_key_file_get_string(file, "Desktop Entry", key, nullptr)) {
            value = text;
            g_free(text);
        }
    }
    g_key_file_free(file);
    return value;
}
