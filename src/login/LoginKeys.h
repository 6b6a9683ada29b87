#pragma once

#include "platform/core/KeyMessage.h"

// Where a key pressed in the login form goes.
enum class LoginKey {
    ToPage,   // to the page's focused field, never to the form: Enter, Tab, Ctrl+A/C/V/X
    Swallow,  // nowhere: Space and Escape
    Default,  // the form's usual handling
};

LoginKey ClassifyLoginKey(const KeyMessage& key);
