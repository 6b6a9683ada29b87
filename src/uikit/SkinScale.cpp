/*
 * Limits a window scale to 1 or 2: 0 gives 1, 3 gives 2.
 */
#include "uikit/SkinScale.h"

int SkinScaleFor(int windowScale) {
    return windowScale >= 2 ? 2 : 1;
}
