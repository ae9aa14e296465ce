#include "framework/gtk/xlibpixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <bit>
#include <cmath>

// XESetCloseDisplay, to hear when a connection closes; the header defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {

// Above this a block goes through cairo's shared memory: copying it through the connection
// would cost more than the round trip.
constexpr long largestBlockBytes = 64 * 1024;

bool IsWhole(double value) {
    return std::floor(value) == value;
}

// The drawable's offset of user space, when user space is the drawable's own pixels moved by
// whole pixels.
bool WholePixelOffset(cairo_t* context, int& offsetX, int& offsetY) {
    cairo_matrix_t matrix;
    cairo_get_matrix(context, &matrix);
    cairo_surface_t* target = cairo_get_target(context);
    double scaleX = 0;
    double scaleY = 0;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    double deviceX = 0;
    double deviceY = 0;
    cairo_surface_get_device_offset(target, &deviceX, &deviceY);
    const double x = matrix.x0 + deviceX;
    const double y = matrix.y0 + deviceY;
    if (matrix.xx != 1 || matrix.yy != 1 || matrix.xy != 0 || matrix.yx != 0 || scaleX != 1 ||
        scaleY != 1 || !IsWhole(x) || !IsWhole(y)) {
        return false;
    }
    offsetX = static_cast<int>(x);
    offsetY = static_cast<int>(y);
    return true;
}

bool TakesOurPixels(cairo_surface_t* target) {
    const Visual* visual = cairo_xlib_surface_get_visual(target);
    return visual != nullptr &&
           StoresOurPixels(cairo_xlib_surface_get_depth(target), visual->red_mask,
                           visual->green_mask, visual->blue_mask);
}

// The graphics context every put goes through, one for the connection's life: the default
// context suits every 24-bit drawable of the screen, and one made and freed for every paint
// cost the server two more requests a frame. Forgotten when the connection closes, which frees
// it.
class PutContext {
public:
    static GC For(Display* display, Drawable drawable) {
        if (display != s_display) {
            XExtCodes* codes = XAddExtension(display);
            if (codes == nullptr) {
                return nullptr;
            }
            XESetCloseDisplay(display, codes->extension, Forget);
            s_context = XCreateGC(display, drawable, 0, nullptr);
            s_display = display;
        }
        return s_context;
    }

private:
    static int Forget(Display* display, XExtCodes*) {
        if (display == s_display) {
            s_display = nullptr;
            s_context = nullptr;
        }
        return 0;
    }

    static inline Display* s_display = nullptr;
    static inline GC s_context = nullptr;
};

} // namespace

bool StoresOurPixels(int depth, unsigned long redMask, unsigned long greenMask,
                     unsigned long blueMask) {
    return depth == 24 && redMask == 0xff0000 && greenMask == 0x00ff00 && blueMask == 0x0000ff;
}

bool PutPixelsToXDrawable(cairo_t* context, int x, int y, int width, int height,
                          const std::uint32_t* pixels, int stride) {
    cairo_surface_t* target = cairo_get_target(context);
    if (4L * width * height > largestBlockBytes ||
        cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_XLIB || !TakesOurPixels(target)) {
        return false;
    }
    int offsetX = 0;
    int offsetY = 0;
    if (!WholePixelOffset(context, offsetX, offsetY)) {
        return false;
    }
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(context);
    bool exact = clip->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; exact && i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& part = clip->rectangles[i];
        exact = IsWhole(part.x) && IsWhole(part.y) && IsWhole(part.width) && IsWhole(part.height);
    }
    if (!exact) {
        cairo_rectangle_list_destroy(clip);
        return false;
    }

    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels));
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = stride;
    image.bits_per_pixel = 32;
    image.red_mask = 0xff0000;
    image.green_mask = 0x00ff00;
    image.blue_mask = 0x0000ff;
    Display* display = cairo_xlib_surface_get_display(target);
    const Drawable drawable = cairo_xlib_surface_get_drawable(target);
    GC gc = PutContext::For(display, drawable);
    if (XInitImage(&image) == 0 || gc == nullptr) {
        cairo_rectangle_list_destroy(clip);
        return false;
    }
    // What cairo still holds for the drawable goes first; what is written here is news to it.
    cairo_surface_flush(target);
    // Another program may have destroyed the window before the toolkit heard of it. The error
    // then comes back later, perhaps while the toolkit traps errors of requests of its own,
    // where it takes any error it did not expect for a fatal one: these are expected.
    GdkDisplay* toolkitDisplay = gdk_x11_lookup_xdisplay(display);
    if (toolkitDisplay != nullptr) {
        gdk_x11_display_error_trap_push(toolkitDisplay);
    }
    for (int i = 0; i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& part = clip->rectangles[i];
        const int left = std::max(x, static_cast<int>(part.x));
        const int top = std::max(y, static_cast<int>(part.y));
        const int right = std::min(x + width, static_cast<int>(part.x + part.width));
        const int bottom = std::min(y + height, static_cast<int>(part.y + part.height));
        if (left < right && top < bottom) {
            XPutImage(display, drawable, gc, &image, left - x, top - y, left + offsetX,
                      top + offsetY, static_cast<unsigned>(right - left),
                      static_cast<unsigned>(bottom - top));
        }
    }
    if (toolkitDisplay != nullptr) {
        gdk_x11_display_error_trap_pop_ignored(toolkitDisplay);
    }
    cairo_surface_mark_dirty(target);
    cairo_rectangle_list_destroy(clip);
    return true;
}
