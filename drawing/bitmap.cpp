/*
 * Wraps a GDI+ bitmap handle, `subHandle_`, with calls that make it from files, bytes, pixel
 * memory, a graphics, GDI objects, icons or resources, and that read and write its pixels, lock
 * its bits and turn it. `subHandle_` is set in `OnSetDerivedNative`, which
 * `ImageObject::OnSetNative` calls with the handle it stores. A bitmap made from a file or from
 * bytes keeps those bytes in `OwnStream`; `Dispose` releases them only after the native bitmap.
 * `Copy` passes the bytes to `SourceOfCopy`, so the copy gets bytes of its own. `Rotate` draws
 * this bitmap into a new one through a rotation matrix and hands the new handle to the target,
 * with `RotatedSize` picking the size when none is given.
 */
#include <cmath>

#include "drawing/drawing.h"
#include "drawing/gdiplus_calls.h"
#include "drawing/encoders.h"
#include "drawing/image_copy.h"

namespace drw {

using namespace calls;

// `Dispose` returns at once when there is no handle and then releases nothing, so both streams are
// also released here; the native bitmap always goes before the memory it may read.
void BitmapObject::Destroy() {
    Dispose();
    OwnStream.Release();
    Stream.Release();
}
// An empty bitmap gives an empty copy. A bitmap without kept bytes (made from pixels, a graphics,
// a GDI object or a resource) is cloned by GDI+. Otherwise the copy loads the chosen bytes, and
// `SelectIn` picks the frame matching this bitmap's active frame.
std::unique_ptr<BitmapObject> BitmapObject::Copy() const {
    auto copy = std::make_unique<BitmapObject>();
    if (!subHandle_) return copy;
    // As an image's copy: bytes of its own for a bitmap read from bytes or
    // from a file.
    if (OwnStream.GetMemory()) {
        // `SourceOfCopy` reads the image through non-const calls such as `GetType`, hence the
        // `const_cast`.
        const CopySource from = SourceOfCopy(const_cast<BitmapObject&>(*this), OwnStream);
        // When the copy cannot load the bytes it stays empty; no clone is tried in that case.
        if (copy->FromBytes(from.bytes)) from.SelectIn(*copy);
    } else
        Clone(*copy);
    return copy;
}
void BitmapObject::OnSetDerivedNative(void* h) { subHandle_ = static_cast<Gdiplus::GpBitmap*>(h); }

int BitmapObject::Dispose() {
    if (!subHandle_) return 0;
    const int ok = Kill(*this, subHandle_, gp::GdipDisposeImage);
    OwnStream.Release();   // the bytes go only after the bitmap that reads them
    return ok;
}
int BitmapObject::FromFile(const AnsiText& name, Opt<int> icm) { return FromFileW(ToWideText(name), icm); }
int BitmapObject::FromFileW(const ByteString& name, Opt<int> icm) {
    const ByteString w = Terminated(name);
    const int ok = icm.value ? Make(*this, subHandle_, gp::GdipCreateBitmapFromFileICM, WidePtr(w))
                             : Make(*this, subHandle_, gp::GdipCreateBitmapFromFile, WidePtr(w));
    // Runs whether or not the load worked, so bytes of an earlier load never outlive it.
    KeepBytesOfFile(OwnStream, ok != 0, w);
    return ok;
}
int BitmapObject::FromBytes(const ByteString& bytes, Opt<int> icm) {
    IStream* stream = OwnStream.CreateFromBytes(bytes);
    return icm.value ? Make(*this, subHandle_, gp::GdipCreateBitmapFromStreamICM, stream)
                     : Make(*this, subHandle_, gp::GdipCreateBitmapFromStream, stream);
}

int BitmapObject::CreateFromScan0(int width, int height, int stride, int format, void* scan0) {
    return Make(*this, subHandle_, gp::GdipCreateBitmapFromScan0, width, height, stride, format, scan0);
}
// Stride 0 and no memory make GDI+ allocate the pixels itself; without a format the bitmap is
// 32bppARGB.
int BitmapObject::Create(int width, int height, Opt<int> format) {
    return CreateFromScan0(width, height, 0, format.Or(PixelFormat32bppARGB), nullptr);
}
int BitmapObject::CreateFromGraphics(int width, int height, const GraphicsObject& g) {
    return Make(*this, subHandle_, gp::GdipCreateBitmapFromGraphics, width, height, N(g));
}
int BitmapObject::CreateFromGdiDib(const BITMAPINFO* info, void* bits) {
    return Make(*this, subHandle_, gp::GdipCreateBitmapFromGdiDib, info, bits);
}
int BitmapObject::CreateFromHBITMAP(HBITMAP bitmap, HPALETTE palette) {
    return Make(*this, subHandle_, gp::GdipCreateBitmapFromHBITMAP, bitmap, palette);
}
int BitmapObject::FromHICON(HICON icon) { return Make(*this, subHandle_, gp::GdipCreateBitmapFromHICON, icon); }
int BitmapObject::CreateFromResource(HINSTANCE instance, const AnsiText& name) {
    const ByteString w = ToWideText(name);
    return Make(*this, subHandle_, gp::GdipCreateBitmapFromResource, instance, WidePtr(w));
}

HBITMAP BitmapObject::GetHBITMAP(Opt<ARGB> background) {
    HBITMAP bitmap = nullptr;
    // The handle stays null when the call fails. Any `HBITMAP` made belongs to the caller, who
    // must delete it.
    Act(gp::GdipCreateHBITMAPFromBitmap, subHandle_, &bitmap, background.value);
    return bitmap;
}
HICON BitmapObject::CreateHICON() { return Get<HICON>(gp::GdipCreateHICONFromBitmap, subHandle_); }
int BitmapObject::CloneArea(const RectF& a, int format, BitmapObject& target) const {
    return Hand<Gdiplus::GpBitmap>(target, gp::GdipCloneBitmapArea, a.x, a.y, a.width, a.height, format, subHandle_);
}
int BitmapObject::CloneAreaI(const Rect& a, int format, BitmapObject& target) const {
    return Hand<Gdiplus::GpBitmap>(target, gp::GdipCloneBitmapAreaI, a.x, a.y, a.width, a.height, format,
                                   subHandle_);
}
int BitmapObject::LockBits(const Rect& area, unsigned flags, int format, Gdiplus::BitmapData& data) {
    return Act(gp::GdipBitmapLockBits, subHandle_, Gp(&area), flags, format, &data);
}
int BitmapObject::UnlockBits(Gdiplus::BitmapData& data) { return Act(gp::GdipBitmapUnlockBits, subHandle_, &data); }

ARGB BitmapObject::GetPixel(int x, int y) { return Get<Gdiplus::ARGB, ARGB>(gp::GdipBitmapGetPixel, subHandle_, x, y); }
int BitmapObject::SetPixel(int x, int y, ARGB colour) { return Act(gp::GdipBitmapSetPixel, subHandle_, x, y, colour); }
int BitmapObject::SetResolution(float dpiX, float dpiY) {
    return Act(gp::GdipBitmapSetResolution, subHandle_, dpiX, dpiY);
}
int BitmapObject::ApplyEffect(const EffectObject& effect, const RECT* area) {
    // Effects came with a later GDI+ than the import library knows: look the
    // function up, and answer NotImplemented where this GDI+ has none.
    using ApplyEffectFn = decltype(&gp::GdipBitmapApplyEffect);
    // Looked up once, on the first call; `gdiplus.dll` is already loaded for the imported calls,
    // so `GetModuleHandleA` finds it.
    static const auto apply = reinterpret_cast<ApplyEffectFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("gdiplus.dll"), "GdipBitmapApplyEffect")));
    if (!apply) return Keep(Gdiplus::NotImplemented);
    // GDI+ takes a non-const `RECT*`, so a copy is passed; a null area means the whole bitmap.
    RECT copy = area ? *area : RECT{};
    return Act(apply, subHandle_, effect.effect, area ? &copy : nullptr, FALSE, nullptr, nullptr);
}

