#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/window/Dialog.h"

// A dialog for ui tests: painted in one colour, with the controls given to Bind, it records
// what reaches it (commands, OnOK, OnCancel, presses on its own area) instead of ending.
class RecordingDialog : public Dialog {
public:
    explicit RecordingDialog(Size size, std::uint32_t colour = 0x3366CC, HitTest hitTest = HitTest::Client);

    // Bound when the window is made, in this order.
    void Bind(Control& control) { m_bound.push_back(&control); }
    // Makes the window, shows it at `topLeft` and waits until the screen shows its colour.
    bool ShowAt(Point topLeft);

    int Count(int command) const;
    std::uint32_t Colour() const { return m_colour; }

    std::vector<int> commands;
    int oks = 0;
    int cancels = 0;
    int presses = 0;
    // Runs after each command was recorded.
    std::function<void(int id)> onCommand;

protected:
    void DoDataExchange() override;
    void OnPaint(cairo_t* cr) override;
    void OnCommand(int id) override;
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
    HitTest OnHitTest(Point) override;

private:
    std::uint32_t m_colour;
    HitTest m_hitTest;
    std::vector<Control*> m_bound;
};
