// Pictures decoded from the resource table, kept so that loading a picture on every paint costs
// no decoding and no copy.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/core.h"
#include "platform/core/resources.h"

namespace platform {

// The decoded pixels of a Bitmap or Icon resource; null (with a message on the error stream, once
// per name) when it is missing or cannot be read.
std::shared_ptr<Surface> DecodedPicture(ResourceKind kind, const char* name);
// The decoded picture whose pixels start at `bits`, if there is one. Decoded pixels never change,
// so what is made from them may be kept.
std::shared_ptr<const Surface> DecodedPictureAt(const void* bits);

}  // namespace platform
