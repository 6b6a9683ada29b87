#pragma once

#include <webkit2/webkit2.h>

// A page never writes the user's files. What the engine would save goes to the
// user's default browser instead, which asks the user, when it has a web address;
// any other address (data:, blob:) is refused.

// Cancels every download of `context` as it starts, before it has a destination.
void RefuseDownloads(WebKitWebContext* context);

// Takes a response decision when the view would save the response instead of
// showing it (an attachment, a type it cannot show): ignored, and the address
// handed out. False, with the decision left to the engine, for a response it shows.
bool RefuseDownloadResponse(WebKitResponsePolicyDecision* decision);
