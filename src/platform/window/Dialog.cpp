#include "platform/window/Dialog.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cmath>

#include "platform/core/Holders.h"
#include "platform/window/ChildArea.h"
#include "platform/window/Control.h"
#include "platform/window/DialogInput.h"
#include "platform/window/DialogModalLoop.h"
#include "platform/window/DialogRegistry.h"
#include "platform/window/DialogStatePort.h"
#include "platform/window/FocusGrabFilter.h"
#include "platform/window/IconImage.h"
#include "platform/window/Screen.h"
#include "platform/window/SurfaceShape.h"
#include "platform/window/WidgetEvents.h"
#include "platform/window/WindowShape.h"

namespace {

ReportedWindowState Reported(GdkWindowState state) {
    return {(state & GDK_WINDOW_STATE_WITHDRAWN) != 0, (state & GDK_WINDOW_STATE_MAXIMIZED) != 0,
            (state & GDK_WINDOW_STATE_ICONIFIED) != 0, (state & GDK_WINDOW_STATE_FULLSCREEN) != 0};
}

}  // namespace

Dialog::Dialog(const DialogDescription& description)
    : m_description(description),
      m_modal(std::make_unique<ModalLoop>(*this)),
      m_input(std::make_unique<Input>(*this)),
      m_timers([this](int id) { OnTimer(id); }),
      m_statePort(std::make_unique<StatePort>(*this)),
      m_states(*m_statePort, description.size) {}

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
    m_input->Connect(m_signals, window);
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
    m_signals.Connect<gboolean(GtkWidget*, GdkEvent*)>(
        window, "map-event", [this](GtkWidget* widget, GdkEvent*) -> gboolean {
            m_states.Mapped(Reported(gdk_window_get_state(gtk_widget_get_window(widget))));
            RaiseOwnedWindows();
            return FALSE;
        });
    m_signals.Connect<gboolean(GtkWidget*, GdkEvent*)>(window, "focus-in-event",
                                                       [this](GtkWidget*, GdkEvent*) -> gboolean {
                                                           DialogRegistry::SetActive(*this);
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
            m_states.StateReported(Reported(GdkWindowState(event->new_window_state ^ event->changed_mask)),
                                   Reported(event->new_window_state));
            return FALSE;
        });
    m_signals.Connect<void(GtkWidget*, GParamSpec*)>(window, "notify::scale-factor",
                                                     [this](GtkWidget*, GParamSpec*) {
                                                         ApplyShape();
                                                         OnScaleChanged();
                                                         Invalidate();
                                                     });
    m_signals.Connect<gboolean(GtkWidget*, GdkEventConfigure*)>(
        window, "configure-event", [this](GtkWidget*, GdkEventConfigure* event) -> gboolean {
            if (m_states.Configured({event->x, event->y, event->width, event->height}))
                OnSize({event->width, event->height});
            OnWindowPosChanged();
            return FALSE;
        });
}

bool Dialog::MakeWindow() {
    if (gdk_display_get_default() == nullptr) return false;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    m_window = window;
    DialogRegistry::Add(*this);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_title(GTK_WINDOW(window), m_title.c_str());
    gtk_widget_set_app_paintable(window, TRUE);
    if (m_description.rgba) {
        GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window));
        if (visual != nullptr) gtk_widget_set_visual(window, visual);
    }
    gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK |
                                      GDK_KEY_PRESS_MASK | GDK_STRUCTURE_MASK);

    Rect place = m_states.Place();
    m_area = std::make_unique<ChildArea>();
    // The area asks for no size of its own; the dialog's size is its size.
    gtk_widget_set_size_request(m_area->Widget(), place.width, place.height);
    gtk_container_add(GTK_CONTAINER(window), m_area->Widget());

    ConnectSignals();
    m_states.WindowMade();

    gtk_window_move(GTK_WINDOW(window), place.x, place.y);
    gtk_window_resize(GTK_WINDOW(window), place.width, place.height);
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
    DialogRegistry::Remove(*this);
    m_signals.DisconnectAll();
    m_focusFilter.reset();
    gtk_widget_destroy(m_window);
    m_window = nullptr;
    m_area.reset();
    m_active = false;
    m_states.WindowGone();
}

