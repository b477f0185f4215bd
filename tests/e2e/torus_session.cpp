/*
 * Starts the program under test on an X display, drives it with synthetic input and judges it by
 * pictures of the screen. SetUp launches it, finds its window by title and waits for a torus to
 * show; a test then alternates input with polling calls that compare whole pictures until one
 * changes, stays still or matches. `display` is where the program's window lives, while pictures
 * are read from the input display; originX_ and originY_ lead from one to the other, so findOrigin
 * has to run before shot and pointerAt. TearDown kills the program and writes the kept pictures
 * out if they are wanted.
 */
#include "torus_session.h"

#include <GL/freeglut.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include "support/x_input.h"

// The default for programTitle(). collectTitled compares whole names, so a window whose title
// merely contains this text is not found.
const char *const TORUS_TITLE = "Un tore en rotation";

namespace {

// Besides the start of a native program, this bounds the wait in activate() and, under Wine too,
// marks the point from which SetUp reports a slow start.
const int START_TIMEOUT_MS = 10000;
// Under Wine a start is a long chain of round trips between the program, the
// wineserver and Wine's desktop process; with processes of a higher priority
// beside them (browsers raise theirs) windows were seen 11 to 13 s after it.
const int WINE_START_TIMEOUT_MS = 30000;
// The attempts share one deadline in SetUp; a further attempt does not extend the time allowed.
const int START_ATTEMPTS = 3;
// A spin runs hundreds of frames a second: this long without a change means it stopped.
const int STILL_FOR_MS = 250;
// Asked for on top of STILL_FOR_MS: where a single shot takes long, 250 ms could pass with only
// one or two comparisons made.
const int STILL_SHOTS = 10;
const int SETTLE_ATTEMPTS = 3;

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Creates each level in turn: for "/a/b/c" that is "/a", "/a/b" and "/a/b/c". The search starts at
// index 1 so that a leading slash does not yield an empty path. Results of mkdir are ignored
// because existing levels are normal; any other failure shows only when a file is opened there.
void makeDirectories(const std::string &path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0755);
        if (slash == std::string::npos) {
            break;
        }
    }
}

// Scales one colour channel to 0..255 whatever the display's pixel layout. With mask 0xF800 and
// pixel 0x8000, shift is 11, bits 31 and value 16, giving 16 * 255 / 31 = 131. The mask's set bits
// must be contiguous.
int channelFromMask(unsigned long pixel, unsigned long mask) {
    // Without a set bit the loop below would find nothing to stop at.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) {
        ++shift;
    }
    const unsigned long bits = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<int>(value * 255 / bits);
}

// Other programs' windows (Wine's above all) come and go while the test lists
// and queries them: a window gone meanwhile is no error of the test's.
int toleratingXErrors(Display *display, XErrorEvent *error) {
    if (error->error_code == BadWindow) {
        return 0;
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    ADD_FAILURE() << "X error " << text << " (request " << static_cast<int>(error->request_code)
                  << ")";
    // Xlib ignores the value; what counts is returning at all, since its default handler ends the
    // process. The call that failed then reports that by its own result, which the callers here
    // test.
    return 0;
}

// A variable set to an empty string counts as unset. The result points into the environment or is
// `fallback` itself, so the caller must not free it, and it is null when a null fallback is used.
const char *environmentOr(const char *name, const char *fallback) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

} // namespace

const char *programPath() {
    return environmentOr("TORUS_E2E_PROGRAM", TORUS_PATH);
}

// Null means that the program is run directly; otherwise start() runs the launcher with the
// program's path as its one argument.
const char *programLauncher() {
    return environmentOr("TORUS_E2E_LAUNCHER", nullptr);
}

const char *programTitle() {
    return environmentOr("TORUS_E2E_TITLE", TORUS_TITLE);
}

