// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The least an X program starts with: one window of the game's client size, filled and labelled at each
// expose with the server's default font. bench/run times its start-up beside the game's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

int main(void)
{
    Display* dpy = XOpenDisplay(0);
    if (!dpy)
        return 1;
    const int screen = DefaultScreen(dpy);
    // No background: the server paints nothing, so the first complete paint is the program's own.
    XSetWindowAttributes attributes = {.background_pixmap = None, .event_mask = ExposureMask};
    const Window w = XCreateWindow(dpy, RootWindow(dpy, screen), 0, 0, 632, 494, 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
    XStoreName(dpy, w, "Xlib floor");
    Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(dpy, w, &deleteWindow, 1);
    GC gc = XCreateGC(dpy, w, 0, 0);
    XMapWindow(dpy, w);
    for (;;) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == Expose && e.xexpose.count == 0) {
            XSetForeground(dpy, gc, WhitePixel(dpy, screen));
            XFillRectangle(dpy, w, gc, 0, 0, 632, 494);
            XSetForeground(dpy, gc, BlackPixel(dpy, screen));
            XDrawString(dpy, w, gc, 20, 30, "Xlib floor", 10);
            XFlush(dpy);
        } else if (e.type == ClientMessage && (Atom)e.xclient.data.l[0] == deleteWindow) {
            break;
        }
    }
    XCloseDisplay(dpy);
    return 0;
}
