#pragma once

namespace tallivo::layout {

// A rectangle on the face, in twips or in face pixels as its name says.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr int Right() const { return x + width; }    // one past the last column
    [[nodiscard]] constexpr int Bottom() const { return y + height; }  // one past the last row
    [[nodiscard]] constexpr bool operator==(const Rect&) const = default;
};

[[nodiscard]] constexpr bool Intersects(const Rect& a, const Rect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

[[nodiscard]] constexpr bool Contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && inner.Right() <= outer.Right() && outer.y <= inner.y &&
           inner.Bottom() <= outer.Bottom();
}

// The smallest rectangle holding both.
[[nodiscard]] constexpr Rect United(const Rect& a, const Rect& b) {
    const int left = a.x < b.x ? a.x : b.x;
    const int top = a.y < b.y ? a.y : b.y;
    const int right = a.Right() > b.Right() ? a.Right() : b.Right();
    const int bottom = a.Bottom() > b.Bottom() ? a.Bottom() : b.Bottom();
    return {left, top, right - left, bottom - top};
}

// The face was laid out in twips for 15 twips per pixel; the face picture is in pixels.
inline constexpr int kTwipsPerPixel = 15;

// Twips to the nearest whole pixel (366 2/3 becomes 367).  Places on the face are never
// negative, so rounding half up is enough.
[[nodiscard]] constexpr int TwipsToPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// A rectangle in twips with its place and size each at the nearest whole face pixel: where
// the window puts it.
[[nodiscard]] constexpr Rect ToPixels(const Rect& twips) {
    return {TwipsToPixels(twips.x), TwipsToPixels(twips.y), TwipsToPixels(twips.width),
            TwipsToPixels(twips.height)};
}

// Every face pixel that a rectangle in twips touches, however its edges are rounded: a
// rectangle that does not lie on whole pixels is one pixel larger here than where it is put.
[[nodiscard]] constexpr Rect CoveredPixels(const Rect& twips) {
    const int left = twips.x / kTwipsPerPixel;
    const int top = twips.y / kTwipsPerPixel;
    const int right = (twips.Right() + kTwipsPerPixel - 1) / kTwipsPerPixel;
    const int bottom = (twips.Bottom() + kTwipsPerPixel - 1) / kTwipsPerPixel;
    return {left, top, right - left, bottom - top};
}

// The face picture, in pixels.
inline constexpr int kFaceWidth = 477;
inline constexpr int kFaceHeight = 595;

// The window's client area, 7140 x 8925 twips: one pixel narrower than the face, whose last
// column is never seen.
inline constexpr Rect kClientArea{0, 0, 476, 595};

}  // namespace tallivo::layout