// Goes by the file name's ending alone, in lower case. The answer selects the longer start
// timeout, the artifact directory, the rule for recognising pop-ups and the click that SetUp makes
// to get the keyboard.
bool programIsWindows() {
    const std::string path = programPath();
    const std::string suffix = ".exe";
    return path.size() > suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Taken from the steady clock, so deadlines hold even if the system time is set meanwhile. Only
// differences between two results mean anything.
long long millisecondsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A file that cannot be opened gives an empty string, so SetUp can quote the output even if the
// program's process did not create it.
std::string readFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// There is no tolerance: one byte off in one pixel makes the pictures different. The waits below
// rest on the program drawing the same view to the same bytes.
bool samePicture(const Picture &a, const Picture &b) {
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

Box torusBox(const Picture &picture) {
    Box box;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!picture.isTorus(x, y)) {
                continue;
            }
            if (!box.found) {
                // The first torus pixel becomes a box of one point, which gives the min and max
                // below real values to start from. The edges are pixels of the torus themselves,
                // not one past it.
                box = {true, x, y, x, y};
            }
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

std::string describe(const Box &box) {
    if (!box.found) {
        return "no torus pixel";
    }
    std::ostringstream text;
    text << "x " << box.left << ".." << box.right << " y " << box.top << ".." << box.bottom << " ("
         << box.width() << " x " << box.height() << ", centre " << box.centreX() << ", "
         << box.centreY() << ")";
    return text.str();
}

// A corner pixel lies on two edges but is counted once. Any count above zero means that the torus
// touches the picture's edge and may be cut off there.
int torusPixelsOnBorder(const Picture &picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool border =
                x == 0 || y == 0 || x == picture.width - 1 || y == picture.height - 1;
            if (border && picture.isTorus(x, y)) {
                ++count;
            }
        }
    }
    return count;
}

// Returns the path of the file that really remains: the PNG if the conversion worked, else the
// PPM, or a note that nothing could be written.
std::string savePicture(const Picture &picture, const std::string &path) {
    const std::string ppm = path + ".ppm";
    FILE *file = std::fopen(ppm.c_str(), "wb");
    if (file == nullptr) {
        return ppm + " (could not be written)";
    }
    // With a maximum of 255 a binary PPM holds one byte per sample, in rows from the top as red,
    // green, blue. That is how `rgb` is laid out, so it is written as it stands.
    std::fprintf(file, "P6\n%d %d\n255\n", picture.width, picture.height);
    std::fwrite(picture.rgb.data(), 1, picture.rgb.size(), file);
    std::fclose(file);
    if (access("/usr/bin/convert", X_OK) == 0) {
        const std::string png = path + ".png";
        const std::string command = "/usr/bin/convert '" + ppm + "' '" + png + "' 2>/dev/null";
        // The PPM is deleted only once the converter has reported success, so a failed conversion
        // still leaves a picture to look at.
        if (std::system(command.c_str()) == 0) {
            unlink(ppm.c_str());
            return png;
        }
    }
    return ppm;
}

// `status` has two meanings: the exit code if `exited` is set, else the number of the signal. It
// says nothing while `ended` is false.
std::string ExitResult::describe() const {
    std::ostringstream text;
    if (!ended) {
        text << "still running at the deadline (killed)";
    } else if (exited) {
        text << "exited with status " << status;
    } else {
        text << "killed by signal " << status;
    }
    return text.str();
}

// Ends and reaps any earlier program first, so one object can be started again, as SetUp does
// after a refused connection. It returns right after the fork; a program that could not be run
// shows up later as one that has ended.
void TorusProcess::start(const char *displayName, const std::string &outputPath) {
    kill();
    reaped_ = false;
    // fork copies unwritten stdio buffers; emptying them first leaves the child nothing of the
    // test's own output to write again.
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        // Never outlive a test process that crashed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Truncating matters for repeated starts: SetUp looks for the refusal message and must see
        // what the latest attempt said, not an earlier one.
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            close(out);
        }
        // Three cases: null leaves DISPLAY as inherited, an empty string removes it so that the
        // program runs without a display, and anything else replaces it.
        if (displayName != nullptr) {
            if (*displayName == '\0') {
                unsetenv("DISPLAY");
            } else {
                setenv("DISPLAY", displayName, 1);
            }
        }
        // Arguments handed over as they are, no shell between.
        const char *launcher = programLauncher();
        const char *program = programPath();
        if (launcher != nullptr) {
            char *const argv[] = {const_cast<char *>(launcher), const_cast<char *>(program),
                                  nullptr};
            // The launcher is looked up in PATH, as a bare command name would need, whereas execv
            // below takes the program's path literally.
            execvp(launcher, argv);
        } else {
            char *const argv[] = {const_cast<char *>(program), nullptr};
            execv(program, argv);
        }
        // Reached only if exec failed. If the output file was opened, stderr already leads there,
        // so the reason appears in the output quoted by SetUp.
        std::fprintf(stderr, "could not start %s: %s\n", launcher ? launcher : program,
                     std::strerror(errno));
        // _exit skips the exit handlers and stdio buffers copied from the test process, which are
        // not the child's to run or flush. 127 is what shells return for a command that cannot be
        // found.
        _exit(127);
    }
}

