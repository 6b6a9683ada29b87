/*
 * Keeps one flat list of dialogs, searched from the front, and a pointer to the active one. Add
 * stamps each new entry with the next value of a counter that is never reset; HandleOf copies that
 * number and Find compares it again. All of this is plain global state without a lock, so calls
 * from several threads must not overlap.
 */
#include "platform/window/DialogRegistry.h"

#include <algorithm>

namespace {

struct Entry {
    Dialog* dialog;
    Dialog* owner;
    unsigned long window;
};

std::vector<Entry> g_entries;
Dialog* g_active = nullptr;
unsigned long g_windowsMade = 0;

// The result points into the vector: use it at once, before an Add or Remove can shift the
// entries.
Entry* EntryOf(const Dialog* dialog) {
    auto found =
        std::find_if(g_entries.begin(), g_entries.end(), [&](const Entry& e) { return e.dialog == dialog; });
    return found != g_entries.end() ? &*found : nullptr;
}

}  // namespace

namespace DialogRegistry {

void Add(Dialog& dialog) {
    // A second Add keeps the first number. Removed and added again, a dialog goes from 1 to 2,
    // say, and a handle holding 1 then finds null.
    if (EntryOf(&dialog) == nullptr) g_entries.push_back({&dialog, nullptr, ++g_windowsMade});
}

void Remove(Dialog& dialog) {
    if (g_active == &dialog) g_active = nullptr;
    std::erase_if(g_entries, [&](const Entry& e) { return e.dialog == &dialog; });
    for (Entry& entry : g_entries)
        if (entry.owner == &dialog) entry.owner = nullptr;
}

void SetOwner(Dialog& owned, Dialog* owner) {
    if (Entry* entry = EntryOf(&owned)) entry->owner = owner;
}

std::vector<Dialog*> OwnedBy(const Dialog& owner) {
    std::vector<Dialog*> owned;
    for (const Entry& entry : g_entries)
        if (entry.owner == &owner) owned.push_back(entry.dialog);
    return owned;
}

void SetActive(Dialog& dialog) {
    g_active = &dialog;
}

Dialog* Active() {
    return g_active;
}

Handle HandleOf(const Dialog* dialog) {
    const Entry* entry = EntryOf(dialog);
    return entry != nullptr ? Handle{dialog, entry->window} : Handle{};
}

Dialog* Find(const Handle& handle) {
    const Entry* entry = EntryOf(handle.dialog);
    return entry != nullptr && entry->window == handle.window ? entry->dialog : nullptr;
}

}  // namespace DialogRegistry
