#pragma once

#include <vector>

class Dialog;

// The dialogs of this program that have a window, the dialog that owns each (an owned window
// stays above its owner), and the one that most recently had the focus.
namespace DialogRegistry {

void Add(Dialog& dialog);
// Forgets `dialog`, as the active one and as the owner of others too.
void Remove(Dialog& dialog);

void SetOwner(Dialog& owned, Dialog* owner);
std::vector<Dialog*> OwnedBy(const Dialog& owner);

void SetActive(Dialog& dialog);
Dialog* Active();

// A dialog with the window that it had when the handle was taken. Find gives the dialog back
// only while it keeps that window: a dialog that went meanwhile (or made a new window) is
// never touched through a handle.
struct Handle {
    const Dialog* dialog = nullptr;
    unsigned long window = 0;  // which of its windows, counted over all dialogs
};
Handle HandleOf(const Dialog* dialog);
Dialog* Find(const Handle& handle);

}  // namespace DialogRegistry
