// The sizes of the desktop's elements that the layer's windows use.
#include "framework/graphics/backend.h"

#include "framework/graphics/systemmetrics.h"

namespace platform {

int SystemMetric(int index) {
    switch (index) {
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}

} // namespace platform
