// Header controls: attach of stand-alone and list-view headers, hit testing,
// the item painter read back from the screen (body, separator, text
// alignment, the stretched last item), hover and press, and the text measure.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "controls_fixture.h"
#include "skin/controls/header.h"
#include "skin/controls/list_control.h"
#include "skin/controls/push_button.h"
#include "skin/engine.h"
#include "skin/record.h"
#include "drawing/font.h"
#include "tests/support/input.h"
#include "tests/support/pixels.h"
#include "tests/support/waits.h"

using namespace skin;
using namespace ctltest;

namespace {

int Sum(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }
bool IsDark(COLORREF c) { return Sum(c) < 250; }

class HeaderTest : public ControlsTest {
protected:
    SkinWindowRecord& Record() { return SkinWindowTable[record]; }
    SkinnedHeader& Entry(int i) { return Record().Headers[i]; }

    HWND Header(DWORD style, int x, int y, int w) {
        HWND header = Control(WC_HEADERA, style, x, y, w, 24);
        SendMessageA(header, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
        return header;
    }
    // An item at the end; image, when given, is its index in the image list.
    static void AddItem(HWND header, const char* text, int width, int format, int image = -1) {
        HDITEMA item{};
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | (image >= 0 ? HDI_IMAGE : 0);
        item.pszText = const_cast<char*>(text);
        item.cxy = width;
        item.fmt = format | HDF_STRING;
        item.iImage = image;
        const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
        SendMessageA(header, HDM_INSERTITEMA, count, reinterpret_cast<LPARAM>(&item));
    }
    // An attached header with buttons and items "one" and "two", 100 px
    // each, painted once.
    HWND PaintedButtonsHeader() {
        HWND header = Header(HDS_BUTTONS, 20, 30, 320);
        AddItem(header, "one", 100, HDF_LEFT);
        AddItem(header, "two", 100, HDF_LEFT);
        AttachHeaders(record, top);
        PaintHeader(record, 1);
        return header;
    }
    // A bitmap of w x h in one colour; the caller deletes it.
    static HBITMAP SolidBitmap(int w, int h, COLORREF colour) {
        HDC screen = GetDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ displaced = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT r{0, 0, w, h};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        SelectObject(dc, displaced);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        return bitmap;
    }
    // An image list of one red 16 x 16 image, set on the header.
    static HIMAGELIST RedIcons(HWND header) {
        HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
        HBITMAP red = SolidBitmap(16, 16, RGB(255, 0, 0));
        ImageList_Add(images, red, nullptr);
        DeleteObject(red);
        SendMessageA(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
        return images;
    }
    static bool IsRed(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }
    // How many pixels of the header's rectangle (x0, y0)-(x1, y1) pass test.
    template <class Test>
    static int CountIn(HWND header, int x0, int x1, int y0, int y1, Test test) {
        HDC dc = GetDC(header);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(GetPixel(dc, x, y)) ? 1 : 0;
        ReleaseDC(header, dc);
        return n;
    }
    // The first column of x0..x1 whose pixel in row y is red, -1 if none.
    static int FirstRedColumn(HWND header, int x0, int x1, int y) {
        HDC dc = GetDC(header);
        int first = -1;
        for (int x = x0; x < x1 && first < 0; ++x)
            if (IsRed(GetPixel(dc, x, y))) first = x;
        ReleaseDC(header, dc);
        return first;
    }
    // Drags item (0-based) with the real mouse, as a user moves a column,
    // and drops it at the header's left edge; true once the header has taken
    // the drop (its capture let go and the item first in its order) and, the
    // pointer put back away from the test windows, has seen it leave.
    bool DragItemToTheLeftEdge(HWND header, int item) {
        using testsupport::MouseInput;
        auto handled = [](auto done) {
            return testsupport::PollUntil([&] {
                Drain();
                return done();
            }, 10000);
        };
        RECT r{};
        SendMessageA(header, HDM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r));
        POINT from{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, to{5, from.y};
        ClientToScreen(header, &from);
        ClientToScreen(header, &to);
        bool dropped = MouseInput(from.x, from.y) && MouseInput(from.x, from.y, MOUSEEVENTF_LEFTDOWN) &&
                       handled([&] { return GetCapture() == header; });
        if (dropped) {
            for (int step = 1; step <= 4; ++step)
                MouseInput(from.x + (to.x - from.x) * step / 4, from.y);
            dropped = MouseInput(to.x, to.y, MOUSEEVENTF_LEFTUP) && handled([&] {
                return GetCapture() != header && SendMessageA(header, HDM_ORDERTOINDEX, 0, 0) == item;
            });
        }
        const int entry = static_cast<int>(ReadProp(header, "Hw_lbID"));
        return MouseInput(1000, 700) && handled([&] { return Entry(entry).Hot == 0; }) && dropped;
    }
    // Leftmost and rightmost dark column in the band x0..x1 of the header.
    static std::pair<int, int> InkSpan(HWND header, int x0, int x1) {
        HDC dc = GetDC(header);
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = 2; y < 22; ++y)
                if (IsDark(GetPixel(dc, x, y))) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        ReleaseDC(header, dc);
        return {first, last};
    }
};

TEST_F(HeaderTest, AttachTakesStandAloneAndListViewHeadersOnce) {
    HWND plain = Header(HDS_BUTTONS, 20, 30, 300);
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    SendMessageA(plain, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    HWND view = Control(WC_LISTVIEWA, LVS_REPORT, 20, 80, 300, 100);
    HWND viewHeader = FindWindowExA(view, nullptr, WC_HEADERA, nullptr);
    ASSERT_NE(viewHeader, nullptr);
    Control(WC_LISTVIEWA, LVS_LIST, 20, 200, 100, 50);  // no header

    SkinControlsFlag = 0;
    AttachHeaders(record, top);
    EXPECT_EQ(Entry(1).Window, nullptr);
    SkinControlsFlag = 1;
    AttachHeaders(record, top);
    AttachHeaders(record, top);
    ASSERT_EQ(Record().Headers.Count(), 2);
    EXPECT_EQ(Entry(1).Window, plain);
    EXPECT_EQ(Entry(2).Window, viewHeader);
    EXPECT_EQ(Entry(1).ButtonsStyle, 1);
    EXPECT_EQ(Entry(1).ImageList, images);
    EXPECT_EQ(ReadProp(viewHeader, "Hw_lbID"), 2);
    EXPECT_EQ(ReadProp(viewHeader, "Hw_FuID"), record);
    const ControlFont font = ReadControlFont(plain);
    EXPECT_FALSE(Entry(1).FontName.empty());
    EXPECT_EQ(Entry(1).FontName, font.FaceName);
    EXPECT_GT(Entry(1).FontSize, 0);
    AddItem(plain, "one", 50, HDF_LEFT);
    EXPECT_EQ(SendMessageA(plain, HDM_GETITEMCOUNT, 0, 0), 1) << "one subclassing deep";
    DestroyWindow(plain);
    ImageList_Destroy(images);
}

TEST_F(HeaderTest, HitTestLeavesTheDividerGripsToNoItem) {
    HWND header = Header(HDS_BUTTONS, 20, 30, 300);
    AddItem(header, "a", 100, HDF_LEFT);
    AddItem(header, "b", 8, HDF_LEFT);
    AddItem(header, "c", 50, HDF_LEFT);
    AttachHeaders(record, top);
    const struct {
        int x, item;
    } cases[] = {{0, 0}, {4, 0}, {5, 1}, {95, 1}, {96, 0}, {103, 0}, {104, 0}, {113, 3},
                 {153, 3}, {154, 0}, {250, 0}, {-3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(HitTestHeaderItem(record, 1, MAKELPARAM(c.x, 7)), c.item) << c.x;
}

TEST_F(HeaderTest, ItemsShowBodySeparatorAndAlignedText) {
    HWND header = Header(0, 20, 30, 320);
    AttachHeaders(record, top);
    // A header without items shows its glass base alone.
    MarkPixel(header, 10, 10, kMarker);
    PaintHeader(record, 1);
    EXPECT_TRUE(ColourNear(WindowPixel(header, 10, 10), GlassAt(20, 30, 10, 10), 3));

    AddItem(header, "Left", 100, HDF_LEFT);
    AddItem(header, "Right", 100, HDF_RIGHT);
    AddItem(header, "Mid", 100, HDF_CENTER);
    MarkPixel(header, 310, 10, kMarker);
    PaintHeader(record, 1);
    // Top row: glass, then the theme at alpha 60 (no buttons).
    EXPECT_TRUE(ColourNear(WindowPixel(header, 60, 0), Blend(GlassAt(20, 30, 60, 0), kTheme, 60), 6));
    EXPECT_TRUE(ColourNear(WindowPixel(header, 260, 0), Blend(GlassAt(20, 30, 260, 0), kTheme, 60), 6));
    // The separator darkens the top of each item's last column.
    const COLORREF body = WindowPixel(header, 97, 1), line = WindowPixel(header, 99, 1);
    EXPECT_LT(GetRValue(line) + GetGValue(line) + GetBValue(line),
              GetRValue(body) + GetGValue(body) + GetBValue(body) - 60);
    // Right of a stand-alone header's last item: the glass base alone.
    EXPECT_TRUE(ColourNear(WindowPixel(header, 310, 10), GlassAt(20, 30, 310, 10), 3));

    const int margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
    const auto left = InkSpan(header, 0, 98);
    const auto right = InkSpan(header, 100, 198);
    const auto mid = InkSpan(header, 200, 298);
    ASSERT_GE(left.first, 0);
    ASSERT_GE(right.first, 0);
    ASSERT_GE(mid.first, 0);
    EXPECT_NEAR(left.first, margin, 6);
    EXPECT_NEAR(right.second, 199, 4) << "right-aligned text ends at the item's edge";
    EXPECT_NEAR((mid.first + mid.second) / 2.0, 250 - margin / 2.0, 5);
}

// Right of the last item, and over the whole of a header without items, the
// header's own paint shows its base over the picture behind it (white
// glass, or opaque white with transparent controls off), never what the
// screen held there: the strip is blackened before each paint. A narrowed
// item gives the strip it leaves to that base.
TEST_F(HeaderTest, BeyondItsItemsTheHeaderShowsItsBaseOverThePicture) {
    for (int transparent : {1, 0}) {
        TransparentControlsFlag = transparent;
        HWND header = Header(HDS_BUTTONS, 20, 30, 300);
        AttachHeaders(record, top);
        struct Step {
            const char* what;
            int width;  // the first item's width after the step; 0: no item
            int from;   // where the base alone starts
        };
        const Step steps[] = {{"no items", 0, 0}, {"one 100-px item", 100, 100},
                              {"narrowed to 60", 60, 60}, {"widened to 240", 240, 240}};
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << step.what << ", transparent " << transparent);
            if (step.width > 0 && SendMessageA(header, HDM_GETITEMCOUNT, 0, 0) == 0) {
                AddItem(header, "one", step.width, HDF_LEFT);
            } else if (step.width > 0) {
                HDITEMA item{};
                item.mask = HDI_WIDTH;
                item.cxy = step.width;
                SendMessageA(header, HDM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            }
            SmearWindow(header, RGB(0, 0, 0));
            RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            HDC dc = GetDC(header);
            int wrong = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = step.from; x < 300; ++x) {
                    const COLORREF base = transparent ? GlassAt(20, 30, x, y) : RGB(255, 255, 255);
                    wrong += !ColourNear(GetPixel(dc, x, y), base, 3);
                }
            ReleaseDC(header, dc);
            EXPECT_EQ(wrong, 0) << "of " << (300 - step.from) * 24;
        }
        DestroyWindow(header);
    }
}

TEST_F(HeaderTest, IconStartsWhereTheAlignmentPutsItUnlessImageMarginAndTextDoNotFit) {
    HWND header = Header(0, 20, 30, 370);
    HIMAGELIST images = RedIcons(header);
    AttachHeaders(record, top);
    const int m = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
    ASSERT_GT(m, 2);
    auto width = [&](const char* text) {
        return MeasureTextWidth(text, Entry(1).FontName, Entry(1).FontSize, Entry(1).FontStyle);
    };
    const int iw = 16;
    struct Case {
        const char* text;
        int width;  // 0: exactly image, margin and text, which does not fit
        int format;
        bool fits;
    };
    const Case cases[] = {
        {"ab", 80, HDF_LEFT, true},          {"ab", 80, HDF_RIGHT, true},
        {"ab", 80, HDF_CENTER, true},        {"WWWWWWWW", 50, HDF_RIGHT, false},
        {"WWWWWWWW", 50, HDF_CENTER, false}, {"ab", 0, HDF_CENTER, false},
    };
    for (const Case& c : cases)
        AddItem(header, c.text, c.width ? c.width : iw + m + width(c.text),
                     c.format | HDF_IMAGE, 0);
    PaintHeader(record, 1);
    int left = 0;
    for (const Case& c : cases) {
        const int w = c.width ? c.width : iw + m + width(c.text), tw = width(c.text);
        SCOPED_TRACE(testing::Message() << c.text << " in " << w << ", format " << c.format);
        ASSERT_EQ(iw + m + tw < w, c.fits);
        int x = m;
        if (c.fits && (c.format & HDF_RIGHT)) x = w - iw - tw;
        if (c.fits && (c.format & HDF_CENTER)) x = (w - iw - m - tw) / 2;
        // Unscaled, centred vertically: rows 4 to 19 of 24.
        EXPECT_EQ(FirstRedColumn(header, left, left + w, 12), left + x);
        EXPECT_EQ(FirstRedColumn(header, left, left + w, 4), left + x);
        EXPECT_EQ(FirstRedColumn(header, left, left + w, 3), -1);
        EXPECT_EQ(FirstRedColumn(header, left, left + w, 20), -1);
        left += w;
    }
    DestroyWindow(header);
    ImageList_Destroy(images);
}

TEST_F(HeaderTest, BitmapItemShowsItsTextOnly) {
    HWND header = Header(0, 20, 30, 300);
    HIMAGELIST images = RedIcons(header);
    HBITMAP green = SolidBitmap(16, 16, RGB(0, 255, 0));
    HDITEMA item{};
    // The header has icons and the item's image index is 0, but without
    // HDF_IMAGE the item shows none.
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_BITMAP;
    item.pszText = const_cast<char*>("text");
    item.cxy = 100;
    item.fmt = HDF_BITMAP | HDF_STRING;
    item.hbm = green;
    SendMessageA(header, HDM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    AttachHeaders(record, top);
    PaintHeader(record, 1);
    EXPECT_EQ(CountIn(header, 0, 100, 0, 24, IsRed), 0);
    EXPECT_EQ(CountIn(header, 0, 100, 0, 24,
                      [](COLORREF c) { return GetGValue(c) > 200 && GetRValue(c) < 80; }),
              0);
    EXPECT_GT(CountIn(header, 0, 100, 2, 22, IsDark), 10) << "the text";
    DestroyWindow(header);
    ImageList_Destroy(images);
    DeleteObject(green);
}

// A text too long for its item is one line ending in an ellipsis, never a
// second line cut by the item's bottom; a text that fits is drawn whole.
TEST_F(HeaderTest, TooLongTextIsOneLineEndedByAnEllipsis) {
    struct Case {
        const char* text;
        int width;
        bool cut;
    };
    const Case cases[] = {
        {"名称", 100, false},
        {"一个放不下的很长的标题", 100, true},
        {"一个放不下的很长的标题", 60, true},
        {"ABCDEFHIKLMNORTUVWXZ ABCDE", 100, true},  // no descenders
    };
    HWND header = Header(HDS_BUTTONS, 10, 30, 380);
    for (const Case& c : cases) AddItem(header, c.text, c.width, HDF_LEFT);
    AttachHeaders(record, top);
    PaintHeader(record, 1);
    const int m = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
    HDC dc = GetDC(header);
    // Ink: darker than the item's own body in the same row, read beside the
    // separator where no text reaches.
    int left = 0;
    std::vector<std::vector<bool>> ink;  // per case, [y * width + x]
    for (const Case& c : cases) {
        std::vector<bool> item(24 * c.width);
        for (int y = 0; y < 24; ++y) {
            const int body = Sum(GetPixel(dc, left + c.width - 3, y));
            for (int x = 0; x < c.width - 3; ++x)
                item[y * c.width + x] = body - Sum(GetPixel(dc, left + x, y)) > 60;
        }
        ink.push_back(item);
        left += c.width;
    }
    ReleaseDC(header, dc);
    auto rowHasInk = [&](int i, int y) {
        for (int x = 0; x < cases[i].width; ++x)
            if (ink[i][y * cases[i].width + x]) return true;
        return false;
    };
    // The rows a one-line text inks: those of the first item.
    int lastRow = -1;
    for (int y = 0; y < 24; ++y)
        if (rowHasInk(0, y)) lastRow = y;
    ASSERT_GT(lastRow, 5);
    ASSERT_LT(lastRow, 20) << "a 24-pixel item has room below one line";

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.width);
        for (int y = lastRow + 2; y < 24; ++y) EXPECT_FALSE(rowHasInk(i, y)) << "row " << y;
        // The last inked column stays within the item's text box.
        int right = -1;
        for (int x = 0; x < c.width; ++x)
            for (int y = 0; y < 24; ++y)
                if (ink[i][y * c.width + x]) right = x;
        ASSERT_GT(right, m);
        EXPECT_LE(right, c.width - m);
        // The text's end: the ink of its last 10 columns. An ellipsis is
        // three dots side by side in a band of at most 3 rows; a glyph's end
        // is taller.
        int top = 24, bottom = -1, dots = 0;
        bool inDot = false;
        for (int x = right - 9; x <= right; ++x) {
            bool any = false;
            for (int y = 0; y < 24; ++y)
                if (ink[i][y * c.width + x]) {
                    any = true;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            if (any && !inDot) ++dots;
            inDot = any;
        }
        EXPECT_EQ(bottom - top < 3 && dots == 3, c.cut)
            << "ink rows " << top << " to " << bottom << ", " << dots << " runs";
    }

    // On Windows GDI+ keeps to the format as well: one line, cut with an
    // ellipsis.
    drw::StringFormatObject format;
    CreateItemTextFormat(format);
    EXPECT_EQ(format.GetTrimming(), 3 /* StringTrimmingEllipsisCharacter */);
    EXPECT_EQ(format.GetFlags(), 0x1000 /* StringFormatFlagsNoWrap */);
    EXPECT_EQ(format.GetAlign(), 0 /* near */);
    EXPECT_EQ(format.GetLineAlign(), 0 /* top */);
}

TEST_F(HeaderTest, PressedOverlayShadesThePressedItemFromDarkToLight) {
    HWND header = PaintedButtonsHeader();
    const int rows[] = {0, 6, 12, 18, 23};
    COLORREF normal[5], other[5];
    for (int i = 0; i < 5; ++i) {
        normal[i] = WindowPixel(header, 60, rows[i]);
        other[i] = WindowPixel(header, 160, rows[i]);
    }
    Entry(1).PressedItem = 1;
    PaintHeader(record, 1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i]);
        // Black at 30 (top) to white at 120 (bottom) over the item's look.
        const auto overlay = testsupport::GradientAt(0x1E000000, 0x78FFFFFF, (rows[i] + 0.5) / 24);
        EXPECT_TRUE(ColourNear(WindowPixel(header, 60, rows[i]),
                               Blend(normal[i], overlay.colour, overlay.alpha), 4));
        EXPECT_EQ(WindowPixel(header, 160, rows[i]), other[i]);
    }
}

TEST_F(HeaderTest, EachStateHasItsColourAtChosenPixels) {
    using testsupport::GradientAt;
    using testsupport::Layer;
    HWND buttons = PaintedButtonsHeader();  // items (0, 0, 100, 24) and (100, 0, 200, 24)
    HWND flat = Header(0, 20, 70, 320);
    AddItem(flat, "one", 100, HDF_LEFT);
    AddItem(flat, "two", 100, HDF_LEFT);
    AttachHeaders(record, top);
    ASSERT_EQ(ReadProp(flat, "Hw_lbID"), 2);
    // Each layer runs down the item's 24 rows, GDI+ putting a pixel's centre
    // on its whole coordinates; under all of them lies the white glass.
    struct Layers {
        uint32_t from, to;
    };
    const Layers flatBody{0x3C22CADD, 0x0A22CADD}, buttonsBody{0x50FFFFFF, 0x7822CADD};
    const Layers hotOverlay{0x3C22CADD, 0x1E000000}, pressedOverlay{0x1E000000, 0x78FFFFFF};
    const Layers separator{0x3C000000, 0x32FFFFFF};
    enum State { kNormal, kHotFirst, kPressedFirst };
    struct Row {
        const char* what;
        HWND header;
        State state;
        int x, y;
        std::vector<Layers> layers;  // over the glass, bottom first
    };
    const Row rows[] = {
        {"flat body, top", flat, kNormal, 60, 2, {flatBody}},
        {"flat body, bottom", flat, kNormal, 60, 21, {flatBody}},
        {"flat separator", flat, kNormal, 99, 4, {flatBody, separator}},
        {"flat separator, low", flat, kNormal, 199, 20, {flatBody, separator}},
        {"flat body under the mouse: no overlay", flat, kHotFirst, 60, 21, {flatBody}},
        {"flat body pressed: no overlay", flat, kPressedFirst, 60, 21, {flatBody}},
        {"buttons body, top", buttons, kNormal, 60, 2, {buttonsBody}},
        {"buttons body, bottom", buttons, kNormal, 60, 21, {buttonsBody}},
        {"buttons separator", buttons, kNormal, 99, 4, {buttonsBody, separator}},
        {"hot item, top", buttons, kHotFirst, 60, 2, {buttonsBody, hotOverlay}},
        {"hot item, bottom", buttons, kHotFirst, 60, 21, {buttonsBody, hotOverlay}},
        {"hot item's separator", buttons, kHotFirst, 99, 12, {buttonsBody, hotOverlay, separator}},
        {"item beside the hot one", buttons, kHotFirst, 160, 21, {buttonsBody}},
        {"pressed item, top", buttons, kPressedFirst, 60, 2, {buttonsBody, pressedOverlay}},
        {"pressed item, bottom", buttons, kPressedFirst, 60, 21, {buttonsBody, pressedOverlay}},
        {"item beside the pressed one", buttons, kPressedFirst, 160, 2, {buttonsBody}},
    };
    for (const Row& r : rows) {
        SkinnedHeader& e = Entry(static_cast<int>(ReadProp(r.header, "Hw_lbID")));
        e.Hot = r.state == kHotFirst ? 1 : 0;
        e.HotItem = r.state == kHotFirst ? 1 : 0;
        e.PressedItem = r.state == kPressedFirst ? 1 : 0;
        PaintHeader(record, static_cast<int>(ReadProp(r.header, "Hw_lbID")));
        RECT at{};
        GetWindowRect(r.header, &at);
        MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&at), 1);
        COLORREF expected = GlassAt(at.left, at.top, r.x, r.y);
        for (const Layers& l : r.layers)
            expected = Layer(expected, GradientAt(l.from, l.to, r.y / 24.0));
        EXPECT_TRUE(ColourNear(WindowPixel(r.header, r.x, r.y), expected, 3))
            << r.what << " at (" << r.x << ", " << r.y << ")";
    }
}

