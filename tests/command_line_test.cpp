// The real program started with options GLUT rejects, or with no display to
// reach: GLUT says why on the error stream, the process ends with a non-zero
// status at once and leaves no process or window behind.
// gtest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Matched in full by countWindows, so it must be exactly the title the program gives its window;
// with another title the leftover check would count nothing and pass.
const char *const WINDOW_TITLE = "Un tore en rotation";
// Display numbers with no server behind them (checked before use).
const char *const ABSENT_DISPLAY = ":4094";
// Differs from the number used for the DISPLAY variable, so the error message shows which of the
// two routes GLUT took.
const char *const ABSENT_DISPLAY_OPTION = ":4093";
const int TIMEOUT_MS = 20000;

// When finished is false the program was killed at the deadline, and status tells of that kill,
// not of an end of its own. The pid stays useful after the process is reaped because it is also
// the id of its process group.
struct Outcome {
    bool finished;
    int status; // as waitpid reports it
    std::string errors;
    std::string output;
    pid_t pid;
};

// What the child finds in DISPLAY: the value the test itself runs with, no variable at all, or
// ABSENT_DISPLAY.
enum DisplaySetting { KEEP_DISPLAY, NO_DISPLAY, ABSENT_DISPLAY_VARIABLE };

// Runs the program in a process group of its own, collecting both streams.
Outcome runProgram(const std::vector<std::string> &args, DisplaySetting display) {
    int errPipe[2], outPipe[2];
    EXPECT_EQ(pipe(errPipe), 0);
    EXPECT_EQ(pipe(outPipe), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // Makes the child's pid the id of a new group. A signal to -pid then reaches the program
        // and whatever it starts in that group, but not the test.
        setpgid(0, 0);
        dup2(errPipe[1], 2);
        dup2(outPipe[1], 1);
        close(errPipe[0]);
        close(outPipe[0]);
        if (display == NO_DISPLAY) {
            // Runs after the fork, so only the child's environment changes and the test can still
            // reach its own display.
            unsetenv("DISPLAY");
        } else if (display == ABSENT_DISPLAY_VARIABLE) {
            setenv("DISPLAY", ABSENT_DISPLAY, 1);
        }
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(TORUS_PROGRAM));
        for (const std::string &a : args) {
            argv.push_back(const_cast<char *>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(TORUS_PROGRAM, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied from
        // the test process. Status 127 would satisfy the check for a non-zero status, but the
        // missing GLUT message still fails the test.
        _exit(127);
    }
    // The parent must give up its copies of the write ends, or read would not report end of file
    // when the program exits.
    close(errPipe[1]);
    close(outPipe[1]);
    Outcome outcome{false, 0, "", "", pid};
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(TIMEOUT_MS);
    pollfd fds[2] = {{errPipe[0], POLLIN, 0}, {outPipe[0], POLLIN, 0}};
    std::string *sinks[2] = {&outcome.errors, &outcome.output};
    int open = 2;
    while (open > 0 && clock::now() < deadline) {
        // Time may run out between the loop's test and this line. A negative timeout makes poll
        // wait without limit, hence the clamp to 0 below.
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count());
        if (poll(fds, 2, left > 0 ? left : 0) <= 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up may arrive with data still in the pipe, so it leads to a read too; the
            // stream counts as ended only when read returns no bytes.
            if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<size_t>(n));
                } else {
                    close(fds[i].fd);
                    // poll skips entries with a negative descriptor, and the same mark tells the
                    // clean-up at the end that this one is already closed.
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
    }
    // A program can close its streams and keep running, so its end is awaited separately, under
    // the same deadline. WNOHANG makes waitpid return at once, which lets the loop watch the
    // clock.
    while (clock::now() < deadline) {
        const pid_t done = waitpid(pid, &outcome.status, WNOHANG);
        if (done == pid) {
            outcome.finished = true;
            break;
        }
        usleep(10000);
    }
    if (!outcome.finished) {
        // The negative pid kills the whole group; the blocking waitpid then reaps the program so
        // that no zombie stays behind.
        kill(-pid, SIGKILL);
        waitpid(pid, &outcome.status, 0);
    }
    for (pollfd &f : fds) {
        if (f.fd >= 0) {
            close(f.fd);
        }
    }
    return outcome;
}

// Goes down the whole tree, since a window manager may put a program's window inside a frame of
// its own, where a look at the root's direct children would miss it.
int countWindows(Display *display, Window parent, const char *title) {
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    int found = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            char *name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                found += std::strcmp(name, title) == 0;
                XFree(name);
            }
            found += countWindows(display, children[i], title);
        }
        XFree(children);
    }
    return found;
}

