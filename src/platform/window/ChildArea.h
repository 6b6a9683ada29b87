#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Holders.h"

typedef struct _GtkWidget GtkWidget;

// The client area of one of our windows: child widgets sit at the rectangles their
// owners give them, as child windows do, and the area asks for no size of its own,
// so its window can shrink below any child.
class ChildArea {
public:
    ChildArea();
    ~ChildArea();
    ChildArea(const ChildArea&) = delete;
    ChildArea& operator=(const ChildArea&) = delete;

    GtkWidget* Widget() const;

    // Adds `child` at `rect`, or moves it there when it is already on the area.
    void Place(GtkWidget* child, const Rect& rect);

private:
    GObjectHolder<GtkWidget> m_widget;
};
