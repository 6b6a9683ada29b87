#pragma once

// While a trap lives, an X error about a request of the toolkit's display is held
// in the trap instead of ending the process, as the toolkit does with errors that no
// trap holds. Traps nest; the innermost one gets the error.
class X11ErrorTrap {
public:
    X11ErrorTrap();
    // Ends the trap if End has not; its errors are dropped.
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Ends the trap once the server has answered every request made in it; true when
    // none of them failed.
    bool End();

private:
    bool m_open = true;
};