TEST_F(HeaderTest, LastItemOfAListViewHeaderReachesTheViewsEdge) {
    HWND view = Control(WC_LISTVIEWA, LVS_REPORT, 20, 30, 300, 100);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 100;
    column.pszText = const_cast<char*>("Name");
    SendMessageA(view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    HWND header = FindWindowExA(view, nullptr, WC_HEADERA, nullptr);
    AttachHeaders(record, top);
    RECT client{};
    GetClientRect(header, &client);
    MarkPixel(header, 250, 1, kMarker);
    PaintHeader(record, 1);
    EXPECT_NE(WindowPixel(header, 250, 1), kMarker);
    // Out-of-range entries paint nothing and do not stop the program.
    PaintHeader(record, 2);
    PaintHeader(record + 1, 1);
    PaintHeader(0, 1);
}

// Columns may stand in another order than their numbers, set by the
// program or dragged by the user. Each item then shows its title in its own
// place, and the item standing rightmost (not the last-numbered one) meets
// the rest: a list view's is stretched to the view's edge, a stand-alone
// header shows its base alone right of it. The header is blackened before
// each paint, so only what the paint draws counts.
TEST_F(HeaderTest, ReorderedItemsShowEachTitleInItsOwnPlace) {
    using testsupport::GradientAt;
    using testsupport::Layer;
    // Titles of clearly different widths tell the items apart by their ink.
    const char* const titles[] = {"W", "WW", "WWW", "WWWW"};
    const int order[] = {3, 0, 1, 2};  // the last-numbered item leftmost
    enum How { kViewOrder, kHeaderOrder, kDragged };
    struct Case {
        const char* what;
        bool listView;
        How how;
    };
    const Case cases[] = {
        {"list view, LVM_SETCOLUMNORDERARRAY", true, kViewOrder},
        {"list view, HDM_SETORDERARRAY", true, kHeaderOrder},
        {"list view, a column dragged with the mouse", true, kDragged},
        {"stand-alone header, HDM_SETORDERARRAY", false, kHeaderOrder},
    };
    constexpr int kLeft = 10, kTop = 30, kWide = 380;  // four items of 80, then the rest
    // The ink width of the text in the band x0..x1 of the header's rows.
    auto inkWidth = [](HWND header, int x0, int x1, int h) {
        HDC dc = GetDC(header);
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = 1; y < h - 1; ++y)
                if (IsDark(GetPixel(dc, x, y))) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        ReleaseDC(header, dc);
        return first < 0 ? 0 : last - first + 1;
    };
    for (int transparent : {1, 0}) {
        TransparentControlsFlag = transparent;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", transparent " << transparent);
            HWND host = c.listView ? Control(WC_LISTVIEWA, LVS_REPORT, kLeft, kTop, kWide, 120)
                                   : Header(HDS_BUTTONS, kLeft, kTop, kWide);
            SendMessageA(host, WM_SETFONT,
                         reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
            if (c.listView)
                SendMessageA(host, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP,
                             LVS_EX_HEADERDRAGDROP);
            for (int i = 0; i < 4; ++i) {
                if (!c.listView) {
                    AddItem(host, titles[i], 80, HDF_LEFT);
                    continue;
                }
                LVCOLUMNA column{};
                column.mask = LVCF_TEXT | LVCF_WIDTH;
                column.cx = 80;
                column.pszText = const_cast<char*>(titles[i]);
                SendMessageA(host, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
            }
            HWND header = c.listView ? ListView_GetHeader(host) : host;
            if (c.listView) AttachListControls(record, top);
            AttachHeaders(record, top);
            RECT client{};
            GetClientRect(header, &client);
            ASSERT_EQ(client.right, kWide);
            const int h = client.bottom;
            auto repaint = [&] {
                SmearWindow(header, RGB(0, 0, 0));
                RedrawWindow(host, nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            };
            repaint();
            int width[4];  // each item's ink in its first place
            for (int i = 0; i < 4; ++i) {
                width[i] = inkWidth(header, 80 * i, 80 * i + 77, h);
                ASSERT_GT(width[i], i > 0 ? width[i - 1] + 4 : 0) << "item " << i;
            }

            if (c.how == kViewOrder) {
                SendMessageA(host, LVM_SETCOLUMNORDERARRAY, 4, reinterpret_cast<LPARAM>(order));
            } else if (c.how == kHeaderOrder) {
                SendMessageA(header, HDM_SETORDERARRAY, 4, reinterpret_cast<LPARAM>(order));
            } else {
                ASSERT_TRUE(DragItemToTheLeftEdge(header, 3));
            }
            int now[4] = {};
            SendMessageA(header, HDM_GETORDERARRAY, 4, reinterpret_cast<LPARAM>(now));
            ASSERT_TRUE(std::equal(std::begin(order), std::end(order), now));
            repaint();
            for (int place = 0; place < 4; ++place)
                EXPECT_NEAR(inkWidth(header, 80 * place, 80 * place + 77, h), width[order[place]], 1)
                    << "the title of item " << order[place] << " at " << 80 * place;
            // Right of the items: the rightmost item's body stretched over
            // the base (list view), or the base alone.
            for (int y : {1, h / 2, h - 2})
                for (int x : {321, 350, kWide - 1}) {
                    COLORREF expected =
                        transparent ? GlassAt(kLeft, kTop, x, y) : RGB(255, 255, 255);
                    if (c.listView)  // a list view's header has buttons
                        expected = Layer(expected, GradientAt(0x50FFFFFF, 0x7822CADD, y / double(h)));
                    EXPECT_TRUE(ColourNear(WindowPixel(header, x, y), expected, 3))
                        << "at (" << x << ", " << y << ")";
                }
            DestroyWindow(host);
        }
    }
}

TEST_F(HeaderTest, HoverAndPressFollowTheMouse) {
    HWND header = PaintedButtonsHeader();
    const COLORREF normal = WindowPixel(header, 60, 20);

    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(50, 10));
    EXPECT_EQ(Entry(1).Hot, 1);
    EXPECT_EQ(Entry(1).HotItem, 1);
    EXPECT_EQ(Entry(1).LastHotItem, 1);
    EXPECT_EQ(Record().HotControlClass, 9);
    EXPECT_EQ(Record().PreviousHotEntry, 1);
    const COLORREF hot = WindowPixel(header, 60, 20);
    EXPECT_FALSE(ColourNear(hot, normal, 4)) << "the hot overlay";

    // The divider grip clears the hot look; back in the item paints it again.
    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(98, 10));
    EXPECT_EQ(Entry(1).Hot, 0);
    EXPECT_EQ(Entry(1).HotItem, 0);
    EXPECT_TRUE(ColourNear(WindowPixel(header, 60, 20), normal, 2));
    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(50, 10));
    EXPECT_TRUE(ColourNear(WindowPixel(header, 60, 20), hot, 2));

    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    EXPECT_EQ(Entry(1).Pressed, 1);
    EXPECT_EQ(Entry(1).PressedItem, 1);
    // Moving over another item while pressed does not repaint.
    MarkPixel(header, 150, 20, kMarker);
    SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 10));
    EXPECT_EQ(Entry(1).HotItem, 2);
    EXPECT_EQ(WindowPixel(header, 150, 20), kMarker);
    SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(150, 10));
    ReleaseCapture();
    EXPECT_EQ(Entry(1).Pressed, 0);
    EXPECT_EQ(Entry(1).PressedItem, 0);

    SendMessageA(header, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Entry(1).Hot, 0);
    EXPECT_EQ(Entry(1).HotItem, 0);
    EXPECT_EQ(Entry(1).LastHotItem, 0);
    EXPECT_EQ(Record().PreviousHotEntry, 0);
    EXPECT_TRUE(ColourNear(WindowPixel(header, 60, 20), normal, 2));
}

