#pragma once
// Running a program as a script would, and what it printed.
//
// The program is started with posix_spawn rather than QProcess: QProcess starts programs with a
// clone() that shares the parent's memory, and ThreadSanitizer's runtime (LLVM 14) fails an
// internal check on that call, so no test that starts a program could run under it.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct ProgramRun {
    bool finished = false; // ended within the time allowed
    int exitCode = -1;     // -1 when it did not end with an exit code
    QString out;
    QString err;
};

struct ProgramOptions {
    QMap<QString, QString> environment; // set on top of this process's environment
    int timeoutMs = 300000;
    bool serveEvents = false; // handle this thread's Qt events while the program runs
};

namespace programrun {

// This process's environment with the given variables set.
inline std::vector<QByteArray> Environment(const QMap<QString, QString>& set) {
    std::vector<QByteArray> entries;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        const QString name = QString::fromLocal8Bit(entry.left(entry.indexOf('=')));
        if (!set.contains(name)) entries.push_back(entry);
    }
    for (auto it = set.begin(); it != set.end(); ++it)
        entries.push_back((it.key() + u'=' + it.value()).toLocal8Bit());
    return entries;
}

inline std::vector<char*> Pointers(std::vector<QByteArray>& strings) {
    std::vector<char*> pointers;
    for (QByteArray& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace programrun

inline ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                             const ProgramOptions& options = {}) {
    ProgramRun run;
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) return run;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);

    std::vector<QByteArray> argumentBytes{program.toLocal8Bit()};
    for (const QString& argument : arguments) argumentBytes.push_back(argument.toLocal8Bit());
    std::vector<QByteArray> environmentBytes = programrun::Environment(options.environment);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argumentBytes.front().constData(), &actions, nullptr,
                                    programrun::Pointers(argumentBytes).data(),
                                    programrun::Pointers(environmentBytes).data());
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        run.err = QStringLiteral("could not start %1 (error %2)").arg(program).arg(spawned);
        return run;
    }

    QByteArray out, err;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    QByteArray* into[2] = {&out, &err};
    int open = 2, status = 0;
    bool ended = false;
    QElapsedTimer clock;
    clock.start();
    while ((open > 0 || !ended) && clock.elapsed() < options.timeoutMs) {
        if (options.serveEvents) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const int wait = options.serveEvents ? 10 : 100;
        if (open == 0) {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) poll(nullptr, 0, wait);
            continue;
        }
        if (poll(fds, 2, wait) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, got);
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd& fd : fds)
        if (fd.fd >= 0) close(fd.fd);
    run.finished = ended;
    if (!ended) {
        kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    run.exitCode = run.finished && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = QString::fromLocal8Bit(out);
    run.err = QString::fromLocal8Bit(err);
    if (!run.finished)
        run.err += QStringLiteral("\n(stopped after %1 ms)").arg(options.timeoutMs);
    else if (WIFSIGNALED(status))
        run.err += QStringLiteral("\n(ended by signal %1)").arg(WTERMSIG(status));
    return run;
}
