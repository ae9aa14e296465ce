#include "framework/paintdc.h"

#include "framework/gtk/cairocolor.h"
#include "framework/gtk/icons.h"
#include "framework/gtk/windowrecord.h"

namespace {

HWND PaintingWindow(CWnd* window) {
    HWND handle = window != nullptr ? window->m_hWnd : nullptr;
    return handle != nullptr && handle->paintContext != nullptr ? handle : nullptr;
}

GtkWidget* ClientArea(HWND window) {
    return window->content != nullptr ? window->content : window->widget;
}

} // namespace

CPaintDC::CPaintDC(CWnd* window) : m_window(PaintingWindow(window)) {}

void CPaintDC::BitBlt(int x, int y, int width, int height, const Surface& source, int sourceX,
                      int sourceY) {
    if (m_window == nullptr || source.IsEmpty()) {
        return;
    }
    GtkWidget* area = ClientArea(m_window);
    const ClippedBlock block = ClipBlock(x, y, width, height, gtk_widget_get_allocated_width(area),
                                         gtk_widget_get_allocated_height(area), sourceX, sourceY,
                                         source.Width(), source.Height());
    if (block.width == 0) {
        return;
    }
    // The surface's pixels are already in the layout the toolkit paints from: no conversion.
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(source.Pixels())),
        CAIRO_FORMAT_RGB24, source.Width(), source.Height(), source.Stride());
    cairo_t* context = m_window->paintContext;
    cairo_save(context);
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(context, image, block.x - block.sourceX, block.y - block.sourceY);
    // On a scaled desktop each pixel becomes a crisp square, never a blur.
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
    cairo_rectangle(context, block.x, block.y, block.width, block.height);
    cairo_fill(context);
    cairo_restore(context);
    cairo_surface_destroy(image);
}

void CPaintDC::FillSolidRect(const RECT& rect, COLORREF color) {
    if (m_window == nullptr) {
        return;
    }
    cairo_t* context = m_window->paintContext;
    cairo_save(context);
    SetSourceColor(context, color);
    cairo_rectangle(context, rect.left, rect.top, static_cast<double>(rect.right) - rect.left,
                    static_cast<double>(rect.bottom) - rect.top);
    cairo_fill(context);
    cairo_restore(context);
}

void CPaintDC::EraseBackground() {
    if (m_window == nullptr) {
        return;
    }
    GtkWidget* area = ClientArea(m_window);
    GtkWidget* styled = m_window->widget;
    gtk_render_background(gtk_widget_get_style_context(styled), m_window->paintContext, 0, 0,
                          gtk_widget_get_allocated_width(area),
                          gtk_widget_get_allocated_height(area));
}

void CPaintDC::DrawIcon(int x, int y, HICON icon) {
    GdkPixbuf* picture = icons::PixbufOf(icon);
    if (m_window == nullptr || picture == nullptr) {
        return;
    }
    cairo_t* context = m_window->paintContext;
    cairo_save(context);
    gdk_cairo_set_source_pixbuf(context, picture, x, y);
    cairo_paint(context);
    cairo_restore(context);
}
