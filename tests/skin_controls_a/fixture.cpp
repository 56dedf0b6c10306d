/*
 * Support for the skinned-control tests: one shared popup window stands in for a skinned window,
 * with a record whose window cache is a memory DC holding a top-down DIB filled with kSkin. SetUp
 * sets the global skin flags, refills the cache, reuses or re-creates the shared window, appends
 * its record and stores the record's index as a window property; TearDown undoes this in reverse.
 * Tests make child controls through Child, which TearDown destroys, and read what the screen shows
 * through window DCs. Over and Lay predict composited colours, and Live snapshots live-object
 * counts for before-and-after comparisons.
 */
#include "fixture.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "drawing/graphics.h"
#include "drawing/image.h"
#include "skin/capture.h"
#include "skin/controls/push_button.h"
#include "skin/engine.h"
#include "skin/record.h"
#include "tests/support/pixels.h"

namespace ctltest {
namespace {

// The skinned window's own procedure: while the window has a record,
// owner-drawn buttons go to the dispatch with a copy of the request, as the
// engine's window procedure hands them on.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only while the window carries the record property are draw requests dispatched. After
    // TearDown removes it, they fall through to DefWindowProcA.
    if (message == WM_DRAWITEM && lParam && skin::ReadProp(window, skin::prop::Hw_lbID) != 0) {
        const DRAWITEMSTRUCT item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        skin::DispatchButtonOwnerDraw(item);
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

constexpr int kWidth = 480, kHeight = 360;

}  // namespace

const char* TestClass(const char* name, WNDPROC proc, HBRUSH background) {
    WNDCLASSA wc{};
    // A class name is registered only once, so a later call with another procedure or brush under
    // the same name keeps the first registration's.
    if (GetClassInfoA(GetModuleHandleA(nullptr), name, &wc)) return name;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassA(&wc);
    return name;
}

COLORREF Over(COLORREF under, COLORREF colour, int alpha) {
    return testsupport::Layer(under, {colour, alpha});
}

::testing::AssertionResult Near(COLORREF actual, COLORREF expected, int tolerance) {
    if (testsupport::ChannelsWithin(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    char text[112];
    wsprintfA(text, "RGB(%d,%d,%d), expected RGB(%d,%d,%d) +-%d", GetRValue(actual),
              GetGValue(actual), GetBValue(actual), GetRValue(expected), GetGValue(expected),
              GetBValue(expected), tolerance);
    return ::testing::AssertionFailure() << text;
}

COLORREF Lay(COLORREF under, const std::vector<Layer>& layers, int y) {
    for (const Layer& layer : layers) {
        // t is y's place between the layer's top and bottom, clamped to 0..1. For example, top 0,
        // bottom 20 and y 5 give 0.25.
        const double t = std::clamp((y - layer.top) / (layer.bottom - layer.top), 0.0, 1.0);
        size_t i = 0;
        while (i + 2 < layer.stops.size() && t > layer.stops[i + 1].first) ++i;
        const auto& [p0, c0] = layer.stops[i];
        // With a single stop, both ends are that stop, and p1 > p0 fails, so the fraction is 0.
        const auto& [p1, c1] = layer.stops[std::min(i + 1, layer.stops.size() - 1)];
        const auto point = testsupport::GradientAt(c0, c1, p1 > p0 ? (t - p0) / (p1 - p0) : 0);
        // The same gradient colour is composited times over, each pass on top of the previous
        // result.
        for (int n = 0; n < layer.times; ++n) under = Over(under, point.colour, point.alpha);
    }
    return under;
}

rt::ByteString SolidPng(int w, int h, COLORREF colour) {
    drw::BitmapObject bitmap;
    bitmap.Create(w, h, PixelFormat32bppARGB);
    {
        drw::GraphicsObject g;
        g.FromImage(bitmap);
        // COLORREF stores red in its low byte, so the channels are repacked into ARGB with full
        // alpha.
        g.Clear(0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) |
                GetBValue(colour));
    }
    return bitmap.SaveToBytes(drw::AnsiText(drw::ImageFormatPNG));
}

bool LiveCounts::operator==(const LiveCounts& o) const {
    return windowDcs == o.windowDcs && memoryDcs == o.memoryDcs && gdiObjects == o.gdiObjects &&
           drawingObjects == o.drawingObjects && registry == o.registry;
}

LiveCounts Live() {
    return {skin::LiveGdiCount(skin::GdiKind::WindowDc), skin::LiveGdiCount(skin::GdiKind::MemoryDc),
            skin::LiveGdiCount(skin::GdiKind::Object), drw::LiveObjectCount(),
            skin::MemoryDcRegistry.Count()};
}

std::ostream& operator<<(std::ostream& os, const LiveCounts& c) {
    return os << "{window DCs " << c.windowDcs << ", memory DCs " << c.memoryDcs << ", GDI objects "
              << c.gdiObjects << ", drawing objects " << c.drawingObjects << ", registry "
              << c.registry << "}";
}

CachedRendering::~CachedRendering() {
    // The destructor body runs before members are destroyed, so the DC gets its original object
    // back before bitmap_ goes.
    if (displaced_) SelectObject(dc_, displaced_);
}

void CachedRendering::Make(int w, int h, const std::function<COLORREF(int x, int y)>& colourAt) {
    // Make may be called again, so the previous bitmap is deselected first. The next SelectObject
    // then returns the original object once more.
    if (displaced_) SelectObject(dc_, displaced_);
    void* bits = nullptr;
    bitmap_ = skin::BitmapHandle::Adopt(testsupport::CreateTopDownDib32(w, h, &bits));
    auto* px = static_cast<uint32_t*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * w + x] = testsupport::DibPixel(colourAt(x, y));
    displaced_ = SelectObject(dc_, bitmap_);
}

int AddSkinnedRecord(HWND window, HDC cache) {
    auto record = skin::NewSkinWindowRecord();
    record->Window = window;
    record->WindowCacheDc = cache;
    const int index = skin::SkinWindowTable.Append(std::move(record));
    // ParentProc reads this property to decide whether to dispatch owner-draw requests.
    skin::WriteProp(window, skin::prop::Hw_lbID, index);
    return index;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void ControlsTest::SetUp() {
    skin::SkinControlsFlag = 1;
    skin::TransparentControlsFlag = 0;
    skin::GlassAlpha = 160;
    skin::ThemeColor = 0x00DDCA22;

    cache_.Make(kWidth, kHeight, [](int, int) { return kSkin; });

    // One window serves every test: destroying a top-level window costs
    // Wine a long wait on a display without a window manager.
    static HWND shared = nullptr;
    // The window is created on the first test, and again only if something destroyed it.
    if (!IsWindow(shared))
        shared = CreateWindowExA(0, TestClass("CtlaSkinnedWindow", ParentProc), "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                 10, 10, kWidth, kHeight, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    window_ = shared;
    record_ = AddSkinnedRecord(window_, cache_.Dc());
    Pump();
}

void ControlsTest::TearDown() {
    // Windows are destroyed newest first, so a child created with another listed window as parent
    // goes before that parent.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if (IsWindow(*it)) DestroyWindow(*it);
    windows_.clear();
    // Messages that the destruction leaves queued are handled while the record still exists.
    Pump();
    skin::SkinWindowTable.Clear();
    RemovePropA(window_, skin::prop::Hw_lbID);
}

HWND ControlsTest::Child(const char* cls, DWORD style, const char* text, int x, int y, int w,
                         int h, HWND parent) {
    HWND hwnd = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                                parent ? parent : window_, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
    windows_.push_back(hwnd);
    return hwnd;
}

COLORREF ControlsTest::Pixel(HWND control, int x, int y) const {
    // Reading through the control's window DC returns what the screen shows, not what the cache
    // holds.
    skin::WindowDc dc(control);
    return GetPixel(dc, x, y);
}

std::vector<COLORREF> ControlsTest::Pixels(HWND control) const {
    RECT r{};
    GetClientRect(control, &r);
    std::vector<COLORREF> out;
    skin::WindowDc dc(control);
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) out.push_back(GetPixel(dc, x, y));
    return out;
}

int ControlsTest::DarkPixels(HWND control, int left, int top, int right, int bottom) const {
    skin::WindowDc dc(control);
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            // A pixel is dark only if all three channels are below 0x50. RGB(0x40,0x40,0x40)
            // counts; RGB(0x50,0,0) does not.
            if (GetRValue(c) < 0x50 && GetGValue(c) < 0x50 && GetBValue(c) < 0x50) ++n;
        }
    return n;
}

void ControlsTest::Smear(HWND control, COLORREF colour) const {
    RECT r{};
    GetClientRect(control, &r);
    skin::WindowDc dc(control);
    skin::BrushHandle brush = skin::BrushHandle::Adopt(CreateSolidBrush(colour));
    FillRect(dc, &r, brush);
}

void ControlsTest::Redraw(HWND control) const {
    // Invalidating with erase and then calling UpdateWindow delivers the paint before Redraw
    // returns.
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
}


}  // namespace ctltest
