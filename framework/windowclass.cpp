// The run-time class records of the layer's window classes.
#include "framework/staticcontrol.h"
#include "framework/window.h"

IMPLEMENT_DYNAMIC(CWnd, CObject)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
