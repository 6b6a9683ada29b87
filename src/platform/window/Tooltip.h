#pragma once

#include <memory>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Holders.h"
#include "platform/window/DelayClock.h"

struct _GtkWidget;

// A small text window that shows near the pointer once it has rested on a control for
// the initial delay, and goes after the pop-up time, when the pointer leaves or presses.
// It shows whole on the pointer's monitor. Its delays run on `clock`, which outlives it.
class Tooltip {
public:
    explicit Tooltip(DelayClock& clock = MainLoopClock());
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;
    ~Tooltip();

    void SetText(const std::string& text);
    const std::string& Text() const { return m_text; }
    // An inactive tooltip never shows.
    void Activate(bool active);
    // The delay before showing; the pop-up time is ten times as long (the usual proportion).
    void SetInitialDelay(unsigned milliseconds) { m_initialDelay = milliseconds; }

    // The pointer came onto the control at `screenPoint`: show after the initial delay.
    void PointerEntered(Point screenPoint);
    // The pointer moved to `screenPoint`: the delay starts again unless the tip shows.
    void PointerMoved(Point screenPoint);
    void Hide();
    bool IsShown() const;
    // The native window id of the tip; 0 before it first showed.
    unsigned long NativeWindow() const;

private:
    void StartDelay(Point screenPoint);
    void ShowNow();
    void CancelTimers();

    std::string m_text;
    bool m_active = true;
    unsigned m_initialDelay = 500;
    Point m_at;
    DelayClock& m_clock;
    std::unique_ptr<DelayClock::Pending> m_showTimer;
    std::unique_ptr<DelayClock::Pending> m_popTimer;
    GObjectHolder<_GtkWidget> m_window;
    _GtkWidget* m_label = nullptr;
};