// Not a mere query: the call that sees the program end also reaps it and stores rawStatus_ for
// waitForExit. `reaped_` then keeps the pid from being waited for or signalled again, since the
// system may hand it to another process. A failed fork leaves pid_ at -1, which counts as not
// running.
bool TorusProcess::running() {
    if (pid_ <= 0 || reaped_) {
        return false;
    }
    if (waitpid(pid_, &rawStatus_, WNOHANG) == pid_) {
        reaped_ = true;
        return false;
    }
    return true;
}

ExitResult TorusProcess::waitForExit(int timeoutMs) {
    ExitResult result;
    const long long deadline = millisecondsNow() + timeoutMs;
    while (running() && millisecondsNow() < deadline) {
        pause(2);
    }
    // Asking once more lets a program that ended just at the deadline count as ended. One still
    // running is killed, and the untouched result is returned, which describe() reports as running
    // at the deadline.
    if (running()) {
        kill();
        return result;
    }
    result.ended = true;
    result.exited = WIFEXITED(rawStatus_);
    result.status = result.exited ? WEXITSTATUS(rawStatus_) : WTERMSIG(rawStatus_);
    return result;
}

// Waits until the process is really gone, so no zombie is left and a following start begins
// afresh. The wait is repeated if a signal interrupts it; a program already reaped is left alone.
void TorusProcess::kill() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        while (waitpid(pid_, &rawStatus_, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
    }
}

namespace {

// A window manager puts the program's window inside a frame of its own: look
// below the root's children too.
void collectTitled(Display *display, Window parentWindow, int depth, std::vector<Window> &found) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    // Fails for a window that vanished after its parent was listed; that branch is then skipped
    // and the search goes on.
    if (!XQueryTree(display, parentWindow, &root, &parent, &children, &count)) {
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        char *name = nullptr;
        if (XFetchName(display, children[i], &name) && name != nullptr) {
            if (std::string(name) == programTitle()) {
                found.push_back(children[i]);
            }
            XFree(name);
        }
        // Titled windows are descended into as well, so a frame that carries its client's title
        // adds a second entry to `found`.
        if (depth > 1) {
            collectTitled(display, children[i], depth - 1, found);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
}

} // namespace

// Mapped windows where freeglut shows its pop-up menus, not those in `others`. On X
// they are override-redirect windows; on Windows, pop-up windows of their own, which
// Wine maps as ordinary top-level ones (and Wine keeps 1 x 1 windows of its own).
std::vector<Window> shownPopups(Display *display, const std::vector<Window> &others) {
    std::vector<Window> popups;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // Attributes can be read only while the window still exists, so one that closed since the
        // listing drops out here.
        const bool other = std::find(others.begin(), others.end(), children[i]) != others.end();
        if (!other && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable &&
            (attributes.override_redirect || programIsWindows())) {
            popups.push_back(children[i]);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return popups;
}

// attributes.x and y would be relative to the parent, which may be a window manager's frame.
// Translating the window's own corner gives its place on the root whatever lies between.
Rect rootRect(Display *display, Window w) {
    XWindowAttributes attributes = {};
    XGetWindowAttributes(display, w, &attributes);
    Window child;
    int x = 0, y = 0;
    XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::vector<Window> titledWindows(Display *display) {
    std::vector<Window> found;
    // Depth 3 covers the root's children, their children and one level more, enough for a client
    // nested two windows deep in a frame.
    collectTitled(display, DefaultRootWindow(display), 3, found);
    return found;
}

const char *programDisplayName() {
    const char *name = std::getenv("TORUS_DISPLAY");
    return name != nullptr && *name != '\0' ? name : nullptr;
}

// Without TORUS_DISPLAY this returns the very pointer inputDisplay() gives, and findOrigin and
// waitForKeyboardState compare the two to tell whether a nested display is in use. Otherwise the
// connection is opened once and shared by the later tests of this process.
Display *programDisplay() {
    static Display *display = nullptr;
    const char *name = programDisplayName();
    if (name == nullptr) {
        return inputDisplay();
    }
    // Fifty tries with 10 ms between them allow a display server that is just starting about half
    // a second.
    for (int attempt = 0; display == nullptr && attempt < 50; ++attempt) {
        display = XOpenDisplay(name);
        if (display == nullptr) {
            pause(10);
        }
    }
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open TORUS_DISPLAY '%s'\n", name);
        std::exit(2);
    }
    return display;
}

// Reads the list of hints that a window manager publishes on the root window. With no such list
// the answer is false, and SetUp then skips activation.
bool windowManagerOffers(Display *display, const char *hint) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    const Atom wanted = XInternAtom(display, hint, False);
    bool offered = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SUPPORTED", False), 0, 1024, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        // Xlib delivers 32-bit properties as an array of long, also where long has 64 bits, so the
        // data can be read as Atom directly.
        const Atom *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < count; ++i) {
            offered = offered || atoms[i] == wanted;
        }
        XFree(data);
    }
    return offered;
}

