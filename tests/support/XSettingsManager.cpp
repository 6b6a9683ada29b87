/*
 * Announces one integer setting, the window scale, as a property on a tiny window of its own, then
 * takes the selection through which clients find that window. SettingsBytes builds the whole
 * property value, and SetWindowScale writes it under a rising serial. Start opens the connection
 * first; until it has, SetWindowScale does nothing.
 */
#include "support/XSettingsManager.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The settings as the protocol lays them out, least significant byte first: one integer.
std::vector<unsigned char> SettingsBytes(unsigned serial, int windowScale) {
    std::vector<unsigned char> bytes;
    auto card32 = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    bytes.insert(bytes.end(), {0, 0, 0, 0});  // byte order, padding
    card32(serial);
    card32(1);
    const std::string name = "Gdk/WindowScalingFactor";
    bytes.insert(bytes.end(), {0, 0, static_cast<unsigned char>(name.size()),
                               static_cast<unsigned char>(name.size() >> 8)});
    bytes.insert(bytes.end(), name.begin(), name.end());
    // The 16 bytes before the name are a multiple of four, so padding the buffer pads the name: 16
    // + 23 = 39 bytes become 40.
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
    card32(serial);
    card32(static_cast<std::uint32_t>(windowScale));
    return bytes;
}

}  // namespace

void XSettingsManager::CloseDisplay::operator()(_XDisplay* display) const {
    XCloseDisplay(display);
}

XSettingsManager::XSettingsManager() = default;

XSettingsManager::~XSettingsManager() {
    // The window goes while the connection is still open: m_display closes it only after this
    // body.
    if (m_display != nullptr && m_window != 0) XDestroyWindow(m_display.get(), m_window);
}

bool XSettingsManager::Start(int windowScale) {
    m_display.reset(XOpenDisplay(nullptr));
    if (m_display == nullptr) return false;
    Display* display = m_display.get();
    m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, 0);
    // The settings are there before anyone can find the manager.
    SetWindowScale(windowScale);
    const Atom selection = XInternAtom(display, "_XSETTINGS_S0", False);
    XSetSelectionOwner(display, selection, m_window, CurrentTime);
    XSync(display, False);
    // XSetSelectionOwner returns no verdict, so the server is asked who owns the selection now.
    return XGetSelectionOwner(display, selection) == m_window;
}

void XSettingsManager::SetWindowScale(int windowScale) {
    if (m_display == nullptr) return;
    const std::vector<unsigned char> bytes = SettingsBytes(++m_serial, windowScale);
    const Atom settings = XInternAtom(m_display.get(), "_XSETTINGS_SETTINGS", False);
    XChangeProperty(m_display.get(), m_window, settings, settings, 8, PropModeReplace, bytes.data(),
                    static_cast<int>(bytes.size()));
    XSync(m_display.get(), False);
}
