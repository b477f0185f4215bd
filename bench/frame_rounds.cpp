// Runs the demo and the bare program alternately under the frame-counting
// preload and prints medians and the median of each round's pairwise ratio or
// difference: time to the first frame, frames per second, CPU time per frame,
// peak memory and heap allocations per frame.
//
//   frame_rounds [--launches N] [--rounds N] [--frames N] [--warmup N] [--window WxH]
//                PRELOAD DEMO BARE
#include <sys/wait.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Defaults hold until parse overrides them. An empty window means no size is passed on to the
// programs.
struct Settings {
    int launches = 30;
    int rounds = 20;
    long frames = 1000;
    long warmup = 20;
    std::string window;
    std::string preload, demo, bare;
    std::string workDir;
};

// One run's figures as the preload wrote them. A run with frames = 0 carries only the first-frame
// time, peak memory and window size; its other figures are zero.
struct Report {
    long long firstFrameNs = 0;
    long frames = 0;
    long long wallNs = 0;
    long long cpuNs = 0;
    long peakKiB = 0;
    long allocs = 0;
    int width = 0, height = 0;
};

long long monotonicNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

[[noreturn]] void fail(const std::string &why) {
    std::fprintf(stderr, "frame_rounds: %s\n", why.c_str());
    std::exit(1);
}

// Runs one program to its end and reads back its report. The preload ends the program itself, so
// waitpid returns without anyone closing the window. Any failure ends the whole benchmark through
// fail.
Report launch(const Settings &settings, const std::string &program, long frames) {
    const std::string reportPath = settings.workDir + "/report";
    const std::string logPath = settings.workDir + "/programs.log";
    // The path is reused by every launch; a leftover report would pass for the result of a program
    // that wrote none.
    unlink(reportPath.c_str());
    // Read before fork, so time to first frame includes process creation, loading and window
    // set-up. Both processes read the same monotonic clock.
    const long long start = monotonicNs();
    const pid_t child = fork();
    if (child < 0) {
        fail("fork failed");
    }
    if (child == 0) {
        setenv("BENCH_START_NS", std::to_string(start).c_str(), 1);
        setenv("BENCH_FRAMES", std::to_string(frames).c_str(), 1);
        setenv("BENCH_WARMUP", std::to_string(settings.warmup).c_str(), 1);
        setenv("BENCH_REPORT", reportPath.c_str(), 1);
        // Set only in the child, so the preload takes effect at execl and this process is never
        // counted.
        setenv("LD_PRELOAD", settings.preload.c_str(), 1);
        if (!settings.window.empty()) {
            setenv("BENCH_WINDOW", settings.window.c_str(), 1);
        }
        // Appending keeps the output of all launches in one log. If it cannot be opened, the
        // program writes to the inherited streams.
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        // Reached only when execl fails. _exit skips flushing stdio buffers copied from the
        // parent, and the non-zero status makes the parent give up.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Report report;
    FILE *file = std::fopen(reportPath.c_str(), "r");
    // A report counts only after a normal exit with status 0 and with all eight fields read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || file == nullptr ||
        std::fscanf(file,
                    "first_frame_ns=%lld frames=%ld wall_ns=%lld cpu_ns=%lld peak_kib=%ld "
                    "allocs=%ld width=%d height=%d",
                    &report.firstFrameNs, &report.frames, &report.wallNs, &report.cpuNs,
                    &report.peakKiB, &report.allocs, &report.width, &report.height) != 8) {
        fail(program + " gave no report (see " + logPath + ")");
    }
    std::fclose(file);
    return report;
}

// Linear interpolation between the closest ranks; q = 0.5 is the median.
double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    // For 1, 2, 4, 8 and q = 0.5 the position is 1.5, giving 2 + (4 - 2) * 0.5 = 3. The list must
    // not be empty, or size() - 1 wraps around.
    const double position = q * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(position);
    // Keeps the upper index in range for q = 1 or a single value.
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] +
           (values[above] - values[below]) * (position - static_cast<double>(below));
}

double median(const std::vector<double> &values) {
    return quantile(values, 0.5);
}

// One demo run and one bare run per round; the order flips every round so
// that neither program always runs first, on a warmer cache or a quieter machine.
template <typename Run>
void alternate(int rounds, Run run, std::vector<Report> &demo, std::vector<Report> &bare) {
    // Each round appends one report to both lists, so equal indexes belong to the same round
    // whichever program ran first; printRow pairs them on that basis.
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            demo.push_back(run(true));
            bare.push_back(run(false));
        } else {
            bare.push_back(run(false));
            demo.push_back(run(true));
        }
    }
}

