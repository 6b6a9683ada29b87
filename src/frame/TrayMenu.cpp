/*
 * Shifts the menu left: pointer x 500 gives 370, y unchanged.
 */
#include "frame/TrayMenu.h"

Point TrayMenuPlace(Point pointer) {
    return {pointer.x - kTrayMenuOffset, pointer.y};
}
