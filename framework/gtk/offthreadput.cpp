// Puts from the animation thread go over an XCB connection of its own: an error on it (a window
// destroyed by another program: BadDrawable, BadWindow) comes back as an event read here, not
// through Xlib's handler, which is the whole process's and may end it.
#include "framework/graphics/backend.h"

#include "framework/gtk/windowrecord.h"
#include "framework/gtk/xlibpixels.h"

#include <gdk/gdkx.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

struct PutConnection {
    xcb_connection_t* connection = nullptr;
    // One for the connection's life; made with the first put, for any 24-bit drawable of the
    // screen.
    xcb_gcontext_t context = 0;
    // The most image bytes a request carries here.
    std::size_t largestPut = 0;
    // The rows of a box, one after the other, as the request wants them.
    std::vector<std::uint32_t> rows;
};

} // namespace platform

namespace {

// What the drawing at once of small boxes needs: the request stays small, and a box bigger than
// this goes in bands of rows.
constexpr std::size_t largestPutBytes = 64 * 1024;

// 32 bits a pixel, rows padded to 32 bits, in the byte order of this processor: our pixels go as
// they lie in memory.
bool TakesOurImages(const xcb_setup_t* setup) {
    const std::uint8_t ourOrder = std::endian::native == std::endian::little
                                      ? XCB_IMAGE_ORDER_LSB_FIRST
                                      : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != ourOrder) {
        return false;
    }
    for (xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup); format.rem > 0;
         xcb_format_next(&format)) {
        if (format.data->depth == 24) {
            return format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
        }
    }
    return false;
}

// Reads what the display sent: only errors come on this connection, as no event is asked for.
// Only what xcb has already read: every flush reads what has come meanwhile, so an error shows
// one put later at most, and a put costs no read of the connection that finds nothing.
bool NoErrorCame(xcb_connection_t* connection) {
    bool noError = true;
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection)) {
        noError = noError && event->response_type != 0;
        std::free(event);
    }
    return noError && xcb_connection_has_error(connection) == 0;
}

} // namespace

namespace platform {

std::uint64_t PutTargetOfPaintedWindow(HWND__* window) {
    if (!window->paintsDirect || !window->hasNativeWindow || !window->paintCoveredWhole ||
        !gtk_widget_get_has_window(window->widget)) {
        return 0;
    }
    GdkWindow* surface = gtk_widget_get_window(window->widget);
    if (surface == nullptr || !GDK_IS_X11_WINDOW(surface) || !gdk_window_has_native(surface) ||
        gdk_window_get_scale_factor(surface) != 1) {
        return 0;
    }
    GdkVisual* visual = gdk_window_get_visual(surface);
    const Visual* xVisual = gdk_x11_visual_get_xvisual(visual);
    if (!StoresOurPixels(gdk_visual_get_depth(visual), xVisual->red_mask, xVisual->green_mask,
                         xVisual->blue_mask)) {
        return 0;
    }
    return gdk_x11_window_get_xid(surface);
}

void FinishPaintOnDisplay(HWND__* window) {
    if (window->paintContext != nullptr) {
        cairo_surface_flush(cairo_get_target(window->paintContext));
    }
    gdk_display_sync(gtk_widget_get_display(window->widget));
}

PutConnection* OpenPutConnection(HWND__* window) {
    const char* name = gdk_display_get_name(gtk_widget_get_display(window->widget));
    xcb_connection_t* connection = xcb_connect(name, nullptr);
    if (xcb_connection_has_error(connection) != 0 || !TakesOurImages(xcb_get_setup(connection))) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // In 4-byte units, with the request's own 24 bytes.
    const std::size_t largestRequest = std::size_t{xcb_get_maximum_request_length(connection)} * 4;
    auto* put = new PutConnection;
    put->connection = connection;
    put->largestPut = std::min(largestPutBytes, largestRequest - 24);
    return put;
}

bool PutOverConnection(PutConnection* put, std::uint64_t target, int x, int y, int width,
                       int height, const std::uint32_t* pixels, int stride) {
    xcb_connection_t* connection = put->connection;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (!NoErrorCame(connection) || rowBytes > put->largestPut) {
        return false;
    }
    const auto drawable = static_cast<xcb_drawable_t>(target);
    if (put->context == 0) {
        put->context = xcb_generate_id(connection);
        xcb_create_gc(connection, put->context, drawable, 0, nullptr);
    }
    const int bandRows = static_cast<int>(put->largestPut / rowBytes);
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        const auto* first = reinterpret_cast<const std::uint8_t*>(pixels) +
                            static_cast<std::size_t>(top) * static_cast<std::size_t>(stride);
        const std::uint8_t* data = first;
        if (static_cast<std::size_t>(stride) != rowBytes) {
            put->rows.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width));
            for (int row = 0; row < rows; ++row) {
                std::memcpy(put->rows.data() + static_cast<std::size_t>(row) * width,
                            first + static_cast<std::size_t>(row) * stride, rowBytes);
            }
            data = reinterpret_cast<const std::uint8_t*>(put->rows.data());
        }
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, put->context,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows),
                      static_cast<std::int16_t>(x), static_cast<std::int16_t>(y + top), 0, 24,
                      static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(rows)), data);
    }
    return xcb_flush(connection) > 0;
}

void ClosePutConnection(PutConnection* put) {
    xcb_disconnect(put->connection);
    delete put;
}

} // namespace platform
