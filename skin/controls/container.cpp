/*
 * Skins container windows such as panels and group boxes. AttachContainer takes an entry in the
 * record's Containers array, attaches each control family found among the window's children, and
 * only then subclasses the window with ContainerSkinProc. The procedure paints through
 * ComposeContainer, which captures the picture behind the window and lays the fill and the frames
 * on it. The FullRepaint flag chooses between the whole paint and the child path: attach and
 * WM_SIZE set it, and PaintContainer clears it. CopyParentBackground refills a strip from a cached
 * picture of what lies behind, which is how the group box caption gets its gap.
 */
#include "skin/controls/container.h"

#include <commctrl.h>

#include <string>

#include "drawing/font.h"
#include "drawing/graphics.h"
#include "drawing/path.h"
#include "drawing/pen_brush.h"
#include "skin/capture.h"
#include "skin/child_messages.h"
#include "skin/controls/check_radio.h"
#include "skin/controls/edit.h"
#include "skin/controls/glass_paint.h"
#include "skin/controls/header.h"
#include "skin/controls/list_control.h"
#include "skin/controls/progress_bar.h"
#include "skin/controls/push_button.h"
#include "skin/controls/subclass.h"
#include "skin/controls/trackbar.h"
#include "skin/controls/up_down.h"
#include "skin/engine.h"
#include "skin/gdi_handles.h"
#include "skin/helpers.h"
#include "skin/record.h"

