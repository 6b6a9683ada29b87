#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Holders.h"
#include "platform/window/Control.h"
#include "platform/window/Tooltip.h"
#include "uikit/SkinImage.h"
#include "uikit/TouchButtonState.h"

// The push button of the skinned windows: one PNG resource per face (normal, hover,
// pressed), each drawn at its natural size from the top-left corner over the window's own
// pixels; the hand cursor; an optional tooltip. A click, or Space while it has the focus,
// sends the button's id to its dialog; the focus shows as a dotted outline inside the face.
class CTouchButton : public Control {
public:
    explicit CTouchButton(int id);

    // PNG resource ids; loaded in the order hover, normal, pressed, and made into the three
    // faces, drawn for the window's scale. A face whose image does not load shows only what
    // lies under the button.
    void SetImages(int normal, int hover, int pressed);
    // Sets the tooltip text and turns the tooltip on or off; an empty text changes nothing.
    // The pointer's entry turns it on. It shows once the pointer rests for two seconds.
    void SetToolTipText(const std::string& text, bool activate = true);
    // The clock that the tooltip's delays run on, the main loop's unless set; it outlives the
    // button. It takes effect with the next tooltip made: the pointer's entry makes one.
    void SetToolTipClock(DelayClock& clock) { m_toolTipClock = &clock; }

    ButtonFace CurrentFace() const { return m_state.Face(); }
    const Tooltip* ToolTip() const { return m_toolTip.get(); }

protected:
    void OnPaint(cairo_t* cr) override;
    void OnMouseEnter(Point at) override;
    void OnMouseLeave() override;
    void OnMouseMove(Point at) override;
    void OnLButtonDown(Point at) override;
    void OnLButtonUp(Point at) override;
    bool OnKeyDown(const KeyMessage& key) override;
    bool OnKeyUp(const KeyMessage& key) override;

private:
    struct Faces {
        bool made = false;
        CairoSurface normal;
        CairoSurface pressed;
        CairoSurface hover;
    };

    void Refresh(ButtonFace before);
    // The three faces drawn for a window of `windowScale`, made the first time they are asked for.
    const Faces& FacesAt(int windowScale);

    std::unique_ptr<SkinImage> m_hoverImage;
    std::unique_ptr<SkinImage> m_normalImage;
    std::unique_ptr<SkinImage> m_pressedImage;
    // By skin scale, 1 and 2.
    std::array<Faces, 2> m_faces;
    TouchButtonState m_state;
    std::string m_toolTipText;
    DelayClock* m_toolTipClock = &MainLoopClock();
    std::unique_ptr<Tooltip> m_toolTip;
};
