/*
 * A GtkFixed subclass that lays out its children by a rectangle attached to each one. Place stores
 * the rectangle as object data and queues a resize; GTK then calls Allocate, which runs
 * AllocateChild over the children to read it back. The size requests report zero, so no child can
 * keep the window large.
 */
#include "platform/window/ChildArea.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace {

struct TolvinChildArea {
    GtkFixed parent;
};
struct TolvinChildAreaClass {
    GtkFixedClass parent_class;
};

G_DEFINE_TYPE(TolvinChildArea, tolvin_child_area, GTK_TYPE_FIXED)

GQuark RectQuark() {
    static const GQuark quark = g_quark_from_static_string("tolvin-child-rect");
    return quark;
}

void NoSize(GtkWidget*, gint* minimum, gint* natural) {
    *minimum = 0;
    *natural = 0;
}

void AllocateChild(GtkWidget* child, gpointer data) {
    auto* area = static_cast<GtkAllocation*>(data);
    auto* rect = static_cast<Rect*>(g_object_get_qdata(G_OBJECT(child), RectQuark()));
    if (rect == nullptr || !gtk_widget_get_visible(child)) return;
    // GTK wants every allocation preceded by a size request, even an ignored one.
    gtk_widget_get_preferred_size(child, nullptr, nullptr);
    // A side of zero or less becomes 1 pixel. With the area's origin at (10, 20), a rect at (5, 5)
    // lands at (15, 25).
    GtkAllocation place{area->x + rect->x, area->y + rect->y, std::max(rect->width, 1),
                        std::max(rect->height, 1)};
    gtk_widget_size_allocate(child, &place);
}

void Allocate(GtkWidget* widget, GtkAllocation* allocation) {
    gtk_widget_set_allocation(widget, allocation);
    if (gtk_widget_get_has_window(widget) && gtk_widget_get_realized(widget)) {
        gdk_window_move_resize(gtk_widget_get_window(widget), allocation->x, allocation->y, allocation->width,
                               allocation->height);
    }
    GtkAllocation origin = *allocation;
    // Child positions count from the GdkWindow they are in: the area's own starts at 0, while
    // without one the offset inside the parent's window has to stay.
    if (gtk_widget_get_has_window(widget)) origin.x = origin.y = 0;
    gtk_container_forall(GTK_CONTAINER(widget), AllocateChild, &origin);
}

void tolvin_child_area_class_init(TolvinChildAreaClass* klass) {
    GtkWidgetClass* widget = GTK_WIDGET_CLASS(klass);
    widget->get_preferred_width = NoSize;
    widget->get_preferred_height = NoSize;
    widget->size_allocate = Allocate;
}

void tolvin_child_area_init(TolvinChildArea*) {}

}  // namespace

// The area keeps a reference of its own, so it stays readable after its window went.
ChildArea::ChildArea()
    : m_widget(GTK_WIDGET(g_object_ref_sink(g_object_new(tolvin_child_area_get_type(), nullptr)))) {
    gtk_widget_show(m_widget.get());
}

ChildArea::~ChildArea() = default;

GtkWidget* ChildArea::Widget() const {
    return m_widget.get();
}

void ChildArea::Place(GtkWidget* child, const Rect& rect) {
    // The child owns this copy; setting it again frees the previous one, and the last goes with
    // the child.
    g_object_set_qdata_full(G_OBJECT(child), RectQuark(), new Rect(rect),
                            [](gpointer data) { delete static_cast<Rect*>(data); });
    // The 0, 0 has no effect on the layout, because Allocate replaces GtkFixed's own placing.
    if (gtk_widget_get_parent(child) == nullptr) gtk_fixed_put(GTK_FIXED(m_widget.get()), child, 0, 0);
    gtk_widget_queue_resize(m_widget.get());
}
