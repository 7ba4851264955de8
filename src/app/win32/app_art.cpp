/*
 * Draws the program's icon and synthesises its beep in code. MakeAppIcon samples each pixel centre
 * in unit coordinates, uses the bubble coverage as alpha and paints the dots white, then writes
 * premultiplied 32-bit pixels into a DIB section that becomes an icon. MakeBeepWave writes a
 * 44-byte RIFF/WAVE header followed by 16-bit mono PCM samples of two decaying tones.
 */
#include "app/win32/app_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace parlo::win32 {

namespace {

// Coverage of a pixel by the bubble: a rounded rectangle over the upper part and a tail at the
// lower left, measured in units of the icon's size.
float BubbleCoverage(float x, float y) {
    const float left = 0.06f, right = 0.94f, top = 0.1f, bottom = 0.72f, radius = 0.2f;
    // Clamping the point into the inner rectangle and measuring its distance to the clamped point
    // gives a rounded rectangle: inside is positive within radius of that point.
    const float cx = std::clamp(x, left + radius, right - radius);
    const float cy = std::clamp(y, top + radius, bottom - radius);
    const float inside = radius - std::hypot(x - cx, y - cy);
    // Scaling by 32 and adding 0.5 blends the edge over about 1/32 of the icon, so coverage is
    // exactly 0.5 on the outline.
    float coverage = std::clamp(inside * 32.0f + 0.5f, 0.0f, 1.0f);
    // The tail: a triangle below the bubble.
    if (y >= bottom - 0.02f && y <= 0.93f) {
        // t runs from 0 at the tail's top to 1 at its tip, narrowing the span from 0.22–0.42 to
        // nothing near y 0.93.
        const float t = (y - (bottom - 0.02f)) / (0.93f - (bottom - 0.02f));
        const float from = 0.22f + t * 0.02f;
        const float to = 0.42f - t * 0.2f;
        if (x >= from && x <= to) coverage = 1.0f;
    }
    return coverage;
}

bool InDot(float x, float y) {
    for (float dx : {0.3f, 0.5f, 0.7f}) {
        if (std::hypot(x - dx, y - 0.41f) < 0.075f) return true;
    }
    return false;
}

}  // namespace

HICON MakeAppIcon(int size) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = size;
    // A negative height makes row 0 the top, matching the row loop's order.
    header.bV5Height = -size;  // top-down rows
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                     &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    // The screen DC is already released on this path, so a failed DIB section returns nullptr
    // without leaking it.
    if (!color || !bits) return nullptr;

    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const float x = (static_cast<float>(col) + 0.5f) / static_cast<float>(size);
            const float y = (static_cast<float>(row) + 0.5f) / static_cast<float>(size);
            const float a = BubbleCoverage(x, y);
            // Green fades with y: about 0x6E + 0x40 at the top row, down to about 0x6E at the
            // bottom.
            std::uint32_t r = 0x1E, g = static_cast<std::uint32_t>(0x6E + 0x40 * (1.0f - y)), b = 0xE0;
            // The dots are white only where the bubble covers the pixel.
            if (a > 0 && InDot(x, y)) r = g = b = 0xFF;
            const auto alpha = static_cast<std::uint32_t>(a * 255.0f);
            // Premultiplied, as the system draws 32-bit icons.
            pixels[row * size + col] = (alpha << 24) | ((r * alpha / 255) << 16) |
                                       ((g * alpha / 255) << 8) | (b * alpha / 255);
        }
    }
    // ICONINFO needs a mask bitmap of the same size even though the colour bitmap carries alpha.
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = color;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    // Both bitmaps are deleted here whatever CreateIconIndirect returned.
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

std::vector<std::uint8_t> MakeBeepWave() {
    constexpr std::uint32_t kRate = 22050;
    // 22050 * 18 / 100 = 3969 samples.
    constexpr std::uint32_t kSamples = kRate * 18 / 100;  // 180 ms
    std::vector<std::uint8_t> wave;
    wave.reserve(44 + kSamples * 2);
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wave.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        wave.push_back(static_cast<std::uint8_t>(v));
        wave.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) wave.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size counts the 36 header bytes after this field plus the data: 36 + 7938 = 7974.
    put32(36 + kSamples * 2);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    // The byte rate is the rate times 2 bytes per sample; the block align of 2 and the 16 bits per
    // sample follow.
    put32(kRate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(kSamples * 2);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Two notes, each fading out.
        const bool second = i >= kSamples / 2;
        const double frequency = second ? 1318.5 : 987.8;
        // The second tone starts at sample 1984, about 0.09 s in, so its envelope restarts there
        // while its sine phase still uses the global t.
        const double local = second ? t - 0.09 : t;
        const double envelope = std::exp(-local * 30.0);
        const double sample = std::sin(2 * std::numbers::pi * frequency * t) * envelope * 0.35;
        // Casting through int16 stores negative samples as two's-complement, little-endian via
        // put16.
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(sample * 32767.0)));
    }
    return wave;
}

}  // namespace parlo::win32
