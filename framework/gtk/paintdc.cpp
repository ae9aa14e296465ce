#include "framework/graphics/backend.h"

#include "framework/gtk/cairocolor.h"
#include "framework/gtk/directpaint.h"
#include "framework/gtk/icons.h"
#include "framework/gtk/windowrecord.h"
#include "framework/gtk/xlibpixels.h"

#include <algorithm>
#include <cmath>

namespace {

// The most bytes of a surface handed to the toolkit at once.
constexpr int bandBytes = 1 << 20;

GtkWidget* ClientArea(HWND window) {
    return window->content != nullptr ? window->content : window->widget;
}

// The part of `block` (in the context's coordinates) that lies within the paint's clip: what
// the toolkit asked to be painted.
RECT PaintedPart(cairo_t* context, const RECT& block) {
    double clipLeft = 0;
    double clipTop = 0;
    double clipRight = 0;
    double clipBottom = 0;
    cairo_clip_extents(context, &clipLeft, &clipTop, &clipRight, &clipBottom);
    // Bounded by the block before the conversion, whatever the clip's extents.
    const auto within = [](double value, int low, int high) {
        return static_cast<LONG>(
            std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
    };
    return RECT{within(std::floor(clipLeft), block.left, block.right),
                within(std::floor(clipTop), block.top, block.bottom),
                within(std::ceil(clipRight), block.left, block.right),
                within(std::ceil(clipBottom), block.top, block.bottom)};
}

} // namespace

namespace platform {

bool BeginPaint(HWND__* window) {
    return window->paintContext != nullptr;
}

void PaintPixels(HWND__* window, int x, int y, int width, int height, const std::uint32_t* pixels,
                 int stride) {
    GtkWidget* area = ClientArea(window);
    cairo_t* context = window->paintContext;
    const int areaWidth = gtk_widget_get_allocated_width(area);
    const int areaHeight = gtk_widget_get_allocated_height(area);
    // A surface has no transparent pixels: such a block hides all that was there before.
    if (x == 0 && y == 0 && width == areaWidth && height == areaHeight) {
        directpaint::CoveredWhole(window);
    }
    const RECT painted = PaintedPart(context, RECT{x, y, x + width, y + height});
    if (painted.right <= painted.left || painted.bottom <= painted.top) {
        return;
    }
    // Only the pixels the paint can change are handed to the toolkit, which sends the whole
    // image it is given to the display server: an animation frame that changes a few pixels
    // sends those, not the whole picture. The surface's layout is the toolkit's: no conversion.
    const int rowPixels = stride / 4;
    const int paintedWidth = painted.right - painted.left;
    const std::uint32_t* firstPainted =
        pixels + static_cast<std::size_t>(painted.top - y) * rowPixels + (painted.left - x);
    if (PutPixelsToXDrawable(context, painted.left, painted.top, paintedWidth,
                             painted.bottom - painted.top, firstPainted, stride)) {
        return;
    }
    // The toolkit copies what it is given into a transfer buffer of the same size: handed over
    // in bands, a big picture never needs a second copy of itself.
    const int bandRows = std::max(1, bandBytes / stride);
    cairo_save(context);
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    for (int row = painted.top; row < painted.bottom; row += bandRows) {
        const int rows = std::min(bandRows, static_cast<int>(painted.bottom) - row);
        const std::uint32_t* first =
            firstPainted + static_cast<std::size_t>(row - painted.top) * rowPixels;
        cairo_surface_t* image = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(first)), CAIRO_FORMAT_RGB24,
            paintedWidth, rows, stride);
        cairo_set_source_surface(context, image, painted.left, row);
        // On a scaled desktop each pixel becomes a crisp square, never a blur.
        cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
        cairo_rectangle(context, painted.left, row, paintedWidth, rows);
        cairo_fill(context);
        cairo_surface_destroy(image);
        // The display server's copy of a band must be done before the next band can reuse
        // the transfer buffer; without the wait every band takes a buffer of its own.
        if (row + rows < painted.bottom) {
            cairo_surface_flush(cairo_get_target(context));
            gdk_display_sync(gtk_widget_get_display(area));
        }
    }
    cairo_restore(context);
}

void FillRect(HWND__* window, const Rect& rect, std::uint32_t colorRef) {
    cairo_t* context = window->paintContext;
    cairo_save(context);
    SetSourceColor(context, colorRef);
    cairo_rectangle(context, rect.left, rect.top, static_cast<double>(rect.right) - rect.left,
                    static_cast<double>(rect.bottom) - rect.top);
    cairo_fill(context);
    cairo_restore(context);
}

void EraseBackground(HWND__* window) {
    GtkWidget* area = ClientArea(window);
    gtk_render_background(gtk_widget_get_style_context(window->widget), window->paintContext, 0, 0,
                          gtk_widget_get_allocated_width(area),
                          gtk_widget_get_allocated_height(area));
}

void DrawIcon(HWND__* window, int x, int y, HICON__* icon) {
    GdkPixbuf* picture = icons::PixbufOf(icon);
    if (picture == nullptr) {
        return;
    }
    cairo_t* context = window->paintContext;
    cairo_save(context);
    gdk_cairo_set_source_pixbuf(context, picture, x, y);
    cairo_paint(context);
    cairo_restore(context);
}

} // namespace platform
