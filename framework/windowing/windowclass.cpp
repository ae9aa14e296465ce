// The run-time class records of the layer's window classes.
#include "framework/windowing/staticcontrol.h"
#include "framework/windowing/window.h"

IMPLEMENT_DYNAMIC(CWnd, CObject)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
