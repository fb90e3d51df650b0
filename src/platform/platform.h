// The platform layer's interface: everything the game uses from it.
#pragma once

#include "platform/framework.h"
#include "platform/gdi.h"
#include "platform/multimedia.h"
#include "platform/resources.h"
#include "platform/types.h"
