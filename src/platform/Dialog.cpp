#include "platform/Dialog.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>

#include "platform/ChildArea.h"
#include "platform/Control.h"
#include "platform/FocusGrabFilter.h"
#include "platform/GLibHolders.h"
#include "platform/IconImage.h"
#include "platform/Screen.h"
#include "platform/SurfaceShape.h"
#include "platform/WidgetEvents.h"
#include "platform/X11Messages.h"

namespace {

Dialog* g_activeDialog = nullptr;
// Every dialog that has a window, for finding the windows a dialog owns.
std::vector<Dialog*> g_dialogs;

}  // namespace

Dialog::Dialog(const DialogDescription& description)
    : m_description(description), m_size(description.size), m_timers([this](int id) { OnTimer(id); }) {}

Dialog::~Dialog() {
    DestroyWindow();
}

void Dialog::ConnectSignals() {
    GtkWidget* window = m_window;
    ConnectPaint(
        m_signals, window,
        [this](cairo_t* cr) {
            if (m_description.rgba) {
                // Start from full transparency, not from the theme's background.
                cairo_save(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                cairo_set_source_rgba(cr, 0, 0, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            OnPaint(cr);
        },
        true);
    ConnectLeftButton(m_signals, window, [this](Point at, const GdkEventButton& event) {
        // The toplevel can be handed one press twice (same time, same place): act once.
        if (event.time == m_lastPressTime) return true;
        m_lastPressTime = event.time;
        // The second press of a double click on the dialog's own area is the double click
        // alone, as on Windows: it neither drags nor counts as a press.
        if (event.window == gtk_widget_get_window(m_window) && IsDoubleClick(event)) {
            OnLButtonDblClk(at);
            return true;
        }
        if (OnHitTest(at) != HitTest::Caption) return false;
        gtk_window_begin_move_drag(GTK_WINDOW(m_window), static_cast<gint>(event.button),
                                   static_cast<gint>(event.x_root), static_cast<gint>(event.y_root),
                                   event.time);
        return true;
    });
    m_signals.Connect<gboolean(GtkWidget*, GdkEventKey*)>(window, "key-press-event",
                                                          [this](GtkWidget*, GdkEventKey* event) -> gboolean {
                                                              KeyPressed(event);
                                                              // Done here in full: the toolkit's own handling
                                                              // would hand the key to the focused child a
                                                              // second time.
                                                              return TRUE;
                                                          });
    m_signals.Connect<gboolean(GtkWidget*, GdkEvent*)>(
        window, "delete-event", [this](GtkWidget*, GdkEvent*) -> gboolean {
            // A disabled window waits for the dialog that disabled it.
            if (IsWindowEnabled()) OnSysCommand(SC_CLOSE);
            return TRUE;  // the window goes only when the dialog ends
        });
    // The focus mark shows once the keyboard was used in the window.
    m_signals.Connect<void(GtkWidget*, GParamSpec*)>(window, "notify::focus-visible",
                                                     [this](GtkWidget*, GParamSpec*) { Invalidate(); });
    m_signals.Connect<gboolean(GtkWidget*, GdkEvent*)>(window, "map-event",
                                                       [this](GtkWidget*, GdkEvent*) -> gboolean {
                                                           RaiseOwnedWindows();
                                                           return FALSE;
                                                       });
    m_signals.Connect<gboolean(GtkWidget*, GdkEvent*)>(window, "focus-in-event",
                                                       [this](GtkWidget*, GdkEvent*) -> gboolean {
                                                           g_activeDialog = this;
                                                           SetActive(true);
                                                           return FALSE;
                                                       });
    m_signals.Connect<gboolean(GtkWidget*, GdkEvent*)>(window, "focus-out-event",
                                                       [this](GtkWidget*, GdkEvent*) -> gboolean {
                                                           SetActive(false);
                                                           return FALSE;
                                                       });
    m_signals.Connect<gboolean(GtkWidget*, GdkEvent*)>(window, "unmap-event",
                                                       [this](GtkWidget*, GdkEvent*) -> gboolean {
                                                           SetActive(false);
                                                           return FALSE;
                                                       });
    m_signals.Connect<gboolean(GtkWidget*, GdkEventWindowState*)>(
        window, "window-state-event", [this](GtkWidget*, GdkEventWindowState* event) -> gboolean {
            StateChanged(*event);
            return FALSE;
        });
    m_signals.Connect<gboolean(GtkWidget*, GdkEventConfigure*)>(
        window, "configure-event", [this](GtkWidget*, GdkEventConfigure* event) -> gboolean {
            m_position = {event->x, event->y};
            Size size{event->width, event->height};
            if (size.width != m_configuredSize.width || size.height != m_configuredSize.height) {
                m_configuredSize = size;
                m_size = size;
                OnSize(size);
            }
            OnWindowPosChanged();
            return FALSE;
        });
}

bool Dialog::MakeWindow() {
    if (m_window != nullptr) return true;
    if (gdk_display_get_default() == nullptr) return false;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    m_window = window;
    g_dialogs.push_back(this);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_title(GTK_WINDOW(window), m_title.c_str());
    gtk_widget_set_app_paintable(window, TRUE);
    if (m_description.rgba) {
        GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window));
        if (visual != nullptr) gtk_widget_set_visual(window, visual);
    }
    gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_KEY_PRESS_MASK | GDK_STRUCTURE_MASK);

    m_area = std::make_unique<ChildArea>();
    // The area asks for no size of its own; the dialog's size is its size.
    gtk_widget_set_size_request(m_area->Widget(), m_size.width, m_size.height);
    gtk_container_add(GTK_CONTAINER(window), m_area->Widget());

    ConnectSignals();

    gtk_window_move(GTK_WINDOW(window), m_position.x, m_position.y);
    gtk_window_resize(GTK_WINDOW(window), m_size.width, m_size.height);
    gtk_widget_set_opacity(window, m_opacity);
    gtk_widget_realize(window);
    m_focusFilter = std::make_unique<FocusGrabFilter>(gtk_widget_get_window(window));
    ApplyShape();
    return true;
}

