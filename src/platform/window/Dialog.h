#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Holders.h"
#include "platform/core/KeyMessage.h"
#include "platform/core/Signals.h"
#include "platform/core/TimerSet.h"
#include "platform/window/DialogIds.h"
#include "platform/window/WindowStateLogic.h"

struct _GdkEventKey;
struct _GtkWidget;
class ChildArea;
class Control;
class FocusGrabFilter;

struct DialogDescription {
    Size size;
    bool rgba = false;  // per-pixel alpha: what OnPaint leaves transparent is see-through
    // The controls by id in their keyboard order, the template's order; the first visible
    // one has the focus when the dialog opens. Controls not named follow in binding order.
    std::vector<int> tabOrder = {};
};

// Where a press on a dialog's own area (not on a control) acts: Caption drags the window
// through the window manager. DragsItself drags it too, the dialog moving itself at each
// move of the pointer: a window manager may report its own move only once it is over, and
// a window that follows this one (an owned window over it) then follows every step.
enum class HitTest { Client, Caption, DragsItself };

// The base of the client's windows: made from a description, run modally (a nested main
// loop) or shown modeless; painted through cairo; commands arrive by numeric id. The window
// exists from DoModal or Create until the modal run ends, DestroyWindow, or the object goes.
// Its states are kept by a WindowStateLogic; this class is the toolkit's side of it. The
// mouse on its own area and the modal run are units of their own that it owns.
class Dialog {
public:
    explicit Dialog(const DialogDescription& description);
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    virtual ~Dialog();

    // Runs the dialog modally over the active dialog of this program (or none) and returns
    // what EndDialog was given; -1 when no window could be made. A dialog that its
    // OnInitDialog did not move is centred over that owner, or on the screen. The owner is
    // disabled while the dialog runs; every other window of ours still takes input. An
    // owner that goes during the run is not touched afterwards.
    int DoModal();
    // Makes the window without showing it, for modeless use; an owned window stays above
    // its owner. Controls are bound and OnInitDialog runs once for each window: on a dialog
    // that has its window already, this and DoModal make and bind nothing again.
    bool Create(Dialog* owner = nullptr);
    // Ends the window now, with its handlers and timers. A window whose handlers reach
    // members of a derived class calls this first in its destructor: ~Dialog would end the
    // window only after those members are gone.
    void DestroyWindow();
    // Ends a modal run with `result`; a modeless dialog is hidden.
    void EndDialog(int result);

    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    // A disabled window takes neither the mouse nor the keyboard.
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    bool HasWindow() const { return m_window != nullptr; }

    // Handled as the window manager's system commands are: OnSysCommand runs.
    void SendSysCommand(int command) { OnSysCommand(command); }
    // The window manager's states. A maximised window fills the work area of its monitor; a
    // full-screen one the whole monitor, above every panel, and it leaves that state for
    // the one it had before (maximised or not).
    bool IsZoomed() const { return m_states.IsZoomed(); }
    bool IsIconic() const { return m_states.IsIconic(); }
    void SetFullScreen(bool on) { m_states.SetFullScreen(on); }
    bool IsFullScreen() const { return m_states.IsFullScreen(); }

    // Whether this window is the active one: the one with the keyboard focus.
    bool IsForegroundWindow() const;
    // Raises the window and makes it the active one; a hidden window stays as it is.
    void SetForegroundWindow();
    // Whether OnActivate last told the dialog that it is active; the display may be a step
    // ahead.
    bool IsActiveWindow() const { return m_active; }

    // Screen coordinates (for a Child, its parent's coordinates). While the window is
    // maximised or full screen, the window manager holds it at the place of that state;
    // what is set here then sizes the dialog's own area.
    void SetWindowPos(const Rect& rect);
    void SetWindowSize(Size size);
    void MoveWindow(Point topLeft);
    Rect GetWindowRect() const;
    Rect GetClientRect() const { return {0, 0, m_states.Place().width, m_states.Place().height}; }
    // Centres over `owner`, or over the screen's work area when it is null.
    void CenterWindow(const Dialog* owner = nullptr);

    void SetWindowText(const std::string& title);
    // The window's icon, as taskbars and window switchers show it: icon resource `iconId`.
    void SetIcon(int iconId);

    void SetTimer(int id, unsigned milliseconds) { m_timers.Set(id, milliseconds); }
    void KillTimer(int id) { m_timers.Kill(id); }

    void Invalidate();
    void InvalidateRect(const Rect& rect);

    // Everything of the window drawn at `alpha` of 255 where a compositor blends.
    void SetConstantAlpha(unsigned char alpha);

