// Images, bitmaps, the memory stream, the encoder lookup and GUID texts.
#include <cstring>
#include <utility>

#include "drawing/encoders.h"
#include "drawing/test_hooks.h"
#include "tests/drawing/drawing_fixture.h"

using namespace drw;

namespace drwtest {
namespace {

using Images = DrawingTest;

// Loads the 5 x 3 sample PNG and saves it to bytes in PNG format. The saved bytes must then load
// into a second image with the same width and height.
TEST_F(Images, PngSavedToBytesLoadsBackWithTheSameSize) {
    ImageObject image;
    ASSERT_EQ(image.LoadFromBytes(SmallPng()), 1);
    EXPECT_EQ(image.GetRawFormat(), ImageFormatPNG);
    const ByteString png = image.SaveToBytes(AnsiText(ImageFormatPNG));
    ASSERT_GT(png.size(), 8u);
    // A PNG signature starts with byte 0x89 and then "PNG", so the second byte is 'P'.
    EXPECT_EQ(png[1], 'P');
    // The format omitted: the image's own format, PNG again.
    EXPECT_FALSE(image.SaveToBytes().empty());
    ImageObject again;
    ASSERT_EQ(again.LoadFromBytes(png), 1);
    EXPECT_EQ(again.GetWidth(), 5u);
    EXPECT_EQ(again.GetHeight(), 3u);
}

// Format texts match encoders case-sensitively. The PNG format text in lower case finds no
// encoder, and a bitmap saved with it gives no bytes.
TEST_F(Images, FormatTextsCompareExactly) {
    AnsiText lower = ImageFormatPNG;
    // Only letters change. The cast to unsigned char keeps negative char values out of
    // std::tolower.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(FindEncoderClsid(lower), "");
    EXPECT_NE(FindEncoderClsid(ImageFormatPNG), "");
    BitmapObject bitmap;
    bitmap.Create(4, 4);
    EXPECT_TRUE(bitmap.SaveToBytes(lower).empty());

    // ListEncoders fills the array and returns how many records it holds, so the return value must
    // equal Count().
    CountedArray<EncoderRecord> encoders;
    const int n = ListEncoders(encoders);
    EXPECT_GE(n, 1);
    EXPECT_EQ(encoders.Count(), n);
    bool png = false;
    for (const EncoderRecord& e : encoders)
        if (e.FormatID == ImageFormatPNG) png = e.MimeType == "image/png";
    EXPECT_TRUE(png);
}

// GuidToText reads a GUID's 16 bytes as they lie in memory, the layout the GDI+ constants have,
// and TextToGuid turns the text back into those bytes. Text that does not parse yields 16 zero
// bytes.
TEST_F(Images, GuidTexts) {
    const GUID pngFormat = Gdiplus::ImageFormatPNG;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&pngFormat);
    EXPECT_EQ(GuidToText(ByteString(p, p + 16)), ImageFormatPNG);
    const GUID bmpFormat = Gdiplus::ImageFormatBMP;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&bmpFormat);
    EXPECT_EQ(TextToGuid(ImageFormatBMP), ByteString(b, b + 16));
    EXPECT_EQ(TextToGuid("not a guid"), ByteString(16, 0));
    // Fewer than 16 bytes read as zero-padded, never past the bytes.
    EXPECT_EQ(GuidToText(ByteString{0x01}), "{00000001-0000-0000-0000-000000000000}");
}

// Dispose returns 1 when it freed an image and 0 when nothing was left, so the second call just
// reports 0. Afterwards the native handle is null and the width reads 0.
TEST_F(Images, DisposeFreesTheImageThenItsBytesAndIsSafeTwice) {
    ImageObject image;
    ASSERT_EQ(image.LoadFromBytes(SmallPng()), 1);
    EXPECT_EQ(image.Dispose(), 1);
    EXPECT_EQ(image.GetNative(), nullptr);
    EXPECT_EQ(image.GetWidth(), 0u);
    EXPECT_EQ(image.Dispose(), 0);
}

