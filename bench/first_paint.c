// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Starts a program and prints the milliseconds from its exec until its first top-level window has been
// drawn over its whole area, as seen by an X client watching the window's damage.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { maxWindows = 64 };

struct Watched {
    Window id;
    int width, height;
    int mapped;
    unsigned char* covered;  // one byte per pixel, set once drawn
    long left;               // pixels not drawn yet
};

static struct Watched windows[maxWindows];
static int windowCount;
static int verbose;

static double nowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Input-only and vanished windows take no damage object; their errors are expected.
static int ignoreErrors(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    return 0;
}

static struct Watched* find(Window id)
{
    for (int i = 0; i < windowCount; ++i)
        if (windows[i].id == id)
            return &windows[i];
    return NULL;
}

static void resize(struct Watched* w, int width, int height)
{
    free(w->covered);
    w->width = width;
    w->height = height;
    w->covered = calloc((size_t)width * (size_t)height, 1);
    w->left = (long)width * height;
}

// Marks a rectangle drawn; returns whether the whole window has now been drawn.
static int cover(struct Watched* w, int x, int y, int width, int height)
{
    const int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    const int x1 = x + width > w->width ? w->width : x + width;
    const int y1 = y + height > w->height ? w->height : y + height;
    for (int row = y0; row < y1; ++row) {
        unsigned char* p = w->covered + (size_t)row * w->width;
        for (int col = x0; col < x1; ++col)
            if (!p[col]) {
                p[col] = 1;
                --w->left;
            }
    }
    return w->left == 0;
}

int main(int argc, char** argv)
{
    int arg = 1;
    if (arg < argc && strcmp(argv[arg], "-v") == 0) {
        verbose = 1;
        ++arg;
    }
    if (arg >= argc) {
        fprintf(stderr, "usage: first_paint [-v] PROGRAM [ARG...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "first_paint: cannot open display\n");
        return 2;
    }
    int damageEvent, damageError;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        fprintf(stderr, "first_paint: no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[arg], argv + arg);
        _exit(127);
    }

    int status = 1;
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    while (status) {
        if (!XPending(dpy)) {
            if (nowMs() - start > 20000) {
                fprintf(stderr, "first_paint: no complete paint within 20 s\n");
                break;
            }
            if (waitpid(child, NULL, WNOHANG) == child) {
                fprintf(stderr, "first_paint: the program ended before it painted\n");
                return 1;
            }
            poll(&pfd, 1, 100);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        const double t = nowMs() - start;
        if (e.type == CreateNotify && e.xcreatewindow.parent == root && windowCount < maxWindows) {
            struct Watched* w = &windows[windowCount++];
            memset(w, 0, sizeof *w);
            w->id = e.xcreatewindow.window;
            resize(w, e.xcreatewindow.width, e.xcreatewindow.height);
            XDamageCreate(dpy, w->id, XDamageReportRawRectangles);
            if (verbose)
                fprintf(stderr, "%8.2f create 0x%lx %dx%d\n", t, w->id, w->width, w->height);
        } else if (e.type == ConfigureNotify) {
            struct Watched* w = find(e.xconfigure.window);
            if (w && (w->width != e.xconfigure.width || w->height != e.xconfigure.height)) {
                resize(w, e.xconfigure.width, e.xconfigure.height);
                if (verbose)
                    fprintf(stderr, "%8.2f resize 0x%lx %dx%d\n", t, w->id, w->width, w->height);
            }
        } else if (e.type == MapNotify) {
            struct Watched* w = find(e.xmap.window);
            if (w)
                w->mapped = 1;
            if (verbose)
                fprintf(stderr, "%8.2f map 0x%lx\n", t, e.xmap.window);
        } else if (e.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&e;
            struct Watched* w = find(d->drawable);
            if (verbose)
                fprintf(stderr, "%8.2f damage 0x%lx %d,%d %dx%d%s\n", t, d->drawable, d->area.x, d->area.y,
                        d->area.width, d->area.height, w && w->mapped ? "" : " (unmapped)");
            if (w && w->mapped && w->width > 1 && w->height > 1
                && cover(w, d->area.x, d->area.y, d->area.width, d->area.height)) {
                printf("%.2f\n", t);
                status = 0;
            }
        }
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(dpy);
    return status;
}
