// The real PinyinRenamer.exe starts skinned: its window is hidden while the
// start-up message is up, and when it first shows, it already has the
// skin's rounded region and its cached rendering on the screen; a real
// click on its close caption button ends it. Maximized and restored again,
// through its system menu or by another program, it is a normal window once
// more.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "maximize_glyph.h"
#include "tests/support/input.h"
#include "tests/support/start_program.h"
#include "tests/support/waits.h"

namespace {

std::string RenamerExe() {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dir(self);
    for (int up = 0; up < 3; ++up) dir = dir.substr(0, dir.find_last_of('\\'));  // the build folder
    return dir + "\\app\\PinyinRenamer.exe";
}

struct Search {
    DWORD pid;
    const char* cls;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK Match(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(h, &owner);
    char name[64] = {};
    GetClassNameA(h, name, sizeof name);
    if (owner != s->pid || lstrcmpA(name, s->cls) || (s->visibleOnly && !IsWindowVisible(h)))
        return TRUE;
    s->found = h;
    return FALSE;
}

HWND TopWindowOf(DWORD pid, const char* cls, bool visibleOnly) {
    Search s{pid, cls, visibleOnly, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND WaitForTopWindow(DWORD pid, const char* cls, bool visibleOnly) {
    HWND h = nullptr;
    testsupport::PollUntil([&] { return (h = TopWindowOf(pid, cls, visibleOnly)); });
    return h;
}

// The tool takes its input in the order it was given, each press where the
// pointer was moved to before it: nothing to wait for in between.
void ClickAt(int x, int y) {
    using testsupport::MouseInput;
    MouseInput(x - 30, y + 5, 0);
    MouseInput(x, y, 0);
    MouseInput(x, y, MOUSEEVENTF_LEFTDOWN);
    MouseInput(x, y, MOUSEEVENTF_LEFTUP);
}

void Key(WORD vk, DWORD flags = 0) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

// The glyph that the maximize button of the tool's window shows on the
// screen: the button's glyph box begins 66 pixels left of the window's right
// edge, one row down (the window is all client area).
std::string MaximizeGlyphOf(HWND main) {
    RECT r{};
    GetWindowRect(main, &r);
    HDC screen = GetDC(nullptr);
    const std::string glyph = wndtest::MaximizeGlyphIn(screen, r.right - 66, r.top + 1);
    ReleaseDC(nullptr, screen);
    return glyph;
}

// Asks for the glyph until it is the one wanted (the tool paints it when it
// gets to it, or the bound ends the wait) and gives the last one read.
std::string WaitForMaximizeGlyph(HWND main, const std::string& wanted) {
    std::string glyph;
    testsupport::PollUntil([&] { return (glyph = MaximizeGlyphOf(main)) == wanted; });
    return glyph;
}

class SkinnedStart : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::StartProgram(RenamerExe(), "", &pi_));
    }
    void TearDown() override {
        if (!pi_.hProcess) return;
        if (HWND w = TopWindowOf(pi_.dwProcessId, "RtDesignWindow", false))
            PostMessageA(w, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, 15000) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    PROCESS_INFORMATION pi_ = {};
};

TEST_F(SkinnedStart, TheFirstFrameOfTheMainWindowIsSkinned) {
    // The start-up message comes while the window is still hidden, already
    // skinned.
    HWND box = WaitForTopWindow(pi_.dwProcessId, "#32770", true);
    ASSERT_NE(box, nullptr);
    HWND main = TopWindowOf(pi_.dwProcessId, "RtDesignWindow", false);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_EQ(GetPropA(main, "Hw_lbID"), reinterpret_cast<HANDLE>(1));
    EXPECT_NE(GetPropA(main, "Hw_hProc"), nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);

    // The moment it shows, it has the rounded region.
    ASSERT_EQ(WaitForTopWindow(pi_.dwProcessId, "RtDesignWindow", true), main);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(main, region);
    RECT r{};
    GetWindowRect(main, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_EQ(w, 698);
    EXPECT_EQ(h, 501);
    ASSERT_EQ(kind, COMPLEXREGION);
    HRGN rounded = CreateRoundRectRgn(0, 0, w + 1, h + 1, 5, 5);
    HRGN difference = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(difference, region, rounded, RGN_XOR), NULLREGION);
    DeleteObject(difference);
    DeleteObject(rounded);
    DeleteObject(region);

    // On the screen: the skin's caption, not the window face colour. The
    // tool's drawing reaches the screen when the tool gets to it, so the
    // screen is read until it shows the caption (or the bound ends it).
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int skinned = 0;
    testsupport::PollUntil([&] {
        HDC screen = GetDC(nullptr);
        skinned = 0;
        for (int x : {20, 150, 450, 560, 650})
            if (GetPixel(screen, r.left + x, r.top + 12) != face) ++skinned;
        ReleaseDC(nullptr, screen);
        return skinned == 5;
    });
    EXPECT_EQ(skinned, 5);

    // A real click on the close caption button closes the tool.
    ClickAt(r.left + 680, r.top + 10);
    ASSERT_EQ(WaitForSingleObject(pi_.hProcess, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 1;
    GetExitCodeProcess(pi_.hProcess, &code);
    EXPECT_EQ(code, 0u);
}

// Maximized by its button, then restored by its system menu from the
// keyboard, or by ShowWindow from this program (as a shell or a window
// manager restores another program's window), also after minimizing it,
// which brings it back maximized: each time it is a normal window again,
// with the single-frame glyph, moved by a caption drag and maximized by one
// click on its maximize button.
TEST_F(SkinnedStart, RestoredByTheSystemMenuOrAnotherProgramTheWindowIsNoLongerMaximized) {
    HWND box = WaitForTopWindow(pi_.dwProcessId, "#32770", true);
    ASSERT_NE(box, nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    HWND main = WaitForTopWindow(pi_.dwProcessId, "RtDesignWindow", true);
    ASSERT_NE(main, nullptr);
    // The keys go to the foreground window.
    ASSERT_TRUE(testsupport::PollUntil([&] { return GetForegroundWindow() == main; }));
    RECT normal{};
    GetWindowRect(main, &normal);

    // Maximized by its button; the pointer then leaves the caption, so that
    // no hover look lies over the glyph.
    auto maximize = [&](const RECT& at) {
        ClickAt(at.left + 647, at.top + 10);
        testsupport::MouseInput(at.left + 300, at.top + 300);
        ASSERT_TRUE(testsupport::PollUntil([&] { return IsZoomed(main) != 0; }));
        EXPECT_EQ(WaitForMaximizeGlyph(main, "two frames"), "two frames");
    };
    maximize(normal);
    if (HasFatalFailure()) return;

    struct Way {
        const char* name;
        void (*restore)(HWND);
    };
    const Way ways[] = {
        {"by the system menu",
         [](HWND) {
             // Alt+Space opens the system menu, R picks its restore.
             Key(VK_MENU);
             Key(VK_SPACE);
             Key(VK_SPACE, KEYEVENTF_KEYUP);
             Key(VK_MENU, KEYEVENTF_KEYUP);
             Key('R');
             Key('R', KEYEVENTF_KEYUP);
         }},
        {"by ShowWindow from another program", [](HWND main) { ShowWindow(main, SW_RESTORE); }},
        {"by ShowWindow from another program, after it minimized the window",
         [](HWND main) {
             ShowWindow(main, SW_MINIMIZE);
             EXPECT_TRUE(testsupport::PollUntil([&] { return IsIconic(main) != 0; }));
             ShowWindow(main, SW_RESTORE);
             EXPECT_TRUE(testsupport::PollUntil([&] { return IsZoomed(main) != 0; }))
                 << "minimized from maximized, it comes back maximized";
             EXPECT_EQ(WaitForMaximizeGlyph(main, "two frames"), "two frames");
             ShowWindow(main, SW_RESTORE);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.restore(main);
        RECT now{};
        ASSERT_TRUE(testsupport::PollUntil([&] {
            GetWindowRect(main, &now);
            return !IsZoomed(main) && EqualRect(&now, &normal);
        }));
        // Without the mend the glyph never changes: the test stops here.
        ASSERT_EQ(WaitForMaximizeGlyph(main, "one frame"), "one frame");

        // The caption dragged by 60 x 40 pixels, between the caption's buttons.
        const POINT from{normal.left + 490, normal.top + 12};
        testsupport::MouseInput(from.x, from.y);
        testsupport::MouseInput(from.x, from.y, MOUSEEVENTF_LEFTDOWN);
        testsupport::MouseInput(from.x + 60, from.y + 40);
        testsupport::MouseInput(from.x + 60, from.y + 40, MOUSEEVENTF_LEFTUP);
        RECT moved = normal;
        OffsetRect(&moved, 60, 40);
        EXPECT_TRUE(testsupport::PollUntil([&] {
            GetWindowRect(main, &now);
            return EqualRect(&now, &moved);
        })) << "at " << now.left << "," << now.top << " instead of " << moved.left << "," << moved.top;

        // One click on the maximize button maximizes it; the next way
        // restores it to where it now is.
        GetWindowRect(main, &normal);
        maximize(normal);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