void Dialog::DestroyWindow() {
    m_timers.KillAll();
    for (Control* control : m_controls)
        control->Detach();
    m_controls.clear();
    if (m_window == nullptr) return;
    if (g_activeDialog == this) g_activeDialog = nullptr;
    std::erase(g_dialogs, this);
    for (Dialog* owned : g_dialogs)
        if (owned->m_owner == this) owned->m_owner = nullptr;
    m_signals.DisconnectAll();
    m_focusFilter.reset();
    gtk_widget_destroy(m_window);
    m_window = nullptr;
    m_area.reset();
    // A new window starts in the normal state.
    m_zoomed = m_iconic = m_fullScreen = m_active = m_managedSize = false;
    m_configuredSize = {};
}

int Dialog::DoModal() {
    Dialog* owner = ActiveDialog();
    if (owner == this) owner = nullptr;
    m_moved = false;
    m_ended = false;
    m_modalResult = 0;
    if (!MakeWindow()) return -1;
    SetOwner(owner);
    // Modal as a window manager sees it, without the toolkit's grab: that grab would hand
    // every press on our other windows to this one, those of a modeless window that this
    // one owns included. Only the owner is kept from input, by disabling it.
    gdk_window_set_modal_hint(gtk_widget_get_window(m_window), TRUE);
    DoDataExchange();
    OnInitDialog();
    if (m_ended) {
        DestroyWindow();
        return m_modalResult;
    }
    if (!m_moved) CenterWindow(owner);
    SetInitialFocus();

    bool disablesOwner = owner != nullptr && owner->IsWindowEnabled();
    if (disablesOwner) owner->EnableWindow(false);
    MainLoopHolder loop(g_main_loop_new(nullptr, FALSE));
    m_modalLoop = loop.get();
    g_activeDialog = this;
    gtk_widget_show(m_window);
    g_main_loop_run(loop.get());
    m_modalLoop = nullptr;
    if (disablesOwner) owner->EnableWindow(true);
    DestroyWindow();
    return m_modalResult;
}

bool Dialog::Create(Dialog* owner) {
    if (!MakeWindow()) return false;
    SetOwner(owner);
    DoDataExchange();
    OnInitDialog();
    if (m_window == nullptr) return false;
    SetInitialFocus();
    return true;
}

void Dialog::KeyPressed(GdkEventKey* event) {
    if (!IsWindowEnabled()) return;
    KeyMessage message = ToKeyMessage(*event);
    m_keyInFlight = event;
    bool taken = PreTranslateMessage(message);
    m_keyInFlight = nullptr;
    if (taken || gtk_window_propagate_key_event(GTK_WINDOW(m_window), event)) return;
    // What the dialog itself does with a key that nothing inside used.
    if (message.key == VK_ESCAPE)
        OnCommand(IDCANCEL);
    else if (message.key == VK_RETURN)
        OnCommand(IDOK);
    else if (message.key == VK_TAB)
        MoveFocus(!message.shift);
}

