#include "ico_writer.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

namespace facegen {
namespace {

constexpr int kPaletteSize = 256;

// Bitmap rows are padded to whole 32-bit words.
int RowBytes(int bits) {
    return (bits + 31) / 32 * 4;
}

// One icon image: a bitmap header whose height counts the colour rows and the mask rows,
// a grey palette, the colour rows bottom up, and the transparency mask (all zero: opaque).
QByteArray BitmapOf(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    const int colourRow = RowBytes(8 * width);
    const int maskRow = RowBytes(width);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(40) << qint32(width) << qint32(2 * height) << quint16(1) << quint16(8)
        << quint32(0) << quint32((colourRow + maskRow) * height) << qint32(0) << qint32(0)
        << quint32(kPaletteSize) << quint32(0);
    for (int grey = 0; grey < kPaletteSize; ++grey) {
        out << quint8(grey) << quint8(grey) << quint8(grey) << quint8(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        out.writeRawData(reinterpret_cast<const char*>(image.constScanLine(y)), width);
        for (int pad = width; pad < colourRow; ++pad) {
            out << quint8(0);
        }
    }
    for (int i = 0; i < maskRow * height; ++i) {
        out << quint8(0);
    }
    return bytes;
}

}  // namespace

bool WriteIco(const QString& path, const std::vector<QImage>& images) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());

    std::vector<QByteArray> bitmaps;
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (const QImage& image : images) {
        bitmaps.push_back(BitmapOf(image));
        // A colour count of 0 in the directory means 256 colours.
        out << quint8(image.width()) << quint8(image.height()) << quint8(0) << quint8(0)
            << quint16(1) << quint16(8) << quint32(bitmaps.back().size()) << offset;
        offset += bitmaps.back().size();
    }
    for (const QByteArray& bitmap : bitmaps) {
        out.writeRawData(bitmap.constData(), static_cast<int>(bitmap.size()));
    }
    return out.status() == QDataStream::Ok && file.flush();
}

}  // namespace facegen
