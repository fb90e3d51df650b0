// Stand-ins for the framework's part of the platform core, until that part is merged: whether the
// headless device is active, its virtual clock, and KeepResponsive. Remove with stand_ins.cpp.
#pragma once

namespace stand_ins {

// How often KeepResponsive was called.
int KeepResponsiveCalls();

}  // namespace stand_ins