// Create makes an ARGB bitmap. GetPixel gives 0 for coordinates outside it instead of failing, and
// GetHBITMAP hands out a new GDI bitmap that the caller deletes.
TEST_F(Images, BitmapPixelsAndHbitmap) {
    BitmapObject bitmap;
    ASSERT_EQ(bitmap.Create(4, 3), 1);
    EXPECT_EQ(bitmap.GetPixel(1, 1), 0u);   // a blank ARGB bitmap is transparent
    EXPECT_EQ(bitmap.SetPixel(2, 1, 0xFF336699), 1);
    EXPECT_EQ(bitmap.GetPixel(2, 1), 0xFF336699u);
    EXPECT_EQ(bitmap.GetPixel(40, 40), 0u);  // outside: 0
    HBITMAP hbm = bitmap.GetHBITMAP();
    ASSERT_NE(hbm, nullptr);
    BITMAP info{};
    GetObjectA(hbm, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 3);
    DeleteObject(hbm);
    // GetObjectType returns 0 once the handle no longer names a GDI object, which proves the
    // DeleteObject took effect.
    EXPECT_EQ(GetObjectType(hbm), 0u);
    // The inherited image operations see the same bitmap.
    EXPECT_EQ(bitmap.GetWidth(), 4u);
    // Flipping a 4-wide bitmap along X moves column x to column 3 - x, so the pixel set at (2, 1)
    // is now read at (1, 1).
    EXPECT_EQ(bitmap.RotateFlip(Gdiplus::RotateNoneFlipX), 1);
    EXPECT_EQ(bitmap.GetPixel(1, 1), 0xFF336699u);
}

