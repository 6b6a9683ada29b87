/*
 * Sorts a key press by key code alone, except that A, C, V and X go to the page only while Control
 * is held.
 */
#include "login/LoginKeys.h"

LoginKey ClassifyLoginKey(const KeyMessage& key) {
    switch (key.key) {
        case VK_RETURN:
        case VK_TAB:
            return LoginKey::ToPage;
        case VK_SPACE:
        case VK_ESCAPE:
            return LoginKey::Swallow;
        case 'A':
        case 'C':
        case 'V':
        case 'X':
            return key.control ? LoginKey::ToPage : LoginKey::Default;
        default:
            return LoginKey::Default;
    }
}
