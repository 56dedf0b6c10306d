#include "tests/support/start_program.h"

#include <algorithm>
#include <vector>

namespace testsupport {
namespace {

// The error's number with the system's English words for it, when it has
// some.
std::string DescribeError(DWORD error) {
    std::string text = "error " + std::to_string(error);
    char words[512] = {};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                   MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), words, sizeof words, nullptr);
    std::string said(words, n);
    while (!said.empty() && (said.back() == '\r' || said.back() == '\n' || said.back() == ' ')) said.pop_back();
    return said.empty() ? text : text + " (" + said + ")";
}

}  // namespace

testing::AssertionResult RetryStart(const std::function<bool()>& start, const std::string& what) {
    DWORD error = 0;
    int tries = 0;
    do {
        if (tries++ > 0) Sleep(kStartPauseMs);
        if (start()) return testing::AssertionSuccess();
        error = GetLastError();
    } while (error == ERROR_INTERNAL_ERROR && tries < kStartTries);
    return testing::AssertionFailure() << "cannot start " << what << ": " << DescribeError(error) << ", "
                                       << (tries == 1 ? "at the first try" : "in " + std::to_string(tries) + " tries");
}

testing::AssertionResult StartProgramWith(const StartFunction& start, const std::string& program,
                                          const std::string& arguments, PROCESS_INFORMATION* started) {
    const std::string command = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
    // Made once: nothing is freed between a try and the reading of its
    // error.
    std::vector<char> line(command.size() + 1);
    *started = PROCESS_INFORMATION{};
    return RetryStart(
        [&] {
            // The line afresh each try: CreateProcessA may write into it.
            std::copy(command.begin(), command.end(), line.begin());
            line.back() = '\0';
            return start(line.data(), started);
        },
        "\"" + program + "\" with the arguments \"" + arguments + "\"");
}

testing::AssertionResult StartProgram(const std::string& program, const std::string& arguments,
                                      PROCESS_INFORMATION* started, const StartOptions& options) {
    STARTUPINFOA plain = {};
    plain.cb = sizeof plain;
    STARTUPINFOA startup = options.startup ? *options.startup : plain;
    const auto createProcess = [&](char* commandLine, PROCESS_INFORMATION* process) {
        return CreateProcessA(program.c_str(), commandLine, nullptr, nullptr, options.inheritHandles,
                              options.creationFlags, nullptr, options.currentFolder, &startup, process) != FALSE;
    };
    return StartProgramWith(createProcess, program, arguments, started);
}

}  // namespace testsupport
