// Pinyin of names, splitting paths, the renaming loop over real files and
// the failure report.
#include <gtest/gtest.h>

#include "app/renamer.h"
#include "tests/app/temp_folder.h"

namespace {

// 淺 ends in 0x5C ("\"): a byte-wise search would take it for a separator.
const std::string kQian = "淺";

std::wstring Wide(const std::string& ansi) {
    std::wstring w(ansi.size(), L'\0');
    w.resize(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &w[0], static_cast<int>(w.size())));
    return w;
}

TEST(PinyinOfText, NamesOfEveryKind) {
    struct Case { std::string name, pinyin; };
    const Case cases[] = {
        {"歌曲.mp3", "ge qu .mp3"},
        {"readme.txt", "readme.txt"},
        {"", ""},
        {"第1首 绿色，（女声）.mp3", "di 1shou  lv se ，（nv sheng ）.mp3"},
        {"abc歌", "abcge "},           // ends in an ideograph: ends in a blank
        {"ab\xB8", "ab\xB8"},          // a lone lead byte at the end stays as it is
        {kQian + ".mp3", "qian .mp3"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::PinyinOfText(c.name), c.pinyin) << c.name;
}

TEST(SplitPath, LastSeparatorIsFoundCharacterWise) {
    struct Case { std::string path, folder, name; };
    const Case cases[] = {
        {"D:\\音乐\\歌.mp3", "D:\\音乐\\", "歌.mp3"},
        {"D:\\" + kQian, "D:\\", kQian},  // the 0x5C inside 淺 is no separator
        {"D:\\" + kQian + "\\a.mp3", "D:\\" + kQian + "\\", "a.mp3"},
        {"D:\\a.mp3\\a.mp3", "D:\\a.mp3\\", "a.mp3"},
        {"a.mp3", "", "a.mp3"},
        {"D:\\", "D:\\", ""},
    };
    for (const Case& c : cases) {
        const app::PathParts p = app::SplitPath(c.path);
        EXPECT_EQ(p.folder, c.folder) << c.path;
        EXPECT_EQ(p.name, c.name) << c.path;
    }
    EXPECT_EQ(app::PinyinPath("D:\\" + kQian + "\\" + kQian), "D:\\" + kQian + "\\qian ");
}

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

class RenameFolder : public ::testing::Test {
protected:
    void SetUp() override { dir_ = testfs::MakeTempFolder("renamer"); }
    void TearDown() override { testfs::RemoveTree(dir_); }
    std::string Sub(const std::string& name) {
        const std::string d = dir_ + name + "\\";
        CreateDirectoryA(d.c_str(), nullptr);
        return d;
    }
    std::string dir_;
};

TEST_F(RenameFolder, FilesGetPinyinNamesInTheirOwnFolders) {
    const std::string music = Sub("音乐"), q = Sub(kQian), odd = Sub("a.mp3");
    testfs::WriteText(music + "歌.mp3", "song");
    testfs::WriteText(q + "绿.txt", "green");
    testfs::WriteText(odd + "a.mp3", "ascii");
    testfs::WriteText(odd + "中.mp3", "middle");
    rt::CountedArray<rt::AnsiText> files;
    for (const std::string& p : {music + "歌.mp3", q + "绿.txt", odd + "a.mp3", odd + "中.mp3"}) files.Append(p);

    EXPECT_TRUE(app::RenameToPinyin(files).empty());  // a.mp3 needs no rename and is no failure
    EXPECT_EQ(testfs::ReadText(music + "ge .mp3"), "song");
    EXPECT_EQ(testfs::ReadText(q + "lv .txt"), "green");
    EXPECT_EQ(testfs::ReadText(odd + "a.mp3"), "ascii");
    EXPECT_EQ(testfs::ReadText(odd + "zhong .mp3"), "middle");
    EXPECT_EQ(rt::FileExists(music + "歌.mp3"), 0);
    EXPECT_EQ(rt::FileExists(dir_ + "ge .mp3"), 0);  // nothing lands in a parent folder
}

TEST_F(RenameFolder, CollisionsVanishedAndHeldFilesAreReportedAndNothingIsLost) {
    // 行 and 型 both read "xing": the second rename would overwrite the first.
    testfs::WriteText(dir_ + "行.mp3", "first");
    testfs::WriteText(dir_ + "型.mp3", "second");
    // Held open without sharing, as a player holds the song it plays.
    testfs::WriteText(dir_ + "歌.mp3", "playing");
    HANDLE held = CreateFileW(Wide(dir_ + "歌.mp3").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    rt::CountedArray<rt::AnsiText> files;
    for (const std::string& p : {dir_ + "行.mp3", dir_ + "型.mp3", dir_ + "没有.mp3", dir_ + "歌.mp3"}) files.Append(p);

    const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
    CloseHandle(held);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].path, dir_ + "型.mp3");
    EXPECT_EQ(failures[0].target, dir_ + "xing .mp3");
    EXPECT_EQ(failures[1].path, dir_ + "没有.mp3");
    EXPECT_EQ(testfs::ReadText(dir_ + "xing .mp3"), "first");
    EXPECT_EQ(testfs::ReadText(dir_ + "型.mp3"), "second");
    EXPECT_EQ(testfs::ReadText(dir_ + "歌.mp3"), "playing");
    EXPECT_EQ(rt::FileExists(dir_ + "ge .mp3"), 0);

    const std::string msg = app::FailureMessage(failures);
    // The taken name is shown, its trailing blank inside the quotes.
    EXPECT_EQ(msg, "有 3 个文件没有改名：\r\n" + dir_ + "型.mp3（新名字“xing .mp3”已被别的文件占用）\r\n" + dir_ +
                       "没有.mp3（文件不存在）\r\n" + dir_ + "歌.mp3（文件不能改动）");
}

