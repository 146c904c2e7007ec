// A colour of four 8-bit channels, for model objects that name the colours their views draw
// with; the views turn it into their toolkit's colour (wxColour(c.r, c.g, c.b, c.a)).
#pragma once

struct ColorRGBA_cls {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned char a = 255;

    constexpr ColorRGBA_cls() = default;
    constexpr ColorRGBA_cls(unsigned char red, unsigned char green, unsigned char blue,
                            unsigned char alpha = 255)
        : r(red), g(green), b(blue), a(alpha)
    {
    }
    bool operator==(const ColorRGBA_cls& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const ColorRGBA_cls& o) const { return !(*this == o); }
};
