/*
 * Maps each result code to a string literal, which the caller must not free.
 */
#include "zip/ZipResult.h"

const char* ZipResultName(ZipResult result) {
    switch (result) {
        case ZipResult::Ok:
            return "Ok";
        case ZipResult::NoFile:
            return "NoFile";
        case ZipResult::WriteFailed:
            return "WriteFailed";
        case ZipResult::Corrupt:
            return "Corrupt";
        case ZipResult::ReadFailed:
            return "ReadFailed";
        case ZipResult::BadPassword:
            return "BadPassword";
        case ZipResult::BadArgument:
            return "BadArgument";
        case ZipResult::InflateFailed:
            return "InflateFailed";
    }
    // Reached only by a value that matches no enumerator; leaving out a default label lets
    // compilers warn about an unhandled one.
    return "Unknown";
}