// Prints one table row; get extracts the figure from a report, and format must take one double.
template <typename Get>
void printRow(const char *label, const std::vector<Report> &demo, const std::vector<Report> &bare,
              Get get, bool ratio, const char *format) {
    std::vector<double> d, b, pair;
    for (size_t i = 0; i < demo.size(); ++i) {
        d.push_back(get(demo[i]));
        b.push_back(get(bare[i]));
        // Comparing within a round cancels drift between rounds. Demo 10, 20, 60 against bare 10,
        // 40, 30 gives ratios 1, 0.5 and 2, median 1, where dividing the medians 20 and 30 would
        // give 0.67.
        pair.push_back(ratio ? get(demo[i]) / get(bare[i]) : get(demo[i]) - get(bare[i]));
    }
    std::string row = std::string("  ") + label;
    // Pads the label to 30 characters so the numbers line up; a longer one would be cut.
    row.resize(30, ' ');
    std::printf("%s", row.c_str());
    std::printf(format, median(d));
    std::printf(format, median(b));
    // The quartiles of the pairs show how much the shared machine moved them.
    if (ratio) {
        std::printf("  %10.4f ratio       [%.4f, %.4f]\n", median(pair), quantile(pair, 0.25),
                    quantile(pair, 0.75));
    } else {
        std::printf("  %+10.3f difference  [%+.3f, %+.3f]\n", median(pair), quantile(pair, 0.25),
                    quantile(pair, 0.75));
    }
}

// Options may stand before, between or after the three paths. Anything unrecognised, including an
// option that lacks its value, counts as a path.
Settings parse(int argc, char **argv) {
    Settings settings;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--launches" && hasValue) {
            // Text that is not a number becomes 0, which makes main skip the section; the same
            // holds for --rounds.
            settings.launches = std::atoi(argv[++i]);
        } else if (arg == "--rounds" && hasValue) {
            settings.rounds = std::atoi(argv[++i]);
        } else if (arg == "--frames" && hasValue) {
            settings.frames = std::atol(argv[++i]);
        } else if (arg == "--warmup" && hasValue) {
            settings.warmup = std::atol(argv[++i]);
        } else if (arg == "--window" && hasValue) {
            settings.window = argv[++i];
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 3) {
        fail("usage: frame_rounds [--launches N] [--rounds N] [--frames N] [--warmup N] "
             "[--window WxH] PRELOAD DEMO BARE");
    }
    settings.preload = positional[0];
    settings.demo = positional[1];
    settings.bare = positional[2];
    // A writable array, because mkdtemp replaces the X characters in place.
    char dirTemplate[] = "/tmp/frame_rounds.XXXXXX";
    if (mkdtemp(dirTemplate) == nullptr) {
        fail("cannot make a working directory");
    }
    settings.workDir = dirTemplate;
    return settings;
}

} // namespace

int main(int argc, char **argv) {
    const Settings settings = parse(argc, argv);
    const char *header =
        "                                       demo         bare   median of pairs  [quartiles]\n";

    if (settings.launches > 0) {
        std::vector<Report> demo, bare;
        alternate(
            settings.launches,
            [&](bool isDemo) {
                // Zero frames makes the preload report and exit at the first frame, so this
                // section prints only start-up time and memory.
                return launch(settings, isDemo ? settings.demo : settings.bare, 0);
            },
            demo, bare);
        std::printf("Start-up: %d launches of each, alternating; medians\n%s", settings.launches,
                    header);
        printRow(
            "time to first frame, ms", demo, bare,
            [](const Report &r) { return r.firstFrameNs / 1e6; }, false, " %12.2f");
        printRow(
            "peak memory at it, MiB", demo, bare,
            [](const Report &r) { return r.peakKiB / 1024.0; }, false, " %12.2f");
        // Shows the start-up table before the longer frame runs begin, even when output goes to a
        // pipe or file.
        std::fflush(stdout);
    }

    if (settings.rounds > 0) {
        std::vector<Report> demo, bare;
        alternate(
            settings.rounds,
            [&](bool isDemo) {
                return launch(settings, isDemo ? settings.demo : settings.bare, settings.frames);
            },
            demo, bare);
        // The size comes from the first demo run and stands for all of them.
        std::printf("\nFrames: %d rounds of %ld frames each at %dx%d, alternating; medians\n%s",
                    settings.rounds, settings.frames, demo[0].width, demo[0].height, header);
        // 1000 frames in 2,000,000,000 ns is 1000 / 2 = 500 per second. Above 1 the ratio favours
        // the demo here, but the bare program in the CPU row below.
        printRow(
            "frames per second", demo, bare,
            [](const Report &r) { return r.frames / (r.wallNs / 1e9); }, true, " %12.1f");
        // Process CPU time adds up all threads, so it can exceed the wall time of a frame.
        printRow(
            "CPU time per frame, ms", demo, bare,
            [](const Report &r) { return r.cpuNs / 1e6 / r.frames; }, true, " %12.4f");
        printRow(
            "peak memory, MiB", demo, bare, [](const Report &r) { return r.peakKiB / 1024.0; },
            false, " %12.2f");
        // A difference stays defined when the bare program allocates nothing while measured. The
        // cast keeps fractions that integer division would drop.
        printRow(
            "heap allocations per frame", demo, bare,
            [](const Report &r) { return static_cast<double>(r.allocs) / r.frames; }, false,
            " %12.2f");
    }
    // Kept only when a launch failed, for its log.
    unlink((settings.workDir + "/report").c_str());
    unlink((settings.workDir + "/programs.log").c_str());
    // Removes only an empty directory, so both files have to go first.
    rmdir(settings.workDir.c_str());
    return 0;
}
