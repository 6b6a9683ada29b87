#include "platform/files/DesktopEntryFile.h"

#include <gio/gio.h>

#include "platform/core/Holders.h"
#include "platform/files/AtomicFile.h"

bool WriteDesktopEntryFile(const std::string& path, std::string_view text) {
    // A link planted at the entry's place is replaced, never written through.
    if (!ReplaceFileAtomically(path, text, {.mode = 0755, .link = LinkAtTarget::Replace})) return false;
    // Only a metadata store (gvfsd-metadata) keeps this mark; a plain local session
    // has none, and the executable bit alone is what such desktops look at.
    GObjectHolder<GFile> file(g_file_new_for_path(path.c_str()));
    g_file_set_attribute_string(file.get(), "metadata::trusted", "true", G_FILE_QUERY_INFO_NONE, nullptr,
                                nullptr);
    return true;
}
