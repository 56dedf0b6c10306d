// Which glyph a maximize caption button shows, read back from the pixels.
#pragma once

#include <windows.h>

#include <string>

namespace wndtest {

// "one frame" or "two frames", told by the pixels where the two glyphs
// differ: the right side of the rear frame of the two-frame glyph (column
// 19, rows 5 to 10) and the second row of the single frame's title bar (row
// 6, columns 11 to 16), white in the one glyph and not in the other over a
// background that is not white. (left, top) is the glyph box in the DC's
// coordinates. Anything else is "unclear", with the counts.
std::string MaximizeGlyphIn(HDC dc, int left, int top);

}  // namespace wndtest
