#pragma once

// The skins are drawn at two sizes: 1 for ordinary screens and 2 for screens of twice the
// density. Which of them a window of `windowScale` (its device pixels to a logical pixel)
// shows: 2 from scale 2 up, since a picture scaled down or by a little is sharper than one
// blown up by three; 1 for anything less (or a nonsense scale).
int SkinScaleFor(int windowScale);
