// Skinned buttons moved with SetParent to where their first window's record
// cannot draw them: they are drawn on, by the skin from the record of the
// skinned window they now lie in, or by the system.
#include "fixture.h"

#include <vector>

#include "skin/controls/check_radio.h"
#include "skin/controls/push_button.h"
#include "skin/engine.h"
#include "skin/helpers.h"
#include "skin/record.h"

namespace ctltest {
namespace {

using skin::SkinWindowTable;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kSmear = RGB(0, 255, 0);

// A subclass laid over the skin's procedure after it: hands everything on.
constexpr char kNextProp[] = "CtlaNextProc";
LRESULT CALLBACK SubclassOverSkin(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(reinterpret_cast<WNDPROC>(GetPropA(window, kNextProp)), window,
                           message, wParam, lParam);
}

WNDPROC ProcOf(HWND window) {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
}

class MovedButtonTest : public ControlsTest {
protected:
    skin::SkinEngine& engine() {
        if (!skin::Engine) skin::InstallSkinEngine();
        return *skin::Engine;
    }
    // A visible top-level popup at (x, 400), 300 x 200, that clips its children,
    // so a child drawn by nothing keeps what was on it.
    HWND Popup(int x) {
        HWND w = CreateWindowExA(0, TestClass("CtlaPlainPopup", DefWindowProcA), "",
                                 WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, 400, 300, 200,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        windows_.push_back(w);
        return w;
    }
    // Skins the popup with a picture of one colour, stretched, and lets it render.
    void Skin(HWND w, COLORREF colour) {
        const rt::ByteString picture = SolidPng(8, 8, colour);
        engine().AttachSkin(w, {}, {}, {}, {}, {}, {}, {}, {}, nullptr, &picture, 3);
        Pump();
    }
    // The pixel of the window's cached rendering under (x, y) of control.
    static COLORREF Under(HWND control, int x, int y) {
        const HWND root = GetAncestor(control, GA_ROOT);
        POINT p{x, y};
        MapWindowPoints(control, root, &p, 1);
        return GetPixel(SkinWindowTable[skin::FindWindowRecord(root)].WindowCacheDc, p.x, p.y);
    }
    int SmearedPixels(HWND control) const {
        int n = 0;
        for (COLORREF c : Pixels(control)) n += c == kSmear;
        return n;
    }
    // Repaints the window and its children now, erasing nothing: what a
    // child's own paint leaves undrawn keeps what was on it.
    static void RepaintWhole(HWND window) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    // One point of a button's face and the colour it must show there.
    struct FacePoint {
        const char* what;
        HWND button;
        int x, y;
        COLORREF colour;
    };
    void ExpectFace(const std::vector<FacePoint>& points) const {
        for (const FacePoint& p : points)
            EXPECT_TRUE(Near(Pixel(p.button, p.x, p.y), p.colour, 3))
                << p.what << " at " << p.x << "," << p.y;
    }
    // The procedure the skin replaced is the button's again: on top, or,
    // where another subclass lies over the skin's (mayStayUnder), possibly
    // still reached through the skin's, which then hands everything on to it.
    // A picture button's tip watches the button's mouse through a subclass of
    // its own, and Wine keeps that subclass when the tip goes.
    static void ExpectOwnProcedure(HWND button, WNDPROC own, bool mayStayUnder) {
        const auto replaced = reinterpret_cast<WNDPROC>(GetPropA(button, skin::prop::Hw_hProc));
        if (!mayStayUnder || !replaced) {
            EXPECT_EQ(ProcOf(button), own);
            EXPECT_EQ(replaced, nullptr);
            return;
        }
        EXPECT_NE(ProcOf(button), &skin::ButtonSkinProc) << "the skin's never stays on top";
        EXPECT_EQ(replaced, own);
    }
    static const skin::SkinnedButton* EntryNamedBy(HWND button) {
        const int record = static_cast<int>(skin::ReadProp(button, skin::prop::Hw_FuID));
        const int entry = static_cast<int>(skin::ReadProp(button, skin::prop::Hw_lbID));
        if (!SkinWindowTable.Contains(record)) return nullptr;
        const auto& buttons = SkinWindowTable[record].Buttons;
        if (entry < 1 || entry > buttons.Count()) return nullptr;
        return buttons[entry].Window == button ? &buttons[entry] : nullptr;
    }
};

// The glass push button's layers, 30 px high, with the look at rest.
const Layer kBase = Solid(0x78FFFFFF), kBody = Gradient(0, 29, 0x00FFFFFF, 0x3C808080),
            kGloss = Gradient(0, 15, 0x32FFFFFF, 0x0AFFFFFF), kLine = Solid(0x78000000);

// Window A takes a push button (made a picture button in the second round)
// and another button; the first is moved into skinned window B, the second
// into a plain popup, and A is destroyed before either was painted there.
// A's record goes, and the records after it (B's and C's) move down a
// number. The first button is drawn on from B's record, beside B's own
// button, which keeps its entry; C's button is drawn from C's record, the
// second button by the system as before the skin took it; hovering them
// afterwards works. Each is smeared first, so a button drawn by nothing shows.
TEST_F(MovedButtonTest, ButtonsOutliveTheWindowThatTookThem) {
    // As the application's skin has it: a skinned window answers its
    // buttons' colour request with the hollow brush, so what a button's own
    // procedure erases leaves its face as it was.
    skin::TransparentControlsFlag = 1;
    const COLORREF colourB = RGB(0x20, 0x50, 0x80), colourC = RGB(0x70, 0x30, 0x50);
    for (bool image : {false, true}) {
        SCOPED_TRACE(image ? "image buttons" : "push buttons");
        const LiveCounts before = Live();
        HWND a = Popup(10), b = Popup(330), c = Popup(650), plain = Popup(970);
        HWND moved = Child("BUTTON", BS_PUSHBUTTON, "Moved", 40, 60, 100, image ? 40 : 30, a);
        HWND loose = Child("BUTTON", BS_DEFPUSHBUTTON, "Loose", 40, 120, 100, 30, a);
        HWND stays = Child("BUTTON", BS_PUSHBUTTON, "", 40, 60, 100, 30, c);
        HWND ownOfB = Child("BUTTON", BS_PUSHBUTTON, "", 40, 120, 100, 30, b);
        const WNDPROC looseProc = ProcOf(loose);
        Skin(a, RGB(0x60, 0x20, 0x20));
        Skin(b, colourB);
        Skin(c, colourC);
        ASSERT_NE(EntryNamedBy(moved), nullptr);
        ASSERT_NE(EntryNamedBy(loose), nullptr);
        HWND tip = nullptr;
        if (image) {
            ASSERT_EQ(engine().SetButtonImage(moved, SolidPng(8, 8, kRed), 1), 1);
            ASSERT_EQ(engine().SetButtonImage(loose, SolidPng(8, 8, kRed), 1, "tip"), 1);
            tip = EntryNamedBy(loose)->Tooltip.GetHwnd();
            ASSERT_TRUE(IsWindow(tip));
        }
        SetParent(moved, b);
        SetParent(loose, plain);
        DestroyWindow(a);
        Pump();

        // The records left are whole, B's holding the moved button.
        const int recordB = skin::FindWindowRecord(b), recordC = skin::FindWindowRecord(c);
        ASSERT_GT(recordB, 0);
        ASSERT_GT(recordC, 0);
        EXPECT_EQ(skin::ReadProp(b, skin::prop::Hw_lbID), recordB);
        EXPECT_EQ(skin::ReadProp(c, skin::prop::Hw_lbID), recordC);
        EXPECT_EQ(skin::ReadProp(moved, skin::prop::Hw_FuID), recordB);
        EXPECT_EQ(skin::ReadProp(stays, skin::prop::Hw_FuID), recordC);
        const skin::SkinnedButton* movedEntry = EntryNamedBy(moved);
        EXPECT_NE(movedEntry, nullptr);
        if (movedEntry)
            EXPECT_EQ(movedEntry->Kind, image ? skin::kImageButton : skin::kPushButton);
        EXPECT_NE(EntryNamedBy(stays), nullptr);
        EXPECT_EQ(skin::ReadProp(ownOfB, skin::prop::Hw_lbID), 1) << "B's own button keeps its entry";
        EXPECT_NE(EntryNamedBy(ownOfB), nullptr);
        // The button in the plain popup is the system's again.
        EXPECT_EQ(GetWindowLongA(loose, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
        ExpectOwnProcedure(loose, looseProc, image);
        EXPECT_EQ(GetPropA(loose, skin::prop::Hw_lbID), nullptr);
        EXPECT_EQ(GetPropA(loose, skin::prop::Hw_FuID), nullptr);
        if (image) EXPECT_FALSE(IsWindow(tip)) << "the picture button's tip goes with its skin";

        for (HWND button : {moved, loose, stays, ownOfB}) Smear(button, kSmear);
        for (HWND window : {b, c, plain}) RepaintWhole(window);
        for (HWND button : {moved, loose, stays, ownOfB}) EXPECT_EQ(SmearedPixels(button), 0);
        std::vector<FacePoint> face = {
            {"C's button, gloss", stays, 8, 6, Lay(Under(stays, 8, 6), {kBase, kBody, kGloss}, 6)},
            {"B's own button, gloss", ownOfB, 8, 6,
             Lay(Under(ownOfB, 8, 6), {kBase, kBody, kGloss}, 6)},
            {"C's button, top line", stays, 50, 0,
             Lay(Under(stays, 50, 0), {kBase, kBody, kGloss, kLine}, 0)},
            {"the plain popup's button, face", loose, 8, 8, GetSysColor(COLOR_BTNFACE)},
        };
        if (image) {
            // The picture, 32 px, 3 px from the left; nothing else at the edge.
            face.push_back({"picture", moved, 10, 20, kRed});
            face.push_back({"left of the picture", moved, 1, 20, Under(moved, 1, 20)});
        } else {
            face.push_back({"corner", moved, 0, 0, Under(moved, 0, 0)});
            face.push_back(
                {"gloss", moved, 8, 6, Lay(Under(moved, 8, 6), {kBase, kBody, kGloss}, 6)});
            face.push_back(
                {"below the gloss", moved, 8, 20, Lay(Under(moved, 8, 20), {kBase, kBody}, 20)});
            face.push_back({"top line", moved, 50, 0,
                            Lay(Under(moved, 50, 0), {kBase, kBody, kGloss, kLine}, 0)});
        }
        ExpectFace(face);
        EXPECT_TRUE(Near(Under(moved, 1, 20), colourB, 3)) << "drawn over B's picture";

        // Hover: the moved button is hot in B's record; the others just take it.
        SendMessageA(moved, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(SkinWindowTable[recordB].HotEntry, skin::ReadProp(moved, skin::prop::Hw_lbID));
        SendMessageA(moved, WM_MOUSELEAVE, 0, 0);
        for (HWND button : {loose, stays}) {
            SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
            SendMessageA(button, WM_MOUSELEAVE, 0, 0);
        }
        EXPECT_TRUE(Near(Pixel(loose, 8, 8), GetSysColor(COLOR_BTNFACE), 3));

        for (HWND window : {b, c, plain}) DestroyWindow(window);
        Pump();
        EXPECT_EQ(Live(), before);
    }
}

// A skinned button moved where the skin cannot draw it, a plain popup or a
// plain panel inside the skinned window, whose WM_DRAWITEM reaches nothing:
// from its next paint the system draws it, as before the skin took it. Its
// own type comes back, and the procedure under the skin's (while the skin's
// is on top; under a later subclass the skin's stays and hands everything
// on); a picture button's tip goes, and the entry is emptied. Each button is
// smeared first, so a button drawn by nothing shows.
TEST_F(MovedButtonTest, AButtonMovedWhereTheSkinCannotDrawItIsDrawnByTheSystem) {
    enum class Take { Push, Image, Check };
    struct Case {
        const char* what;
        DWORD style;
        Take take;
        bool intoPanel, subclassOver;
    };
    const Case cases[] = {
        {"push button into a plain popup", BS_DEFPUSHBUTTON, Take::Push, false, false},
        {"image button into a plain popup", BS_PUSHBUTTON, Take::Image, false, false},
        {"push button into a plain panel", BS_PUSHBUTTON, Take::Push, true, false},
        {"image button under a later subclass", BS_PUSHBUTTON, Take::Image, false, true},
        {"check box into a plain popup", BS_AUTOCHECKBOX, Take::Check, false, false},
    };
    HWND plain = Popup(600);
    HWND panel = CreateWindowExA(0, TestClass("CtlaPlainPanel", DefWindowProcA), "",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 200, 150, 200, 100,
                                 window_, nullptr, GetModuleHandleA(nullptr), nullptr);
    windows_.push_back(panel);
    const LiveCounts before = Live();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND b = Child("BUTTON", c.style, "", 20, 20, 100, 30);
        const WNDPROC own = ProcOf(b);
        skin::AttachPushButtons(record_, window_);
        skin::AttachCheckAndRadioButtons(record_, window_);
        const int entry = skin::FindButtonEntry(record_, b);
        ASSERT_GT(entry, 0);
        HWND tip = nullptr;
        if (c.take == Take::Image) {
            ASSERT_EQ(engine().SetButtonImage(b, SolidPng(8, 8, kRed), 1, "tip"), 1);
            tip = SkinWindowTable[record_].Buttons[entry].Tooltip.GetHwnd();
            ASSERT_TRUE(IsWindow(tip));
        }
        if (c.subclassOver) {
            SetPropA(b, kNextProp, reinterpret_cast<HANDLE>(GetWindowLongPtrA(b, GWLP_WNDPROC)));
            SetWindowLongPtrA(b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassOverSkin));
        }
        Redraw(b);
        ASSERT_FALSE(Near(Pixel(b, 8, 8), GetSysColor(COLOR_BTNFACE), 3)) << "skinned first";

        const HWND target = c.intoPanel ? panel : plain;
        SetParent(b, target);
        Pump();
        Smear(b, kSmear);
        RepaintWhole(target);
        EXPECT_EQ(SmearedPixels(b), 0);
        // The face away from the caption, the frame and the check box's mark.
        EXPECT_TRUE(Near(Pixel(b, c.take == Take::Check ? 80 : 8, 8), GetSysColor(COLOR_BTNFACE), 3));

        EXPECT_EQ(GetWindowLongA(b, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(c.style));
        EXPECT_EQ(skin::FindButtonEntry(record_, b), 0);
        EXPECT_EQ(GetPropA(b, skin::prop::Hw_lbID), nullptr);
        EXPECT_EQ(GetPropA(b, skin::prop::Hw_FuID), nullptr);
        if (c.subclassOver) {
            EXPECT_EQ(ProcOf(b), &SubclassOverSkin);
            EXPECT_EQ(GetPropA(b, skin::prop::Hw_hProc), own);
        } else {
            ExpectOwnProcedure(b, own, c.take == Take::Image);
        }
        if (tip) EXPECT_FALSE(IsWindow(tip));

        // Hover goes to the system's button alone.
        SendMessageA(b, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        SendMessageA(b, WM_MOUSELEAVE, 0, 0);
        EXPECT_TRUE(Near(Pixel(b, c.take == Take::Check ? 80 : 8, 8), GetSysColor(COLOR_BTNFACE), 3));
        DestroyWindow(b);
        Pump();
    }
    EXPECT_EQ(Live(), before);
}

}  // namespace
}  // namespace ctltest
