// What a window tells people who do not see it: its accessible name, read by screen readers
// through the toolkit's accessibility interface.
#include "framework/windowing/backend.h"

#include "framework/gtk/toolkittext.h"
#include "framework/gtk/windowrecord.h"

namespace platform {

void SetAccessibleName(Window window, const std::string& name) {
    atk_object_set_name(gtk_widget_get_accessible(window->widget),
                        toolkittext::Readable(name.c_str()));
}

} // namespace platform
