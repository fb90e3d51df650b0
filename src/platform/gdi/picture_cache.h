// Pictures decoded from the resource table, kept so that loading a picture on every paint costs
// no decoding and no copy.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/core.h"
#include "platform/text/resources.h"

namespace platform {

// The decoded pixels of a Bitmap or Icon resource; null (with a message on the error stream, once
// per name) when it is missing or cannot be read.
std::shared_ptr<Surface> DecodedPicture(ResourceKind kind, const char* name);
// Drops every decoded picture (the resource table changed).
void ForgetDecodedPictures();

}  // namespace platform
