// The events of a dialog's controls beyond painting: clicks, which a control with SS_NOTIFY
// reports about itself (STN_CLICKED), the cursor shown when the pointer enters, and the
// colours a control draws its text in.
#pragma once

#include "framework/graphics/dc.h"
#include "framework/gtk/windowrecord.h"

class ControlEvents {
public:
    // Before the control is first shown.
    static void Connect(HWND control);
    // Asks the control's object for its text colours (its CtlColor); nullptr when it leaves
    // them to the layer.
    static HBRUSH CtlColor(HWND control, CDC* dc);

private:
    static gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer data);
    static gboolean OnEnter(GtkWidget* widget, GdkEventCrossing* event, gpointer data);
};
