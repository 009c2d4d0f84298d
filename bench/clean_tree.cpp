// Times the clean of one cache item holding a million files (the cleaning engine's own removal, every
// check included, in a process of its own as the window's clean is) against `rm -rf` of an identical tree,
// side by side and taking turns; then the peak memory of each for trees of one size nested ever deeper.
// Prints each median, the ratio of the two and the memory figures.
//
//   bench_clean_tree [--files N] [--per-folder N] [--runs N] [--depth-files N] [--scratch DIR]
//
// The trees are built under the build directory (next to this program) unless --scratch names another
// place, and everything is removed before the program ends. Each clean runs this program again as
// `bench_clean_tree --clean HOME PATH`, which raises its open-file limit as the program does at start.

#include "Models/CleanableItem.h"
#include "Platform/core/Processes/OpenFileLimit.h"
#include "Services/CleaningEngine.h"
#include "support/SyntheticHome.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace zn::bench;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Settings {
    long files = 1'000'000;
    long perFolder = 1'000;
    int runs = 3;
    long depthFiles = 100'000;
    std::string scratch;
};

struct Run {
    double seconds = 0;
    double cpuSeconds = 0; // in the process and the kernel on its behalf
    long peakKilobytes = 0;
};

double secondsOf(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Starts the command with its output sent to /dev/null, waits for it and fails unless it succeeded. The
// time includes starting the process.
Run timed(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        errno = error;
        fail("cannot start " + arguments.front());
    }
    int status = 0;
    struct rusage usage;
    if (::wait4(pid, &status, 0, &usage) != pid)
        fail("cannot wait for " + arguments.front());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        errno = 0;
        fail(arguments.front() + " failed on " + arguments.back());
    }
    return {seconds, secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime), usage.ru_maxrss};
}

// One contender's runs: their medians and its largest peak memory.
struct Tally {
    std::vector<double> seconds, cpuSeconds;
    long peakKilobytes = 0;

