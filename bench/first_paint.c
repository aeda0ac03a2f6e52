// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Starts a program and prints the milliseconds from its exec until its first top-level window has been
// drawn over its whole area, as seen by an X client watching the window's damage. With -c, it then
// leaves the program alone for a while, clicks into the window and prints, on a second line, the
// milliseconds from the click to the first damage after it: what a person sees of a click. Then it ends
// the program with SIGTERM (or the signal given with -k), and with SIGKILL if it is still there after
// as long again as the paint was waited for. The program dies with first_paint, however that ends.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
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

// Waits up to timeoutMs for the next damage to window w, handing every other event to nothing. Returns
// the time it came, or a negative number.
static double nextDamage(Display* dpy, int damageEvent, Window w, double timeoutMs)
{
    const double start = nowMs();
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == damageEvent + XDamageNotify && ((const XDamageNotifyEvent*)&e)->drawable == w)
                return nowMs();
        }
        const double left = timeoutMs - (nowMs() - start);
        if (left <= 0)
            return -1;
        poll(&pfd, 1, (int)left + 1);
    }
}

// Points at (x, y) in window w, runs `before` if given, leaves the program alone for idleMs, clicks
// and returns the milliseconds from the press to the window's next damage, or a negative number.
static double click(Display* dpy, int damageEvent, Window w, int x, int y, const char* before, int idleMs,
                    double timeoutMs)
{
    int rootX, rootY;
    Window child;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(dpy, -1, rootX, rootY, CurrentTime);
    XSync(dpy, False);
    if (before && system(before) != 0) {
        fprintf(stderr, "first_paint: '%s' failed\n", before);
        return -1;
    }
    // Idle until nothing has been drawn for idleMs: what came before is not the click's.
    while (nextDamage(dpy, damageEvent, w, idleMs) >= 0)
        continue;
    const double pressed = nowMs();
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
    const double damaged = nextDamage(dpy, damageEvent, w, timeoutMs);
    return damaged < 0 ? damaged : damaged - pressed;
}

// Ends the program and waits for it: with `first`, then, if it is still there after timeoutMs, SIGKILL.
static void end(pid_t child, int first, double timeoutMs)
{
    kill(child, first);
    const double start = nowMs();
    while (waitpid(child, NULL, WNOHANG) != child) {
        if (nowMs() - start > timeoutMs) {
            fprintf(stderr, "first_paint: the program outlived signal %d; killed\n", first);
            kill(child, SIGKILL);
            waitpid(child, NULL, 0);
            return;
        }
        struct timespec ts = {0, 10 * 1000 * 1000};
        nanosleep(&ts, NULL);
    }
}

int main(int argc, char** argv)
{
    int arg = 1, clickX = -1, clickY = -1, idleMs = 1000, endSignal = SIGTERM, timeoutS = 20;
    const char* before = NULL;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        if (strcmp(argv[arg], "-v") == 0) {
            verbose = 1;
        } else if (strcmp(argv[arg], "-c") == 0 && arg + 2 < argc) {
            clickX = atoi(argv[++arg]);
            clickY = atoi(argv[++arg]);
        } else if (strcmp(argv[arg], "-i") == 0 && arg + 1 < argc) {
            idleMs = atoi(argv[++arg]);
        } else if (strcmp(argv[arg], "-b") == 0 && arg + 1 < argc) {
            before = argv[++arg];
        } else if (strcmp(argv[arg], "-k") == 0 && arg + 1 < argc) {
            endSignal = atoi(argv[++arg]);
        } else if (strcmp(argv[arg], "-t") == 0 && arg + 1 < argc) {
            timeoutS = atoi(argv[++arg]);
        } else {
            break;
        }
    }
    if (arg >= argc || argv[arg][0] == '-') {
        fprintf(stderr, "usage: first_paint [-v] [-t SECONDS] [-k SIGNAL] [-c X Y [-i IDLE_MS] [-b COMMAND]] PROGRAM [ARG...]\n"
                        "  -t SECONDS  wait that long for the first paint, and for the click's (20)\n"
                        "  -k SIGNAL   end the program with this signal number (15, SIGTERM)\n"
                        "  -c X Y      after the first paint, click at (X, Y) in the window\n"
                        "  -i IDLE_MS  leave the program alone that long before the click (1000)\n"
                        "  -b COMMAND  run COMMAND through the shell before the idle\n");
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
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() == 1)
            _exit(127);  // first_paint is already gone
        execvp(argv[arg], argv + arg);
        _exit(127);
    }

    Window painted = None;
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    while (painted == None) {
        if (!XPending(dpy)) {
            if (nowMs() - start > timeoutS * 1e3) {
                fprintf(stderr, "first_paint: no complete paint within %d s\n", timeoutS);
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
                painted = w->id;
            }
        }
    }
    int status = painted == None;
    if (painted != None && clickX >= 0) {
        fflush(stdout);
        const double ms = click(dpy, damageEvent, painted, clickX, clickY, before, idleMs, timeoutS * 1e3);
        if (ms < 0) {
            fprintf(stderr, "first_paint: the click drew nothing within %d s\n", timeoutS);
            status = 1;
        } else {
            printf("%.2f\n", ms);
        }
    }
    fflush(stdout);
    end(child, endSignal, timeoutS * 1e3);
    XCloseDisplay(dpy);
    return status;
}