namespace skin {
namespace {

// These are the GDI+ values StringAlignmentCenter, UnitWorld and FlushIntentionSync, passed as
// plain ints to the drawing wrappers.
constexpr int kStringAlignmentCenter = 1;
constexpr int kUnitWorld = 0;
constexpr int kFlushSync = 1;

float F(double v) { return static_cast<float>(v); }

RECT ClientRectOf(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

// The buffer holds one extra byte for the terminating null. It is cut back to the count actually
// copied, so a failed read (0) yields an empty text and no trailing zero is kept.
rt::AnsiText WindowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int got = GetWindowTextA(window, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

void OutlineRoundedRect(drw::GraphicsObject& g, float x, float y, float w, float h, int radius,
                        uint32_t argb) {
    drw::PathObject path;
    path.Create();
    AddRoundedRectPath(path, x, y, w, h, radius);
    OutlinePath(g, path, argb);
}

// Each call builds its own Graphics on the DC and fills with the entry's colour at the entry's
// alpha.
void FillRect(HDC dc, const SkinnedContainer& entry, float x, float y, float w, float h) {
    drw::GraphicsObject g;
    g.FromHdc(dc);
    drw::SolidBrushObject brush;
    brush.Create(ColorRefToArgb(entry.FillColor, entry.FillAlpha));
    g.FillRectangle(brush, x, y, w, h);
}

// The picture behind the container with its fill and its frames, in a
// registered DC the size of its client area; 0 when no skinned window lies
// above it.
HDC ComposeContainer(int record, int entry, RECT& client) {
    const SkinnedContainer& c = SkinWindowTable[record].Containers[entry];
    HWND window = c.Window;
    const bool groupBox = c.GroupBox != 0, border = c.Border != 0;
    client = ClientRectOf(window);
    HDC capture = CaptureControlBackground(window, client);
    if (!capture) return nullptr;
    if (groupBox) {
        PaintGroupBox(record, entry, capture);
    } else if (border) {
        drw::GraphicsObject g;
        g.FromHdc(capture);
        // The outer dark frame ends one pixel short of the right and bottom edges, and the lighter
        // inner frame sits one pixel inside it. For a 100x50 client the frames are (0,0,99,49) and
        // (1,1,97,47).
        OutlineRoundedRect(g, 0, 0, F(client.right - 1), F(client.bottom - 1), 5,
                           ColorRefToArgb(0x000000, 40));
        OutlineRoundedRect(g, 1, 1, F(client.right - 3), F(client.bottom - 3), 3,
                           ColorRefToArgb(0xFFFFFF, 100));
    }
    return capture;
}

// ---- messages ---------------------------------------------------------------
LRESULT OnShowWindow(HWND window, WPARAM wParam, LPARAM lParam) {
    // This runs only for a show, not a hide.
    CallPreviousProc(window, WM_SHOWWINDOW, wParam, lParam);
    // The previous procedure may have done anything: the entry is read anew.
    ControlIds ids;
    if (const SkinnedContainer* c = LiveEntryOf(window, &SkinWindowRecord::Containers, &ids);
        c && c->SelfPaint)
        PaintContainer(ids.record, ids.entry, nullptr);
    return DefWindowProcA(window, WM_SHOWWINDOW, wParam, lParam);
}

LRESULT OnPaint(HWND window, const ControlIds& ids, WPARAM wParam, LPARAM lParam) {
    {
        // The braces end the PaintDc before DefWindowProcA is called.
        PaintDc paint(window);
        if (SkinWindowTable[ids.record].Containers[ids.entry].FullRepaint)
            PaintContainer(ids.record, ids.entry, paint);
        else
            PaintContainerChild(ids.record, ids.entry, window, paint);
    }
    return DefWindowProcA(window, WM_PAINT, wParam, lParam);
}

}  // namespace

// ---- engine operations ------------------------------------------------------
void SkinEngine::AttachContainer(HWND window, int paint, COLORREF fillColor, int fillAlpha,
                                 int border) {
    // A record of 0 means no skinned window lies above this one.
    const int record = FindRootWindowRecord(window);
    // A window under no skinned window has no record to hold its entry.
    if (record == 0 || !window) return;
    // Entry indexes start above 0, so a repeated attach of the same window changes nothing.
    if (FindContainerEntry(record, window) > 0) return;
    // A control a family skins already (a list view with its header, say)
    // keeps that skin: both procedures would share one Hw_hProc.
    if (IsSkinSubclassed(window)) return;

    // Later steps look the entry up again by index instead of keeping this reference across the
    // calls below.
    int index = TakeEntry(SkinWindowTable[record].Containers);
    {
        SkinnedContainer& c = SkinWindowTable[record].Containers[index];
        // The window is set now so that the family attaches below already
        // find their controls inside a known container.
        c.Window = window;
        c.FillColor = fillColor;
        // Only the low byte of the alpha is kept: 300 becomes 44.
        c.FillAlpha = static_cast<uint8_t>(fillAlpha & 0xFF);
        c.Border = border;
        c.SelfPaint = paint;
    }
    // Only group boxes keep the font, which PaintGroupBox needs to draw the caption.
    if (IsGroupBoxWindow(window)) {
        const ControlFont font = ReadControlFont(window);
        SkinnedContainer& c = SkinWindowTable[record].Containers[index];
        c.GroupBox = 1;
        c.FontName = font.FaceName;
        c.FontSize = font.Size;
        c.FontStyle = font.Style;
    }

    AttachPushButtons(record, window);
    AttachCheckAndRadioButtons(record, window);
    AttachEditsAndComboBoxes(record, window);
    AttachTrackbars(record, window);
    AttachProgressBars(record, window);
    AttachListControls(record, window);
    AttachUpDowns(record, window);
    AttachHeaders(record, window);

    SkinnedContainer& c = SkinWindowTable[record].Containers[index];
    // This makes the first WM_PAINT compose and blit the whole window.
    c.FullRepaint = 1;
    SubclassControl(c, window, record, index, ContainerSkinProc);
    // Mb_zpf holds the nearest ancestor marked with Wxk_Zpf, or null. CopyParentBackground reads
    // it when the window is itself the marked one.
    WriteProp(window, prop::Mb_zpf, reinterpret_cast<std::intptr_t>(FindSkinParent(window)));
}

void SkinEngine::SetContainerAlpha(HWND window, int alpha) {
    // The properties must name this window's own container entry: other
    // skinned controls carry the same two properties for other arrays.
    SkinnedContainer* c = LiveEntryOf(window, &SkinWindowRecord::Containers);
    // A FillColor of 0 means the container has no fill, so its alpha is left alone.
    if (!c || c->FillColor == 0) return;
    c->FillAlpha = static_cast<uint8_t>(alpha & 0xFF);
    InvalidateRect(window, nullptr, FALSE);
}

// ---- the procedure ----------------------------------------------------------
LRESULT CALLBACK ContainerSkinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlIds ids;
    SkinnedContainer* c = LiveEntryOf(window, &SkinWindowRecord::Containers, &ids);
    // A window whose entry is gone is passed straight to its previous procedure.
    if (!c) return CallPreviousProc(window, message, wParam, lParam);
    const bool selfPaint = c->SelfPaint != 0;
    switch (message) {
    case WM_SHOWWINDOW:
        if (wParam == 1) return OnShowWindow(window, wParam, lParam);
        break;
    case WM_MOVE:
        // A translucent fill shows whatever lies behind the window, and that changes when it
        // moves. An opaque fill (255) does not need the repaint.
        if (selfPaint && c->FillAlpha != 255) InvalidateRect(window, nullptr, FALSE);
        break;
    case WM_PAINT:
        if (selfPaint) return OnPaint(window, ids, wParam, lParam);
        break;
    case WM_ERASEBKGND:
        if (!selfPaint) break;
        // Returning 1 reports the background as erased. The WM_PAINT compose draws it instead.
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    case WM_SIZE:
        // A size change needs the whole frame redrawn on the next paint, and the pages refitted to
        // the new client area.
        c->FullRepaint = 1;
        LayoutContainerPages(ids.record, ids.entry);
        break;
    case WM_DRAWITEM:
        DispatchOwnerDrawMessage(lParam);
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: {
        LRESULT brush = 0;
        if (AnswerChildColourMessage(message, wParam, lParam, brush)) return brush;
        break;
    }
    case WM_COMMAND:
        if (TransparentControls()) RepaintChangedChild(wParam, lParam);
        break;
    case WM_NOTIFY:
        RepaintExpandedTreeChild(lParam);
        break;
    default:
        break;
    }
    return CallPreviousProc(window, message, wParam, lParam);
}

// ---- painting ---------------------------------------------------------------
void PaintContainer(int record, int entry, HDC dc) {
    // When no capture exists nothing is drawn, but FullRepaint is still cleared.
    RECT r{};
    ScopedCapture capture(ComposeContainer(record, entry, r));
    HWND window = SkinWindowTable[record].Containers[entry].Window;
    if (capture) {
        HDC target = dc ? dc : GetDcExcludingChildren(window);
        BitBlt(target, 0, 0, r.right, r.bottom, capture, 0, 0, SRCCOPY);
        // The DC is released only when this function fetched it.
        if (!dc) ReleaseDC(window, target);
    }
    SkinWindowTable[record].Containers[entry].FullRepaint = 0;
}

// The passed HDC is ignored. The composed picture goes to a DC of the container that excludes its
// children, and the transparent children are then invalidated so they repaint over the new
// background.
void PaintContainerChild(int record, int entry, HWND window, HDC) {
    RECT r{};
    {
        ScopedCapture capture(ComposeContainer(record, entry, r));
        if (!capture) return;
        HWND container = SkinWindowTable[record].Containers[entry].Window;
        HDC target = GetDcExcludingChildren(container);
        BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, capture, r.left, r.top,
               SRCCOPY);
        ReleaseDC(window, target);
    }
    InvalidateTransparentChildren(window);
}

// BS_CENTER holds both the BS_LEFT and BS_RIGHT bits, so it is tested first. Any other style
// without the BS_LEFT bit puts the caption 10 pixels from the right edge. For w=200 and tw=60 the
// caption starts at 70 when centred, 130 when right-aligned and 10 when left-aligned.
double GroupBoxCaptionX(LONG style, int w, int tw) {
    if ((style & BS_CENTER) == BS_CENTER) return (w - tw) / 2.0;
    if (!(style & BS_LEFT)) return w - tw - 10;
    return 10;
}

void PaintGroupBox(int record, int entry, HDC dc) {
    const SkinnedContainer& c = SkinWindowTable[record].Containers[entry];
    HWND window = c.Window;
    const rt::AnsiText fontName = c.FontName;
    const int fontSize = c.FontSize, fontStyle = c.FontStyle;
    const RECT client = ClientRectOf(window);
    const int w = client.right, h = client.bottom;

    drw::GraphicsObject g;
    g.FromHdc(dc);
    // The frames start at y=5, so their top edge runs through the caption strip, which sits from
    // y=1 with a height of fontSize+3.
    OutlineRoundedRect(g, 0, 5, F(w - 1), F(h - 6), 5, ColorRefToArgb(0x000000, 40));
    OutlineRoundedRect(g, 1, 6, F(w - 3), F(h - 8), 3, ColorRefToArgb(0xFFFFFF, 90));
    // The frames reach the DC before the gap is cut into them with GDI.
    g.Flush(kFlushSync);

    drw::FontObject font;
    font.CreateByName(fontName, F(fontSize), fontStyle, kUnitWorld);
    drw::StringFormatObject format;
    format.Create();
    format.SetAlign(kStringAlignmentCenter);
    drw::SolidBrushObject brush;
    // The caption colour is read from the window's Kj_Ztys property and drawn at full alpha.
    brush.Create(ColorRefToArgb(static_cast<COLORREF>(ReadProp(window, prop::Kj_Ztys)), 255));

    const rt::AnsiText text = WindowText(window);
    const int tw = MeasureTextWidth(text, fontName, fontSize, fontStyle);
    const double x = GroupBoxCaptionX(GetWindowLongA(window, GWL_STYLE), w, tw);
    // Copying what lies behind over the caption strip erases the frame line there before the text
    // is drawn.
    CopyParentBackground(window, dc,
                         RECT{static_cast<LONG>(x), 1, static_cast<LONG>(x + tw),
                              static_cast<LONG>(1 + fontSize + 3)});
    g.DrawString(text, font, brush, drw::RectF{F(x), 1, F(tw), F(fontSize + 3)}, &format);
}

void CopyParentBackground(HWND window, HDC dc, const RECT& rect) {
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    int record = 0, container = 0;
    HWND marked = nullptr;
    // The background source is picked three ways. A direct result of 1 uses the record's window
    // cache. A marked ancestor uses the DC held in its Wxk_Cj property; when the window is itself
    // the marked one, the ancestor stored in Mb_zpf is used instead, falling back to the root
    // cache when there is none. Otherwise the root window's cache is used.
    const int direct = FindSkinContainer(window, record, container, marked);

    HDC source = nullptr;
    RECT offset{};
    int fillRecord = 0, fillEntry = 0;
    // For group boxes the fill starts 4 pixels lower, matching the frames that begin below the
    // caption's top.
    bool ownShape = true;  // a group box's own fill leaves its caption strip
    if (direct == 1) {
        source = SkinWindowTable[record].WindowCacheDc;
        offset = GetRectInContainer(window);
        fillRecord = record;
        fillEntry = FindContainerEntry(record, window);
    } else if (marked) {
        HWND from = marked;
        if (marked == window) from = reinterpret_cast<HWND>(ReadProp(window, prop::Mb_zpf));
        const int root = FindRootWindowRecord(window);
        if (from) {
            source = reinterpret_cast<HDC>(ReadProp(from, prop::Wxk_Cj));
            offset = GetRectRelativeTo(from, window);
        } else if (root > 0) {
            source = SkinWindowTable[root].WindowCacheDc;
            offset = GetRectInRootWindow(window);
        }
        fillRecord = root;
        fillEntry = root > 0 ? FindContainerEntry(root, window) : 0;
    } else {
        const int root = record > 0 ? record : FindRootWindowRecord(window);
        if (root == 0) return;
        source = SkinWindowTable[root].WindowCacheDc;
        offset = GetRectInRootWindow(window);
        fillRecord = root;
        const int own = FindContainerEntry(root, window);
        fillEntry = own > 0 ? own : container;
        ownShape = false;
    }
    if (source)
        BitBlt(dc, rect.left, rect.top, w, h, source, offset.left + rect.left,
               offset.top + rect.top, SRCCOPY);
    // Without a container entry to take the fill from, the copied background is all that is drawn.
    if (fillRecord == 0 || fillEntry == 0) return;
    const SkinnedContainer& fill = SkinWindowTable[fillRecord].Containers[fillEntry];
    if (fill.FillColor == 0) return;
    // For rect top 1 and height 15, a group box's own fill covers y 5 to 16.
    if (ownShape && fill.GroupBox)
        FillRect(dc, fill, F(rect.left), F(rect.top + 4), F(w), F(h - 4));
    else
        FillRect(dc, fill, F(rect.left), F(rect.top), F(w), F(h));
}

void InvalidateTransparentChildren(HWND window) {
    // Only direct children are walked, and only those with a transparent extended style are
    // invalidated.
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr))
        if (IsTransparentExStyle(child)) InvalidateRect(child, nullptr, FALSE);
}

void LayoutContainerPages(int record, int entry) {
    const SkinnedContainer& c = SkinWindowTable[record].Containers[entry];
    const RECT r = ClientRectOf(c.Window);
    // MoveWindow sends messages; the pages are copied first.
    const rt::CountedArray<ContainerPage> pages = c.Pages;
    for (const ContainerPage& page : pages)
        if (page.Window) MoveWindow(page.Window, 2, page.Y, r.right - 4, r.bottom - page.Y, TRUE);
}

HWND FindSkinParent(HWND window) {
    // This returns the first ancestor whose Wxk_Zpf property is 1, or null when none has it.
    for (HWND up = GetParent(window); up; up = GetParent(up))
        if (ReadProp(up, prop::Wxk_Zpf) == 1) return up;
    return nullptr;
}

bool IsGroupBoxWindow(HWND window) {
    // Only the 0x4 bit of the style is tested, together with the class name "Button".
    return GetClassNameText(window) == "Button" &&
           (GetWindowLongA(window, GWL_STYLE) & 0x4) != 0;
}

}  // namespace skin
