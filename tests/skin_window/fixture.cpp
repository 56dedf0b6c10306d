/*
 * Supplies the shared state and helpers behind SkinWindowTest. A window class's procedure logs
 * every message into one process-wide list and answers some messages according to two switches. A
 * global environment starts the engine once, and each test's SetUp resets the log, the switches
 * and several engine globals. Make, Child and Skinned remember each handle, so TearDown can
 * destroy them newest first and then check that the engine's window table is empty. The query
 * helpers only read the shared log, so they see messages from every window since the last reset.
 */
#include "fixture.h"

#include "skin/window_proc.h"

namespace wndtest {
namespace {

// Shared by every window of the recording class; SetUp clears it, and so can a test through Log().
std::vector<Received> received;
bool passSystemCommands = false;
bool paintAtOnceWhenSized = false;

LRESULT CALLBACK RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    received.push_back({w, m, wp, lp});
    switch (m) {
    case WM_SYSCOMMAND:
    case WM_NCLBUTTONDOWN:
        // Returning 0 without DefWindowProc keeps the system's move, size and menu loops from
        // starting; breaking out hands the message to DefWindowProc, which carries it out.
        if (!passSystemCommands) return 0;
        break;
    case WM_SIZE:
        if (paintAtOnceWhenSized) UpdateWindow(w);
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
        // Answered before DefWindowProc, so a test can compare the result with ForwardedBrush and
        // tell that the engine passed the message on.
        return reinterpret_cast<LRESULT>(ForwardedBrush());
    default:
        break;
    }
    return DefWindowProcA(w, m, wp, lp);
}

const char* RecordingClass() {
    // The class is registered on the first call only; the static lambda result makes later calls
    // just return the name.
    static const char* name = [] {
        WNDCLASSA c{};
        c.style = CS_DBLCLKS;
        c.lpfnWndProc = &RecordingProc;
        c.hInstance = GetModuleHandleA(nullptr);
        c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        c.lpszClassName = "SkinWindowTestRecorder";
        RegisterClassA(&c);
        return c.lpszClassName;
    }();
    return name;
}

// The engine keeps GDI+ running for the whole program, as the application's
// start-up does.
class EngineEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(skin::SkinModuleStart(), 0);
        // Test windows come and go, and the program loses activation on
        // its own now and then: without "windir" those deactivations trim
        // nothing. The trimming tests set their own.
        SetEnvironmentVariableA("windir", nullptr);
    }
    void TearDown() override { skin::ShutdownGdiplus(skin::GdiplusToken); }
};
// Registered at namespace scope, so gtest runs SetUp before the first test and TearDown after the
// last.
testing::Environment* const engineEnvironment =
    testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace

HBRUSH ForwardedBrush() { return static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)); }

void SkinWindowTest::SetUp() {
    ASSERT_NE(skin::Engine, nullptr);
    received.clear();
    passSystemCommands = false;
    paintAtOnceWhenSized = false;
    // These engine globals are reset for each test, so a value one test leaves behind does not
    // carry into the next.
    skin::FirstSizePending = 0;
    skin::SkinControlsFlag = 1;
    skin::TransparentControlsFlag = 1;
    skin::Engine->PointerCaptionButton = 0;
}

void SkinWindowTest::TearDown() {
    // Reverse order destroys children before the windows they were made in; IsWindow skips any
    // that a test or a parent's destruction already removed.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if (IsWindow(*it)) DestroyWindow(*it);
    windows_.clear();
    // Every window's record went with the window.
    EXPECT_EQ(skin::SkinWindowTable.Count(), 0);
    // Cleared even when the count check fails, so a leftover record does not also fail every later
    // test.
    skin::SkinWindowTable.Clear();
}

HWND SkinWindowTest::Make(DWORD style, int w, int h) {
    HWND hwnd = CreateWindowExA(0, RecordingClass(), "", style, 40, 40, w, h, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    windows_.push_back(hwnd);
    return hwnd;
}

HWND SkinWindowTest::Child(HWND parent, const char* cls, DWORD style, int x, int y, int w,
                           int h) {
    HWND hwnd = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    windows_.push_back(hwnd);
    return hwnd;
}

HWND SkinWindowTest::Skinned(DWORD style, int frameGestures, std::optional<int> captionHeight) {
    HWND hwnd = Make(style);
    // Attached before ShowWindow, so the showing and UpdateWindow already go through the engine
    // and leave a cached rendering.
    skin::Engine->AttachSkin(hwnd, captionHeight, 1, frameGestures);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    return hwnd;
}

int SkinWindowTest::RecordOf(HWND window) { return skin::WindowRecordOf(window); }

skin::SkinWindowRecord& SkinWindowTest::Rec(HWND window) {
    return skin::SkinWindowTable[RecordOf(window)];
}

std::vector<Received>& SkinWindowTest::Log() { return received; }

int SkinWindowTest::CountReceived(HWND window, UINT message) {
    int n = 0;
    for (const Received& r : received)
        if (r.window == window && r.message == message) ++n;
    return n;
}

std::vector<WPARAM> SkinWindowTest::SysCommands(HWND window) {
    std::vector<WPARAM> codes;
    for (const Received& r : received)
        if (r.window == window && r.message == WM_SYSCOMMAND) codes.push_back(r.wParam);
    return codes;
}

void SkinWindowTest::PassSystemCommands(bool pass) { passSystemCommands = pass; }

void SkinWindowTest::PaintAtOnceWhenSized(bool paint) { paintAtOnceWhenSized = paint; }

void DispatchPending() {
    MSG msg;
    // The 10000 cap ends the loop even if dispatching keeps putting new messages in the queue.
    for (int n = 0; n < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

COLORREF CachePixel(HWND window, int x, int y) {
    const int record = skin::WindowRecordOf(window);
    // Reads the record's cache DC, so the pixel is the engine's last rendering, not what is on the
    // screen.
    return GetPixel(skin::SkinWindowTable[record].WindowCacheDc, x, y);
}

std::vector<COLORREF> CachePixels(HWND window, const RECT& r) {
    std::vector<COLORREF> pixels;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels.push_back(CachePixel(window, x, y));
    return pixels;
}

}  // namespace wndtest
