// The tests' one way to start a program: a start that Wine fails before the
// child ran is tried again; any other failure is the test's at once, named
// with the program, its arguments and the error.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/support/start_program.h"

namespace {

// A start that fails with the given errors in turn, then starts (a made-up
// process), recording every command line it was handed.
struct StandIn {
    std::vector<DWORD> errors;
    std::vector<std::string> lines;

    testsupport::StartFunction Function() {
        return [this](char* commandLine, PROCESS_INFORMATION* started) {
            const std::size_t call = lines.size();
            lines.push_back(commandLine);
            commandLine[0] = 'X';  // as CreateProcessA may
            if (call < errors.size()) {
                SetLastError(errors[call]);
                return false;
            }
            started->dwProcessId = 4242;
            return true;
        };
    }
};

const char kProgram[] = "C:\\some where\\tool.exe";

// The message says "error N", N whole: not the first digits of another code.
bool NamesError(const std::string& message, DWORD error) {
    const std::string said = "error " + std::to_string(error);
    const std::size_t at = message.find(said);
    return at != std::string::npos && (at + said.size() == message.size() || !isdigit(message[at + said.size()]));
}

TEST(StartProgram, TriesAgainOnlyWhenWineFailedTheStartItself) {
    struct Case {
        const char* what;
        std::vector<DWORD> errors;
        bool starts;
        std::size_t calls;
        DWORD says;  // the error the failure message names
    };
    const Case cases[] = {
        {"first try", {}, true, 1, 0},
        {"Wine's failure once", {ERROR_INTERNAL_ERROR}, true, 2, 0},
        {"Wine's failure twice", {ERROR_INTERNAL_ERROR, ERROR_INTERNAL_ERROR}, true, 3, 0},
        {"a missing program", {ERROR_FILE_NOT_FOUND}, false, 1, ERROR_FILE_NOT_FOUND},
        {"a denied start", {ERROR_ACCESS_DENIED}, false, 1, ERROR_ACCESS_DENIED},
        {"another error after Wine's", {ERROR_INTERNAL_ERROR, ERROR_BAD_EXE_FORMAT}, false, 2, ERROR_BAD_EXE_FORMAT},
        {"Wine's failure every time",
         std::vector<DWORD>(testsupport::kStartTries + 3, ERROR_INTERNAL_ERROR), false,
         static_cast<std::size_t>(testsupport::kStartTries), ERROR_INTERNAL_ERROR},
    };
    for (const Case& c : cases) {
        StandIn start{c.errors, {}};
        PROCESS_INFORMATION started = {};
        const testing::AssertionResult result =
            testsupport::StartProgramWith(start.Function(), kProgram, "--level 3", &started);
        EXPECT_EQ(static_cast<bool>(result), c.starts) << c.what << ": " << result.message();
        EXPECT_EQ(start.lines.size(), c.calls) << c.what;
        // Every try gets the whole line again, whatever the last one did to it.
        EXPECT_EQ(start.lines, std::vector<std::string>(start.lines.size(), "\"C:\\some where\\tool.exe\" --level 3"))
            << c.what;
        EXPECT_EQ(started.dwProcessId, c.starts ? 4242u : 0u) << c.what;
        if (!c.starts) {
            const std::string message = result.message();
            EXPECT_NE(message.find(kProgram), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find("\"--level 3\""), std::string::npos) << c.what << ": " << message;
            EXPECT_TRUE(NamesError(message, c.says)) << c.what << ": " << message;
        }
    }
}

// The real start: a program that is not there fails at once and is named.
TEST(StartProgram, AMissingProgramFailsAtOnceWithItsNameAndError) {
    char temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    const std::string missing = std::string(temp) + "no such tool " + std::to_string(GetCurrentProcessId()) + ".exe";
    PROCESS_INFORMATION started = {};
    const testing::AssertionResult result = testsupport::StartProgram(missing, "a b", &started);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find(missing), std::string::npos) << message;
    EXPECT_NE(message.find("\"a b\""), std::string::npos) << message;
    EXPECT_TRUE(NamesError(message, ERROR_FILE_NOT_FOUND)) << message;
    EXPECT_NE(message.find("at the first try"), std::string::npos) << message;
    EXPECT_EQ(started.hProcess, nullptr);
}

}  // namespace