std::vector<Control*> Dialog::TabStops() const {
    std::vector<Control*> stops;
    for (int id : m_description.tabOrder)
        for (Control* control : m_controls)
            if (control->GetDlgCtrlID() == id) stops.push_back(control);
    for (Control* control : m_controls)
        if (std::find(stops.begin(), stops.end(), control) == stops.end()) stops.push_back(control);
    std::erase_if(stops, [](const Control* control) { return !control->m_visible; });
    return stops;
}

void Dialog::MoveFocus(bool forward) {
    std::vector<Control*> stops = TabStops();
    if (stops.empty()) return;
    if (!forward) std::reverse(stops.begin(), stops.end());
    auto focused = std::find_if(stops.begin(), stops.end(), [](const Control* c) { return c->HasFocus(); });
    // From the last stop, or from outside the controls, to the first.
    if (focused == stops.end() || ++focused == stops.end()) focused = stops.begin();
    (*focused)->SetFocus();
}

void Dialog::SetInitialFocus() {
    if (gtk_window_get_focus(GTK_WINDOW(m_window)) != nullptr) return;
    std::vector<Control*> stops = TabStops();
    if (!stops.empty()) stops.front()->SetFocus();
}

bool Dialog::DispatchKeyToFocus() {
    return m_keyInFlight != nullptr && gtk_window_propagate_key_event(GTK_WINDOW(m_window), m_keyInFlight);
}

void Dialog::SetOwner(Dialog* owner) {
    // An owned window stays above its owner and is minimised with it.
    m_owner = owner;
    GtkWindow* ownerWindow = owner != nullptr ? GTK_WINDOW(owner->m_window) : nullptr;
    gtk_window_set_transient_for(GTK_WINDOW(m_window), ownerWindow);
}

void Dialog::RaiseOwnedWindows() {
    for (Dialog* owned : g_dialogs) {
        if (owned->m_owner != this || !owned->IsWindowVisible()) continue;
        // A window manager links a window to its owner only while the owner is on the
        // screen: an owned window shown first (the form that an owner makes while it
        // initialises) is linked again now, and put back above the owner.
        owned->SetOwner(nullptr);
        owned->SetOwner(this);
        gdk_window_raise(gtk_widget_get_window(owned->m_window));
    }
}

void Dialog::EnableWindow(bool enable) {
    // A disabled window and everything on it take no presses and no keys.
    if (m_window != nullptr) gtk_widget_set_sensitive(m_window, enable);
}

bool Dialog::IsWindowEnabled() const {
    return m_window != nullptr && gtk_widget_get_sensitive(m_window);
}

void Dialog::EndDialog(int result) {
    m_modalResult = result;
    m_ended = true;
    if (m_modalLoop != nullptr) {
        if (m_window != nullptr) gtk_widget_hide(m_window);
        g_main_loop_quit(m_modalLoop);
    } else {
        ShowWindow(false);
    }
}

void Dialog::ShowWindow(bool show) {
    if (m_window == nullptr) return;
    if (!show) {
        gtk_widget_hide(m_window);
        return;
    }
    // A hidden window has no state at the window manager's; it comes back in the one it
    // left in, at its place.
    if (!gtk_widget_get_visible(m_window)) {
        GtkWindow* window = GTK_WINDOW(m_window);
        gtk_window_move(window, m_position.x, m_position.y);
        if (m_zoomed) gtk_window_maximize(window);
        if (m_fullScreen) gtk_window_fullscreen(window);
    }
    gtk_widget_show(m_window);
}

bool Dialog::IsWindowVisible() const {
    return m_window != nullptr && gtk_widget_get_visible(m_window);
}

void Dialog::SetWindowPos(const Rect& rect) {
    MoveWindow({rect.x, rect.y});
    SetWindowSize({rect.width, rect.height});
}

void Dialog::SetWindowSize(Size size) {
    m_size = size;
    if (m_window == nullptr || m_managedSize) return;
    gtk_widget_set_size_request(m_area->Widget(), size.width, size.height);
    gtk_window_resize(GTK_WINDOW(m_window), size.width, size.height);
}

void Dialog::MoveWindow(Point topLeft) {
    m_position = topLeft;
    m_moved = true;
    if (m_window != nullptr && !m_managedSize) gtk_window_move(GTK_WINDOW(m_window), topLeft.x, topLeft.y);
}

Rect Dialog::GetWindowRect() const {
    Rect rect{m_position.x, m_position.y, m_size.width, m_size.height};
    GdkWindow* gdkWindow = m_window != nullptr ? gtk_widget_get_window(m_window) : nullptr;
    if (gdkWindow != nullptr && gtk_widget_get_mapped(m_window))
        gdk_window_get_origin(gdkWindow, &rect.x, &rect.y);
    return rect;
}

