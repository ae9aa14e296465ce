/*
 * Only the four border and icon size indices reach the platform backend; any other index gives 0.
 */
#include "framework/graphics/systemmetrics.h"

#include "framework/graphics/backend.h"

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXICON:
    case SM_CYICON:
        return platform::SystemMetric(index);
    default:
        return 0;
    }
}
