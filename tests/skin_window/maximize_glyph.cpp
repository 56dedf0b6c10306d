/*
 * Classifies a maximize glyph by counting near-white pixels in two six-pixel probes that are white
 * in one glyph and not in the other.
 */
#include "maximize_glyph.h"

namespace wndtest {

std::string MaximizeGlyphIn(HDC dc, int left, int top) {
    auto white = [&](int column, int row) {
        const COLORREF c = GetPixel(dc, left + column, top + row);
        // Near-white means every channel is above 200.
        return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200 ? 1 : 0;
    };
    int rear = 0, single = 0;
    for (int row = 5; row <= 10; ++row) rear += white(19, row);
    for (int column = 11; column <= 16; ++column) single += white(column, 6);
    // Only a clean 6-and-0 split in either direction names a glyph; any mixed count is reported as
    // unclear.
    if (rear == 6 && single == 0) return "two frames";
    if (rear == 0 && single == 6) return "one frame";
    return "unclear: " + std::to_string(rear) + " of 6 white in the rear frame, " +
           std::to_string(single) + " of 6 in the single frame";
}

}  // namespace wndtest