void Dialog::CenterWindow(const Dialog* owner) {
    Rect ownerRect;
    if (owner != nullptr) ownerRect = owner->GetWindowRect();
    Point probe = owner != nullptr
                      ? Point{ownerRect.x + ownerRect.width / 2, ownerRect.y + ownerRect.height / 2}
                      : Point{m_position.x, m_position.y};
    Rect workArea = WorkAreaAt(probe);
    Rect placed = CenteredWindowRect(m_size, owner != nullptr ? &ownerRect : nullptr, workArea);
    MoveWindow({placed.x, placed.y});
}

void Dialog::SetWindowText(const std::string& title) {
    m_title = title;
    if (m_window != nullptr) gtk_window_set_title(GTK_WINDOW(m_window), title.c_str());
}

void Dialog::SetIcon(int iconId) {
    if (m_window == nullptr) return;
    GObjectHolder<GdkPixbuf> icon = DecodeIcon(iconId);
    if (icon) gtk_window_set_icon(GTK_WINDOW(m_window), icon.get());
}

void Dialog::Invalidate() {
    if (m_window != nullptr) gtk_widget_queue_draw(m_window);
}

void Dialog::InvalidateRect(const Rect& rect) {
    if (m_window != nullptr) gtk_widget_queue_draw_area(m_window, rect.x, rect.y, rect.width, rect.height);
}

void Dialog::SetConstantAlpha(unsigned char alpha) {
    m_opacity = alpha / 255.0;
    if (m_window != nullptr) gtk_widget_set_opacity(m_window, m_opacity);
}

void Dialog::SetShapeFromAlpha(cairo_surface_t* image) {
    m_shape.reset();
    if (image == nullptr || cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) return;
    SetShape(OpaqueRectsOf(image));
}

void Dialog::SetShape(std::span<const Rect> rects) {
    // Made in one go: a union of one rectangle at a time grows with the square of their number.
    std::vector<cairo_rectangle_int_t> areas;
    areas.reserve(rects.size());
    for (const Rect& r : rects)
        areas.push_back({r.x, r.y, r.width, r.height});
    m_shape.reset(cairo_region_create_rectangles(areas.data(), static_cast<int>(areas.size())));
    ApplyShape();
}

void Dialog::ApplyShape() {
    if (m_window == nullptr || m_shape == nullptr) return;
    // The window is cut to its pixels with alpha, not only made deaf elsewhere: without a
    // compositor the cut-away pixels would show black, and a window manager shapes its
    // frame after the window's outline, so that clicks there reach the windows below.
    gtk_widget_input_shape_combine_region(m_window, m_shape.get());
    gtk_widget_shape_combine_region(m_window, m_shape.get());
}

unsigned long Dialog::NativeWindow() const {
    GdkWindow* gdkWindow = m_window != nullptr ? gtk_widget_get_window(m_window) : nullptr;
    return gdkWindow != nullptr ? GDK_WINDOW_XID(gdkWindow) : 0;
}

Dialog* Dialog::ActiveDialog() {
    return g_activeDialog != nullptr && g_activeDialog->IsWindowVisible() ? g_activeDialog : nullptr;
}

