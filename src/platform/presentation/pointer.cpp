// The double-click rule.
#include "platform/presentation/pointer.h"

namespace platform::presentation {

bool IsDoubleClick(int pressesInARow) {
    return pressesInARow >= 2 && pressesInARow % 2 == 0;
}

}  // namespace platform::presentation
