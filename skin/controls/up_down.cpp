/*
 * Skins the up-down controls of a skinned window by subclassing them and drawing them itself.
 * AttachUpDowns gives each up-down child an entry in its window record's UpDowns array, records
 * whether the child is horizontal, and routes its messages to UpDownSkinProc. The procedure writes
 * hover, press and last-click state into that entry, and the record-wide hot-entry fields let it
 * skip repaints while the cursor stays in the same half. PaintUpDown and RepaintUpDown work out
 * which half to light, and PaintHalves then draws the rounded base and both halves over the
 * window's background.
 */
#include "skin/controls/up_down.h"

#include <commctrl.h>

#include "drawing/graphics.h"
#include "drawing/image.h"
#include "drawing/path.h"
#include "resources/carried.h"
#include "skin/capture.h"
#include "skin/controls/glass_paint.h"
#include "skin/controls/subclass.h"
#include "skin/engine.h"
#include "skin/gdi_handles.h"
#include "skin/helpers.h"
#include "skin/record.h"

namespace skin {
namespace {

constexpr int kCompositingHighQuality = 2;

struct WindowSize {
    int w = 0, h = 0;
};
// Uses the outer window rectangle, so the size includes any non-client part; this matches the
// window-area DC that PaintHalves draws into.
WindowSize SizeOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// A position exactly on the midpoint belongs to the first half. For example, with a horizontal
// width of 17, w/2 is 8, so x=8 gives 0 and x=9 gives 1.
int HalfOf(bool horizontal, WindowSize size, LPARAM position) {
    if (horizontal) return MouseX(position) > size.w / 2 ? 1 : 0;
    return MouseY(position) > size.h / 2 ? 1 : 0;
}

// One half-button: its rounded rectangle, its gradient's two points, its
// arrow and where the arrow's box is centred.
struct Half {
    float x, y, w, h;
    drw::PointF from, to;
    // Held by reference, so a Half must not outlive the byte string it names; an empty string
    // draws no arrow.
    const rt::ByteString& arrow;
    float boxX, boxY;  // top-left of the half's w x h box the arrow is centred in
};

// Fills the half first, then the arrow, then the outline, so the outline sits on top. When the
// active half is pressed, the theme colour moves from the gradient's end point to its start point.
void PaintHalf(drw::GraphicsObject& g, const Half& half, float hw, float hh, bool active,
               bool pressed, bool upperOfVertical) {
    uint32_t pen = 0x64000000, from = 0x14FFFFFF, to = ColorRefToArgb(ThemeColor, 100);
    if (active) {
        pen = ColorRefToArgb(ThemeColor, 200);
        from = pressed ? ColorRefToArgb(ThemeColor, 100) : 0x64FFFFFF;
        to = pressed ? 0x96FFFFFF : ColorRefToArgb(ThemeColor, 150);
    } else if (upperOfVertical) {
        from = 0x3CFFFFFF;
    }
    drw::PathObject path;
    path.Create();
    AddRoundedRectPath(path, half.x, half.y, half.w, half.h, 3);
    FillPathGradient(g, path, half.from.x, half.from.y, half.to.x, half.to.y, from, to);
    drw::ImageObject arrow;
    // If the arrow bytes do not load, the half is still filled and outlined. The arrow is centred
    // in an hw x hh box: with hw=20 and an image width of 8, it starts 6 past boxX.
    if (!half.arrow.empty() && arrow.LoadFromBytes(half.arrow)) {
        const float iw = static_cast<float>(arrow.GetWidth());
        const float ih = static_cast<float>(arrow.GetHeight());
        g.DrawImageRect(arrow, half.boxX + (hw - iw) / 2, half.boxY + (hh - ih) / 2, iw, ih);
    }
    OutlinePath(g, path, pen);
}

// Paints the whole control with the given half active (0 upper or left, 1
// lower or right, -1 none).
void PaintHalves(const SkinnedUpDown& u, int active, bool isPressed) {
    const bool horizontal = u.Horizontal != 0;
    const WindowSize size = SizeOf(u.Window);
    const int W = size.w, H = size.h;
    // Integer halving happens before the conversion to float. For a horizontal width of 17, hw is
    // 8, so the right half starts at x=8 and is 7 wide.
    const float hw = static_cast<float>(horizontal ? W / 2 : W);
    const float hh = static_cast<float>(horizontal ? H : H / 2);
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);

