// What clicks on the caption buttons do, pressed and released at the
// buttons as the mouse does it.
#include "fixture.h"
#include "maximize_glyph.h"

#include <string>

#include "skin/caption_actions.h"
#include "skin/window_proc.h"
#include "tests/support/input.h"
#include "tests/support/waits.h"

using namespace wndtest;

namespace {

constexpr int kMinimizeX = 620, kMaximizeX = 647, kCloseX = 680, kButtonY = 10;

int helpCalls = 0;
void __stdcall CountHelp() { ++helpCalls; }

int32_t __stdcall Digits3Std(int32_t a, int32_t b, int32_t c) { return a * 100 + b * 10 + c; }
int32_t __cdecl Digits3Cdecl(int32_t a, int32_t b, int32_t c) { return a * 100 + b * 10 + c; }
int32_t __stdcall Seven() { return 7; }
// More arguments than the x64 convention passes in registers.
int32_t __stdcall Digits6(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) {
    return ((((a * 10 + b) * 10 + c) * 10 + d) * 10 + e) * 10 + f;
}
// A negative argument read at the platform's full width, in a register (the
// first) and on the stack (the fifth): widened as an int is, it stays negative.
int32_t __stdcall Signs(std::intptr_t a, int32_t, int32_t, int32_t, std::intptr_t e) {
    return (a < 0 ? 10 : 0) + (e < 0 ? 1 : 0);
}

// The glyph the window's maximize button shows on the screen.
std::string MaximizeGlyphOnScreen(HWND w) {
    const int record = skin::WindowRecordOf(w);
    const skin::CaptionButton& b =
        skin::SkinWindowTable[record].CaptionButtons[skin::Engine->FindMaximizeButton(record)];
    HDC screen = GetDC(w);
    const std::string glyph =
        MaximizeGlyphIn(screen, static_cast<int>(b.Rect.x - 1), static_cast<int>(b.Rect.y));
    ReleaseDC(w, screen);
    return glyph;
}

}  // namespace

class CaptionClickTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        // The replaced procedure carries the commands out.
        PassSystemCommands(true);
    }
    void Click(HWND w, int x, int y) {
        Send(w, WM_MOUSEMOVE, 0, At(x, y));
        Send(w, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        Send(w, WM_LBUTTONUP, 0, At(x, y));
    }
    // Pressed and let go without a move, which would start the hover fade.
    void Press(HWND w, int x, int y) {
        Send(w, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        Send(w, WM_LBUTTONUP, 0, At(x, y));
    }
    // A window back at its normal place and size is a normal one: its
    // caption, dragged by 60 x 40 pixels through the system's input queue
    // from (pressX, 12), moves it (the press reaches the window, whose move
    // loop takes the move and the release that follow it), and one press
    // on its maximize button maximizes it, with the two-frame glyph.
    void ExpectItMovesAndMaximizesAtOneClick(HWND w, RECT normal, int pressX) {
        POINT from{pressX, 12};
        ClientToScreen(w, &from);
        testsupport::MouseInput(from.x, from.y);
        testsupport::MouseInput(from.x, from.y, MOUSEEVENTF_LEFTDOWN);
        testsupport::MouseInput(from.x + 60, from.y + 40);
        testsupport::MouseInput(from.x + 60, from.y + 40, MOUSEEVENTF_LEFTUP);
        DispatchPending();
        RECT now{};
        GetWindowRect(w, &now);
        OffsetRect(&normal, 60, 40);
        EXPECT_TRUE(EqualRect(&now, &normal))
            << "at " << now.left << "," << now.top << " " << now.right - now.left << "x"
            << now.bottom - now.top;

        Press(w, kMaximizeX, kButtonY);
        EXPECT_TRUE(IsZoomed(w));
        EXPECT_EQ(Rec(w).Maximized, 1);
        DispatchPending();
        EXPECT_EQ(MaximizeGlyphOnScreen(w), "two frames");
    }
    // A double-click as the mouse makes it: press and release, then the
    // double-click and its release (at secondX, the same place unless
    // given). What the press sends is swallowed: on the bare caption it
    // starts the system's move loop, which would wait for a real button.
    void DoubleClick(HWND w, int x, int y, std::optional<int> secondX = {}) {
        const int x2 = secondX.value_or(x);
        Send(w, WM_MOUSEMOVE, 0, At(x, y));
        PassSystemCommands(false);
        Send(w, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        PassSystemCommands(true);
        Send(w, WM_LBUTTONUP, 0, At(x, y));
        Send(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(x2, y));
        Send(w, WM_LBUTTONUP, 0, At(x2, y));
    }
};

TEST_F(CaptionClickTest, TheCloseButtonClosesTheWindow) {
    HWND w = Skinned();
    Click(w, kCloseX, kButtonY);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(skin::SkinWindowTable.Count(), 0);
}

TEST_F(CaptionClickTest, TheMaximizeButtonMaximizesAndRestores) {
    HWND w = Skinned();
    RECT before{};
    GetWindowRect(w, &before);
    Click(w, kMaximizeX, kButtonY);
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_EQ(Rec(w).Maximized, 1);
    EXPECT_EQ(Rec(w).Minimized, 0);
    EXPECT_EQ(SysCommands(w), (std::vector<WPARAM>{SC_MAXIMIZE}));
    // The strip follows the new right edge.
    RECT client{};
    GetClientRect(w, &client);
    EXPECT_EQ(Rec(w).StripX, client.right - 95 + 1);

    const int maximizeX = Rec(w).StripX + 2 + 27 + 13;
    Click(w, maximizeX, kButtonY);
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_EQ(Rec(w).Maximized, 0);
    RECT after{};
    GetWindowRect(w, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(SysCommands(w), (std::vector<WPARAM>{SC_MAXIMIZE, SC_RESTORE}));
}

// Maximized by its button or by the system menu, then restored by the
// system menu (as Alt+Space and 还原 do, or Win+Down): the window is a normal
// one again. Its maximize button shows the single frame on the screen, a
// real drag of its caption moves it, and one click on the button maximizes
// it. Also when the replaced procedure paints the window at once when it is
// sized, before the restore has finished.
TEST_F(CaptionClickTest, AfterTheSystemMenusRestoreTheWindowIsNoLongerMaximized) {
    const DarkFill dark;
    struct Way {
        const char* name;
        bool byButton, paintAtOnce;
        int pressX;  // where the caption is dragged from, apart for each window
    };
    const Way ways[] = {{"maximized by its button", true, false, 250},
                        {"maximized by the system menu", false, false, 350},
                        {"painted at once when sized", true, true, 450}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        PaintAtOnceWhenSized(way.paintAtOnce);
        HWND w = Skinned();
        DispatchPending();
        RECT normal{};
        GetWindowRect(w, &normal);
        EXPECT_EQ(MaximizeGlyphOnScreen(w), "one frame");
        if (way.byButton)
            Press(w, kMaximizeX, kButtonY);
        else
            PostMessageA(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        DispatchPending();
        ASSERT_TRUE(IsZoomed(w));
        EXPECT_EQ(MaximizeGlyphOnScreen(w), "two frames");

        // The system menu posts its command.
        PostMessageA(w, WM_SYSCOMMAND, SC_RESTORE, 0);
        DispatchPending();
        RECT now{};
        GetWindowRect(w, &now);
        EXPECT_FALSE(IsZoomed(w));
        EXPECT_TRUE(EqualRect(&now, &normal));
        EXPECT_EQ(Rec(w).Maximized, 0);
        EXPECT_EQ(MaximizeGlyphOnScreen(w), "one frame");

        ExpectItMovesAndMaximizesAtOneClick(w, normal, way.pressX);
        DestroyWindow(w);
    }
}

namespace {

struct ShowCall {
    HWND w;
    int show;
};

DWORD WINAPI CallShowWindow(void* p) {
    const ShowCall* c = static_cast<const ShowCall*>(p);
    ShowWindow(c->w, c->show);
    return 0;
}

// ShowWindow from another thread, as a shell or a window manager calls it
// for another program's window: the call waits while this thread, the
// window's, takes the messages it sends. False when it has not returned in
// 10 s.
bool ShowWindowFromAnotherThread(HWND w, int show) {
    auto* call = new ShowCall{w, show};
    HANDLE thread = CreateThread(nullptr, 0, &CallShowWindow, call, 0, nullptr);
    if (!thread) {
        delete call;
        return false;
    }
    const bool returned = testsupport::PollUntil(
        [&] {
            DispatchPending();
            return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
        },
        10000);
    // A call that has not returned may still read its arguments: they are
    // left to it.
    if (returned) delete call;
    CloseHandle(thread);
    return returned;
}

}  // namespace

// Maximized, minimized and restored without a system command, by ShowWindow
// from the window's own thread or from another: once the window has
// changed, the flags are what it is, and its maximize button shows the
// glyph of its state on the screen. Minimized from maximized, it comes back
// maximized. Normal again, it moves with a caption drag and maximizes at the
// first click.
TEST_F(CaptionClickTest, WhateverShowsTheWindowMaximizedMinimizedOrRestoredTheFlagsFollowIt) {
    const DarkFill dark;
    struct Step {
        int show;
        int maximized, minimized;
    };
    const Step steps[] = {{SW_MAXIMIZE, 1, 0},        {SW_RESTORE, 0, 0},       {SW_SHOWMAXIMIZED, 1, 0},
                          {SW_MINIMIZE, 1, 1},        {SW_RESTORE, 1, 0},       {SW_SHOWMINIMIZED, 1, 1},
                          {SW_MAXIMIZE, 1, 0},        {SW_SHOWNORMAL, 0, 0},    {SW_SHOWMINNOACTIVE, 0, 1},
                          {SW_RESTORE, 0, 0}};
    for (const bool fromAnotherThread : {false, true}) {
        SCOPED_TRACE(fromAnotherThread ? "from another thread" : "from the window's thread");
        HWND w = Skinned();
        DispatchPending();
        RECT normal{};
        GetWindowRect(w, &normal);
        for (const Step& s : steps) {
            SCOPED_TRACE(testing::Message() << "ShowWindow " << s.show);
            if (fromAnotherThread)
                ASSERT_TRUE(ShowWindowFromAnotherThread(w, s.show));
            else
                ShowWindow(w, s.show);
            DispatchPending();
            ASSERT_EQ(IsIconic(w) != 0, s.minimized == 1);
            ASSERT_EQ(IsZoomed(w) != 0, s.maximized == 1 && s.minimized == 0);
            EXPECT_EQ(Rec(w).Maximized, s.maximized);
            EXPECT_EQ(Rec(w).Minimized, s.minimized);
            if (s.minimized) continue;
            EXPECT_EQ(MaximizeGlyphOnScreen(w), s.maximized ? "two frames" : "one frame");
        }
        // ShowWindow sends no command: nothing the window procedure does for
        // one has set the flags.
        EXPECT_TRUE(SysCommands(w).empty());
        RECT now{};
        GetWindowRect(w, &now);
        ASSERT_TRUE(EqualRect(&now, &normal));
        ExpectItMovesAndMaximizesAtOneClick(w, normal, fromAnotherThread ? 350 : 250);
        DestroyWindow(w);
    }
}

TEST_F(CaptionClickTest, TheMinimizeButtonMinimizes) {
    HWND w = Skinned();
    Click(w, kMinimizeX, kButtonY);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_EQ(Rec(w).Minimized, 1);
    EXPECT_EQ(SysCommands(w), (std::vector<WPARAM>{SC_MINIMIZE}));
}

// Only a press on a caption button of this window leads to a click, and a
// click uses its press up.
TEST_F(CaptionClickTest, AReleaseClicksOnlyAfterAPressOnACaptionButton) {
    HWND w = Skinned();
    // Pressed in the client area, released over the close button.
    Send(w, WM_LBUTTONDOWN, MK_LBUTTON, At(300, 200));
    Send(w, WM_MOUSEMOVE, MK_LBUTTON, At(kCloseX, kButtonY));
    Send(w, WM_LBUTTONUP, 0, At(kCloseX, kButtonY));
    EXPECT_TRUE(IsWindow(w));
    // A release with no press at all.
    Send(w, WM_LBUTTONUP, 0, At(kCloseX, kButtonY));
    EXPECT_TRUE(IsWindow(w));
    // Pressed on a button, slid off every button.
    Send(w, WM_MOUSEMOVE, 0, At(kMinimizeX, kButtonY));
    Send(w, WM_LBUTTONDOWN, MK_LBUTTON, At(kMinimizeX, kButtonY));
    Send(w, WM_MOUSEMOVE, MK_LBUTTON, At(300, 200));
    Send(w, WM_LBUTTONUP, 0, At(300, 200));
    EXPECT_TRUE(SysCommands(w).empty());
    // Pressed on one button and released on another: the other is clicked,
    // once.
    Send(w, WM_LBUTTONDOWN, MK_LBUTTON, At(kMinimizeX, kButtonY));
    Send(w, WM_MOUSEMOVE, MK_LBUTTON, At(kMaximizeX, kButtonY));
    Send(w, WM_LBUTTONUP, 0, At(kMaximizeX, kButtonY));
    EXPECT_EQ(Rec(w).Maximized, 1);
    const int maximizeX = Rec(w).StripX + 2 + 27 + 13;
    Send(w, WM_MOUSEMOVE, 0, At(maximizeX, kButtonY));
    Send(w, WM_LBUTTONUP, 0, At(maximizeX, kButtonY));
    EXPECT_EQ(Rec(w).Maximized, 1);
    EXPECT_EQ(SysCommands(w), (std::vector<WPARAM>{SC_MAXIMIZE}));
}

TEST_F(CaptionClickTest, ADoubleClickInTheCaptionTogglesMaximize) {
    for (int gestures : {1, 0}) {
        SCOPED_TRACE(gestures);
        HWND w = Skinned(kThreeButtons, gestures);
        Send(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(300, 26));  // just below the caption
        EXPECT_EQ(Rec(w).Maximized, 0);
        Send(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(300, 25));
        EXPECT_EQ(Rec(w).Maximized, gestures);
        EXPECT_EQ(IsZoomed(w) != 0, gestures == 1);
        DestroyWindow(w);
    }
    // No maximize button, nothing to toggle.
    HWND w = Skinned(WS_POPUP | WS_MINIMIZEBOX);
    Send(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(300, 10));
    EXPECT_EQ(Rec(w).Maximized, 0);
}

// With the frame gestures on, a double-click on a caption button is the
// button's alone, even when its first click moved the strip away from the
// pointer (maximize); one on the bare caption maximizes and restores.
TEST_F(CaptionClickTest, ADoubleClickOnACaptionButtonDoesWhatTheButtonDoes) {
    HWND w = Make();
    skin::Engine->AttachSkin(w, {}, 1, 1, 1);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    skin::Engine->SetHelpButtonCallback(w, reinterpret_cast<skin::RoutineAddress>(&CountHelp));
    helpCalls = 0;
    // Help, minimize, maximize, close.
    auto left = [&](int button) { return static_cast<int>(Rec(w).CaptionButtons[button].Rect.x); };

    DoubleClick(w, left(1) + 10, kButtonY);
    EXPECT_EQ(helpCalls, 1);
    EXPECT_EQ(Rec(w).Maximized, 0);
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_TRUE(SysCommands(w).empty());

    const int maximizeX = left(3) + 10;
    DoubleClick(w, maximizeX, kButtonY);
    EXPECT_EQ(Rec(w).Maximized, 1);
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_NE(left(3) + 10, maximizeX) << "the strip has moved from under the pointer";
    EXPECT_EQ(SysCommands(w), (std::vector<WPARAM>{SC_MAXIMIZE}));

    // The bare caption, after the buttons' double-clicks.
    DoubleClick(w, 300, 10);
    EXPECT_EQ(Rec(w).Maximized, 0);
    EXPECT_FALSE(IsZoomed(w));
    DoubleClick(w, 300, 10);
    EXPECT_EQ(Rec(w).Maximized, 1);
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_EQ(SysCommands(w), (std::vector<WPARAM>{SC_MAXIMIZE, SC_RESTORE, SC_MAXIMIZE}));

    // Pressed on the help button's left edge line (no button), the second
    // click two pixels in, on the button: neither clicks it, nor the caption.
    DoubleClick(w, left(1), kButtonY, left(1) + 2);
    EXPECT_EQ(helpCalls, 1);
    EXPECT_EQ(Rec(w).Maximized, 1);
    EXPECT_EQ(SysCommands(w), (std::vector<WPARAM>{SC_MAXIMIZE, SC_RESTORE, SC_MAXIMIZE}));
}

TEST_F(CaptionClickTest, HelpAndMenuButtonsRunTheirRoutinesWhenThereAreAny) {
    HWND w = Make();
    skin::Engine->AttachSkin(w, {}, 1, 1, 1, 1);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    ASSERT_EQ(Rec(w).CaptionButtons[1].Kind, 4);
    const int helpX = static_cast<int>(Rec(w).CaptionButtons[1].Rect.x) + 10;
    const int menuX = static_cast<int>(Rec(w).CaptionButtons[2].Rect.x) + 10;
    helpCalls = 0;
    Click(w, helpX, kButtonY);  // no routine yet
    skin::Engine->SetHelpButtonCallback(w, reinterpret_cast<skin::RoutineAddress>(&CountHelp));
    Click(w, helpX, kButtonY);
    Click(w, menuX, kButtonY);  // the menu button has none
    EXPECT_EQ(helpCalls, 1);
    EXPECT_TRUE(IsWindow(w));
    EXPECT_TRUE(SysCommands(w).empty());
}

TEST(InvokeUserCallback, PassesTheArgumentsInOrderWhoeverClearsThem) {
    const auto std3 = reinterpret_cast<skin::RoutineAddress>(&Digits3Std);
    const auto cdecl3 = reinterpret_cast<skin::RoutineAddress>(&Digits3Cdecl);
    // Many calls: a stack left unbalanced by either convention would not
    // survive them.
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(skin::InvokeUserCallback(std3, {1, 2, 3}), 123);
        ASSERT_EQ(skin::InvokeUserCallback(cdecl3, {4, 5, 6}, 1), 456);
        ASSERT_EQ(skin::InvokeUserCallback(reinterpret_cast<skin::RoutineAddress>(&Seven)), 7);
    }
    const auto six = reinterpret_cast<skin::RoutineAddress>(&Digits6);
    EXPECT_EQ(skin::InvokeUserCallback(six, {1, 2, 3, 4, 5, 6}), 123456);
    EXPECT_EQ(skin::InvokeUserCallback(six, {9, 0, 0, 0, 0, -1}), 899999);
    EXPECT_EQ(skin::InvokeUserCallback(reinterpret_cast<skin::RoutineAddress>(&Signs),
                                       {-1, 0, 0, 0, -5}),
              11);
    EXPECT_EQ(skin::InvokeUserCallback(0, {1, 2, 3}), 0);
}
