// CStatic: a static control of a dialog template (text, frame or picture area).
#pragma once

#include "framework/window.h"

class CStatic : public CWnd {};