void sendToWindowManager(Display *display, Window window, const char *message, long first) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = CurrentTime;
    // Such requests go to the root window with these two masks, because that is where a window
    // manager listens; the window meant is named inside the event.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

// Windows in `ignore` were there before the start and belong to some other run. One not yet
// viewable is passed over too, so a result of 0 means "ask again", as SetUp does.
Window findTorusWindow(Display *display, const std::vector<Window> &ignore) {
    for (Window candidate : titledWindows(display)) {
        bool old = false;
        for (Window w : ignore) {
            old = old || w == candidate;
        }
        XWindowAttributes attributes;
        if (!old && XGetWindowAttributes(display, candidate, &attributes) &&
            attributes.map_state == IsViewable) {
            return candidate;
        }
    }
    return 0;
}

void TorusSession::SetUp() {
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterized tests contain slashes, which would become directories:
    // "Sizes/ResizeE2E.KeepsShapeWholeAndCentredThenComesBack/Wide" turns into one name with
    // underscores in their place.
    for (char &c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    artifactDir_ = std::string(E2E_ARTIFACTS_DIR) + (programIsWindows() ? "/windows/" : "/") + name;
    makeDirectories(artifactDir_);

    XSetErrorHandler(toleratingXErrors);
    display = programDisplay();
    releaseEverything();
    setNumLock(false);
    setCapsLock(false);
    // Park the pointer off the window until it is there.
    movePointerTo(0, 0);

    // Has to be listed before the start, or the program's own window could end up among those to
    // ignore.
    const std::vector<Window> before = titledWindows(display);
    const std::string output = artifactDir_ + "/torus-output.txt";
    const int startTimeoutMs = programIsWindows() ? WINE_START_TIMEOUT_MS : START_TIMEOUT_MS;
    const long long started = millisecondsNow();
    const long long deadline = started + startTimeoutMs;
    // Xvfb now and then refuses a connection made just after another client left;
    // the program then ends at once saying so, and a second start goes through.
    for (int attempt = 1; window == 0 && attempt <= START_ATTEMPTS; ++attempt) {
        torus.start(programDisplayName(), output);
        while (window == 0 && millisecondsNow() < deadline && torus.running()) {
            window = findTorusWindow(display, before);
            if (window == 0) {
                pause(10);
            }
        }
        const std::string said = readFile(output);
        // Only a program that ended with this very message is started again. Any other early end
        // is a result to report, and the assertion below quotes its output.
        if (window != 0 || torus.running() ||
            said.find("failed to open display") == std::string::npos) {
            break;
        }
        std::printf("start %d: the X server refused the program's connection (%s); again\n",
                    attempt, said.c_str());
        pause(50);
    }
    ASSERT_NE(window, 0u) << "no viewable window titled \"" << programTitle() << "\" within "
                          << startTimeoutMs << " ms; program "
                          << (torus.running() ? "still running" : "ended")
                          << "; its output: " << readFile(output);
    // Must come before the first call that uses geometry(): shot, pointerAt and waitForPlace would
    // otherwise work without the nested display's offset.
    findOrigin();
    // A window manager gives the keyboard to the active window, wherever the pointer is.
    if (windowManagerOffers(display, "_NET_ACTIVE_WINDOW")) {
        activate();
        // A fatal assertion inside activate() leaves only that function, so SetUp has to check for
        // it and stop by itself.
        ASSERT_FALSE(HasFatalFailure());
        waitForPlace(deadline);
    }

    Picture first;
    // A window can be viewable before anything is drawn in it, so being mapped is not enough. This
    // uses what is left of the start's deadline; if nothing is left, no picture is taken and the
    // assertion below fails.
    while (millisecondsNow() < deadline) {
        first = shot();
        if (torusBox(first).found) {
            break;
        }
        pause(10);
    }
    ASSERT_TRUE(torusBox(first).found)
        << "the window never showed a torus; kept " << keep("first-frame", first);
    if (millisecondsNow() - started > START_TIMEOUT_MS) {
        std::printf("slow start: the first picture came %lld ms after the start\n",
                    millisecondsNow() - started);
    }
    // The middle of the 400 x 200 window. Where the keyboard follows the pointer, keys reach the
    // program from here on.
    pointerAt(200, 100);
    if (programIsWindows()) {
        // Windows gives a window the keyboard once it is clicked, not when the
        // pointer is over it. A plain left click leaves the view as it is.
        pressButton(1);
        releaseButton(1);
    }
}

void TorusSession::TearDown() {
    releaseEverything();
    setCapsLock(false);
    torus.kill();
    // E2E_KEEP_SCREENSHOTS=1 keeps them for passing tests too.
    if (HasFailure() || std::getenv("E2E_KEEP_SCREENSHOTS") != nullptr) {
        std::printf("Screenshots kept in %s:\n", artifactDir_.c_str());
        for (const auto &entry : kept_) {
            std::printf("  %s\n",
                        savePicture(entry.second, artifactDir_ + "/" + entry.first).c_str());
        }
        std::printf("  %s/torus-output.txt (the program's output)\n", artifactDir_.c_str());
    }
}

// Numbers the pictures in the order they were kept, such as "01-reference-400x200" and then
// "02-resized". The path returned is where TearDown will put the picture if it is saved and
// converted; no file exists there yet.
std::string TorusSession::keep(const std::string &label, const Picture &picture) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", ++keptCount_);
    const std::string name = prefix + label;
    // Held in memory until TearDown, so a passing test normally writes no pictures.
    kept_.emplace_back(name, picture);
    return artifactDir_ + "/" + name + ".png";
}

