// Loaded into a program with LD_PRELOAD: notes when the program first puts pixels on the X
// server, which is when its first paint reaches the screen, and writes the wall-clock
// time in nanoseconds to the file named by FIRST_PAINT_FILE. Each call below then goes on to
// the library's own function.
// - Qt's X11 backing store flushes through one of the three xcb calls.
// - Wine draws a window through Xlib's XShmPutImage or XPutImage, which it also uses for the
//   pixmaps of icons and cursors: only a put into a window the process has mapped counts.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <xcb/xproto.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace
{

std::atomic_flag noted = ATOMIC_FLAG_INIT;

void noteFirstPaint()
{
    if (noted.test_and_set())
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char *path = std::getenv("FIRST_PAINT_FILE");
    if (path == nullptr)
        return;
    if (FILE *file = std::fopen(path, "w")) {
        std::fprintf(file, "%lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(file);
    }
}

// The windows the process has mapped through Xlib; the first few are enough, since its first
// paint comes soon after its window is mapped.
std::mutex mappedLock;
std::array<Drawable, 64> mapped{};
std::size_t mappedCount = 0;

void noteMapped(Window window)
{
    const std::lock_guard lock(mappedLock);
    if (mappedCount < mapped.size())
        mapped[mappedCount++] = window;
}

bool isMapped(Drawable drawable)
{
    const std::lock_guard lock(mappedLock);
    const auto end = mapped.begin() + mappedCount;
    return std::find(mapped.begin(), end, drawable) != end;
}

// The libraries come in with Qt's platform plugin or Wine's X11 driver, loaded locally, so
// their functions are looked up in the loaded library itself.
template <typename Function> Function next(const char *library, const char *name)
{
    void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return reinterpret_cast<Function>(dlsym(handle, name));
}

} // namespace

extern "C" {

struct xcb_image_t;

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t *c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, uint32_t shmseg, uint32_t offset)
{
    noteFirstPaint();
    static const auto real =
        next<decltype(&xcb_shm_put_image)>("libxcb-shm.so.0", "xcb_shm_put_image");
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height,
                dst_x, dst_y, depth, format, send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_image_put(xcb_connection_t *c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                xcb_image_t *image, int16_t x, int16_t y, uint8_t left_pad)
{
    noteFirstPaint();
    static const auto real = next<decltype(&xcb_image_put)>("libxcb-image.so.0", "xcb_image_put");
    return real(c, drawable, gc, image, x, y, left_pad);
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t *c, xcb_drawable_t src_drawable,
                                xcb_drawable_t dst_drawable, xcb_gcontext_t gc, int16_t src_x,
                                int16_t src_y, int16_t dst_x, int16_t dst_y, uint16_t width,
                                uint16_t height)
{
    noteFirstPaint();
    static const auto real = next<decltype(&xcb_copy_area)>("libxcb.so.1", "xcb_copy_area");
    return real(c, src_drawable, dst_drawable, gc, src_x, src_y, dst_x, dst_y, width, height);
}

int XMapWindow(Display *display, Window window)
{
    noteMapped(window);
    static const auto real = next<decltype(&XMapWindow)>("libX11.so.6", "XMapWindow");
    return real(display, window);
}

int XPutImage(Display *display, Drawable drawable, GC gc, XImage *image, int src_x, int src_y,
              int dest_x, int dest_y, unsigned int width, unsigned int height)
{
    if (isMapped(drawable))
        noteFirstPaint();
    static const auto real = next<decltype(&XPutImage)>("libX11.so.6", "XPutImage");
    return real(display, drawable, gc, image, src_x, src_y, dest_x, dest_y, width, height);
}

Bool XShmPutImage(Display *display, Drawable drawable, GC gc, XImage *image, int src_x, int src_y,
                  int dst_x, int dst_y, unsigned int src_width, unsigned int src_height,
                  Bool send_event)
{
    if (isMapped(drawable))
        noteFirstPaint();
    static const auto real = next<decltype(&XShmPutImage)>("libXext.so.6", "XShmPutImage");
    return real(display, drawable, gc, image, src_x, src_y, dst_x, dst_y, src_width, src_height,
                send_event);
}
}