int Dialog::DoModal() {
    Dialog* active = ActiveDialog();
    // Looked up again whenever it is needed: the owner may go while this dialog runs.
    DialogRegistry::Handle owner = DialogRegistry::HandleOf(active != this ? active : nullptr);
    m_moved = false;
    m_modal->Reset();
    bool fresh = !HasWindow();
    if (fresh && !MakeWindow()) return -1;
    SetOwner(DialogRegistry::Find(owner));
    // Modal to its owner as a window manager sees it, without the toolkit's grab: that grab
    // would hand every press on our other windows to this one, those of a modeless window
    // that this one owns included. Only the owner is kept from input, by disabling it. A
    // window without an owner is nobody's modal dialog.
    gdk_window_set_modal_hint(gtk_widget_get_window(m_window), DialogRegistry::Find(owner) != nullptr);
    if (fresh) {
        DoDataExchange();
        OnInitDialog();
    }
    if (m_modal->Ended()) {
        DestroyWindow();
        return m_modal->Result();
    }
    if (!m_moved) CenterWindow(DialogRegistry::Find(owner));
    SetInitialFocus();

    m_modal->Run(owner);
    DestroyWindow();
    return m_modal->Result();
}

bool Dialog::Create(Dialog* owner) {
    if (HasWindow()) return true;
    if (!MakeWindow()) return false;
    SetOwner(owner);
    DoDataExchange();
    OnInitDialog();
    if (m_window == nullptr) return false;
    SetInitialFocus();
    return true;
}

void Dialog::SetOwner(Dialog* owner) {
    // An owned window stays above its owner and is minimised with it.
    DialogRegistry::SetOwner(*this, owner);
    GtkWindow* ownerWindow = owner != nullptr ? GTK_WINDOW(owner->m_window) : nullptr;
    gtk_window_set_transient_for(GTK_WINDOW(m_window), ownerWindow);
    if (owner == nullptr) return;
    // It rides on its owner's entry in the taskbar and the pager, as owned windows do.
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(m_window), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(m_window), TRUE);
}

void Dialog::RaiseOwnedWindows() {
    for (Dialog* owned : DialogRegistry::OwnedBy(*this)) {
        if (!owned->IsWindowVisible()) continue;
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
    if (!m_modal->End(result)) ShowWindow(false);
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
    double scale = 1;
    double unused = 1;
    cairo_surface_get_device_scale(image, &scale, &unused);
    // Without a compositor a pixel of partial alpha shows its premultiplied colour, dark
    // over whatever lies below: only the opaque pixels are kept then.
    SetShape(OpaqueRectsOf(image, IsCompositing() ? ShapeKeeps::AnyAlpha : ShapeKeeps::Opaque),
             static_cast<int>(std::lround(scale)));
}

void Dialog::SetShape(std::span<const Rect> rects, int scale) {
    m_shape.emplace(rects.begin(), rects.end());
    m_shapeScale = scale;
    ApplyShape();
}

void Dialog::ApplyShape() {
    // The window is cut to its pixels with alpha, not only made deaf elsewhere.
    if (m_window != nullptr && m_shape) ShapeWindow(gtk_widget_get_window(m_window), *m_shape, m_shapeScale);
}

int Dialog::ScaleFactor() const {
    return m_window != nullptr ? gtk_widget_get_scale_factor(m_window) : 1;
}

unsigned long Dialog::NativeWindow() const {
    GdkWindow* gdkWindow = m_window != nullptr ? gtk_widget_get_window(m_window) : nullptr;
    return gdkWindow != nullptr ? GDK_WINDOW_XID(gdkWindow) : 0;
}

Dialog* Dialog::ActiveDialog() {
    Dialog* active = DialogRegistry::Active();
    return active != nullptr && active->IsWindowVisible() ? active : nullptr;
}

void Dialog::OnCommand(int id) {
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void Dialog::SetActive(bool active) {
    if (active == m_active) return;
    m_active = active;
    OnActivate(active);
}

void Dialog::BindControl(Control& control) {
    if (m_area == nullptr) return;
    control.Attach(*this, *m_area);
    m_controls.push_back(&control);
}

void Dialog::UnbindControl(Control& control) {
    std::erase(m_controls, &control);
}
