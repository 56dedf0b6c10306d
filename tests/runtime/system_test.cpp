// Files, processes, environment, time and chance, rounding and colours.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/runtime.h"
#include "tests/support/start_program.h"

namespace {

// A fresh empty folder under %TEMP%, removed with its files afterwards.
class TempFolder : public ::testing::Test {
protected:
    // The process id in the folder name keeps separate test processes from sharing a folder. A
    // failed CreateDirectoryA is not checked.
    void SetUp() override {
        char tmp[MAX_PATH];
        GetTempPathA(MAX_PATH, tmp);
        dir_ = std::string(tmp) + "rt_system_" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(dir_.c_str(), nullptr);
    }
    // Deletes only the files directly inside the folder. DeleteFileA fails on the "." and ".."
    // entries, which is harmless. A subfolder left behind would make RemoveDirectoryA fail.
    void TearDown() override {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((dir_ + "*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do DeleteFileA((dir_ + fd.cFileName).c_str());
            while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryA(dir_.c_str());
    }
    std::string dir_;
};

using Files = TempFolder;

TEST_F(Files, WriteThenReadGivesExactlyTheBytes) {
    const rt::ByteString bytes = {0, 1, 0xFF, '\r', '\n', 0, 'x'};
    ASSERT_TRUE(rt::WriteFileBytes(dir_ + "a.bin", bytes));
    EXPECT_EQ(rt::ReadFileBytes(dir_ + "a.bin"), bytes);
    ASSERT_TRUE(rt::WriteFileBytes(dir_ + "a.bin", {7}));  // truncates
    EXPECT_EQ(rt::ReadFileBytes(dir_ + "a.bin"), rt::ByteString{7});
    ASSERT_TRUE(rt::WriteFileBytes(dir_ + "empty.bin", {}));
    EXPECT_EQ(rt::FileExists(dir_ + "empty.bin"), 1);
    EXPECT_TRUE(rt::ReadFileBytes(dir_ + "empty.bin").empty());
    EXPECT_EQ(rt::FileExists(dir_ + "missing.bin"), 0);
    EXPECT_TRUE(rt::ReadFileBytes(dir_ + "missing.bin").empty());
}

// A rename onto an existing file fails and leaves both files as they were. A rename from a missing
// file fails too.
TEST_F(Files, RenameNeverReplacesAnExistingFile) {
    rt::WriteFileBytes(dir_ + "歌.mp3", {1});
    rt::WriteFileBytes(dir_ + "ge .mp3", {2});
    EXPECT_FALSE(rt::RenameFile(dir_ + "歌.mp3", dir_ + "ge .mp3"));
    EXPECT_EQ(rt::ReadFileBytes(dir_ + "歌.mp3"), rt::ByteString{1});
    EXPECT_EQ(rt::ReadFileBytes(dir_ + "ge .mp3"), rt::ByteString{2});

    EXPECT_TRUE(rt::RenameFile(dir_ + "歌.mp3", dir_ + "ge2 .mp3"));
    EXPECT_EQ(rt::FileExists(dir_ + "歌.mp3"), 0);
    EXPECT_EQ(rt::ReadFileBytes(dir_ + "ge2 .mp3"), rt::ByteString{1});
    EXPECT_FALSE(rt::RenameFile(dir_ + "gone.mp3", dir_ + "x.mp3"));
}

// What the disk holds after a rename to the path, read back from the
// folder: blanks and dots end no name there.
TEST_F(Files, APathAsStoredIsTheOneARenameLeavesOnTheDisk) {
    // `name` is the path given to the rename, and `stored` is the name the folder listing shows
    // afterwards. Trailing blanks and dots are dropped, but a blank inside the name ("xing .mp3")
    // stays.
    struct Case { std::string name, stored; };
    const Case cases[] = {
        {"ge ", "ge"}, {"yin le . ", "yin le"}, {"xing .mp3", "xing .mp3"}, {"a.b.", "a.b"},
        {"淺 ", "淺"},  // ends in its trail byte 0x5C before the blank
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(rt::WriteFileBytes(dir_ + "x.bin", {1}));
        ASSERT_TRUE(rt::RenameFile(dir_ + "x.bin", dir_ + c.name)) << c.name;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((dir_ + "*").c_str(), &fd);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        std::string onDisk;
        // Keeps the last entry other than "." and "..". Each case deletes its file at the end, so
        // only the renamed file is in the folder here.
        do {
            const std::string name = fd.cFileName;
            if (name != "." && name != "..") onDisk = name;
        } while (FindNextFileA(h, &fd));
        FindClose(h);
        EXPECT_EQ(onDisk, c.stored) << c.name;
        // PathAsStored must predict the same trimming for the whole path.
        EXPECT_EQ(rt::PathAsStored(dir_ + c.name), dir_ + c.stored) << c.name;
        // Deleted under the stored name, so the next case starts with an empty folder.
        DeleteFileA((dir_ + c.stored).c_str());
    }
}

TEST_F(Files, RunWaitsHiddenAndReportsAProgramThatCannotStart) {
    char system[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
    const std::string out = dir_ + "ran.txt";
    // cmd writes "ran" into the file through redirection. Both paths are quoted because they may
    // contain blanks.
    const std::string line = "\"" + std::string(system) + "\\cmd.exe\" /c echo ran> \"" + out + "\"";
    ASSERT_TRUE(testsupport::RetryStart([&] { return rt::Run(line, true, 1); }, line));
    EXPECT_EQ(rt::FileExists(out), 1);  // waited: the file is there on return
    EXPECT_FALSE(rt::Run("no-such-program-here.exe", true));
    // Checked straight after Run, before any other call can change the thread's last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));  // the start's own error
}

TEST(Environment, ValuesAndUnsetVariables) {
    SetEnvironmentVariableA("RT_TEST_VALUE", "值 value");
    SetEnvironmentVariableA("RT_TEST_EMPTY", "");
    // A null value removes the variable. Environment then returns "" for both the empty and the
    // unset variable, and only HasEnvironment tells them apart.
    SetEnvironmentVariableA("RT_TEST_UNSET", nullptr);
    EXPECT_EQ(rt::Environment("RT_TEST_VALUE"), "值 value");
    EXPECT_TRUE(rt::HasEnvironment("RT_TEST_VALUE"));
    EXPECT_EQ(rt::Environment("RT_TEST_EMPTY"), "");
    EXPECT_TRUE(rt::HasEnvironment("RT_TEST_EMPTY"));
    EXPECT_EQ(rt::Environment("RT_TEST_UNSET"), "");
    EXPECT_FALSE(rt::HasEnvironment("RT_TEST_UNSET"));
    EXPECT_FALSE(rt::Environment("SystemRoot").empty());
}

TEST(Numbers, RoundTakesHalvesAwayFromZero) {
    EXPECT_EQ(rt::Round(2.5), 3);
    EXPECT_EQ(rt::Round(-2.5), -3);
    EXPECT_EQ(rt::Round(2.4999), 2);
    EXPECT_EQ(rt::Round(187.2), 187);
    EXPECT_EQ(rt::Round(-0.4), 0);
    // A value past the int range gives INT_MAX.
    EXPECT_EQ(rt::Round(1e12), INT_MAX);
}

TEST(Chance, SeededSequencesRepeatAndStayInRange) {
    std::vector<int> first, second;
    // Reseeding with the same value must repeat all 200 draws exactly.
    rt::Seed(45000);
    for (int i = 0; i < 200; ++i) first.push_back(rt::Random(3, 9));
    rt::Seed(45000);
    for (int i = 0; i < 200; ++i) second.push_back(rt::Random(3, 9));
    EXPECT_EQ(first, second);
    // One slot for each value from 3 to 9, indexed by v - 3.
    bool seen[7] = {};
    for (int v : first) {
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 9);
        seen[v - 3] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);  // both ends are reachable
    rt::Seed(45001);
    std::vector<int> other;
    for (int i = 0; i < 200; ++i) other.push_back(rt::Random(3, 9));
    EXPECT_NE(first, other);
    EXPECT_EQ(rt::Random(5, 5), 5);
    // The widest range does not overflow: its draws reach both far ends, not
    // only a wrapped or shortened span.
    bool lowQuarter = false, highQuarter = false;
    // If draws are uniform, each one misses a given quarter with chance 3/4. Missing it in all 200
    // draws has chance 0.75^200, about 1e-25.
    for (int i = 0; i < 200; ++i) {
        const int r = rt::Random(INT_MIN, INT_MAX);
        lowQuarter = lowQuarter || r < INT_MIN / 2;
        highQuarter = highQuarter || r > INT_MAX / 2;
    }
    EXPECT_TRUE(lowQuarter);
    EXPECT_TRUE(highQuarter);
}

// The integer part counts days, and the fraction is the time of day: 0.5 is noon.
TEST(Time, NowCountsDaysSince1899WithTheTimeOfDay) {
    SYSTEMTIME before;
    GetLocalTime(&before);
    const double now = rt::Now();
    // 2020-01-01 is day 43831.
    EXPECT_GT(now, 43831.0);
    EXPECT_LT(now, 43831.0 + 365.0 * 50);
    // The fraction times 1440 gives minutes since midnight. For example, .75 gives 1080, which is
    // 18:00. The one-minute tolerance covers the time between GetLocalTime and Now.
    const double minutes = (now - std::floor(now)) * 24 * 60;
    EXPECT_NEAR(minutes, before.wHour * 60 + before.wMinute + before.wSecond / 60.0, 1.0);
}

TEST(Colours, DerivedColourContrasts) {
    EXPECT_EQ(rt::DerivedColour(RGB(255, 255, 255)), RGB(0, 0, 0));
    EXPECT_EQ(rt::DerivedColour(RGB(0, 0, 0)), RGB(255, 255, 255));
    // A COLORREF is 0x00BBGGRR, so this colour is red 0x22, green 0xCA, blue 0xDD.
    EXPECT_EQ(rt::DerivedColour(0x00DDCA22), RGB(0, 0, 0));     // light teal
    EXPECT_EQ(rt::DerivedColour(RGB(0, 0, 160)), RGB(255, 255, 255));
}

TEST(Screen, SizeIsTheDisplays) {
    // The screen must be strictly larger than these sizes in both directions.
    EXPECT_GT(rt::ScreenWidth(), 698);
    EXPECT_GT(rt::ScreenHeight(), 501);
}

}  // namespace