void Dialog::OnCommand(int id) {
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void Dialog::OnSysCommand(int command) {
    GtkWindow* window = m_window != nullptr ? GTK_WINDOW(m_window) : nullptr;
    if (command == SC_CLOSE) {
        OnCommand(IDCANCEL);
    } else if (window == nullptr) {
        return;
    } else if (command == SC_MAXIMIZE) {
        m_zoomed = true;
        ApplySizeMode();
        gtk_window_maximize(window);
    } else if (command == SC_MINIMIZE) {
        m_iconic = true;
        gtk_window_iconify(window);
    } else if (command == SC_RESTORE && m_iconic) {
        m_iconic = false;
        // The window manager's own restore is done already, in the state it chose.
        if (!m_restoredByWindowManager) gtk_window_deiconify(window);
    } else if (command == SC_RESTORE && m_zoomed) {
        m_zoomed = false;
        ApplySizeMode();
        gtk_window_unmaximize(window);
    }
}

void Dialog::StateChanged(const GdkEventWindowState& event) {
    // Hidden, the window keeps the state it will come back in.
    if ((event.new_window_state & GDK_WINDOW_STATE_WITHDRAWN) != 0) return;
    auto changed = [&](GdkWindowState bit) { return (event.changed_mask & bit) != 0; };
    auto set = [&](GdkWindowState bit) { return (event.new_window_state & bit) != 0; };
    // A window manager may drop the maximised state while the window is full screen and
    // give it back afterwards; the window stays maximised underneath, as on Windows.
    bool fullScreenBefore = (event.new_window_state ^ event.changed_mask) & GDK_WINDOW_STATE_FULLSCREEN;
    if (changed(GDK_WINDOW_STATE_MAXIMIZED) && !fullScreenBefore && !set(GDK_WINDOW_STATE_FULLSCREEN))
        m_zoomed = set(GDK_WINDOW_STATE_MAXIMIZED);
    if (changed(GDK_WINDOW_STATE_FULLSCREEN)) m_fullScreen = set(GDK_WINDOW_STATE_FULLSCREEN);
    ApplySizeMode();
    if (changed(GDK_WINDOW_STATE_ICONIFIED)) {
        bool iconic = set(GDK_WINDOW_STATE_ICONIFIED);
        if (m_iconic && !iconic) {
            // Restored by the user through the window manager, not by us: the dialog hears of
            // it as SC_RESTORE, which it may answer before the state counts as restored.
            m_restoredByWindowManager = true;
            OnSysCommand(SC_RESTORE);
            m_restoredByWindowManager = false;
        }
        m_iconic = iconic;
    }
}

void Dialog::ApplySizeMode() {
    bool managed = m_zoomed || m_fullScreen;
    if (m_window == nullptr || managed == m_managedSize) return;
    m_managedSize = managed;
    GtkWindow* window = GTK_WINDOW(m_window);
    if (managed) {
        // The window manager sizes the window now: it asks for no size of its own, and
        // keeps its normal place to come back to.
        m_normalRect = {m_position.x, m_position.y, m_size.width, m_size.height};
        gtk_widget_set_size_request(m_area->Widget(), -1, -1);
        gtk_window_set_resizable(window, TRUE);
    } else {
        m_size = {m_normalRect.width, m_normalRect.height};
        gtk_widget_set_size_request(m_area->Widget(), m_size.width, m_size.height);
        gtk_window_set_resizable(window, FALSE);
    }
    // The new size hints go out before the request for the state, which they allow.
    gtk_container_check_resize(GTK_CONTAINER(window));
}

void Dialog::SetFullScreen(bool on) {
    if (m_window == nullptr) return;
    m_fullScreen = on;
    ApplySizeMode();
    if (on)
        gtk_window_fullscreen(GTK_WINDOW(m_window));
    else
        gtk_window_unfullscreen(GTK_WINDOW(m_window));
}

bool Dialog::IsDoubleClick(const GdkEventButton& press) {
    gint time = 400;
    gint distance = 5;
    g_object_get(gtk_widget_get_settings(m_window), "gtk-double-click-time", &time,
                 "gtk-double-click-distance", &distance, nullptr);
    Point at{static_cast<int>(press.x_root), static_cast<int>(press.y_root)};
    bool second = m_clickTime != 0 && press.time - m_clickTime <= static_cast<guint32>(time) &&
                  std::abs(at.x - m_clickAt.x) <= distance && std::abs(at.y - m_clickAt.y) <= distance;
    // A third press starts the next double click.
    m_clickTime = second ? 0 : press.time;
    m_clickAt = at;
    return second;
}

void Dialog::SetActive(bool active) {
    if (active == m_active) return;
    m_active = active;
    OnActivate(active);
}

bool Dialog::IsForegroundWindow() const {
    unsigned long window = NativeWindow();
    if (window == 0) return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(GDK_WINDOW_XDISPLAY(gtk_widget_get_window(m_window)), &focus, &revert);
    return focus == window || (focus > PointerRoot && IsDescendantOf(focus, window));
}

void Dialog::SetForegroundWindow() {
    if (m_window == nullptr) return;
    GdkWindow* gdkWindow = gtk_widget_get_window(m_window);
    // The server's time now: a window manager that keeps programs from taking the focus
    // lets a request through that is newer than the user's last input.
    guint32 now = gdkWindow != nullptr ? gdk_x11_get_server_time(gdkWindow) : GDK_CURRENT_TIME;
    gtk_window_present_with_time(GTK_WINDOW(m_window), now);
}

void Dialog::BindControl(Control& control) {
    if (m_area == nullptr) return;
    control.Attach(*this, *m_area);
    m_controls.push_back(&control);
}

void Dialog::UnbindControl(Control& control) {
    std::erase(m_controls, &control);
}
