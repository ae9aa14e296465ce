#include "framework/gtk/dialogbuilder.h"

#include "framework/base/trace.h"
#include "framework/graphics/display.h"
#include "framework/graphics/syscolors.h"
#include "framework/gtk/clientarea.h"
#include "framework/gtk/outsidedestroy.h"
#include "framework/gtk/placementtracking.h"
#include "framework/gtk/toolkittext.h"
#include "framework/gtk/windowsignals.h"
#include "framework/windowing/dialogunits.h"
#include "framework/windowing/windowreach.h"

#include <strings.h>

#include <mutex>
#include <string>

namespace dialogbuilder {
namespace {

// The toolkit scales the whole window by the desktop's scale: the layout is that of 96 dpi.
int Across(int dialogUnits) {
    return DialogUnitsAcross(dialogUnits, templateFontBaseUnits, USER_DEFAULT_SCREEN_DPI);
}
int Down(int dialogUnits) {
    return DialogUnitsDown(dialogUnits, templateFontBaseUnits, USER_DEFAULT_SCREEN_DPI);
}

// A dialog's frame and title bar are the toolkit's own (so the title-bar double click is ours
// to handle), kept as small as a dialog's: the theme's header bar alone is wider and taller than
// the whole client area. The frame has no invisible margin, so the window's position on the
// screen is where it shows.
constexpr const char* dialogFrameStyle = R"(
window.dialog-frame decoration { margin: 0; padding: 0; border: none; box-shadow: none; }
window.dialog-frame { border: 1px solid #7f7f7f; border-radius: 0; }
window.dialog-frame headerbar { min-height: 0; padding: 0 2px; border-radius: 0; }
window.dialog-frame headerbar .title { font-size: 80%; padding: 0 2px; }
window.dialog-frame headerbar button.titlebutton { min-height: 0; min-width: 0; padding: 1px; margin: 0; }
)";

// A dialog's face is the button face, as on other desktops: a picture control's background has
// that colour too, so a picture smaller than its dialog blends into it.
std::string DialogFaceStyle() {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return "window.dialog-frame { background-color: rgb(" + std::to_string(GetRValue(face)) + "," +
           std::to_string(GetGValue(face)) + "," + std::to_string(GetBValue(face)) + "); }\n";
}

void UseDialogFrameStyle(GtkWidget* toplevel) {
    static std::once_flag installed;
    std::call_once(installed, [] {
        GtkCssProvider* provider = gtk_css_provider_new();
        const std::string style = dialogFrameStyle + DialogFaceStyle();
        gtk_css_provider_load_from_data(provider, style.c_str(), -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                                  GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(provider);
    });
    gtk_style_context_add_class(gtk_widget_get_style_context(toplevel), "dialog-frame");
}

// A tool window's title bar carries the close button alone, as on other desktops; minimising
// and maximising stay with the window manager's menu and keys.
std::string DecorationLayout(const DialogTemplate& dialog) {
    const bool toolWindow = (dialog.extendedStyle & WS_EX_TOOLWINDOW) != 0;
    std::string buttons;
    for (const auto& [flag, name] :
         {std::pair{WS_MINIMIZEBOX, "minimize"}, std::pair{WS_MAXIMIZEBOX, "maximize"},
          std::pair{WS_SYSMENU, "close"}}) {
        if ((dialog.style & flag) != 0 && (!toolWindow || flag == WS_SYSMENU)) {
            buttons += buttons.empty() ? name : std::string(",") + name;
        }
    }
    return ":" + buttons;
}

GtkWidget* TitleBar(const DialogTemplate& dialog) {
    GtkWidget* titlebar = gtk_header_bar_new();
    GtkHeaderBar* header = GTK_HEADER_BAR(titlebar);
    gtk_header_bar_set_title(header, toolkittext::Readable(dialog.caption));
    gtk_header_bar_set_has_subtitle(header, FALSE);
    gtk_header_bar_set_show_close_button(header, (dialog.style & WS_SYSMENU) != 0);
    gtk_header_bar_set_decoration_layout(header, DecorationLayout(dialog).c_str());
    return titlebar;
}

void AddControl(HWND dialogWindow, const DialogItemTemplate& item) {
    if (strcasecmp(item.className, "static") != 0) {
        TRACE("Dialog control %u: window class %s is not available\n", item.id, item.className);
        return;
    }
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, Across(item.width), Down(item.height));
    gtk_fixed_put(GTK_FIXED(dialogWindow->content), area, Across(item.x), Down(item.y));
    gtk_widget_set_visible(area, (item.style & WS_VISIBLE) != 0);

    HWND control = windowregistry::Create(area);
    control->parent = dialogWindow;
    control->id = static_cast<int>(item.id);
    control->style = item.style;
    control->text = toolkittext::Readable(item.text);
    dialogWindow->children.push_back(control);
    windowsignals::Connect(control);
    windowsignals::ConnectControl(control);
}

} // namespace

HWND Build(const DialogTemplate& dialog) {
    outsidedestroy::Watch();
    GtkWidget* toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(toplevel), toolkittext::Readable(dialog.caption));
    UseDialogFrameStyle(toplevel);
    if ((dialog.style & WS_CAPTION) == WS_CAPTION) {
        gtk_window_set_titlebar(GTK_WINDOW(toplevel), TitleBar(dialog));
    } else {
        gtk_window_set_decorated(GTK_WINDOW(toplevel), FALSE);
    }

    // The template's size, whatever its controls ask for: a child never resizes its window.
    GtkWidget* content = clientarea::New(Across(dialog.width), Down(dialog.height));
    // The toolkit would open the window at its natural size, as wide as the whole caption; the
    // client area is the template's, and a long caption is cut short instead.
    gtk_window_set_default_size(GTK_WINDOW(toplevel), Across(dialog.width), Down(dialog.height));
    gtk_container_add(GTK_CONTAINER(toplevel), content);

    HWND window = windowregistry::Create(toplevel);
    window->content = content;
    window->style = dialog.style;
    window->text = toolkittext::Readable(dialog.caption);
    for (const DialogItemTemplate& item : dialog.items) {
        AddControl(window, item);
    }
    windowsignals::Connect(window);

    // Show everything but the window itself, so its size can be measured before it appears.
    gtk_widget_show(content);
    if (GtkWidget* titlebar = gtk_window_get_titlebar(GTK_WINDOW(toplevel))) {
        gtk_widget_show_all(titlebar);
    }
    gtk_window_move(GTK_WINDOW(toplevel), Across(dialog.x), Down(dialog.y));
    window->normalRect = placementtracking::OuterRect(window);
    // Without a sizing border the user cannot resize it; maximising stays (the window manager's).
    window->keepsItsSize = (dialog.style & WS_THICKFRAME) == 0;
    window->keptSize = SizeOfRect(window->normalRect);
    return window;
}

} // namespace dialogbuilder
