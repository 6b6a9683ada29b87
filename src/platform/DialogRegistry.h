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

}  // namespace DialogRegistry