// Looks for the Unix socket of a local X server: ":4094" without its colon gives
// /tmp/.X11-unix/X4094. The argument must therefore be a colon and a number, with no host or
// screen part.
bool serverExists(const char *display) {
    struct stat info;
    const std::string socket = std::string("/tmp/.X11-unix/X") + (display + 1);
    return stat(socket.c_str(), &info) == 0;
}

struct BadStart {
    const char *name;
    std::vector<std::string> args;
    DisplaySetting display;
    const char *message; // what freeglut says after "freeglut (program): "
};

// GoogleTest finds this overload through BadStart's namespace and prints the name in place of the
// raw bytes.
void PrintTo(const BadStart &c, std::ostream *out) {
    *out << c.name;
}

class BadStartTest : public ::testing::TestWithParam<BadStart> {};

TEST_P(BadStartTest, GlutReportsItAndTheProgramEndsWithNothingLeft) {
    const BadStart &c = GetParam();
    ASSERT_FALSE(serverExists(ABSENT_DISPLAY));
    ASSERT_FALSE(serverExists(ABSENT_DISPLAY_OPTION));
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "the test needs an X display";
    // Another copy of the program may already be on the display, so the test compares the counts
    // before and after instead of expecting zero.
    const int windowsBefore = countWindows(display, DefaultRootWindow(display), WINDOW_TITLE);

    const Outcome outcome = runProgram(c.args, c.display);

    // These two checks must stop the test: the exit status below has a meaning only for a program
    // that ended by itself and by exiting.
    ASSERT_TRUE(outcome.finished) << "the program was still running after " << TIMEOUT_MS
                                  << " ms; errors so far:\n"
                                  << outcome.errors;
    ASSERT_TRUE(WIFEXITED(outcome.status)) << "ended by signal " << WTERMSIG(outcome.status) << "\n"
                                           << outcome.errors;
    EXPECT_NE(WEXITSTATUS(outcome.status), 0);
    // GLUT's line and nothing else: no crash report, no sanitizer report.
    const std::string expected =
        std::string("freeglut (") + TORUS_PROGRAM + "): " + c.message + "\n";
    EXPECT_EQ(outcome.errors, expected);
    EXPECT_EQ(outcome.output, "");

    // Its process group is empty: nothing left running.
    errno = 0;
    // Signal 0 delivers nothing and only asks whether the group has a member. ESRCH means it has
    // none; another error, such as EPERM, would mean that a process is still there. The program
    // was reaped in runProgram, so it is not counted as a zombie.
    EXPECT_EQ(kill(-outcome.pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    XSync(display, False);
    EXPECT_EQ(countWindows(display, DefaultRootWindow(display), WINDOW_TITLE), windowsBefore);
    XCloseDisplay(display);
}

// The working display is kept, so the option alone causes the failure. In the last row, the name
// in the message shows that -display wins over the variable.
INSTANTIATE_TEST_SUITE_P(
    Options, BadStartTest,
    ::testing::Values(BadStart{"DisplayOptionWithoutName",
                               {"-display"},
                               KEEP_DISPLAY,
                               "-display parameter must be followed by display name"},
                      BadStart{"GeometryOptionWithoutSettings",
                               {"-geometry"},
                               KEEP_DISPLAY,
                               "-geometry parameter must be followed by window geometry settings"},
                      BadStart{
                          "DirectAndIndirect",
                          {"-direct", "-indirect"},
                          KEEP_DISPLAY,
                          "parameters ambiguity, -direct and -indirect cannot be both specified"},
                      BadStart{"DisplayOptionNamingNoServer",
                               {"-display", ABSENT_DISPLAY_OPTION},
                               KEEP_DISPLAY,
                               "failed to open display ':4093'"}),
    [](const ::testing::TestParamInfo<BadStart> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    MissingDisplay, BadStartTest,
    ::testing::Values(BadStart{"NoDisplayVariable", {}, NO_DISPLAY, "failed to open display ''"},
                      BadStart{"DisplayWithNoServer",
                               {},
                               ABSENT_DISPLAY_VARIABLE,
                               "failed to open display ':4094'"}),
    [](const ::testing::TestParamInfo<BadStart> &info) { return std::string(info.param.name); });

} // namespace
