// Preloaded (LD_PRELOAD) into any GLUT program: wraps glutSwapBuffers to count
// the frames shown, then reports and ends the process. Settings, from the
// environment:
//   BENCH_START_NS  the launcher's CLOCK_MONOTONIC just before it forked, in ns
//   BENCH_WINDOW    "WxH": the window is created at that size instead of the
//                   program's own (the programs set theirs after glutInit, so
//                   GLUT's -geometry option would not hold)
//   BENCH_WARMUP    frames shown before measuring, default 20
//   BENCH_FRAMES    frames measured, default 1000; 0 reports at the first frame
//   BENCH_REPORT    file the one-line report is written to, default stderr
// Under callgrind (--instr-atstart=no) only the measured frames are counted.
#include <GL/glut.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "alloc_counter.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without valgrind installed nothing can run under callgrind anyway.
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#endif

namespace {

struct Counter {
    bool configured;
    void (*realSwap)();
    void (*realInitWindowSize)(int, int);
    long long startNs;
    int wantWidth, wantHeight; // 0 when the program's own size stands
    long warmup, frames;
    const char *reportPath;
    long swaps;
    long long firstFrameNs;
    long long wallStart, cpuStart;
    long allocStart;
};

Counter counter;

long long clockNs(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long envLong(const char *name, long fallback) {
    const char *text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

void configure() {
    counter.realSwap = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    counter.realInitWindowSize =
        reinterpret_cast<void (*)(int, int)>(dlsym(RTLD_NEXT, "glutInitWindowSize"));
    const char *start = std::getenv("BENCH_START_NS");
    counter.startNs = start != nullptr ? std::strtoll(start, nullptr, 10) : 0;
    const char *window = std::getenv("BENCH_WINDOW");
    if (window == nullptr ||
        std::sscanf(window, "%dx%d", &counter.wantWidth, &counter.wantHeight) != 2) {
        counter.wantWidth = counter.wantHeight = 0;
    }
    counter.warmup = envLong("BENCH_WARMUP", 20);
    counter.frames = envLong("BENCH_FRAMES", 1000);
    counter.reportPath = std::getenv("BENCH_REPORT");
    counter.configured = true;
}

long peakResidentKiB() {
    char text[4096];
    const int fd = open("/proc/self/status", O_RDONLY);
    if (fd < 0) {
        return -1;
    }
    const ssize_t length = read(fd, text, sizeof text - 1);
    close(fd);
    if (length <= 0) {
        return -1;
    }
    text[length] = '\0';
    const char *line = std::strstr(text, "VmHWM:");
    return line != nullptr ? std::strtol(line + 6, nullptr, 10) : -1;
}

[[noreturn]] void reportAndExit(long measured, long long wallNs, long long cpuNs, long allocs) {
    char line[512];
    const int length = std::snprintf(
        line, sizeof line,
        "first_frame_ns=%lld frames=%ld wall_ns=%lld cpu_ns=%lld peak_kib=%ld allocs=%ld "
        "width=%d height=%d\n",
        counter.firstFrameNs, measured, wallNs, cpuNs, peakResidentKiB(), allocs,
        glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    int fd = 2;
    if (counter.reportPath != nullptr) {
        fd = open(counter.reportPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (fd >= 0 && length > 0) {
        const ssize_t written = write(fd, line, static_cast<size_t>(length));
        (void)written;
    }
    // Straight out: the program's own exit path is not what is measured.
    _exit(0);
}

} // namespace

extern "C" void glutInitWindowSize(int width, int height) {
    if (!counter.configured) {
        configure();
    }
    if (counter.wantWidth > 0) {
        width = counter.wantWidth;
        height = counter.wantHeight;
    }
    counter.realInitWindowSize(width, height);
}

extern "C" void glutSwapBuffers() {
    if (!counter.configured) {
        configure();
    }
    counter.realSwap();
    ++counter.swaps;
    if (counter.swaps == 1) {
        counter.firstFrameNs = clockNs(CLOCK_MONOTONIC) - counter.startNs;
        if (counter.frames <= 0) {
            reportAndExit(0, 0, 0, 0);
        }
    }
    // Counted from the first frame, not from the start: the window takes a varying time to show.
    const long measureFrom = 1 + counter.warmup;
    if (counter.swaps == measureFrom) {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        counter.allocStart = allocationCount();
        counter.cpuStart = clockNs(CLOCK_PROCESS_CPUTIME_ID);
        counter.wallStart = clockNs(CLOCK_MONOTONIC);
    } else if (counter.swaps == measureFrom + counter.frames) {
        const long long wallEnd = clockNs(CLOCK_MONOTONIC);
        const long long cpuEnd = clockNs(CLOCK_PROCESS_CPUTIME_ID);
        const long allocEnd = allocationCount();
        CALLGRIND_STOP_INSTRUMENTATION;
        reportAndExit(counter.frames, wallEnd - counter.wallStart, cpuEnd - counter.cpuStart,
                      allocEnd - counter.allocStart);
    }
}
