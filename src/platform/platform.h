// The platform layer's interface: everything the game uses from it.
#pragma once

#include "platform/core/resources.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/files.h"
#include "platform/framework/framework.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/scoped_gdi.h"
#include "platform/multimedia/multimedia.h"
#include "platform/types.h"
