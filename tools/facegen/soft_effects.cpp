/*
 * Builds shadows and grain pixel by pixel in images of their own. Both functions map the shape
 * through the painter's world transform, work in device pixels over its bounding box, and draw the
 * image with the transform reset, restoring the painter afterwards. A shadow is a coverage mask,
 * blurred by repeated box passes and turned into black of varying alpha; grain is seeded noise
 * clipped to the area.
 */
#include "soft_effects.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace facegen {
namespace {

// One horizontal box-blur pass over `radius` pixels each side, from `in` into `out`, both
// `width` x `height`, and written transposed so that calling it twice blurs both directions.
void BoxBlurTransposed(const std::vector<float>& in, std::vector<float>& out, int width, int height,
                       int radius) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < height; ++y) {
        const float* row = &in[static_cast<size_t>(y) * width];
        // The window starts centred on x = 0, and pixels past the edge repeat the edge pixel: 10,
        // 20, 30 at radius 1 sums to 10 + 10 + 20 = 40. Sliding it adds one pixel and drops one,
        // whatever the radius.
        float sum = 0;
        for (int x = -radius; x <= radius; ++x) {
            sum += row[std::clamp(x, 0, width - 1)];
        }
        for (int x = 0; x < width; ++x) {
            out[static_cast<size_t>(x) * height + y] = sum * scale;
            sum += row[std::min(x + radius + 1, width - 1)] - row[std::max(x - radius, 0)];
        }
    }
}

// Three box passes each way come close to a Gaussian of standard deviation `sigma`.
void GaussianBlur(std::vector<float>& alpha, int width, int height, qreal sigma) {
    const int radius = std::max(1, static_cast<int>(std::lround(sigma * 0.9)));
    std::vector<float> other(alpha.size());
    for (int pass = 0; pass < 3; ++pass) {
        BoxBlurTransposed(alpha, other, width, height, radius);
        // The first call left `other` turned on its side, so width and height swap here and
        // `alpha` comes back upright.
        BoxBlurTransposed(other, alpha, height, width, radius);
    }
}

}  // namespace

void PaintSoftShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, qreal blur,
                     qreal opacity) {
    const QTransform toDevice = painter.worldTransform();
    // The square root of the area factor: at 2x the determinant is 4, the scale 2, and a blur of
    // 1.8 becomes a sigma of 3.6.
    const qreal scale = std::sqrt(std::abs(toDevice.determinant()));
    const qreal sigma = blur * scale;
    // Room for the blur to fade out: sigma 2 gives a margin of 8, while three passes of radius 2
    // reach 6.
    const int margin = static_cast<int>(std::ceil(3 * sigma)) + 2;
    const QPainterPath moved = toDevice.map(shape.translated(offset));
    const QRect box =
        moved.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);

    QImage mask(box.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.translate(-box.topLeft());
        maskPainter.fillPath(moved, Qt::black);
    }
    const int width = box.width();
    const int height = box.height();
    std::vector<float> alpha(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar* line = mask.constScanLine(y);
        // Copied row by row because QImage pads scan lines to 4 bytes and the buffer has no
        // padding.
        std::copy(line, line + width, alpha.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    GaussianBlur(alpha, width, height, sigma);

    QImage shadow(box.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float a = alpha[static_cast<size_t>(y) * width + x] * static_cast<float>(opacity);
            line[x] = qRgba(0, 0, 0, std::clamp(static_cast<int>(std::lround(a)), 0, 255));
        }
    }
    painter.save();
    // The box is already in device pixels, so the painter's transform would apply twice.
    painter.resetTransform();
    painter.drawImage(box.topLeft(), shadow);
    painter.restore();
}

void PaintGrain(QPainter& painter, const QPainterPath& area, qreal strength, unsigned seed) {
    const QTransform toDevice = painter.worldTransform();
    const QPainterPath deviceArea = toDevice.map(area);
    const QRect box = deviceArea.boundingRect().toAlignedRect();
    QImage grain(box.size(), QImage::Format_ARGB32_Premultiplied);
    std::mt19937 random(seed);
    std::normal_distribution<float> speckle(0.0f, static_cast<float>(strength * 255));
    for (int y = 0; y < grain.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grain.scanLine(y));
        for (int x = 0; x < grain.width(); ++x) {
            const int v = std::clamp(static_cast<int>(std::lround(speckle(random))), -255, 255);
            // Premultiplied white repeats its alpha in the colour channels: 9 lightens at alpha 9,
            // -9 darkens with black at alpha 9.
            line[x] = v >= 0 ? qRgba(v, v, v, v) : qRgba(0, 0, 0, -v);
        }
    }
    painter.save();
    painter.resetTransform();
    painter.setClipPath(deviceArea);
    painter.drawImage(box.topLeft(), grain);
    painter.restore();
}

}  // namespace facegen