// The background of transparent pixels is ARGB 0 when none is given, else
// the one given.
TEST_F(Images, HbitmapBackgroundOfTransparentPixels) {
    BitmapObject bitmap;
    // Left pixel transparent, right pixel opaque red: one transparent pixel to check against each
    // background, and one opaque pixel that must not change.
    ASSERT_EQ(bitmap.Create(2, 1), 1);   // (0, 0) stays transparent
    bitmap.SetPixel(1, 0, 0xFFFF0000);
    struct Case {
        const char* name;
        Opt<ARGB> background;
        uint32_t transparent;
    };
    // With no background the transparent pixel comes out black (ARGB 0). With opaque green it
    // comes out green.
    const Case cases[] = {{"omitted", {}, 0x00000000}, {"green", Opt<ARGB>(0xFF00FF00), 0xFF00FF00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP hbm = bitmap.GetHBITMAP(c.background);
        ASSERT_NE(hbm, nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = 2;
        // A negative height asks for a top-down DIB. With one row, pixels[0] is x = 0 and
        // pixels[1] is x = 1.
        info.bmiHeader.biHeight = -1;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        // The marker value is left in any pixel that GetDIBits does not write, so a skipped pixel
        // fails the check.
        uint32_t pixels[2] = {0x12345678, 0x12345678};
        HDC screen = GetDC(nullptr);
        // GetDIBits returns the number of scan lines it copied, which is the single row here.
        EXPECT_EQ(GetDIBits(screen, hbm, 0, 1, pixels, &info, DIB_RGB_COLORS), 1);
        ReleaseDC(nullptr, screen);
        DeleteObject(hbm);
        // Only the low 24 bits (the colour) are compared, not the top byte. Red 0xFFFF0000 reads
        // back as 0x00FF0000 in a 32-bpp DIB word.
        EXPECT_EQ(pixels[0] & 0xFFFFFF, c.transparent & 0xFFFFFF) << std::hex << pixels[0];
        EXPECT_EQ(pixels[1] & 0xFFFFFF, 0xFF0000u) << std::hex << pixels[1];
    }
}

// RotatedSize gives the size that holds a w x h picture turned by the angle in degrees. At 90 the
// sides swap. 11 x 11 at 45 spans 11·cos45 + 11·sin45 ≈ 15.56 each way and expects 16, while 1 x 1
// spans ≈ 1.41 and expects 1.
TEST_F(Images, RotatedSizeKeepsEveryPixel) {
    struct Case { int w, h, angle; LONG cx, cy; };
    const Case cases[] = {{10, 6, 0, 10, 6}, {10, 6, 90, 6, 10}, {10, 6, 180, 10, 6}, {1, 1, 45, 1, 1},
                          {11, 11, 45, 16, 16}};
    for (const Case& c : cases) {
        const SIZE s = BitmapObject::RotatedSize(c.w, c.h, c.angle);
        EXPECT_EQ(s.cx, c.cx) << c.w << "x" << c.h << " at " << c.angle;
        EXPECT_EQ(s.cy, c.cy) << c.w << "x" << c.h << " at " << c.angle;
    }
    BitmapObject source, turned;
    source.Create(6, 2);
    source.SetPixel(0, 0, 0xFFFF0000);
    // Rotate writes into a separate target bitmap, so the 6 x 2 source comes out as a 2 x 6 turned
    // bitmap.
    ASSERT_EQ(source.Rotate(90, turned), 1);
    EXPECT_EQ(turned.GetWidth(), 2u);
    EXPECT_EQ(turned.GetHeight(), 6u);
}

TEST_F(Images, MemoryStreamBlocks) {
    MemoryStreamObject empty;
    // Called with no bytes, it still makes a stream over an empty block.
    ASSERT_NE(empty.CreateFromBytes(), nullptr);
    EXPECT_EQ(empty.GetBlockSize(), 0u);
    EXPECT_TRUE(empty.ReadAll().empty());

    // A size beyond the bytes: the copy stops at the bytes, the rest is zero.
    MemoryStreamObject padded;
    // The second argument is the block size. Three bytes are copied into a 6-byte block, and the
    // other three stay zero.
    padded.CreateFromBytes(ByteString{1, 2, 3}, size_t{6});
    EXPECT_EQ(padded.ReadAll(), (ByteString{1, 2, 3, 0, 0, 0}));
    // A second CreateFromBytes replaces the first block. A size of 1 keeps only the first of the
    // two bytes.
    padded.CreateFromBytes(ByteString{9, 8}, size_t{1});
    EXPECT_EQ(padded.ReadAll(), ByteString{9});

    // Copy makes its own block, so the handles differ while the contents match.
    auto copy = padded.Copy();
    EXPECT_NE(copy->GetMemory(), padded.GetMemory());
    EXPECT_EQ(copy->ReadAll(), ByteString{9});
}

// When stream creation fails after the block is allocated, CreateFromBytes returns null but still
// holds the block, and Release must free it anyway.
TEST_F(Images, ReleaseFreesTheBlockEvenWhenNoStreamWasMade) {
    MemoryStreamObject stream;
    // Set just before the call, so that the stream creation inside CreateFromBytes is the one that
    // fails.
    test_hooks::failNextStreamCreation = true;
    EXPECT_EQ(stream.CreateFromBytes(ByteString{1, 2, 3}), nullptr);
    HGLOBAL block = stream.GetMemory();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(stream.GetStream(), nullptr);
    stream.Release();
    EXPECT_EQ(stream.GetMemory(), nullptr);
    // GlobalFlags reports GMEM_INVALID_HANDLE for a handle that is no longer allocated.
    EXPECT_EQ(GlobalFlags(block), static_cast<UINT>(GMEM_INVALID_HANDLE));
}

// The block turns the set into GDI+ EncoderParameters, capping NumberOfValues at the whole values
// the bytes hold. Long is 4 bytes: 5 values in 4 bytes gives 1, and 2 in 7 bytes gives 1. Short is
// 2 bytes: 3 in 6 gives 3. Rational is 8 and RationalRange 16, so each gets 1. Byte is 1: 9 in 4
// gives 4. A count of 0 stays 0.
TEST_F(Images, EncoderParametersNeverPromiseMoreValuesThanTheirBytes) {
    // GDI+ reads NumberOfValues values of the type from the value address.
    struct Case {
        ULONG type;
        uint32_t number;
        size_t bytes;
        ULONG handed;
    };
    const Case cases[] = {
        {Gdiplus::EncoderParameterValueTypeLong, 1, 4, 1},
        {Gdiplus::EncoderParameterValueTypeLong, 5, 4, 1},
        {Gdiplus::EncoderParameterValueTypeLong, 2, 7, 1},
        {Gdiplus::EncoderParameterValueTypeLong, 1, 0, 0},
        {Gdiplus::EncoderParameterValueTypeShort, 3, 6, 3},
        {Gdiplus::EncoderParameterValueTypeRational, 2, 8, 1},
        {Gdiplus::EncoderParameterValueTypeRationalRange, 1, 16, 1},
        {Gdiplus::EncoderParameterValueTypeByte, 9, 4, 4},
        {Gdiplus::EncoderParameterValueTypeASCII, 0, 4, 0},
    };
    for (const Case& c : cases) {
        EncoderParameterSet set;
        EncoderParameterRecord r;
        r.Guid = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";   // the quality parameter
        r.Type = c.type;
        r.NumberOfValues = c.number;
        // Filler bytes: only their number matters to the cap.
        r.Value = ByteString(c.bytes, 0x5A);
        set.Parameters.Append(r);
        // Count is set beside the appended record; the block reports a Count of 1.
        set.Count = 1;
        // The block is built from a pointer to the set, which lives for the rest of the loop pass.
        const EncoderParameterBlock block(&set);
        ASSERT_NE(block.Get(), nullptr);
        ASSERT_EQ(block.Get()->Count, 1u);
        EXPECT_EQ(block.Get()->Parameter[0].NumberOfValues, c.handed)
            << "type " << c.type << ", " << c.number << " values in " << c.bytes << " bytes";
        EXPECT_EQ(block.Get()->Parameter[0].Type, c.type);
    }
}

// GetClip copies the graphics clip into the region, giving an empty RegionObject a region first.
// The bounds equal 2, 3, 5, 7, so SetClipRect takes x, y, width and height.
TEST_F(Images, ClipIsCopiedIntoARegion) {
    MemoryCanvas canvas(20, 20);
    GraphicsObject g;
    g.FromHdc(canvas.dc());
    g.SetClipRect(2, 3, 5, 7);
    RegionObject clip;   // empty: receives a region first
    ASSERT_EQ(g.GetClip(clip), 1);
    const RectF bounds = clip.GetBounds(g);
    EXPECT_EQ(bounds.x, 2.0f);
    EXPECT_EQ(bounds.y, 3.0f);
    EXPECT_EQ(bounds.width, 5.0f);
    EXPECT_EQ(bounds.height, 7.0f);
}

}  // namespace
}  // namespace drwtest

