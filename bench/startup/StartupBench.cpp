// SPDX-License-Identifier: GPL-3.0-or-later
// How long the program takes from its start to its first window on screen, against a bare Qt
// window of the same size with a menu bar, eight widgets and a button. Starts a virtual X server
// of its own, then both programs alternately, each in a fresh process, and times each from the
// start until the X server reports its first window mapped (it listens for the map, no fixed
// sleep). It also reads how much processor time each had spent by then, which a busy machine
// disturbs less than the time on the clock. Prints the medians and, last,
//   startup_ratio <median of the program / median of the bare window>
// Options: --runs N (15 of each).
#include "BenchSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace Payquill::Bench;

namespace {

using Clock = std::chrono::steady_clock;

// A virtual X server of our own; it tells its display number when it is ready.
pid_t startXvfb(std::string &display)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        // -noreset: a server that resets when its last client leaves refuses the next one
        // for a moment, and the programs come and go.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
            "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    // The number ends with a line end; the server may write it in more than one piece, and
    // must not find the pipe closed before it is done.
    std::string number;
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(ready[0]);
    if (number.empty())
        return -1;
    display = ":" + number;
    return pid;
}

// The processor time all threads of a process have had, in ms.
double cpuMs(pid_t pid)
{
    double ns = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

struct Start
{
    double ms = -1; // on the clock
    double cpu = -1; // on the processor
};

// Starts the program and waits until a window of it is mapped; how long it took.
Start timeToWindow(xcb_connection_t *x, const char *program, const std::vector<std::string> &env)
{
    std::vector<char *> envp;
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    char *argv[] = { const_cast<char *>(program), nullptr };

    const auto start = Clock::now();
    pid_t pid = 0;
    Start took;
    if (::posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0)
        return took;
    while (xcb_generic_event_t *event = xcb_wait_for_event(x)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
        if (mapped) {
            took.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            took.cpu = cpuMs(pid);
            break;
        }
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    // Let the window go before the next start, and drop what its going told us.
    xcb_flush(x);
    ::usleep(100 * 1000);
    while (xcb_generic_event_t *event = xcb_poll_for_event(x))
        std::free(event);
    return took;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 15;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::atoi(argv[i + 1]);
    }

    std::string display;
    const pid_t xvfb = startXvfb(display);
    if (xvfb <= 0) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return 1;
    }
    xcb_connection_t *x = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "could not reach the X server %s\n", display.c_str());
        ::kill(xvfb, SIGTERM);
        return 1;
    }
    // Every window mapped on the screen's root is reported to us.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    // The program in a fresh folder of its own, which it may write to: its files, and its lock,
    // are there; the runtime folder is its own too.
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("payquill"));
    QFile::copy(QStringLiteral(PAYQUILL_PROGRAM), program);
    QDir(folder.path()).mkdir(QStringLiteral("runtime"));
    QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0
            && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("XDG_RUNTIME_DIR=" + folder.filePath(QStringLiteral("runtime")).toStdString());

    const QByteArray ours = QFile::encodeName(program);
    std::vector<double> oursMs, bareMs, oursCpu, bareCpu;
    // One of each first, unmeasured: the files are then in the page cache for both alike.
    timeToWindow(x, ours.constData(), env);
    timeToWindow(x, BARE_WINDOW_PROGRAM, env);
    for (int i = 0; i < runs; ++i) {
        const Start our = timeToWindow(x, ours.constData(), env);
        const Start bare = timeToWindow(x, BARE_WINDOW_PROGRAM, env);
        oursMs.push_back(our.ms);
        oursCpu.push_back(our.cpu);
        bareMs.push_back(bare.ms);
        bareCpu.push_back(bare.cpu);
    }
    xcb_disconnect(x);
    ::kill(xvfb, SIGTERM);
    ::waitpid(xvfb, nullptr, 0);
    if (std::count(oursMs.begin(), oursMs.end(), -1.0)
        || std::count(bareMs.begin(), bareMs.end(), -1.0)) {
        std::fprintf(stderr, "a program did not start\n");
        return 1;
    }

    const double ourMedian = median(oursMs);
    const double bareMedian = median(bareMs);
    std::printf("runs of each             %d, alternating\n", runs);
    std::printf("payquill, median         %.1f ms\n", ourMedian);
    std::printf("bare Qt window, median   %.1f ms\n", bareMedian);
    std::printf("processor time by then, medians: payquill %.1f ms, bare Qt window %.1f ms "
                "(ratio %.3f)\n",
        median(oursCpu), median(bareCpu), median(oursCpu) / median(bareCpu));
    std::printf("startup_ratio %.3f\n", ourMedian / bareMedian);
    return 0;
}
