// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// A weston module for the tests: on SIGUSR1 it asks every window shown to close, as a click on its close
// box does through the compositor (xdg_toplevel.close). Headless weston has no input to do that with.
// Loaded by weston --modules=/absolute/path/weston_closer.so; it logs "closer: ready" once loaded.
#include <libweston/libweston.h>
// The desktop-shell helpers moved into libweston itself in weston 11.
#if __has_include(<libweston/desktop.h>)
#include <libweston/desktop.h>
#else
#include <libweston-desktop/libweston-desktop.h>
#endif

#include <signal.h>

static int closeAll(int signalNumber, void* data)
{
    struct weston_compositor* compositor = data;
    struct weston_layer* layer;
    struct weston_view* view;
    (void)signalNumber;
    wl_list_for_each(layer, &compositor->layer_list, link) {
        wl_list_for_each(view, &layer->view_list.link, layer_link.link) {
            if (!weston_surface_is_desktop_surface(view->surface))
                continue;
            struct weston_desktop_surface* surface = weston_surface_get_desktop_surface(view->surface);
            const char* title = weston_desktop_surface_get_title(surface);
            weston_log("closer: closing '%s'\n", title ? title : "");
            weston_desktop_surface_close(surface);
        }
    }
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[])
{
    (void)argc;
    (void)argv;
    struct wl_event_loop* loop = wl_display_get_event_loop(compositor->wl_display);
    if (!wl_event_loop_add_signal(loop, SIGUSR1, closeAll, compositor))
        return -1;
    weston_log("closer: ready\n");
    return 0;
}