Picture TorusSession::shot() {
    // Read from the screen rather than the window: only the screen shows what lies
    // over the window (the menu), as a person sees it.
    Picture picture;
    int x = 0, y = 0, width = 0, height = 0;
    geometry(x, y, width, height);
    Display *screen = inputDisplay();
    XImage *image = XGetImage(screen, DefaultRootWindow(screen), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return picture;
    }
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    unsigned char *out = picture.rgb.data();
    // These x and y hide the screen position above on purpose: XGetPixel counts from the image's
    // own corner, not from the screen's.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            *out++ = static_cast<unsigned char>(channelFromMask(pixel, image->red_mask));
            *out++ = static_cast<unsigned char>(channelFromMask(pixel, image->green_mask));
            *out++ = static_cast<unsigned char>(channelFromMask(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

Picture TorusSession::waitForStill(const std::string &what, int timeoutMs) {
    const long long deadline = millisecondsNow() + timeoutMs;
    Picture still = shot();
    long long stillSince = millisecondsNow();
    int sameShots = 0, changes = 0;
    while (millisecondsNow() < deadline) {
        pause(5);
        Picture next = shot();
        // Any change restarts both the clock and the count, so the picture returned has been
        // matched by every shot of one unbroken run. Shots come at least 5 ms apart, so on a quick
        // machine ten may take 50 ms and the 250 ms decide.
        if (!samePicture(next, still)) {
            still = std::move(next);
            stillSince = millisecondsNow();
            sameShots = 0;
            ++changes;
        } else if (++sameShots >= STILL_SHOTS && millisecondsNow() - stillSince >= STILL_FOR_MS) {
            return still;
        }
    }
    ADD_FAILURE() << what << ": the picture never stayed still for " << STILL_FOR_MS
                  << " ms within " << timeoutMs << " ms (" << changes
                  << " changes seen); last kept as " << keep("never-still", still);
    return still;
}

// A stalled server or program can look still for a while; 'x' then 'X' come back to
// exactly the same picture only once every earlier event has been handled.
Picture TorusSession::settle(const std::string &what) {
    Picture still;
    for (int attempt = 1; attempt <= SETTLE_ATTEMPTS; ++attempt) {
        still = waitForStill(what);
        tap(XK_x);
        // 'X' is sent only after the effect of 'x' was seen or its wait ran out. Sent together,
        // the two could cancel out between shots and prove nothing.
        const Picture turned = waitForChange(still, what + ", then 'x'");
        tap(XK_x, GLUT_ACTIVE_SHIFT);
        Picture now = shot();
        const long long deadline = millisecondsNow() + 2000;
        // Once `turned` differs from `still`, the second test alone decides: wait for the exact
        // still picture. If late events changed the view, it does not come back within 2 s and the
        // next attempt starts from a newer still picture.
        while ((samePicture(now, turned) || !samePicture(now, still)) &&
               millisecondsNow() < deadline) {
            pause(2);
            now = shot();
        }
        if (samePicture(now, still)) {
            return still;
        }
        std::printf("%s: the still picture was not the last one yet (attempt %d)\n", what.c_str(),
                    attempt);
    }
    ADD_FAILURE() << what << ": 'x' then 'X' never came back to the still picture in "
                  << SETTLE_ATTEMPTS << " attempts; kept as " << keep("not-settled", still);
    return still;
}

Picture TorusSession::stopSpin() {
    tap(XK_space);
    return settle("after space");
}

// Returns the first picture that differs, which may be only a step on the way to the final one. On
// a timeout it records a non-fatal failure and returns the unchanged picture, so the test runs on.
Picture TorusSession::waitForChange(const Picture &from, const std::string &what, int timeoutMs) {
    const long long deadline = millisecondsNow() + timeoutMs;
    Picture now = shot();
    while (samePicture(now, from) && millisecondsNow() < deadline) {
        pause(2);
        now = shot();
    }
    if (samePicture(now, from)) {
        ADD_FAILURE() << what << ": expected the picture to change, it stayed the same for "
                      << timeoutMs << " ms; kept as " << keep("unchanged", now);
    }
    return now;
}

Picture TorusSession::waitForSame(const Picture &expected, const std::string &what, int timeoutMs) {
    const long long deadline = millisecondsNow() + timeoutMs;
    Picture now = shot();
    while (!samePicture(now, expected) && millisecondsNow() < deadline) {
        pause(2);
        now = shot();
    }
    if (!samePicture(now, expected)) {
        // Called for its report: the pictures are known to differ here, so it adds the failure and
        // keeps both of them.
        expectSame(expected, now, what);
    }
    return now;
}

void TorusSession::expectSame(const Picture &expected, const Picture &actual,
                              const std::string &what) {
    if (samePicture(expected, actual)) {
        return;
    }
    // Stays 0 if the sizes differ, since pixels cannot then be paired; the sizes in the message
    // explain the failure. Otherwise a pixel counts once, however many of its channels differ.
    int differing = 0;
    if (expected.width == actual.width && expected.height == actual.height) {
        for (size_t i = 0; i < expected.rgb.size(); i += 3) {
            differing += expected.rgb[i] != actual.rgb[i] ||
                         expected.rgb[i + 1] != actual.rgb[i + 1] ||
                         expected.rgb[i + 2] != actual.rgb[i + 2];
        }
    }
    ADD_FAILURE() << what << ": expected a byte-identical picture; "
                  << "expected " << expected.width << " x " << expected.height << ", torus "
                  << describe(torusBox(expected)) << "; actual " << actual.width << " x "
                  << actual.height << ", torus " << describe(torusBox(actual)) << "; " << differing
                  << " pixels differ; kept as " << keep("expected", expected) << " and "
                  << keep("actual", actual);
}

// Gives the window's place on the input display's root, which is what shot and pointerAt need. A
// window at (30, 40) on a nested display that shows at (100, 50) is reported at (130, 90).
void TorusSession::geometry(int &rootX, int &rootY, int &width, int &height) {
    XWindowAttributes attributes = {}; // stays empty if the window is gone
    XGetWindowAttributes(display, window, &attributes);
    rootX = rootY = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY,
                          &child);
    rootX += originX_;
    rootY += originY_;
    width = attributes.width;
    height = attributes.height;
}

void TorusSession::findOrigin() {
    originX_ = originY_ = 0;
    Display *screen = inputDisplay();
    if (display == screen) {
        return;
    }
    // A nested display shows on the input display as one window of its own size.
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    bool found = false;
    XQueryTree(screen, DefaultRootWindow(screen), &root, &parent, &children, &count);
    // Takes the first viewable child of the root whose size matches exactly. If there is none, the
    // origin stays at 0, 0 and the expectation below fails without stopping the test.
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(screen, children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.width == width &&
            attributes.height == height) {
            Window child;
            XTranslateCoordinates(screen, children[i], DefaultRootWindow(screen), 0, 0, &originX_,
                                  &originY_, &child);
            found = true;
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    EXPECT_TRUE(found) << "no " << width << " x " << height
                       << " window on the input display shows the program's display";
}

// A window manager may still move the window it has just mapped; input aimed
// at the old place would miss.
void TorusSession::waitForPlace(long long deadline) {
    int lastX = 0, lastY = 0, width = 0, height = 0;
    geometry(lastX, lastY, width, height);
    int sameReads = 0;
    // Ten equal readings in a row, 10 ms apart, count as settled; a single move sets the count
    // back to 0. Running out of time is not reported here.
    while (sameReads < 10 && millisecondsNow() < deadline) {
        pause(10);
        int x = 0, y = 0;
        geometry(x, y, width, height);
        sameReads = x == lastX && y == lastY ? sameReads + 1 : 0;
        lastX = x;
        lastY = y;
    }
}

void TorusSession::activate() {
    // In the window manager hints, 2 marks a request as coming from direct user action; window
    // managers may turn down one that an application makes for itself.
    sendToWindowManager(display, window, "_NET_ACTIVE_WINDOW", 2);
    const long long deadline = millisecondsNow() + START_TIMEOUT_MS;
    while (!hasFocus() && millisecondsNow() < deadline) {
        pause(5);
    }
    ASSERT_TRUE(hasFocus()) << "the window manager did not give the window the keyboard";
}

bool TorusSession::hasFocus() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // Only the window itself counts: focus on its frame, or focus that merely follows the pointer,
    // gives false.
    return focus == window;
}

std::string TorusSession::title() {
    char *name = nullptr;
    std::string text;
    if (XFetchName(display, window, &name) && name != nullptr) {
        text = name;
        XFree(name);
    }
    return text;
}

void TorusSession::resize(int width, int height) {
    XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Makes sure that the server has handled the request, not that the program has redrawn.
    // Callers have to poll the picture afterwards, as the resize test does.
    XSync(display, False);
}

void TorusSession::expectCleanExit(const std::string &how, int timeoutMs) {
    // A program that misses the timeout has been killed when this returns, so nothing more can be
    // asked of it.
    const ExitResult result = torus.waitForExit(timeoutMs);
    EXPECT_TRUE(result.ended && result.exited && result.status == 0)
        << how << ": expected exit status 0 within " << timeoutMs << " ms, " << result.describe();
}

Window TorusSession::openMenu(int x, int y) {
    // A window manager (or Wine) may keep pop-ups of its own mapped: only a new one is the
    // menu.
    otherPopups_ = shownPopups(display, {});
    // Under Wine any viewable top-level window passes for a pop-up, so the program's own has to be
    // excluded by name.
    otherPopups_.push_back(window);
    pointerAt(x, y);
    pressButton(3);
    releaseButton(3);
    Window menu = 0;
    const long long deadline = millisecondsNow() + 5000;
    while (menu == 0 && millisecondsNow() < deadline) {
        menu = shownMenu();
        pause(2);
    }
    // Not fatal: after a timeout the caller gets 0 and must not use it as a window.
    EXPECT_NE(menu, 0u) << "no menu appeared after a right click at (" << x << ", " << y << ")";
    return menu;
}

// Relies on the list that openMenu stored. It returns 0 when no new pop-up is shown, so it can
// also tell that the menu has closed; of several, it takes the lowest in the stacking order, which
// the server lists first.
Window TorusSession::shownMenu() {
    const std::vector<Window> popups = shownPopups(display, otherPopups_);
    return popups.empty() ? 0 : popups.front();
}

// Both places are on the program's display, so a nested display's offset plays no part. A menu at
// (250, 180) over a window at (100, 100) gives (150, 80).
Rect TorusSession::inWindow(Window menu) {
    const Rect m = rootRect(display, menu);
    const Rect w = rootRect(display, window);
    return {m.x - w.x, m.y - w.y, m.width, m.height};
}

void TorusSession::pointerAt(int x, int y) {
    int rootX, rootY, width, height;
    // Read anew for each move, so the coordinates still fit after the window was moved.
    geometry(rootX, rootY, width, height);
    movePointerTo(rootX + x, rootY + y);
}

// A compositor passes the keyboard's state on to the nested display in its own
// time: wait until the program's display has it, as a person's hand is slower
// than both. The same display needs no wait: the server orders the events.
void TorusSession::waitForKeyboardState(unsigned int baseMask, unsigned int held,
                                        unsigned int lockMask, unsigned int locked) {
    if (display == inputDisplay()) {
        return;
    }
    XkbStateRec state = {};
    const long long deadline = millisecondsNow() + 2000;
    do {
        XkbGetState(display, XkbUseCoreKbd, &state);
        // A mask of 0 makes its half of the test true at once. That is how capsLock waits for the
        // lock alone and holdModifiers for the held keys alone.
        if ((state.base_mods & baseMask) == held && (state.locked_mods & lockMask) == locked) {
            return;
        }
        pause(2);
    } while (millisecondsNow() < deadline);
    ADD_FAILURE() << "the program's display never showed the keyboard's state: modifiers held "
                  << int(state.base_mods) << ", locked " << int(state.locked_mods);
}

namespace {

unsigned int modifierMask(int glutModifiers) {
    return ((glutModifiers & GLUT_ACTIVE_SHIFT) ? ShiftMask : 0) |
           ((glutModifiers & GLUT_ACTIVE_CTRL) ? ControlMask : 0) |
           ((glutModifiers & GLUT_ACTIVE_ALT) ? Mod1Mask : 0);
}

} // namespace

void TorusSession::holdModifiers(int glutModifiers) {
    pressModifiers(glutModifiers);
    const unsigned int mask = modifierMask(glutModifiers);
    // All modifiers asked for must show as held; others are not looked at. With none asked for,
    // the mask is 0 and the first reading passes.
    waitForKeyboardState(mask, mask, 0, 0);
}

void TorusSession::letGoModifiers(int glutModifiers) {
    releaseModifiers(glutModifiers);
    waitForKeyboardState(modifierMask(glutModifiers), 0, 0, 0);
}

void TorusSession::capsLock(bool on) {
    setCapsLock(on);
    waitForKeyboardState(0, 0, LockMask, on ? LockMask : 0);
}

// The modifiers go down before the key and come up after it, so the program sees them held when
// the key arrives.
void TorusSession::tap(unsigned long keysym, int glutModifiers) {
    holdModifiers(glutModifiers);
    tapKey(static_cast<KeySym>(keysym));
    letGoModifiers(glutModifiers);
}

void TorusSession::drag(int glutModifiers, std::pair<int, int> from, std::pair<int, int> to) {
    // The pointer is in place before the button goes down, so the drag is exactly the one move
    // between the two points: from (200, 195) to (200, 5) it is 190 pixels up. The modifiers stay
    // held until the button is up again.
    pointerAt(from.first, from.second);
    holdModifiers(glutModifiers);
    pressButton(1);
    pointerAt(to.first, to.second);
    releaseButton(1);
    letGoModifiers(glutModifiers);
}