namespace drwtest {
namespace {

// The block an image or bitmap read from bytes keeps them in.
struct ImageWithBlock : ImageObject {
    // Gives tests the handle of the global block that the image's Stream member keeps, which a
    // derived type can reach.
    HGLOBAL Block() const { return Stream.GetMemory(); }
};
// A handle that has been freed makes GlobalFlags return GMEM_INVALID_HANDLE.
bool Freed(HGLOBAL block) { return GlobalFlags(block) == static_cast<UINT>(GMEM_INVALID_HANDLE); }

// Dispose frees both the image and the global block holding its loaded bytes, and clears the
// handle it kept.
TEST_F(Images, DisposeFreesTheBlockTheBytesWereKeptIn) {
    ImageWithBlock image;
    ASSERT_EQ(image.LoadFromBytes(SmallPng()), 1);
    const HGLOBAL block = image.Block();
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(Freed(block));
    EXPECT_EQ(image.Dispose(), 1);
    EXPECT_EQ(image.Block(), nullptr);
    EXPECT_TRUE(Freed(block));
}

// A 4 x 2 32-bpp BMP, all blue, whose fourth bytes are 0.
ByteString BlueBmp() {
    // The file is 86 bytes: a 14-byte file header, a 40-byte info header, and 4 x 2 pixels of 4
    // bytes each. The words after "BM" are the file size, a reserved 0, the pixel offset 54, the
    // header size 40, width 4, and height -2 for top-down rows. Next come planes 1 and 32 bits
    // packed into one little-endian word, then no compression. The other header fields stay zero.
    ByteString bmp(54 + 4 * 2 * 4, 0);
    const uint32_t header[] = {static_cast<uint32_t>(bmp.size()), 0, 54, 40, 4,
                               static_cast<uint32_t>(-2), 1 | (32u << 16), 0};
    bmp[0] = 'B';
    bmp[1] = 'M';
    std::memcpy(&bmp[2], header, sizeof header);
    // Each pixel is stored as blue, green, red, then a fourth byte. Setting only the first byte
    // gives pure blue and leaves the fourth byte 0.
    for (size_t i = 54; i < bmp.size(); i += 4) bmp[i] = 0xFF;
    return bmp;
}

// A copy shows the picture as it is when copied, not as it was loaded, and
// lives on its own after the source is gone.
TEST_F(Images, CopyOfAChangedPictureKeepsTheChange) {
    ImageObject image;
    ASSERT_EQ(image.LoadFromBytes(SmallPng()), 1);
    // Turning the 5 x 3 picture by 90 degrees makes it 3 x 5. The copy is taken after the turn,
    // and the source is disposed before the checks.
    ASSERT_EQ(image.RotateFlip(Gdiplus::Rotate90FlipNone), 1);
    auto imageCopy = image.Copy();
    image.Dispose();
    EXPECT_EQ(imageCopy->GetWidth(), 3u);
    EXPECT_EQ(imageCopy->GetHeight(), 5u);
    EXPECT_EQ(imageCopy->GetRawFormat(), ImageFormatPNG);

    BitmapObject bitmap;
    ASSERT_EQ(bitmap.FromBytes(SmallPng()), 1);
    ASSERT_EQ(bitmap.SetPixel(2, 1, 0xFF336699), 1);
    // The flip in a 5-wide bitmap sends column x to 4 - x, so (2, 1) stays in place while column 0
    // moves to column 4.
    ASSERT_EQ(bitmap.RotateFlip(Gdiplus::RotateNoneFlipX), 1);   // column 0 (red) to 4
    auto bitmapCopy = bitmap.Copy();
    bitmap.Dispose();
    EXPECT_EQ(bitmapCopy->GetPixel(2, 1), 0xFF336699u);
    EXPECT_EQ(bitmapCopy->GetPixel(4, 2) & 0xFFFF0000u, 0xFFFF0000u);
    EXPECT_EQ(bitmapCopy->GetPixel(0, 2) & 0x00FF0000u, 0u);

    // A 32-bpp BMP whose fourth bytes are 0 is opaque, and so is its copy.
    BitmapObject opaque;
    // The pixel reads as opaque blue even though the BMP's fourth bytes are 0.
    ASSERT_EQ(opaque.FromBytes(BlueBmp()), 1);
    ASSERT_EQ(opaque.GetPixel(1, 1), 0xFF0000FFu);
    opaque.SetPixel(0, 0, 0xFFFF0000);
    auto opaqueCopy = opaque.Copy();
    opaque.Dispose();
    EXPECT_EQ(opaqueCopy->GetPixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(opaqueCopy->GetPixel(0, 0), 0xFFFF0000u);

    // A picture read from a format that loses detail is copied without loss.
    BitmapObject pattern;
    ASSERT_EQ(pattern.Create(16, 16), 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pattern.SetPixel(x, y, (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000);
    // The checkerboard goes through JPEG, which alters it. The copy is compared with the decoded
    // photo, so any re-encoding on Copy would show up as differing pixels.
    const GUID jpegFormat = Gdiplus::ImageFormatJPEG;
    const unsigned char* j = reinterpret_cast<const unsigned char*>(&jpegFormat);
    const ByteString jpeg = pattern.SaveToBytes(GuidToText(ByteString(j, j + 16)));
    ASSERT_FALSE(jpeg.empty());
    BitmapObject photo;
    ASSERT_EQ(photo.FromBytes(jpeg), 1);
    photo.SetPixel(5, 5, 0xFF123456);
    auto photoCopy = photo.Copy();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(photoCopy->GetPixel(x, y), photo.GetPixel(x, y)) << x << ", " << y;

    // A bitmap made in memory is cloned, its pixels with it.
    BitmapObject made;
    ASSERT_EQ(made.Create(3, 3), 1);
    made.SetPixel(1, 1, 0xFF00FF00);
    auto madeCopy = made.Copy();
    made.Dispose();
    EXPECT_EQ(madeCopy->GetPixel(1, 1), 0xFF00FF00u);
}

// An attached stream hands over its reference, not its block: releasing the
// object releases the stream and leaves the block to whoever made it.
TEST_F(Images, ReleaseOfAnAttachedStreamLeavesItsBlockToItsMaker) {
    // The test allocates the block and makes a stream with fDeleteOnRelease FALSE, so releasing
    // the stream never frees the block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
    ASSERT_NE(block, nullptr);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    // Two references now exist: one handed to the object, one kept so the test can count what the
    // object gives back.
    stream->AddRef();   // the test's own reference, beside the one handed over
    {
        MemoryStreamObject attached;
        // AttachStream takes over a reference, and GetMemory then reports the stream's own block.
        ASSERT_EQ(attached.AttachStream(stream), 1);
        EXPECT_EQ(attached.GetMemory(), block);
        EXPECT_EQ(attached.GetStream(), stream);
        attached.Release();
        EXPECT_EQ(attached.GetMemory(), nullptr);
        EXPECT_EQ(attached.GetStream(), nullptr);
        EXPECT_FALSE(Freed(block));
    }
    // Release returns the references left. Reaching 0 here means the object released exactly one.
    EXPECT_EQ(stream->Release(), 0u) << "the handed-over reference was given back once";
    EXPECT_FALSE(Freed(block));
    // The block belongs to the test, so the test frees it.
    GlobalFree(block);

    // A stream that frees its block itself does so when the object lets go.
    IStream* own = nullptr;
    // With a null block and TRUE, the stream allocates its own block and frees it on its final
    // release. The holder owns the only reference.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &own), S_OK);
    MemoryStreamObject holder;
    ASSERT_EQ(holder.AttachStream(own), 1);
    const HGLOBAL ownBlock = holder.GetMemory();
    holder.Release();
    EXPECT_TRUE(Freed(ownBlock));
}

}  // namespace
}  // namespace drwtest

namespace drwtest {
namespace {

// Converts a GDI+ GUID constant to the text form that the drawing calls take.
AnsiText TextOf(const GUID& g) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&g);
    return GuidToText(ByteString(p, p + sizeof(GUID)));
}

// A 2 x 2 GIF of two frames: all red, then all blue.
const ByteString& TwoFrameGif() {
    // A function-local static, so the returned reference stays valid for every caller.
    static const ByteString gif = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0x81, 0x00, 0x00, 0xff, 0x00, 0x00,
        0x00, 0x00, 0xff, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x04, 0x0a, 0x00, 0x00,
        0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x02, 0x84, 0x51, 0x00,
        0x21, 0xf9, 0x04, 0x04, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02,
        0x00, 0x00, 0x02, 0x02, 0x8c, 0x53, 0x00, 0x3b};
    return gif;
}

// A TIFF of two 2 x 2 pages, all red, then all blue, written by GDI+.
ByteString TwoPageTiff() {
    BitmapObject pages[2];
    for (int i = 0; i < 2; ++i) {
        pages[i].Create(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) pages[i].SetPixel(x, y, i ? 0xFF0000FF : 0xFFFF0000);
    }
    const CLSID tiff = EncoderFor(TextOf(Gdiplus::ImageFormatTIFF));
    // A multi-page save takes three calls: the first saves with MultiFrame, each added page uses
    // FrameDimensionPage, and Flush closes the file. params points at flag, so changing flag
    // between calls changes the value GDI+ reads.
    ULONG flag = Gdiplus::EncoderValueMultiFrame;
    Gdiplus::EncoderParameters params;
    params.Count = 1;
    params.Parameter[0].Guid = Gdiplus::EncoderSaveFlag;
    params.Parameter[0].NumberOfValues = 1;
    params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    params.Parameter[0].Value = &flag;
    MemoryStreamObject out;
    // An empty stream that receives the encoded TIFF.
    out.CreateFromBytes();
    namespace gp = Gdiplus::DllExports;
    EXPECT_EQ(gp::GdipSaveImageToStream(pages[0].GetHandle(), out.GetStream(), &tiff, &params), Gdiplus::Ok);
    flag = Gdiplus::EncoderValueFrameDimensionPage;
    EXPECT_EQ(gp::GdipSaveAddImage(pages[0].GetHandle(), pages[1].GetHandle(), &params), Gdiplus::Ok);
    flag = Gdiplus::EncoderValueFlush;
    EXPECT_EQ(gp::GdipSaveAdd(pages[0].GetHandle(), &params), Gdiplus::Ok);
    // After the flush the stream holds the whole file.
    return out.ReadAll();
}

// Images and bitmaps load through different calls. These overloads let the Load template pick the
// right one for each picture type.
int Read(ImageObject& image, const ByteString& bytes) { return image.LoadFromBytes(bytes); }
int Read(BitmapObject& bitmap, const ByteString& bytes) { return bitmap.FromBytes(bytes); }
int ReadFromFile(ImageObject& image, const AnsiText& path) { return image.LoadFromFile(path); }
int ReadFromFile(BitmapObject& bitmap, const AnsiText& path) { return bitmap.FromFile(path); }

// Some bytes in a file of their own, removed at the end.
class TempFile {
public:
    // GetTempFileNameA with 0 creates an empty file under a unique name, which CREATE_ALWAYS then
    // overwrites. Failures are reported with EXPECT so the test goes on.
    explicit TempFile(const ByteString& bytes) {
        char folder[MAX_PATH] = {}, path[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        EXPECT_NE(GetTempFileNameA(folder, "pic", 0, path), 0u);
        path_ = path;
        const HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        EXPECT_TRUE(f != INVALID_HANDLE_VALUE &&
                    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size());
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    }
    // If Remove already deleted the file, the destructor's second attempt just fails, and its
    // result is ignored.
    ~TempFile() { Remove(); }
    // Not copyable, so two objects never delete the same file.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const AnsiText& Path() const { return path_; }
    // True only when DeleteFileA succeeds. Tests use this to show that no picture still holds the
    // file.
    bool Remove() { return DeleteFileA(path_.c_str()) != 0; }

private:
    AnsiText path_;
};

// Where a test reads its picture from.
enum class From { Bytes, File };
const char* NameOf(From from) { return from == From::Bytes ? "from bytes" : "from a file"; }
template <class Picture>
int Load(Picture& picture, const ByteString& bytes, From from, const TempFile& file) {
    // The TempFile exists in both modes; only the File mode reads from it.
    return from == From::Bytes ? Read(picture, bytes) : ReadFromFile(picture, file.Path());
}

// A 2 x 2 PNG, all red, written by GDI+.
ByteString RedPng() {
    // Encoded by GDI+ so the PNG's layout is the one GDI+ itself writes.
    BitmapObject red;
    red.Create(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) red.SetPixel(x, y, 0xFFFF0000);
    return red.SaveToBytes(AnsiText(ImageFormatPNG));
}

// The picture drawn 1:1 onto a memory DC: what it shows at (x, y).
uint32_t Shown(ImageObject& image, int x, int y) {
    // The canvas is the picture's size and the image is drawn at that size, so canvas pixel (x, y)
    // shows picture pixel (x, y). At returns colours without alpha, as in 0xFF0000.
    MemoryCanvas canvas(static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight()));
    PaintOn(canvas, 0x808080, [&](GraphicsObject& g) {
        g.DrawImageRect(image, 0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height()));
    });
    return canvas.At(x, y);
}

// Without a format, an image is saved in its own.
TEST_F(Images, SavedToBytesWithoutAFormatInItsOwn) {
    struct Case {
        const char* name;
        ByteString bytes;
        const char* start;
    };
    // Each start is the format's signature: "BM", byte 0x89 followed by "PNG", and "GIF8".
    const Case cases[] = {{"bmp", BlueBmp(), "BM"}, {"png", SmallPng(), "\x89PNG"}, {"gif", TwoFrameGif(), "GIF8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageObject image;
        ASSERT_EQ(image.LoadFromBytes(c.bytes), 1);
        const ByteString saved = image.SaveToBytes();
        // strlen works here because none of these signatures holds a zero byte.
        const size_t n = std::strlen(c.start);
        ASSERT_GE(saved.size(), n);
        EXPECT_EQ(std::string(saved.begin(), saved.begin() + n), c.start);
    }
}

// A copy of a picture not changed since its load is that picture: every
// frame, its format, and the frame it shows; loaded from a file as from
// bytes. The copy outlives its source and the file.
struct UnchangedCase {
    const char* name;
    ByteString bytes;
    GUID format, dimension;
    unsigned frames;   // all red, then all blue
};
template <class Picture>
void CheckCopiesOfAnUnchangedPicture(const UnchangedCase& c, From from) {
    // GIF frames lie along the time dimension, while TIFF and PNG frames lie along pages.
    const AnsiText dim = TextOf(c.dimension);
    for (unsigned shown = 0; shown < c.frames; ++shown) {
        SCOPED_TRACE(shown ? "second frame shown" : "first frame shown");
        // A fresh file for each pass. The source lives in the inner scope, so it is gone before
        // file.Remove checks that nothing keeps the file open.
        TempFile file(c.bytes);
        // Declared with Copy's return type outside the scope, so the copy outlives its source.
        decltype(std::declval<Picture&>().Copy()) copy;
        {
            Picture source;
            ASSERT_EQ(Load(source, c.bytes, from, file), 1);
            ASSERT_EQ(source.GetFrameCount(dim), c.frames);
            if (shown) {
                // Choosing the second frame before copying checks that the copy shows the frame
                // that was active, not frame 0.
                ASSERT_EQ(source.SelectActiveFrame(dim, shown), 1);
            }
            copy = source.Copy();
        }
        EXPECT_TRUE(file.Remove()) << "nothing holds the file once its picture is gone";
        EXPECT_EQ(copy->GetFrameCount(dim), c.frames);
        EXPECT_EQ(copy->GetRawFormat(), TextOf(c.format));
        const ByteString saved = copy->SaveToBytes();   // in the copy's own format
        ASSERT_GE(saved.size(), 3u);
        // The first three bytes are enough to tell the format signatures apart, so this shows the
        // copy kept its source format.
        EXPECT_EQ(ByteString(saved.begin(), saved.begin() + 3), ByteString(c.bytes.begin(), c.bytes.begin() + 3));
        // The frames are all red, then all blue, so the second frame shows blue at (1, 1).
        EXPECT_EQ(Shown(*copy, 1, 1), shown ? 0x0000FFu : 0xFF0000u);
    }
}

TEST_F(Images, CopyOfAnUnchangedPictureKeepsEveryFrameAndItsFormat) {
    // Each case pairs the bytes with the format and frame dimension GDI+ should report, and its
    // frame count.
    const UnchangedCase cases[] = {
        {"png", RedPng(), Gdiplus::ImageFormatPNG, Gdiplus::FrameDimensionPage, 1},
        {"gif", TwoFrameGif(), Gdiplus::ImageFormatGIF, Gdiplus::FrameDimensionTime, 2},
        {"tiff", TwoPageTiff(), Gdiplus::ImageFormatTIFF, Gdiplus::FrameDimensionPage, 2},
    };
    for (const UnchangedCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (From from : {From::Bytes, From::File}) {
            SCOPED_TRACE(NameOf(from));
            {
                SCOPED_TRACE("image");
                CheckCopiesOfAnUnchangedPicture<ImageObject>(c, from);
            }
            {
                SCOPED_TRACE("bitmap");
                CheckCopiesOfAnUnchangedPicture<BitmapObject>(c, from);
            }
        }
    }
}

// GDI+ may decode a clone of an image read from bytes from the source's
// stream at any later time (it holds a reference of its own to the stream,
// as the test does here): disposing the source gives back only the source's
// reference, and the bytes go with the last one.
struct ImageWithStream : ImageObject {
    // Expose the stream and block kept by Stream, so the test can hold the stream and watch the
    // block.
    IStream* Held() const { return Stream.GetStream(); }
    HGLOBAL Block() const { return Stream.GetMemory(); }
};
// The test adds its own reference, clones, and disposes the source. The block must stay allocated
// with the original bytes, and the clone must still draw. Once the clone is disposed, the test's
// release is the last one and frees the block.
TEST_F(Images, ACloneGoesOnDecodingAfterItsSourceIsDisposed) {
    const ByteString bytes = TwoPageTiff();
    ImageWithStream source;
    ASSERT_EQ(source.LoadFromBytes(bytes), 1);
    IStream* stream = source.Held();
    const HGLOBAL block = source.Block();
    ASSERT_NE(stream, nullptr);
    stream->AddRef();
    ImageObject clone;
    ASSERT_EQ(source.Clone(clone), 1);
    EXPECT_EQ(source.Dispose(), 1);

    ASSERT_FALSE(Freed(block)) << "the stream is still held";
    ASSERT_EQ(GlobalSize(block), bytes.size());
    LARGE_INTEGER start{};
    // Rewinds first, because GDI+ may have left the stream position anywhere.
    ASSERT_EQ(stream->Seek(start, STREAM_SEEK_SET, nullptr), S_OK);
    ByteString read(bytes.size(), 0);
    ULONG got = 0;
    EXPECT_EQ(stream->Read(read.data(), static_cast<ULONG>(read.size()), &got), S_OK);
    EXPECT_EQ(got, bytes.size());
    EXPECT_TRUE(read == bytes) << "the bytes are still there";

    EXPECT_EQ(Shown(clone, 1, 1), 0xFF0000u) << "the clone still shows the first page";
    EXPECT_EQ(clone.Dispose(), 1);
    // 0 means the test held the last reference, so GDI+ released all of its own.
    EXPECT_EQ(stream->Release(), 0u) << "GDI+ gave back its references";
    EXPECT_TRUE(Freed(block)) << "the last reference freed the bytes";
}

// However a picture was changed, its copy shows the change.
TEST_F(Images, EveryWayOfChangingAPictureReachesItsCopy) {
    struct Case {
        const char* name;
        const ByteString& bytes;
        // A lambda without captures converts to this function pointer.
        void (*change)(BitmapObject&);
        int x, y;
        uint32_t shown;
    };
    const Case cases[] = {
        {"drawn on through a graphics", SmallPng(),
         [](BitmapObject& b) {
             GraphicsObject g;
             g.FromImage(b);
             SolidBrushObject fill;
             fill.Create(0xFFFFFF00);
             g.FillRectangle(fill, 0, 0, 5, 3);
         },
         2, 1, 0xFFFF00u},
        {"bits written through a lock", SmallPng(),
         [](BitmapObject& b) {
             const Rect all{0, 0, 5, 3};
             Gdiplus::BitmapData data{};
             // A fatal ASSERT is allowed here because the lambda returns void.
             ASSERT_EQ(b.LockBits(all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                                  PixelFormat32bppARGB, data), 1);
             // Row 0 starts at Scan0 and pixels are 32-bit ARGB, so index 2 is (2, 0) with no
             // stride needed.
             static_cast<ARGB*>(data.Scan0)[2] = 0xFF00FFFF;   // (2, 0)
             b.UnlockBits(data);
         },
         2, 0, 0x00FFFFu},
        {"a frame's pixel set", TwoFrameGif(),
         [](BitmapObject& b) { EXPECT_EQ(b.SetPixel(1, 1, 0xFF0000FF), 1); }, 1, 1, 0x0000FFu},
        {"the second frame shown, then set", TwoFrameGif(),
         [](BitmapObject& b) {
             // Switches the GIF to its second, blue frame before setting a pixel on it. The copy
             // must show that frame with the change.
             b.SelectActiveFrame(TextOf(Gdiplus::FrameDimensionTime), 1);
             EXPECT_EQ(b.SetPixel(0, 0, 0xFF00FF00), 1);
         },
         0, 0, 0x00FF00u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (From from : {From::Bytes, From::File}) {
            SCOPED_TRACE(NameOf(from));
            // The file is made in both modes, and each from-file pass reads its own fresh file.
            TempFile file(c.bytes);
            BitmapObject source;
            ASSERT_EQ(Load(source, c.bytes, from, file), 1);
            c.change(source);
            auto copy = source.Copy();
            // The source is disposed before drawing, so the copy must carry the changed pixels
            // itself.
            source.Dispose();
            EXPECT_EQ(Shown(*copy, c.x, c.y), c.shown);
        }
    }
}

}  // namespace
}  // namespace drwtest
