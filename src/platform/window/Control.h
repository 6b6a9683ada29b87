#pragma once

#include <cairo.h>

#include "platform/core/Geometry.h"
#include "platform/core/KeyMessage.h"
#include "platform/core/Signals.h"

struct _GtkWidget;
class ChildArea;
class Dialog;

// A child area of a dialog that paints itself and takes the mouse, bound to the dialog
// by id (Dialog::BindControl). Whatever it leaves unpainted shows the dialog's own
// pixels under it. Its place is kept while it has no window, and applied when bound.
class Control {
public:
    explicit Control(int id) : m_id(id) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    int GetDlgCtrlID() const { return m_id; }

    // In the dialog's client coordinates.
    void SetWindowPos(const Rect& rect);
    Rect GetWindowRect() const { return m_rect; }
    Rect GetClientRect() const { return {0, 0, m_rect.width, m_rect.height}; }
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    void Invalidate();

    // Device pixels to a logical pixel where the control shows: 2 on a screen of twice the
    // density; 1 while it has no window.
    int ScaleFactor() const;

    // Screen coordinates of a point of the control; the point itself without a window.
    Point ClientToScreen(Point point) const;

    // Gives the control the keyboard focus within its dialog.
    void SetFocus();
    bool HasFocus() const;

protected:
    virtual void OnPaint(cairo_t*) {}
    virtual void OnMouseEnter(Point) {}
    virtual void OnMouseLeave() {}
    virtual void OnMouseMove(Point) {}
    virtual void OnLButtonDown(Point) {}
    virtual void OnLButtonUp(Point) {}
    // Keys pressed and released while the control has the focus; true when it used them.
    virtual bool OnKeyDown(const KeyMessage&) { return false; }
    virtual bool OnKeyUp(const KeyMessage&) { return false; }

    // Whether the focus should be marked: the control has it and its window shows focus
    // (once the keyboard was used there).
    bool ShowsFocus() const;

    // Sends the control's id to its dialog as a command.
    void NotifyParent();
    // The hand ("pointer") cursor over the control from now on.
    void UseHandCursor();

private:
    friend class Dialog;

    void Attach(Dialog& parent, ChildArea& area);
    void ConnectSignals();
    void Detach();
    void ApplyCursor();

    int m_id;
    Rect m_rect;
    bool m_visible = true;
    bool m_handCursor = false;
    Dialog* m_parent = nullptr;
    ChildArea* m_area = nullptr;
    _GtkWidget* m_widget = nullptr;
    SignalConnections m_signals;
};
