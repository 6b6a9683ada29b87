#pragma once

typedef struct _WebKitSettings WebKitSettings;

// How the engine draws pages on this machine. Where a GPU is usable, the engine's
// defaults. Without one, canvas games measured fastest composited with the engine's
// CPU painting (its compositor runs on a software GL), at about 1.5 x the frames of
// the non-composited mode and less CPU for each. Accelerated 2D canvases and WebGL
// would go through that software GL at a third of the speed, and game engines take
// WebGL whenever it is offered, so both are off there: engines then pick their canvas
// renderers, as they do in Chromium without a GPU. A page that does not animate (the
// login form) is drawn without the compositor there: the software GL costs the web
// process some 70 MiB and its start some time, for nothing such a page shows.
enum class PageMotion { Still, Animated };

// Call before any thread starts: the web processes inherit the painting choice from
// our environment. A choice the user made in the environment stays.
void PrepareRendering();

// The choice, applied to the settings of a new view.
void ApplyRendering(WebKitSettings* settings, PageMotion motion);
