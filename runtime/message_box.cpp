// The message box, raised above every window, and the room it gives its
// text within the screen.
#include "runtime/runtime.h"

#include <cstddef>
#include <string>

namespace rt {
namespace {

bool IsMessageBox(HWND window) {
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    return !lstrcmpA(cls, "#32770");
}

// Raises the message box of this thread above all windows as it becomes
// active (Wine ignores MB_TOPMOST).
LRESULT CALLBACK RaiseMessageBox(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wp);
        if (IsMessageBox(window) && !(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST))
            SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// A box without an owner of its own belongs to the main window.
HWND MessageOwner(HWND owner) { return owner ? owner : UnitWindow(MainWindowUnit()); }

// The work area of the screen a window shows on (the primary one without
// a window).
RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor = {sizeof monitor};
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor))
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    return monitor.rcWork;
}

// The box's text control: a static that holds text, not an icon.
HWND MessageTextControl(HWND box) {
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[16] = {};
        GetClassNameA(c, cls, sizeof cls);
        if (!lstrcmpiA(cls, "Static") && (GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
            GetWindowTextLengthW(c) > 0)
            return c;
    }
    return nullptr;
}

// The title a box of that owner gets: the owner's (the start-up message
// shows while the main window is still hidden); none without one.
std::string OwnersTitle(HWND owner) {
    char title[256] = {};
    if (owner) GetWindowTextA(owner, title, sizeof title);
    return title;
}

constexpr UINT kMessageBoxStyle = MB_OK | MB_TOPMOST;

}  // namespace

void MessageBoxText(const AnsiText& text, HWND owner) {
    owner = MessageOwner(owner);
    // Topmost: a window that another program opens just before the box (the
    // Explorer a conversion starts) must not hide the message waiting for OK.
    HHOOK raise = SetWindowsHookExA(WH_CBT, RaiseMessageBox, nullptr, GetCurrentThreadId());
    MessageBoxA(owner, text.c_str(), OwnersTitle(owner).c_str(), kMessageBoxStyle);
    if (raise) UnhookWindowsHookEx(raise);
}

namespace {

HFONT CreateMessageFont() {
    // The structure as every Windows version knows it: without the padded
    // border width that newer ones add after the message font.
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = offsetof(NONCLIENTMETRICSA, lfMessageFont) + sizeof metrics.lfMessageFont;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return nullptr;
    return CreateFontIndirectA(&metrics.lfMessageFont);
}

// What a box laid out for a long text shows of its layout: the font and
// width of its text, and how much taller the box is than its text.
struct BoxLayout {
    bool measured = false;
    LOGFONTA font = {};
    int textWidth = 0;
    int aroundText = 0;
};

// Hooks carry no data of their own; the measure runs on one thread at a
// time (the box is modal), and only while it runs is this set.
BoxLayout* g_measuring = nullptr;

// Reads the layout of the box of this thread as it has laid itself out, and
// destroys it before it shows (a box ended the usual way shows for a
// moment under Wine).
LRESULT CALLBACK MeasureMessageBox(int code, WPARAM wp, LPARAM lp) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lp);
    if (code == HC_ACTION && call->message == WM_INITDIALOG && IsMessageBox(call->hwnd) && g_measuring) {
        HWND box = call->hwnd;
        if (HWND text = MessageTextControl(box)) {
            RECT shown, textAt, boxAt;
            GetClientRect(text, &shown);
            GetWindowRect(text, &textAt);
            GetWindowRect(box, &boxAt);
            const auto font = reinterpret_cast<HFONT>(SendMessageA(text, WM_GETFONT, 0, 0));
            LOGFONTA logFont = {};
            if (font && GetObjectA(font, sizeof logFont, &logFont) == sizeof logFont) {
                g_measuring->measured = true;
                g_measuring->font = logFont;
                g_measuring->textWidth = shown.right;
                g_measuring->aroundText = (boxAt.bottom - boxAt.top) - (textAt.bottom - textAt.top);
            }
        }
        DestroyWindow(box);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// A box with the owner's title laid out, never shown, for a text of more
// than any box's width: words of two Chinese characters, each with a blank
// after it, so that every box can break it into lines as wide as it makes
// them. It has no owner: a box destroyed before it ends would leave its
// owner disabled.
BoxLayout MeasureBox(HWND owner) {
    AnsiText probe;
    for (int i = 0; i < 200; ++i) probe += "文字 ";
    BoxLayout layout;
    HHOOK measure = SetWindowsHookExA(WH_CALLWNDPROCRET, MeasureMessageBox, nullptr, GetCurrentThreadId());
    if (!measure) return layout;
    g_measuring = &layout;
    MessageBoxA(nullptr, probe.c_str(), OwnersTitle(owner).c_str(), kMessageBoxStyle);
    g_measuring = nullptr;
    UnhookWindowsHookEx(measure);
    return layout;
}

// The height of one line of text as a box draws it in the selected font.
int LineHeight(HDC dc) {
    RECT r = {0, 0, 1000, 0};
    DrawTextA(dc, "文", -1, &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    return r.bottom;
}

}  // namespace

MessageLineMeter::MessageLineMeter(HWND owner) : dc_(GetDC(nullptr)) {
    owner = MessageOwner(owner);
    const RECT work = WorkAreaOf(owner);
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    const BoxLayout box = MeasureBox(owner);
    font_ = box.measured ? CreateFontIndirectA(&box.font) : CreateMessageFont();
    if (dc_ && font_) oldFont_ = SelectObject(dc_, font_);
    const int lineHeight = dc_ ? LineHeight(dc_) : 0;
    if (box.measured && lineHeight > 0) {
        limit_ = box.textWidth;
        lines_ = (workHeight - box.aroundText) / lineHeight;
    } else {
        // Not measured (no box could be made): a third of the screen's width
        // and half its height leave room for any box's margins.
        limit_ = workWidth / 3;
        lines_ = lineHeight > 0 ? workHeight / 2 / lineHeight : 20;
    }
    if (lines_ < 1) lines_ = 1;
}

MessageLineMeter::~MessageLineMeter() {
    if (oldFont_) SelectObject(dc_, oldFont_);
    if (font_) DeleteObject(font_);
    if (dc_) ReleaseDC(nullptr, dc_);
}

int MessageLineMeter::Width(const AnsiText& line) const {
    SIZE size = {};
    if (!dc_ || !GetTextExtentPoint32A(dc_, line.data(), static_cast<int>(line.size()), &size)) return 0;
    return size.cx;
}

}  // namespace rt