TEST_F(HeaderTest, HeaderWithoutButtonsFollowsTheMouseWithoutOverlays) {
    HWND header = Header(0, 20, 30, 320);
    AddItem(header, "one", 100, HDF_LEFT);
    AttachHeaders(record, top);
    PaintHeader(record, 1);
    const COLORREF normal = WindowPixel(header, 60, 20);
    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(50, 10));
    EXPECT_EQ(Entry(1).HotItem, 1);
    EXPECT_TRUE(ColourNear(WindowPixel(header, 60, 20), normal, 2));
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    EXPECT_EQ(Entry(1).PressedItem, 1);
    PaintHeader(record, 1);
    EXPECT_TRUE(ColourNear(WindowPixel(header, 60, 20), normal, 2));
    SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(50, 10));
    ReleaseCapture();
}

TEST_F(HeaderTest, MeasureTextWidthGrowsWithTheTextAndIsOneWithoutAFont) {
    const rt::AnsiText face = "宋体";
    const int one = MeasureTextWidth("W", face, 20, 0);
    const int two = MeasureTextWidth("WW", face, 20, 0);
    const int four = MeasureTextWidth("WWWW", face, 20, 0);
    EXPECT_GT(one, 5);
    // Each further letter adds its own width; the padding comes once.
    EXPECT_GT(two - one, 5);
    EXPECT_NEAR(four - two, 2 * (two - one), 3);
    EXPECT_GT(MeasureTextWidth("W", face, 40, 0), one);
    EXPECT_GE(MeasureTextWidth("W", face, 20, 1), one) << "bold is not narrower";
    EXPECT_EQ(MeasureTextWidth("", face, 20, 0), 1);
    EXPECT_EQ(MeasureTextWidth("W", "No Such Face 123", 20, 0), 1);
    EXPECT_EQ(MeasureTextWidth("W", "", 20, 0), 1);
    EXPECT_GT(MeasureTextWidth("文件", "宋体", 12, 0), 12);
}

}  // namespace

