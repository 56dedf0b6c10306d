// The error report stops the whole program with a clear text and a nonzero
// exit code instead of reading past memory or using a unit of another kind.
#include <gtest/gtest.h>

#include <string>

#include "runtime/runtime.h"
#include "tests/support/start_program.h"

namespace {

struct Outcome { DWORD exitCode; std::string err; };

// Starts error_report_helper.exe from this test's own folder with `how` as its argument, collects
// everything it writes to stdout and stderr through one pipe, then takes its exit code. If the
// start fails, the failure is reported and the result keeps exit code 0xFFFFFFFF and empty text.
Outcome RunHelper(const char* how) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string exe(self);
    // Keeps the folder up to and including the last backslash; with no backslash, npos + 1 wraps
    // to 0 and only the helper's name remains.
    exe = exe.substr(0, exe.find_last_of('\\') + 1) + "error_report_helper.exe";
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    CreatePipe(&readEnd, &writeEnd, &sa, 0);
    // Only the write end is handed down to the helper.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdError = writeEnd;
    si.hStdOutput = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    SetEnvironmentVariableA("PINYIN_ERROR_REPORT_QUIET", "1");
    testsupport::StartOptions toPipe;
    toPipe.startup = &si;
    toPipe.inheritHandles = true;
    PROCESS_INFORMATION pi = {};
    Outcome out = {0xFFFFFFFF, ""};
    const testing::AssertionResult started = testsupport::StartProgram(exe, how, &pi, toPipe);
    // The parent's copy of the write end must close now: once the helper exits, no writer is left,
    // so ReadFile fails or returns zero bytes and the read loop ends instead of blocking.
    CloseHandle(writeEnd);
    if (!started) {
        ADD_FAILURE() << started.message();
        CloseHandle(readEnd);
        return out;
    }
    char buf[512];
    DWORD got;
    while (ReadFile(readEnd, buf, sizeof buf, &got, nullptr) && got) out.err.append(buf, got);
    // If the helper is still running after 30 seconds, GetExitCodeProcess gives STILL_ACTIVE
    // (259), and the exit code check fails.
    WaitForSingleObject(pi.hProcess, 30000);
    GetExitCodeProcess(pi.hProcess, &out.exitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(readEnd);
    return out;
}

TEST(ErrorReport, StopsTheProgramWithAClearReport) {
    struct Case { const char* how; const char* says; };
    for (const Case& c : {Case{"index", "array index out of range"}, Case{"kind", "a unit of the wrong type"},
                          Case{"name", "no unit is named nothing"}}) {
        const Outcome out = RunHelper(c.how);
        // Every kind of fault must end with exit code 3, and its text only has to appear somewhere
        // in the combined output.
        EXPECT_EQ(out.exitCode, 3u) << c.how;
        EXPECT_NE(out.err.find(c.says), std::string::npos) << c.how << ": " << out.err;
    }
}

}  // namespace
