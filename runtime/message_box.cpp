// The message box, raised above every window and fitted into the screen,
// and the measure of its lines.
#include "runtime/runtime.h"

#include <cstddef>
#include <string>

namespace rt {
namespace {

// Raises the message box of this thread above all windows as it becomes
// active (Wine ignores MB_TOPMOST).
LRESULT CALLBACK RaiseMessageBox(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wp);
        char cls[16] = {};
        GetClassNameA(window, cls, sizeof cls);
        if (!lstrcmpA(cls, "#32770") && !(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST))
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

bool Within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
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

// The height the control's text takes at its width, wrapped as a static
// control wraps it; `unknown` when it cannot be measured.
int ShownTextHeight(HWND control, int width, int unknown) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, &text[0], static_cast<int>(text.size()))));
    HDC dc = GetDC(control);
    if (!dc) return unknown;
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT r = {0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, oldFont);
    ReleaseDC(control, dc);
    return r.bottom;
}

// Wine makes a box as tall as its text wrapped at the narrow width of its
// dialog template, then shows the text wider: a long text gets a box far
// taller than its lines, which can reach past both ends of the screen. A
// box that does not lie within the work area gives up the room its text
// does not take (what lies below the text moves up) and is centred in the
// work area again, its top left corner inside it whatever its size.
void FitIntoWorkArea(HWND box) {
    const RECT work = WorkAreaOf(box);
    RECT outer;
    GetWindowRect(box, &outer);
    if (Within(outer, work)) return;
    if (HWND text = MessageTextControl(box)) {
        RECT shown, at;
        GetClientRect(text, &shown);
        GetWindowRect(text, &at);
        const int spare = shown.bottom - ShownTextHeight(text, shown.right, shown.bottom);
        if (spare > 0) {
            for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                RECT r;
                GetWindowRect(c, &r);
                if (r.top < at.bottom) continue;
                POINT p = {r.left, r.top};
                ScreenToClient(box, &p);
                SetWindowPos(c, nullptr, p.x, p.y - spare, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            SetWindowPos(text, nullptr, 0, 0, shown.right, shown.bottom - spare,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            outer.bottom -= spare;
        }
    }
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const int left = (work.left + work.right - width) / 2, top = (work.top + work.bottom - height) / 2;
    SetWindowPos(box, nullptr, left > work.left ? left : work.left, top > work.top ? top : work.top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fits the message box of this thread into the work area once it has laid
// itself out, before it shows.
LRESULT CALLBACK FitMessageBox(int code, WPARAM wp, LPARAM lp) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lp);
    if (code == HC_ACTION && call->message == WM_INITDIALOG) {
        char cls[16] = {};
        GetClassNameA(call->hwnd, cls, sizeof cls);
        if (!lstrcmpA(cls, "#32770")) FitIntoWorkArea(call->hwnd);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace

void MessageBoxText(const AnsiText& text, HWND owner) {
    owner = MessageOwner(owner);
    // Topmost: a window that another program opens just before the box (the
    // Explorer a conversion starts) must not hide the message waiting for OK.
    // The caller gives no title; the owner's title says whose message it is
    // (the start-up message shows while the main window is still hidden).
    char title[256] = {};
    if (owner) GetWindowTextA(owner, title, sizeof title);
    HHOOK hook = SetWindowsHookExA(WH_CBT, RaiseMessageBox, nullptr, GetCurrentThreadId());
    HHOOK fit = SetWindowsHookExA(WH_CALLWNDPROCRET, FitMessageBox, nullptr, GetCurrentThreadId());
    MessageBoxA(owner, text.c_str(), title, MB_OK | MB_TOPMOST);
    if (fit) UnhookWindowsHookEx(fit);
    if (hook) UnhookWindowsHookEx(hook);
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

// Half the work area: the rest leaves room for the box's margins and frame,
// and for a box font wider than the message font (Wine's box draws in its
// dialog font).
int WidestLine(HWND owner) {
    const RECT work = WorkAreaOf(owner);
    return (work.right - work.left) / 2;
}

}  // namespace

MessageLineMeter::MessageLineMeter(HWND owner)
    : dc_(GetDC(nullptr)), font_(CreateMessageFont()), limit_(WidestLine(MessageOwner(owner))) {
    if (dc_ && font_) oldFont_ = SelectObject(dc_, font_);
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