// A drop can hold a folder and files inside it: each gets its pinyin name,
// wherever it stands on the list, and failures are told in the list's order.
// A folder whose name ends in a reading is named without the blank after
// it, as the disk keeps it, and told so.
TEST_F(RenameFolder, AFolderListedWithWhatItHoldsIsRenamedAfterItsContents) {
    struct Case { std::string song, green, held, newSong, newGreen, newHeld; };
    const Case cases[] = {
        {"歌a", "绿b", "型c", "ge a", "lv b", "xing c"},
        {"歌", "绿", "型", "ge", "lv", "xing"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string base = Sub(std::to_string(++n)), song = base + c.song + "\\",
                          green = song + c.green + "\\", held = base + c.held + "\\";
        for (const std::string& f : {song, green, held, base + c.newHeld + "\\"})  // 型's new name is taken
            ASSERT_TRUE(CreateDirectoryA(f.c_str(), nullptr)) << f;
        testfs::WriteText(song + "曲.mp3", "tune");
        testfs::WriteText(green + "行.txt", "row");
        rt::CountedArray<rt::AnsiText> files;
        for (const std::string& p : {base + c.song, song + c.green, base + c.held, held + "没有.mp3", song + "曲.mp3",
                                     green + "行.txt"})
            files.Append(p);

        const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
        EXPECT_EQ(testfs::ReadText(base + c.newSong + "\\qu .mp3"), "tune");
        EXPECT_EQ(testfs::ReadText(base + c.newSong + "\\" + c.newGreen + "\\xing .txt"), "row");
        EXPECT_EQ(app::FailureMessage(failures), "有 2 个文件没有改名：\r\n" + base + c.held + "（新名字“" + c.newHeld +
                                                     "”已被别的文件占用）\r\n" + held + "没有.mp3（文件不存在）");
    }
}

// After the run every path the report names is where the file is: a failed
// file inside a folder renamed later is told inside the folder's new name
// as the disk holds it (through every renamed folder it lies in), a missing
// one as listed.
TEST_F(RenameFolder, FailuresInsideAFolderRenamedAfterThemAreToldWhereTheFilesAreNow) {
    struct Case { std::string song, green, newSong, newGreen; };
    const Case cases[] = {
        {"歌a", "绿b", "ge a", "lv b"},
        {"歌", "绿", "ge", "lv"},  // "ge " and "lv " lose their blank on the disk
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string base = Sub(std::to_string(++n)), song = base + c.song + "\\", green = song + c.green + "\\";
        for (const std::string& f : {song, green}) ASSERT_TRUE(CreateDirectoryA(f.c_str(), nullptr)) << f;
        testfs::WriteText(song + "行.mp3", "first");
        testfs::WriteText(song + "型.mp3", "second");  // 行 and 型 both read "xing"
        testfs::WriteText(green + "曲.mp3", "playing");
        HANDLE held = CreateFileW(Wide(green + "曲.mp3").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        rt::CountedArray<rt::AnsiText> files;
        for (const std::string& p : {base + c.song, song + "行.mp3", song + "型.mp3", song + "没有.mp3",
                                     song + c.green, green + "曲.mp3"})
            files.Append(p);

        const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
        CloseHandle(held);
        const std::string now = base + c.newSong + "\\";
        EXPECT_EQ(app::FailureMessage(failures), "有 3 个文件没有改名：\r\n" + now + "型.mp3（新名字“xing .mp3”已被别的文件占用）\r\n" +
                                                     song + "没有.mp3（文件不存在）\r\n" + now + c.newGreen +
                                                     "\\曲.mp3（文件不能改动）");
        EXPECT_EQ(testfs::ReadText(now + "型.mp3"), "second");
        EXPECT_EQ(testfs::ReadText(now + c.newGreen + "\\曲.mp3"), "playing");
        EXPECT_EQ(testfs::ReadText(now + "xing .mp3"), "first");
    }
}

// A folder's new name lengthens every path inside it: when one would reach
// MAX_PATH characters, which the ANSI calls cannot open, the folder keeps
// its name. Whatever lies inside counts, listed or not, at any depth, as
// it is when the folder's turn comes (a listed file inside is renamed
// first, and longer).
TEST_F(RenameFolder, AFolderIsNotRenamedWhenAPathInsideItWouldGrowTooLong) {
    struct Case {
        std::string within;  // folders between the renamed folder and the item
        bool folder;         // the item is an (empty) folder, else a file
        bool listed;         // the item is listed too, as "歌" and letters
        int newLength;       // the item's path once everything is renamed
        bool renamed;        // the folder gets its new name
        bool endsInReading;  // the folder's name ends in 装, its new one in "zhuang", no blank
    };
    const Case cases[] = {
        {"", false, false, MAX_PATH - 1, true, false},
        {"", false, false, MAX_PATH, false, false},
        {"b\\c\\", false, false, MAX_PATH, false, false},
        {"b\\", true, false, MAX_PATH, false, false},
        {"", false, true, MAX_PATH - 1, true, false},
        {"", false, true, MAX_PATH, false, false},
        {"", false, false, MAX_PATH - 1, true, true},
        {"", false, false, MAX_PATH, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // 装 reads "zhuang": each grows by six.
        const std::string base = Sub(std::to_string(++n));
        const std::string folder = base + Repeat("装", 20) + (c.endsInReading ? "" : "a");
        const std::string newFolder =
            base + (c.endsInReading ? Repeat("zhuang ", 19) + "zhuang" : Repeat("zhuang ", 20) + "a");
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        std::string at = folder + "\\";
        for (const std::string& part : rt::SplitText(c.within, "\\")) {
            if (part.empty()) continue;
            at += part + "\\";
            ASSERT_TRUE(CreateDirectoryA(at.c_str(), nullptr)) << at;
        }
        const std::string listedPrefix = c.listed ? "歌" : "", finalPrefix = c.listed ? "ge " : "";
        const int room = c.newLength - rt::Utf16Length(newFolder + "\\" + c.within + finalPrefix);
        ASSERT_GT(room, 0);
        const std::string item = at + listedPrefix + std::string(room, 'a');
        if (c.folder) ASSERT_TRUE(CreateDirectoryA(item.c_str(), nullptr)) << item;
        else testfs::WriteText(item, "inside");
        rt::CountedArray<rt::AnsiText> files;
        files.Append(folder);
        if (c.listed) files.Append(item);

        const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
        const std::string finalItem =
            (c.renamed ? newFolder : folder) + "\\" + c.within + finalPrefix + std::string(room, 'a');
        SCOPED_TRACE(finalItem);
        if (c.renamed) EXPECT_TRUE(failures.empty());
        else EXPECT_EQ(app::FailureMessage(failures), "有 1 个文件没有改名：\r\n" + folder + "（新路径太长）");
        // Reached through an ANSI call wherever it now is.
        if (c.folder) EXPECT_NE(GetFileAttributesA(finalItem.c_str()), INVALID_FILE_ATTRIBUTES);
        else EXPECT_EQ(testfs::ReadText(finalItem), "inside");
    }
}

// Denied access and sharing violations are hard to bring about under every
// system alike, so the rule is checked with the error given.
TEST_F(RenameFolder, AFailedRenameIsToldByWhatTheDiskShowsThenByItsError) {
    testfs::WriteText(dir_ + "歌.mp3", "song");
    testfs::WriteText(dir_ + "ge .mp3", "taken");
    const std::string there = dir_ + "歌.mp3", gone = dir_ + "没有.mp3", free = dir_ + "ge 2.mp3";
    struct Case { std::string path, target; DWORD error; std::string reason; };
    const Case cases[] = {
        {there, free, ERROR_ACCESS_DENIED, "文件不能改动"},
        {there, free, ERROR_SHARING_VIOLATION, "文件不能改动"},
        {there, free, ERROR_INVALID_PARAMETER, "无法改名"},
        {there, free, ERROR_FILE_NOT_FOUND, "无法改名"},  // the file is there whatever the error says
        {there, dir_ + "ge .mp3", ERROR_ACCESS_DENIED, "新名字“ge .mp3”已被别的文件占用"},
        {gone, free, ERROR_ACCESS_DENIED, "文件不存在"},
    };
    for (const Case& c : cases) {
        const app::RenameProblem problem = app::ProblemAfterFailedRename(c.path, c.target, c.error);
        EXPECT_EQ(app::FailureMessage({{c.path, problem, c.target}}), "有 1 个文件没有改名：\r\n" + c.path + "（" + c.reason + "）")
            << c.error;
    }
}

TEST(IsFullPath, OnlyADriveOrAServerRootNamesTheSameFileFromAnyFolder) {
    struct Case { std::string path; bool full; };
    const Case cases[] = {
        {"C:\\m\\歌.mp3", true}, {"d:\\", true}, {"\\\\server\\share\\歌.mp3", true},
        {"歌.mp3", false}, {"m\\歌.mp3", false}, {"C:歌.mp3", false},  // drive-relative
        {"\\m\\歌.mp3", false},                                      // the current drive's root
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(app::IsFullPath(c.path), c.full) << c.path;
}

// The current folder for one test: the tool may be started in any folder,
// and a bare name would name a file there.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& dir) {
        GetCurrentDirectoryA(MAX_PATH, saved_);
        SetCurrentDirectoryA(dir.c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryA(saved_); }

private:
    char saved_[MAX_PATH] = {};
};

TEST_F(RenameFolder, APathThatIsNotFullIsRefusedAndNothingInTheCurrentFolderIsRenamed) {
    testfs::WriteText(dir_ + "歌.mp3", "not chosen");
    testfs::WriteText(Sub("m") + "绿.mp3", "not chosen either");
    CurrentFolder here(dir_);
    rt::CountedArray<rt::AnsiText> files;
    for (const std::string& p : {std::string("歌.mp3"), std::string("m\\绿.mp3"), dir_.substr(0, 2) + "歌.mp3"})
        files.Append(p);

    const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
    ASSERT_EQ(failures.size(), 3u);
    for (const app::RenameFailure& f : failures) EXPECT_EQ(f.problem, app::RenameProblem::NotFullPath) << f.path;
    EXPECT_EQ(testfs::ReadText(dir_ + "歌.mp3"), "not chosen");
    EXPECT_EQ(testfs::ReadText(dir_ + "m\\绿.mp3"), "not chosen either");
    EXPECT_EQ(app::FailureMessage({failures[0]}), "有 1 个文件没有改名：\r\n歌.mp3（不是完整的路径）");
}

TEST_F(RenameFolder, AFileListedTwiceIsRenamedOnceAndIsNoFailure) {
    testfs::WriteText(dir_ + "歌.mp3", "song");
    testfs::WriteText(dir_ + "ab绿.mp3", "green");
    std::string upper = dir_;
    CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));  // the folder is ASCII
    rt::CountedArray<rt::AnsiText> files;
    // The same file again, and once more in other letter case.
    for (const std::string& p : {dir_ + "歌.mp3", dir_ + "ab绿.mp3", dir_ + "歌.mp3", upper + "AB绿.MP3"})
        files.Append(p);

    EXPECT_TRUE(app::RenameToPinyin(files).empty());
    EXPECT_EQ(testfs::ReadText(dir_ + "ge .mp3"), "song");
    EXPECT_EQ(testfs::ReadText(dir_ + "ablv .mp3"), "green");
}

// Windows folds letter case beyond ASCII: full-width Latin and Greek letters
// in other case name the same file, listed again.
TEST_F(RenameFolder, ALetterCaseBeyondAsciiStillNamesTheSameFile) {
    testfs::WriteText(dir_ + "ａｂ歌.mp3", "wide");
    testfs::WriteText(dir_ + "αβ歌.mp3", "greek");
    rt::CountedArray<rt::AnsiText> files;
    for (const std::string& p :
         {dir_ + "ａｂ歌.mp3", dir_ + "ＡＢ歌.mp3", dir_ + "αβ歌.mp3", dir_ + "ΑΒ歌.mp3"})
        files.Append(p);

    const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
    EXPECT_TRUE(failures.empty()) << failures.size() << " failures, the first for "
                                  << (failures.empty() ? "" : failures[0].path);
    EXPECT_EQ(GetFileAttributesA((dir_ + "ａｂ歌.mp3").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((dir_ + "αβ歌.mp3").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Written in the folder as Wine's Linux name, letter case as given.
bool WriteTextAsLinuxNames(const std::string& folder, const std::string& name, const std::string& text) {
    const std::wstring path = testfs::LinuxNamed(folder, name);
    return !path.empty() && testfs::WriteTextW(path, text);
}

// On a file system that tells letter case apart, Ab歌.mp3 and aB歌.mp3 are
// two files: the second is not the first listed again, and is renamed or
// its failure told. (Wine then finds "aBge .mp3" taken by "Abge .mp3", its
// lookups folding case.)
TEST_F(RenameFolder, NamesDifferingOnlyInLetterCaseAreTwoFilesWhenTheDiskHoldsTwo) {
    testfs::WriteText(dir_ + "Ab歌.mp3", "first");
    ASSERT_TRUE(WriteTextAsLinuxNames(dir_, "aB歌.mp3", "second"));
    ASSERT_EQ(testfs::ReadText(dir_ + "Ab歌.mp3"), "first");
    ASSERT_EQ(testfs::ReadText(dir_ + "aB歌.mp3"), "second");
    rt::CountedArray<rt::AnsiText> files;
    for (const std::string& p : {dir_ + "Ab歌.mp3", dir_ + "aB歌.mp3"}) files.Append(p);

    const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
    EXPECT_EQ(testfs::ReadText(dir_ + "Abge .mp3"), "first");
    EXPECT_EQ(app::FailureMessage(failures),
              "有 1 个文件没有改名：\r\n" + dir_ + "aB歌.mp3（新名字“aBge .mp3”已被别的文件占用）");
    EXPECT_EQ(testfs::ReadText(dir_ + "aB歌.mp3"), "second");
}

// A path listed in a folder whose name differs from a renamed folder's in
// letter case alone lies in that very folder or in another beside it, as
// the disk holds them: only in the first case is it told inside the new
// name.
TEST_F(RenameFolder, APathIsToldInsideARenamedFolderOnlyWhenItLiesThereOnDisk) {
    struct Case { bool twoFolders; std::string toldIn; };
    const Case cases[] = {
        {true, "AB歌x"},    // AB歌x beside ab歌x: the file is not moved
        {false, "abge x"},  // AB歌x is ab歌x in other letter case
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string base = Sub(std::to_string(++n)), inside = base + "AB歌x\\";
        ASSERT_TRUE(CreateDirectoryA((base + "ab歌x").c_str(), nullptr));
        if (c.twoFolders) {
            ASSERT_TRUE(CreateDirectoryW(testfs::LinuxNamed(base, "AB歌x").c_str(), nullptr));
        }
        testfs::WriteText(base + "ab歌x\\mark", "");
        ASSERT_EQ(rt::FileExists(inside + "mark"), c.twoFolders ? 0 : 1);
        testfs::WriteText(inside + "型.mp3", "held");
        testfs::WriteText(inside + "xing .mp3", "in the way");
        rt::CountedArray<rt::AnsiText> files;
        for (const std::string& p : {base + "ab歌x", inside + "型.mp3"}) files.Append(p);

        const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
        const std::string now = base + c.toldIn + "\\";
        EXPECT_EQ(app::FailureMessage(failures),
                  "有 1 个文件没有改名：\r\n" + now + "型.mp3（新名字“xing .mp3”已被别的文件占用）");
        EXPECT_EQ(testfs::ReadText(now + "型.mp3"), "held");
        EXPECT_EQ(testfs::ReadText(base + "abge x\\mark"), "");
        EXPECT_TRUE(rt::IsFolder(base + "abge x"));
    }
}

// New names at the limits, which Windows counts in UTF-16 characters: a
// path the ANSI calls could not open afterwards is not tried, nor is a name
// over 255 characters; the file stays where it was.
TEST_F(RenameFolder, ANewNameOrPathTooLongIsSaidSoAndTheFileStaysWhereItWas) {
    // Three folders of 40 Chinese characters: every path below is far over
    // MAX_PATH bytes.
    std::string deep = dir_;
    for (const char* ch : {"文", "字", "夹"}) {
        deep += Repeat(ch, 40) + "\\";
        ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep;
    }
    // 歌 + k letters becomes "ge " + k letters: a new path of deep + 3 + k characters.
    const int deepChars = rt::Utf16Length(deep);
    const auto toPathOf = [&](int chars) { return deep + "歌" + std::string(chars - deepChars - 3, 'a'); };
    // 装 reads "zhuang": 36 of them and 4 letters make a new name of 256
    // characters, under MAX_PATH characters only in a drive root.
    const std::string root = dir_.substr(0, 3);
    struct Case { std::string path; bool there; std::string reason; };  // reason "": renamed
    const Case cases[] = {
        {deep + "歌.mp3", true, ""},
        {toPathOf(MAX_PATH - 1), true, ""},
        {toPathOf(MAX_PATH), true, "新路径太长"},
        {toPathOf(MAX_PATH + 1), false, "文件不存在"},  // looked for, though not tried
        // The file's own path is past what the ANSI calls reach: it is there all the same.
        {toPathOf(MAX_PATH + 3), true, "新路径太长"},
        {toPathOf(MAX_PATH + 40), true, "新路径太长"},
        {root + Repeat("装", 36) + "abc", true, ""},
        {root + Repeat("装", 36) + "abcd", true, "新名字太长"},
    };
    for (const Case& c : cases) {
        // Made, read and removed in the long form, which reaches any length.
        const std::wstring longForm = L"\\\\?\\" + Wide(c.path);
        if (c.there) {
            ASSERT_TRUE(testfs::WriteTextW(longForm, "kept")) << rt::Utf16Length(c.path);
        }
        rt::CountedArray<rt::AnsiText> files;
        files.Append(c.path);
        const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
        const std::string target = app::PinyinPath(c.path);
        const int chars = rt::Utf16Length(target);
        if (c.reason.empty()) {
            EXPECT_TRUE(failures.empty()) << chars;
            EXPECT_EQ(testfs::ReadText(target), "kept") << chars;  // an ANSI call reads it back
            DeleteFileA(target.c_str());
            continue;
        }
        EXPECT_EQ(app::FailureMessage(failures), "有 1 个文件没有改名：\r\n" + c.path + "（" + c.reason + "）");
        EXPECT_EQ(rt::FileExists(target), 0) << chars;
        if (c.there) {
            EXPECT_EQ(testfs::ReadTextW(longForm), "kept") << chars;
        }
        DeleteFileW(longForm.c_str());
    }
}

TEST(IsDeviceName, TheStemBeforeTheFirstDotWhateverTheCaseAndTrailingBlanks) {
    struct Case { std::string name; bool device; };
    const Case cases[] = {
        {"con .mp3", true}, {"prn .txt", true}, {"AUX", true}, {"Nul.tar.gz", true}, {"con..", true},
        {"com1.mp3", true}, {"COM9", true}, {"lpt1 ", true}, {"LpT9 . x", true},
        {"com0.mp3", false}, {"com10.mp3", false}, {"lpt.mp3", false}, {"conin.txt", false},
        {"ge con.mp3", false}, {"con歌.mp3", false}, {"歌.con", false}, {" con.mp3", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(app::IsDeviceName(c.name), c.device) << c.name;
}

TEST_F(RenameFolder, ANewDeviceNameIsNotTriedAndIsSaidSo) {
    testfs::WriteText(dir_ + "co嗯.mp3", "c");  // 嗯 reads "n": "con .mp3"
    testfs::WriteText(dir_ + "Lpt一.txt", "l");  // "Lptyi .txt" is a plain name
    rt::CountedArray<rt::AnsiText> files;
    for (const std::string& p : {dir_ + "co嗯.mp3", dir_ + "Lpt一.txt"}) files.Append(p);

    const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
    EXPECT_EQ(app::FailureMessage(failures),
              "有 1 个文件没有改名：\r\n" + dir_ + "co嗯.mp3（新名字“con .mp3”是系统保留的设备名）");
    EXPECT_EQ(testfs::ReadText(dir_ + "co嗯.mp3"), "c");
    EXPECT_EQ(testfs::ReadText(dir_ + "Lptyi .txt"), "l");
}

// A name with a character that GBK lacks reaches the tool with "?" in its
// place, as the dialog and the drop convert it: no file has that name.
TEST_F(RenameFolder, ANameWithACharacterOutsideGbkIsSaidSoAndLeftAlone) {
    const std::wstring ga = Wide(dir_) + L"\x6B4C\xAC00.mp3", na = Wide(dir_) + L"\x6B4C\xB098.mp3";  // 歌가, 歌나
    for (const std::wstring& w : {ga, na}) {
        HANDLE f = CreateFileW(w.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(f, "k", 1, &written, nullptr);
        CloseHandle(f);
    }
    testfs::WriteText(dir_ + "绿.mp3", "green");
    char ansi[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, ga.c_str(), -1, ansi, sizeof ansi, nullptr, nullptr);
    const std::string lost = ansi;
    ASSERT_EQ(lost, dir_ + "歌?.mp3");
    // Both files give the same text; neither is a repeat of the other.
    rt::CountedArray<rt::AnsiText> files;
    for (const std::string& p : {lost, dir_ + "绿.mp3", lost}) files.Append(p);

    const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
    const std::string line = "\r\n" + lost + "（文件名里有本程序不能处理的字符）";
    EXPECT_EQ(app::FailureMessage(failures), "有 2 个文件没有改名：" + line + line);
    for (const std::wstring& w : {ga, na}) EXPECT_NE(GetFileAttributesW(w.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(testfs::ReadText(dir_ + "lv .mp3"), "green");
    EXPECT_EQ(rt::FileExists(dir_ + "ge ?.mp3"), 0);
}

// ♫ is not in GBK either: a file in ♫music reaches the tool as in "?music",
// and 𠮷 (U+20BB7, read ji, two UTF-16 units) as "??". A name without "?"
// whose pinyin is itself needs no rename and is no failure, wherever the
// folders' "?" lies; a "?" in the name itself may hide a reading, so that
// name is always told. The report says whose name holds the character,
// the folder's, the file's or both.
TEST_F(RenameFolder, ACharacterOutsideGbkIsToldWhereItLiesAndANameNeedingNoRenameIsNoFailure) {
    const std::wstring music = Wide(dir_) + L"\x266B" L"music\\";
    ASSERT_TRUE(CreateDirectoryW(music.c_str(), nullptr));
    const std::wstring ji = L"\xD842\xDFB7.mp3";
    const std::wstring made[] = {music + L"song.mp3", music + L"\x6B4C.mp3", music + L"\x6B4C\xAC00.mp3",  // 歌가
                                 Wide(dir_) + L"a\xAC00.mp3", Wide(dir_) + L"\x6B4C\xAC00.mp3", Wide(dir_) + ji,
                                 music + ji};
    for (const std::wstring& w : made) ASSERT_TRUE(testfs::WriteTextW(w, "k"));
    const std::string lost = dir_ + "?music\\";
    ASSERT_EQ(rt::AnsiOfUtf16(music.data(), music.size()), lost);
    ASSERT_EQ(rt::AnsiOfUtf16(ji.data(), ji.size()), "??.mp3");
    struct Case { std::string path, reason; };  // reason "": no failure
    const Case cases[] = {
        {lost + "song.mp3", ""},
        {dir_ + "a?.mp3", "文件名里有本程序不能处理的字符"},
        {dir_ + "??.mp3", "文件名里有本程序不能处理的字符"},
        {lost + "??.mp3", "文件夹名和文件名里都有本程序不能处理的字符"},
        {lost + "歌.mp3", "文件夹名里有本程序不能处理的字符"},
        {lost + "歌?.mp3", "文件夹名和文件名里都有本程序不能处理的字符"},
        {dir_ + "歌?.mp3", "文件名里有本程序不能处理的字符"},
    };
    rt::CountedArray<rt::AnsiText> files;
    std::string told;
    int failed = 0;
    for (const Case& c : cases) {
        files.Append(c.path);
        if (c.reason.empty()) continue;
        ++failed;
        told += "\r\n" + c.path + "（" + c.reason + "）";
    }

    const std::vector<app::RenameFailure> failures = app::RenameToPinyin(files);
    EXPECT_EQ(app::FailureMessage(failures), "有 " + std::to_string(failed) + " 个文件没有改名：" + told);
    for (const std::wstring& w : made) EXPECT_EQ(testfs::ReadTextW(w), "k");
}

// Lines measured one pixel a byte: a line wider than the room is broken
// after a "\\" of its path, inside a run only where the run alone is too
// wide, never inside a character; the reason keeps its line where it fits.
// A file that would take more than two lines has its middle folders, then
// the middle of its last folder, left out ("…", two bytes), never its drive,
// share or name.
TEST(FailureMessage, ALineWiderThanTheRoomIsBrokenAndALongPathShortenedInItsMiddle) {
    struct Case { std::string path; int limit; std::string lines; };  // limit 0: any width
    const Case cases[] = {
        {"C:\\ab\\歌.mp3", 16, "C:\\ab\\歌.mp3\r\n（文件不存在）"},
        {"C:\\x", 18, "C:\\x（文件不存在）"},
        // The folders between the drive and the last folder left out.
        {"C:\\abcdef\\gh\\歌.mp3", 16, "C:\\…\\gh\\歌.mp3\r\n（文件不存在）"},
        {"\\\\srv\\sh\\abcdef\\gh\\x", 16, "\\\\srv\\sh\\…\\gh\\x\r\n（文件不存在）"},
        // Then the last folder's middle, as little as fits the path on a line.
        {"C:\\ab\\cdefgh\\歌.mp3", 16, "C:\\…\\c…\\歌.mp3\r\n（文件不存在）"},
        {"C:\\" + std::string(20, 'a') + "\\x.mp3", 16, "C:\\aaa…aa\\x.mp3\r\n（文件不存在）"},
        {"C:\\" + Repeat("歌", 10) + "\\x", 16, "C:\\歌歌…歌歌\\x\r\n（文件不存在）"},
        // A name wider than a line is broken inside, and kept whole; so is
        // a reason.
        {"C:\\a" + Repeat("歌", 10) + ".mp3", 16,
         "C:\\\r\na" + Repeat("歌", 7) + "\r\n" + Repeat("歌", 3) + ".mp3\r\n（文件不存在）"},
        {"C:\\abc\\de\\" + Repeat("歌", 8), 16, "C:\\…\\de\\\r\n" + Repeat("歌", 8) + "\r\n（文件不存在）"},
        {"C:\\x", 10, "C:\\x\r\n（文件不存\r\n在）"},
        {"C:\\" + std::string(40, 'a'), 0, "C:\\" + std::string(40, 'a') + "（文件不存在）"},
    };
    for (const Case& c : cases) {
        const app::LineRoom room = {[](const rt::AnsiText& t) { return static_cast<int>(t.size()); }, c.limit};
        EXPECT_EQ(app::FailureMessage({{c.path, app::RenameProblem::Missing}}, room),
                  "有 1 个文件没有改名：\r\n" + c.lines)
            << c.path << " in " << c.limit;
    }
}

TEST(FailureMessage, ListsTheFirstTenThenHowManyMore) {
    std::vector<app::RenameFailure> failures;
    for (int i = 1; i <= 13; ++i) failures.push_back({"C:\\f" + std::to_string(i), app::RenameProblem::Missing});
    const std::string msg = app::FailureMessage(failures);
    EXPECT_EQ(msg.rfind("有 13 个文件没有改名：", 0), 0u);
    EXPECT_NE(msg.find("C:\\f10（"), std::string::npos);
    EXPECT_EQ(msg.find("C:\\f11"), std::string::npos);
    EXPECT_NE(msg.find("\r\n还有 3 个文件没有列出"), std::string::npos);
    failures.resize(10);
    EXPECT_EQ(app::FailureMessage(failures).find("还有"), std::string::npos);
}

// With room for few lines, the files that fit are listed, a line kept for
// how many are not.
TEST(FailureMessage, ListsAsManyFilesAsTheLinesHoldAndCountsTheRest) {
    struct Case { int failed, lines, listed; };
    const Case cases[] = {{10, 12, 10}, {10, 11, 10}, {10, 10, 8}, {13, 5, 3}, {13, 12, 10}, {2, 1, 0}, {1, 1, 0}};
    for (const Case& c : cases) {
        std::vector<app::RenameFailure> failures;
        for (int i = 0; i < c.failed; ++i) failures.push_back({"C:\\f" + std::to_string(i), app::RenameProblem::Missing});
        app::LineRoom room = {[](const rt::AnsiText& t) { return static_cast<int>(t.size()); }, 0, c.lines};
        std::string expected = "有 " + std::to_string(c.failed) + " 个文件没有改名：";
        for (int i = 0; i < c.listed; ++i) expected += "\r\nC:\\f" + std::to_string(i) + "（文件不存在）";
        if (c.listed < c.failed) expected += "\r\n还有 " + std::to_string(c.failed - c.listed) + " 个文件没有列出";
        EXPECT_EQ(app::FailureMessage(failures, room), expected) << c.failed << " failed, " << c.lines << " lines";
    }
}

}  // namespace