namespace {
// A GDI+ matrix released on every path.
struct Matrix {
    Gdiplus::GpMatrix* m = nullptr;
    Matrix() { gp::GdipCreateMatrix(&m); }
    ~Matrix() { if (m) gp::GdipDeleteMatrix(m); }
};
}  // namespace

int BitmapObject::Rotate(float angle, BitmapObject& target, Opt<ARGB> background, Opt<int> interpolation,
                         Opt<SIZE> size) {
    const int w0 = static_cast<int>(GetWidth()), h0 = static_cast<int>(GetHeight());
    // The angle is cut to whole degrees only for the size: 30.7 degrees is sized as 30 degrees but
    // drawn at 30.7.
    const SIZE out = size.given ? size.value : RotatedSize(w0, h0, static_cast<int>(angle));
    BitmapObject made;   // disposed by its destructor if anything on the way fails
    // Any early return leaves `target` as it was.
    if (!made.Create(out.cx, out.cy, PixelFormat32bppARGB)) return 0;
    // With equal resolution, `DrawImage` at 0,0 draws the source at its pixel size rather than
    // scaled by a DPI ratio.
    made.SetResolution(GetHorizontalResolution(), GetVerticalResolution());
    GraphicsObject g;
    if (!g.FromImage(made)) return 0;
    // Filled before drawing, so the corners the turned picture leaves bare take this colour
    // instead of what `Create` left there.
    if (background.given) {
        SolidBrushObject fill;
        fill.Create(background.value);
        g.FillRectangle(fill, 0, 0, static_cast<float>(out.cx), static_cast<float>(out.cy));
    }
    if (interpolation.given) g.SetInterpolationMode(interpolation.value);
    {
        Matrix turn;
        if (!turn.m) return 0;
        // Source centre to the origin, rotate, origin to the target centre.
        gp::GdipTranslateMatrix(turn.m, -w0 / 2.0f, -h0 / 2.0f, Gdiplus::MatrixOrderAppend);
        gp::GdipRotateMatrix(turn.m, angle, Gdiplus::MatrixOrderAppend);
        gp::GdipTranslateMatrix(turn.m, out.cx / 2.0f, out.cy / 2.0f, Gdiplus::MatrixOrderAppend);
        if (!g.SetWorldTransform(turn.m)) return 0;
    }
    if (!g.DrawImage(*this, 0, 0)) return 0;
    // The graphics goes before the handle leaves `made`, so nothing still draws on the bitmap the
    // target receives.
    g.Delete();
    // The new bitmap changes owner without being deleted.
    void* h = made.GetNative();
    made.SetNative(nullptr);
    if (target.GetNative()) NotedOverwrite();
    target.SetNative(h);
    return 1;
}

SIZE BitmapObject::RotatedSize(int width, int height, int angleDegrees) {
    // Pixel centres of the corners at +-(w-1)/2, +-(h-1)/2; the box around
    // the rotated centres plus one pixel covers the rotated pixels.
    const double a = angleDegrees * 3.14159265358979323846 / 180.0;
    const double hx = (width - 1) / 2.0, hy = (height - 1) / 2.0;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const double bx = hx * c + hy * s, by = hx * s + hy * c;
    SIZE out;
    // The 1e-7 absorbs rounding: cos 90 degrees is not exactly 0 in double, so 2*bx lands just
    // over 1 and `ceil` would add a pixel.
    out.cx = static_cast<LONG>(std::ceil(2 * bx - 1e-7)) + 1;
    out.cy = static_cast<LONG>(std::ceil(2 * by - 1e-7)) + 1;
    return out;
}

}  // namespace drw
