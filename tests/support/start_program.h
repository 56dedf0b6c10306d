// The one way a test starts another program. Wine sometimes fails a start
// with ERROR_INTERNAL_ERROR before any code of the child has run: that is
// Wine's fault, not the program's, and the start is tried again a few times.
// Every other error fails at once, so a real fault still shows on its first
// try. A failure names the program, its arguments and the error.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

namespace testsupport {

// How many starts that Wine fails one start gets in all, and the pause
// between two of them.
constexpr int kStartTries = 5;
constexpr DWORD kStartPauseMs = 100;

// What differs between the tests' starts.
struct StartOptions {
    DWORD creationFlags = 0;
    const char* currentFolder = nullptr;  // nullptr: this process's
    const STARTUPINFOA* startup = nullptr;  // nullptr: a plain one
    bool inheritHandles = false;
};

// One try, as CreateProcessA answers: the command line (writable, as
// CreateProcessA wants it) → true when the program started, with `started`
// filled in; false with GetLastError() saying why.
using StartFunction = std::function<bool(char* commandLine, PROCESS_INFORMATION* started)>;

// Starts program (a full path) with the arguments ("" for none): its command
// line is the quoted path, a blank and the arguments. On success `started`
// holds the process and thread handles, the caller's to close.
testing::AssertionResult StartProgram(const std::string& program, const std::string& arguments,
                                      PROCESS_INFORMATION* started, const StartOptions& options = {});

// The same through another start, which the tests of this helper stand in.
testing::AssertionResult StartProgramWith(const StartFunction& start, const std::string& program,
                                          const std::string& arguments, PROCESS_INFORMATION* started);

// Tries a start that is not a CreateProcessA of ours (the runtime's own run,
// say) the same way: `start` answers as a StartFunction does; `what` names
// the program and its arguments in a failure.
testing::AssertionResult RetryStart(const std::function<bool()>& start, const std::string& what);

}  // namespace testsupport
