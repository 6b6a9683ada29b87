#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "platform/core/Geometry.h"
#include "platform/core/KeyMessage.h"
#include "platform/core/Signals.h"

// The event hook-ups that a dialog and its controls share, each in the window layer's terms.

// Paints the widget through `paint`. A widget with `children` lets them paint over it.
void ConnectPaint(SignalConnections& signals, GtkWidget* widget, std::function<void(cairo_t*)> paint,
                  bool children);

// Presses and releases of the primary button, at widget coordinates; a handler returns
// whether it took the event. A disabled widget takes them without a word: the toolkit
// hands a toplevel its presses whatever its state. Only single presses count: the second press of a
// double-click comes as one of them too, and the double-press event after it is dropped, so that a
// double-click is two clicks.
void ConnectLeftButton(SignalConnections& signals, GtkWidget* widget,
                       std::function<bool(Point at, const GdkEventButton& event)> pressed,
                       std::function<bool(Point at)> released = {});

// Moves of the pointer while the primary button is held, at screen coordinates; the handler
// returns whether it took the event.
void ConnectLeftButtonMotion(SignalConnections& signals, GtkWidget* widget,
                             std::function<bool(Point screen)> moved);

// The key of a toolkit key event.
KeyMessage ToKeyMessage(const GdkEventKey& event);