    void add(const Run& run) {
        seconds.push_back(run.seconds);
        cpuSeconds.push_back(run.cpuSeconds);
        peakKilobytes = std::max(peakKilobytes, run.peakKilobytes);
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The clean as the window runs it: the current user's engine, one item of the user's caches.
int cleanOne(const std::string& home, const std::string& path) {
    zn::raiseOpenFileLimitToHardLimit();
    zn::CleaningEngine engine(home);
    zn::CleanableItem item;
    item.id = zn::Uuid::random();
    item.name = fs::path(path).filename().string();
    item.path = path;
    item.category = zn::CleaningCategory::userCache;
    item.isSelected = true;
    const zn::CleaningResult result = engine.cleanItems({item}, nullptr);
    for (const std::string& error : result.errors)
        std::fprintf(stderr, "bench_clean_tree: %s\n", error.c_str());
    return result.deletedCount == 1 && result.errors.empty() && result.deferredToAdmin.empty() ? 0 : 1;
}

void makeFile(int folderFd, const std::string& name) {
    const int fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail("cannot create " + name);
    ::close(fd);
}

// `files` empty files at `root`, `perFolder` to a folder, the folders side by side as a cache's are; made on
// four threads.
void buildWide(const std::string& root, long files, long perFolder) {
    fs::create_directories(root);
    const long folders = (files + perFolder - 1) / perFolder;
    std::vector<std::thread> builders;
    for (int builder = 0; builder < 4; ++builder)
        builders.emplace_back([&, builder] {
            for (long folder = builder; folder < folders; folder += 4) {
                const std::string path = root + "/" + std::to_string(folder);
                ::mkdir(path.c_str(), 0755);
                const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                for (long file = folder * perFolder; file < std::min(files, (folder + 1) * perFolder); ++file)
                    makeFile(fd, "file-" + std::to_string(file));
                ::close(fd);
            }
        });
    for (auto& thread : builders)
        thread.join();
}

// `files` empty files at `root` in a chain of `depth` folders, each holding its share: made through
// descriptors, as a path that long cannot be spelled.
void buildNested(const std::string& root, long files, long depth) {
    fs::create_directories(root);
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (long level = 0; level < depth; ++level) {
        const long share = files / depth + (level + 1 == depth ? files % depth : 0);
        for (long file = 0; file < share; ++file)
            makeFile(fd, "file-" + std::to_string(file));
        if (level + 1 == depth)
            break;
        if (::mkdirat(fd, "d", 0755) != 0)
            fail("cannot nest a folder in " + root);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    ::close(fd);
}

// What was built goes to disk before anything is timed, so that writing it back does not weigh on one
// contender more than the other.
void settle(const std::string& root) {
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::syncfs(fd);
    ::close(fd);
}

Settings parse(int argc, char** argv) {
    Settings settings;
    settings.scratch = fs::path(fs::read_symlink("/proc/self/exe")).parent_path().string() + "/bench-scratch";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--files")
            settings.files = std::max(1L, std::stol(value));
        else if (flag == "--per-folder")
            settings.perFolder = std::max(1L, std::stol(value));
        else if (flag == "--runs")
            settings.runs = std::max(1, std::stoi(value));
        else if (flag == "--depth-files")
            settings.depthFiles = std::max(1L, std::stol(value));
        else if (flag == "--scratch")
            settings.scratch = value;
        else {
            std::fprintf(stderr, "usage: bench_clean_tree [--files N] [--per-folder N] [--runs N] "
                                 "[--depth-files N] [--scratch DIR]\n");
            std::exit(2);
        }
    }
    return settings;
}

// The scratch folder of one run, removed however the run ends.
class Scratch {
public:
    explicit Scratch(std::string root) : root_(std::move(root)) {
        if (fs::exists(root_))
            fail(root_ + " already exists");
        fs::create_directories(root_ + "/home/Library/Caches");
    }
    ~Scratch() {
        try {
            timed({"/bin/rm", "-rf", root_});
        } catch (const std::exception&) {
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::string home() const { return root_ + "/home"; }
    // A fresh place for a tree: in the caches for the clean, beside the home for rm.
    std::string cacheItem() { return home() + "/Library/Caches/item-" + std::to_string(++count_); }
    std::string rmTree() { return root_ + "/rm-" + std::to_string(++count_); }

private:
    std::string root_;
    int count_ = 0;
};

int run(const Settings& settings, const std::string& self) {
    Scratch scratch(settings.scratch + "/clean-" + std::to_string(::getpid()));
    struct rlimit limit;
    ::getrlimit(RLIMIT_NOFILE, &limit);
    std::printf("open files: soft limit %llu, hard limit %llu (the clean raises the soft one to the hard)\n",
                static_cast<unsigned long long>(limit.rlim_cur),
                static_cast<unsigned long long>(limit.rlim_max));

    // Taking turns, and letting the disk catch up with each removal before the next starts: the journal
    // and the discards a removal leaves behind would otherwise weigh on whichever goes second.
    auto race = [&](const std::string& item, const std::string& copy, int round, Tally& clean, Tally& rm) {
        auto runClean = [&] { clean.add(timed({self, "--clean", scratch.home(), item})); };
        auto runRm = [&] { rm.add(timed({"/bin/rm", "-rf", copy})); };
        auto quiet = [&] {
            settle(scratch.home());
            std::this_thread::sleep_for(std::chrono::seconds(2));
        };
        quiet();
        if (round % 2 == 0) {
            runClean();
            quiet();
            runRm();
        } else {
            runRm();
            quiet();
            runClean();
        }
    };

    Tally clean, rm;
    for (int round = 0; round < settings.runs; ++round) {
        const std::string item = scratch.cacheItem(), copy = scratch.rmTree();
        const auto buildStart = Clock::now();
        buildWide(item, settings.files, settings.perFolder);
        buildWide(copy, settings.files, settings.perFolder);
        settle(item);
        std::printf("round %d: two trees of %ld files, %ld to a folder, built in %.1f s\n", round + 1,
                    settings.files, settings.perFolder,
                    std::chrono::duration<double>(Clock::now() - buildStart).count());
        race(item, copy, round, clean, rm);
        std::printf("  clean %.2f s (%.2f s of processor), rm -rf %.2f s (%.2f s of processor)\n",
                    clean.seconds.back(), clean.cpuSeconds.back(), rm.seconds.back(), rm.cpuSeconds.back());
    }
    // The disk of a shared machine is faster at some moments than at others: each round's two removals ran
    // side by side, so the ratio within a round is the steadier figure.
    std::vector<double> ratios, cpuRatios;
    for (std::size_t round = 0; round < clean.seconds.size(); ++round) {
        ratios.push_back(clean.seconds[round] / rm.seconds[round]);
        cpuRatios.push_back(clean.cpuSeconds[round] / rm.cpuSeconds[round]);
    }
    std::printf("median of %d runs: clean %.2f s, rm -rf %.2f s; clean / rm -rf by round: median %.2f "
                "(%.2f to %.2f), processor time %.2f\n",
                settings.runs, median(clean.seconds), median(rm.seconds), median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), median(cpuRatios));
    std::printf("peak memory: clean %.1f MB, rm -rf %.1f MB\n", clean.peakKilobytes / 1024.0,
                rm.peakKilobytes / 1024.0);

    // Memory as the same number of files lies ever deeper; as deep as the hard limit leaves room for.
    std::printf("%ld files in a chain of folders, by depth (median of %d runs):\n", settings.depthFiles,
                settings.runs);
    for (long depth : {1L, 10L, 100L, 1'000L, 10'000L}) {
        if (limit.rlim_max != RLIM_INFINITY && static_cast<rlim_t>(depth) + 100 > limit.rlim_max)
            break;
        Tally deepClean, deepRm;
        for (int round = 0; round < settings.runs; ++round) {
            const std::string item = scratch.cacheItem(), copy = scratch.rmTree();
            buildNested(item, settings.depthFiles, depth);
            buildNested(copy, settings.depthFiles, depth);
            settle(item);
            race(item, copy, round, deepClean, deepRm);
        }
        std::printf("  depth %6ld: clean %6.2f s %7.1f MB   rm -rf %6.2f s %7.1f MB\n", depth,
                    median(deepClean.seconds), deepClean.peakKilobytes / 1024.0, median(deepRm.seconds),
                    deepRm.peakKilobytes / 1024.0);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--clean")
            return cleanOne(argv[2], argv[3]);
        return run(parse(argc, argv), fs::read_symlink("/proc/self/exe").string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_clean_tree: %s\n", error.what());
        return 1;
    }
}