    WindowDc dc(u.Window, DcArea::Window);
    PaintOverBackground(u.Window, dc, RECT{0, 0, W, H}, [&](drw::GraphicsObject& g, int, int) {
        g.SetSmoothingMode(kSmoothingAntiAlias);
        g.SetCompositingQuality(kCompositingHighQuality);
        drw::PathObject base;
        base.Create();
        // The size is reduced by one so that the rounded rectangle's right and bottom edges stay
        // inside the window.
        AddRoundedRectPath(base, 0, 0, fw - 1, fh - 1, 3);
        FillPathSolid(g, base, 0xA0FFFFFF);

        if (!horizontal) {
            const Half upper{0, 0, fw - 1, hh - 1, {0, 0}, {0, hh - 1}, res::ArrowUpImage(), 0, 0};
            const Half lower{0, hh, fw - 1, hh - 1, {0, hh}, {0, fh}, res::ArrowDownImage(), 0, hh};
            PaintHalf(g, upper, hw, hh, active == 0, isPressed, true);
            PaintHalf(g, lower, hw, hh, active == 1, isPressed, false);
        } else {
            const Half left{0, 0, hw - 1, fh - 1, {0, 0}, {hw - 1, 0}, res::ArrowLeftImage(), 0, 0};
            const Half right{hw, 0, hw - 1, fh - 1, {hw - 1, 0}, {fw, 0}, res::ArrowRightImage(),
                             hw, 0};
            PaintHalf(g, left, hw, hh, active == 0, isPressed, false);
            PaintHalf(g, right, hw, hh, active == 1, isPressed, false);
        }
    });
}

// The paint a window message asks for (WM_PAINT, WM_MOVE). While the mouse
// is over the control and no button is down, the half under it stays lit:
// the control's own procedure repaints itself after each move, and that
// paint must not undo what the move drew. Otherwise the entry's state as
// PaintUpDown reads it, so after a press or release the half of that press.
void RepaintUpDown(int record, int entry) {
    // Works on a copy of the entry, so state that changes during painting is not seen here.
    const SkinnedUpDown u = SkinWindowTable[record].UpDowns[entry];
    if (u.Hot != 0 && u.Pressed == 0)
        PaintHalves(u, u.HotHalf, false);
    else
        PaintUpDown(record, entry);
}

}  // namespace

// Does nothing while SkinControlsFlag is 0. Horizontal is read once from the UDS_HORZ style when
// the child is attached.
void AttachUpDowns(int record, HWND parent) {
    if (SkinControlsFlag == 0) return;
    AttachChildrenOfClass(record, parent, UPDOWN_CLASSA, &SkinWindowRecord::UpDowns,
                          UpDownSkinProc, [](SkinnedUpDown& entry, HWND child) {
                              entry.Horizontal =
                                  (GetWindowLongA(child, GWL_STYLE) & UDS_HORZ) ? 1 : 0;
                          });
}

int GetUpDownHalf(int record, int entry, LPARAM position) {
    const SkinnedUpDown& u = SkinWindowTable[record].UpDowns[entry];
    return HalfOf(u.Horizontal != 0, SizeOf(u.Window), position);
}

// Each missing argument falls back to the stored entry. A hot value of 0 lights no half (-1);
// otherwise the lit half comes from the given position, or from LastButtonPosition when none is
// given.
void PaintUpDown(int record, int entry, std::optional<int> hot, std::optional<int> pressed,
                 std::optional<LPARAM> position) {
    const SkinnedUpDown u = SkinWindowTable[record].UpDowns[entry];
    const int isHot = hot.value_or(u.Hot);
    const LPARAM at = position.value_or(u.LastButtonPosition);
    PaintHalves(u, isHot ? HalfOf(u.Horizontal != 0, SizeOf(u.Window), at) : -1,
                pressed.value_or(u.Pressed) != 0);
}

LRESULT CALLBACK UpDownSkinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlIds ids;
    // A window with no live entry is passed straight to the previous procedure.
    SkinnedUpDown* u = LiveEntryOf(window, &SkinWindowRecord::UpDowns, &ids);
    if (!u) return CallPreviousProc(window, message, wParam, lParam);
    switch (message) {
    case WM_MOUSEMOVE: {
        TrackMouseLeave(window);
        SkinWindowRecord& r = SkinWindowTable[ids.record];
        r.HotEntry = ids.entry;
        const int half = GetUpDownHalf(ids.record, ids.entry, lParam);
        // Repaints only when the cursor came from another entry, from another kind of control, or
        // from the other half, so moving within one half draws nothing. The paint gets hot=1 and
        // lParam explicitly because Hot and HotHalf are updated only afterwards.
        if (r.HotEntry != r.PreviousHotEntry || r.HotControlClass != kHotUpDown ||
            half != u->HotHalf) {
            PaintUpDown(ids.record, ids.entry, 1, {}, lParam);
            u->Hot = 1;
        }
        r.PreviousHotEntry = r.HotEntry;
        r.HotControlClass = kHotUpDown;
        u->HotHalf = half;
        break;
    }
    case WM_MOUSELEAVE:
        // Zeroing PreviousHotEntry makes the next move over any entry count as new, so that move
        // repaints.
        SkinWindowTable[ids.record].PreviousHotEntry = 0;
        u->Hot = 0;
        PaintUpDown(ids.record, ids.entry, 0);
        break;
    case WM_MOVE:
        RepaintUpDown(ids.record, ids.entry);
        break;
    case WM_ERASEBKGND:
        return EraseNothing(wParam);
    case WM_PAINT:
        RepaintUpDown(ids.record, ids.entry);
        // The control's own painting is never run; DefWindowProcA's WM_PAINT handling validates
        // the update region after the skin has drawn.
        return DefWindowProcA(window, WM_PAINT, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        // Stored before the previous procedure handles the click, so the repaint it causes
        // (through RepaintUpDown) lights the pressed half.
        u->Pressed = message == WM_LBUTTONDOWN ? 1 : 0;
        u->LastButtonPosition = lParam;
        break;
    case WM_NCPAINT:
        // Returns without the previous procedure, so no system non-client drawing lands over the
        // skin.
        return 1;
    default:
        break;
    }
    return CallPreviousProc(window, message, wParam, lParam);
}

}  // namespace skin
