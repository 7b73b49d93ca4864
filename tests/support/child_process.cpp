/*
 * Runs helper programs for the tests through fork and execvp with an argument vector and no shell.
 * runProgram waits and collects the combined output through a pipe. startProgram leaves the child
 * running with its output sent to /dev/null, and stopProgram or killProgram later end and reap it.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace momiji::test {

namespace {

// execvp searches PATH and takes non-const pointers. A failed exec exits with 127, which
// runProgram reports as false.
[[noreturn]] void execArgs(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

}  // namespace

bool runProgram(const std::vector<std::string>& args, std::string* output) {
    int fds[2];
    // Close-on-exec keeps the pipe ends out of the started program; only the copies dup2 makes on
    // 1 and 2 survive the exec.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        execArgs(args);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    // The write end is closed in the parent first, so reading reaches end of file once every
    // holder of that end has closed it.
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (output) *output = out;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

pid_t startProgram(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdinFd) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (stdinFd >= 0) ::dup2(stdinFd, 0);
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        for (const auto& kv : env) ::putenv(const_cast<char*>(kv.c_str()));
        execArgs(args);
    }
    return pid;
}

void stopProgram(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Setting pid to -1 turns a repeated stop or kill into a no-op.
    pid = -1;
}

bool killProgram(pid_t& pid) {
    if (pid <= 0) return false;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace momiji::test
