/*
 * Checks once for a usable GPU and, without one, switches the engine to CPU painting through the
 * environment and each view's settings.
 */
#include "platform/web/PageRendering.h"

#include <glib.h>
#include <webkit2/webkit2.h>

#include "platform/system/RenderNode.h"

namespace {

bool GpuUsable() {
    // One answer for the whole process, so the environment and later views' settings cannot
    // disagree.
    static const bool usable = HasUsableRenderNode();
    return usable;
}

}  // namespace

void PrepareRendering() {
    if (!GpuUsable()) g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
}

void ApplyRendering(WebKitSettings* settings, PageMotion motion) {
    if (GpuUsable()) return;
    webkit_settings_set_hardware_acceleration_policy(
        settings, motion == PageMotion::Animated ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS
                                                 : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    g_object_set(settings, "enable-2d-canvas-acceleration", FALSE, nullptr);
    webkit_settings_set_enable_webgl(settings, FALSE);
}
