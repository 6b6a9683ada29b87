#pragma once

#include <functional>
#include <memory>

#include "platform/core/Geometry.h"
#include "platform/core/NativeWindow.h"
#include "platform/window/ChildArea.h"

// A borderless top-level window of ours that can be put inside a window of another
// program (X11 reparenting). The window manager never sees it once it lives there,
// so a click on it takes the keyboard focus itself.
//
// Its X window dies with the foreign parent; the toolkit is not told, so its widgets
// stay whole until the owner destroys the window, and requests on it fail quietly.
class EmbeddedWindow {
public:
    // Made and realized but not shown.
    EmbeddedWindow();
    ~EmbeddedWindow();
    EmbeddedWindow(const EmbeddedWindow&) = delete;
    EmbeddedWindow& operator=(const EmbeddedWindow&) = delete;

    NativeWindowId Handle() const;
    ChildArea& Area();

    // Moves and sizes the window within its parent; a size below one pixel is one
    // pixel, the smallest an X window can be.
    void MoveWindow(const Rect& rect);
    // The client rectangle as last set by MoveWindow.
    Rect ClientRect() const;
    // Makes the window a child of `parent`, at `rect`.
    void SetParent(NativeWindowId parent, const Rect& rect);
    // Whether the window itself is mapped, whatever its parent's state.
    bool IsVisible() const;
    void Show();
    // Destroys the window (and the widgets on its area) now.
    void Destroy();

    // Called with the new client size whenever the window's size changes.
    void OnSize(std::function<void(int width, int height)> handler);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
