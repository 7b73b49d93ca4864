#pragma once
// Programs the tests start (servers, key tools), without a shell.
#include <string>
#include <sys/types.h>
#include <vector>

namespace momiji::test {

// Runs a program to its end; true when it ends with status 0.  output
// receives what it wrote to standard output and standard error.
bool runProgram(const std::vector<std::string>& args, std::string* output = nullptr);

// Starts a program in the background (its output discarded) with extra
// "NAME=value" environment entries and, when stdinFd >= 0, that standard
// input.  Returns its process id.
pid_t startProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                   int stdinFd = -1);

// Ends a program started by startProgram (SIGTERM) and waits for it.
void stopProgram(pid_t& pid);

// Kills a child at once (SIGKILL, nothing of it runs any more) and waits for
// it; true when the signal ended it, false when it had already ended.
bool killProgram(pid_t& pid);

}  // namespace momiji::test