    // The window is cut to the pixels of `image` (premultiplied ARGB32, drawn at the
    // window's top-left at its device scale) that have alpha, or without a compositor to
    // those that are opaque: the others take no clicks and never show black.
    void SetShapeFromAlpha(cairo_surface_t* image);
    // The window is cut to the union of `rects`, in client coordinates of a picture drawn
    // at `scale` (1: logical pixels). The shape follows the window to a screen of another
    // scale.
    void SetShape(std::span<const Rect> rects, int scale = 1);

    // Device pixels to a logical pixel where the window shows: 2 on a screen of twice the
    // density; 1 without a window.
    int ScaleFactor() const;

    // Where widgets of the window layer (a web view) are placed on the dialog, in client
    // coordinates; null without a window.
    ChildArea* ClientArea() const { return m_area.get(); }

    // The native window id; 0 without a window.
    unsigned long NativeWindow() const;

    // The dialog that most recently had the focus and is still visible, or null.
    static Dialog* ActiveDialog();

    // Hands command `id` to the dialog now, as one of its controls would.
    void SendCommand(int id) { OnCommand(id); }

protected:
    // Binds controls to the window; runs before OnInitDialog.
    virtual void DoDataExchange() {}
    virtual void OnInitDialog() {}
    // Paints the dialog's own area; controls paint themselves over it.
    virtual void OnPaint(cairo_t*) {}
    // IDOK and IDCANCEL go to OnOK and OnCancel; controls send their ids here.
    virtual void OnCommand(int id);
    // The default processing of system commands: SC_CLOSE (the window manager's close)
    // arrives as IDCANCEL; SC_MAXIMIZE, SC_MINIMIZE and SC_RESTORE change the window's
    // state, SC_RESTORE from minimised back to what it was before (maximised or not).
    // When the user restores a minimised window through the window manager (the taskbar),
    // SC_RESTORE arrives here while the window still counts as iconic, as it does before
    // its default processing.
    virtual void OnSysCommand(int command);
    // The client size changed; GetClientRect has the new size.
    virtual void OnSize(Size) {}
    // The window became the active one, or stopped being it (hidden or minimised, too).
    virtual void OnActivate(bool) {}
    // A double click of the primary button on the dialog's own area (not on a control).
    virtual void OnLButtonDblClk(Point) {}
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnTimer(int) {}
    virtual HitTest OnHitTest(Point) { return HitTest::Client; }
    // The window has moved or changed its size.
    virtual void OnWindowPosChanged() {}
    // The window now shows on a screen of another scale (ScaleFactor); a repaint follows.
    virtual void OnScaleChanged() {}
    // Sees every key pressed in the window before the focused child does; true when it
    // took the key (handled it, or swallowed it), which then goes nowhere else. A key it
    // leaves goes to the focused child, and only when the child does not use it, to the
    // dialog: Escape is IDCANCEL, Enter IDOK.
    virtual bool PreTranslateMessage(const KeyMessage&) { return false; }
    // Inside PreTranslateMessage: gives the key to the focused child now, whatever the
    // dialog would do with it; true when the child used it.
    bool DispatchKeyToFocus();

    void BindControl(Control& control);

private:
    friend class Control;
    class Input;
    class ModalLoop;
    class StatePort;

    bool MakeWindow();
    void SetOwner(Dialog* owner);
    void RaiseOwnedWindows();
    void KeyPressed(_GdkEventKey* event);
    // The controls that can take the focus, in keyboard order.
    std::vector<Control*> FocusStops() const;
    void MoveFocus(bool forward);
    void SetInitialFocus();
    void ConnectSignals();
    void UnbindControl(Control& control);
    void ApplyShape();
    void SetActive(bool active);

    DialogDescription m_description;
    bool m_moved = false;
    std::string m_title;
    _GtkWidget* m_window = nullptr;
    std::unique_ptr<ChildArea> m_area;
    std::unique_ptr<ModalLoop> m_modal;
    std::unique_ptr<Input> m_input;
    std::vector<Control*> m_controls;
    TimerSet m_timers;
    SignalConnections m_signals;
    // Set by SetShape, in pixels of a picture at m_shapeScale.
    std::optional<std::vector<Rect>> m_shape;
    int m_shapeScale = 1;
    double m_opacity = 1.0;
    _GdkEventKey* m_keyInFlight = nullptr;
    std::unique_ptr<FocusGrabFilter> m_focusFilter;
    bool m_active = false;
    std::unique_ptr<StatePort> m_statePort;
    WindowStateLogic m_states;  // after the port it acts through
};
