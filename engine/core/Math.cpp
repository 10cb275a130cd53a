/*
 * Parses and builds colours, and does the trigonometry and inversion behind the 2D affine matrix.
 * Angles go in and come out in degrees and share one conversion constant. Nothing here keeps
 * state; malformed colour text throws, while a matrix without an inverse yields a fallback value.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>
#include <string>

namespace tt {
namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.f;

}  // namespace

Color Color::FromHex(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    if (digits.size() != 6 && digits.size() != 8) {
        throw std::invalid_argument("colour \"" + std::string(text) + "\": expected #rrggbb or #rrggbbaa");
    }
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Digits go in pairs, high one first: "#ff8000" gives 15 * 16 + 15 = 255, then 128, then 0.
    // Alpha keeps its preset 255 when there are six digits. The length check above keeps digits[i
    // + 1] in range.
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int hi = HexDigit(digits[i]);
        const int lo = HexDigit(digits[i + 1]);
        if (hi < 0 || lo < 0) {
            throw std::invalid_argument("colour \"" + std::string(text) + "\": not a hexadecimal digit");
        }
        channels[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FromFloats(float r, float g, float b, float a) {
    auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return {channel(r), channel(g), channel(b), channel(a)};
}

Affine2 Affine2::Rotate(float degrees) {
    const float rad = degrees * kRadiansPerDegree;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::TRS(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
    const float rad = degrees * kRadiansPerDegree;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine2 Affine2::Inverse() const {
    const float det = Determinant();
    if (det == 0 || !std::isfinite(det)) return Identity();
    const float inv = 1.f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    // Undoes the move after the linear part: with a = 2 and tx = 6, ia is 0.5 and the new tx is
    // -3, so 6 maps back to 0.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine2::RotationDegrees() const {
    return std::atan2(b, a) / kRadiansPerDegree;
}

Vec2 Affine2::ScaleFactors() const {
    const float sx = std::sqrt(a * a + b * b);
    // The determinant is the product of both scales, so dividing by sx leaves y with its sign: a =
    // 2, d = -3 gives -6 / 2 = -3.
    return {sx, sx > 0 ? Determinant() / sx : 0.f};
}

}  // namespace tt
