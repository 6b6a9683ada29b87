#pragma once

#include <memory>

struct _XDisplay;

// The desktop's settings manager (the XSETTINGS protocol), as far as the toolkit's window
// scale goes: what a 200 % desktop tells its programs, and changes when a window moves to a
// screen of another scale. Started before the toolkit opens the display, on a connection
// of its own; it ends with the object.
class XSettingsManager {
public:
    XSettingsManager();
    XSettingsManager(const XSettingsManager&) = delete;
    XSettingsManager& operator=(const XSettingsManager&) = delete;
    ~XSettingsManager();

    // Takes the manager's place on the display's first screen and says `windowScale`.
    bool Start(int windowScale);
    // Says another scale to every program that listens.
    void SetWindowScale(int windowScale);

private:
    struct CloseDisplay {
        void operator()(_XDisplay* display) const;
    };
    std::unique_ptr<_XDisplay, CloseDisplay> m_display;
    unsigned long m_window = 0;
    unsigned m_serial = 0;
};
