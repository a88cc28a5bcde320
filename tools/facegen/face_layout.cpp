#include "face_layout.h"

#include "layout/key_caps.h"

using namespace Qt::StringLiterals;

namespace facegen {
namespace {

using tallivo::layout::ControlKind;
using tallivo::layout::ControlRow;

// The key's number, with the window's own caption where it draws one; the panel's names.
QString outlineLabel(const ControlRow& control) {
    switch (control.kind) {
        case ControlKind::kKey: {
            const QString number = QString::number(control.index);
            return control.text.empty()
                       ? number
                       : number + u" "_s +
                             QString::fromUtf8(control.text.data(),
                                               static_cast<qsizetype>(control.text.size()));
        }
        case ControlKind::kTape:
            return u"tape"_s;
        case ControlKind::kDisplay:
            return u"display"_s;
        case ControlKind::kOperatorIndicator:
            return u"opr"_s;
        case ControlKind::kMemoryIndicator:
            return u"mem"_s;
        case ControlKind::kDecimalOption:
        case ControlKind::kDecimalLabel:
            return {};
    }
    return {};
}

// Key `number` with its cap where the layout puts it.
FaceKey drawn(int number, KeyTone tone, KeySymbol symbol, QAnyStringView legend) {
    const tallivo::layout::FineRect cap = tallivo::layout::KeyCap(number).value();
    return {number, QRectF(cap.x, cap.y, cap.width, cap.height), tone, symbol, legend.toString()};
}

}  // namespace

const std::vector<FaceKey>& faceKeys() {
    using enum KeyTone;
    using enum KeySymbol;
    static const std::vector<FaceKey> keys = {
        drawn(0, Digit, Text, "0"),
        drawn(1, Digit, Text, "1"),
        drawn(2, Digit, Text, "2"),
        drawn(3, Digit, Text, "3"),
        drawn(4, Digit, Text, "4"),
        drawn(5, Digit, Text, "5"),
        drawn(6, Digit, Text, "6"),
        drawn(7, Digit, Text, "7"),
        drawn(8, Digit, Text, "8"),
        drawn(9, Digit, Text, "9"),
        drawn(10, Digit, Text, "00"),
        drawn(11, Digit, Point, ""),
        drawn(12, Yellow, Text, "CE"),
        drawn(13, Blue, Text, QString(QChar(0x00D7))),
        drawn(14, Blue, Text, "="),
        drawn(15, Blue, Text, QString(QChar(0x00F7))),
        drawn(16, Yellow, Text, "ON/C"),
        drawn(17, Operator, Text, "+"),
        drawn(18, Operator, Text, QString(QChar(0x2212))),
        drawn(19, Operator, Text, "%"),
        drawn(20, Memory, Text, "*"),
        drawn(21, Memory, Diamond, ""),
        drawn(22, Memory, Text, "M+"),
        drawn(23, Memory, Text, QString(u"M"_s) + QChar(0x2212)),
        drawn(26, Feed, FeedArrow, ""),
    };
    return keys;
}

std::optional<QRect> keyTarget(int number) {
    const std::optional<tallivo::layout::Rect> target = tallivo::layout::KeyTarget(number);
    if (!target) {
        return std::nullopt;
    }
    return QRect(target->x, target->y, target->width, target->height);
}

std::vector<int> keysOutsideTheirCaps() {
    constexpr qreal kSlack = 3;
    std::vector<int> outside;
    for (const FaceKey& key : faceKeys()) {
        const std::optional<QRect> target = keyTarget(key.number);
        if (!target ||
            !key.cap.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(QRectF(*target))) {
            outside.push_back(key.number);
        }
    }
    return outside;
}

const std::vector<WindowControl>& windowControls() {
    static const std::vector<WindowControl> controls = [] {
        std::vector<WindowControl> all;
        for (const ControlRow& control : tallivo::layout::ControlTable()) {
            const tallivo::layout::Rect pixels = tallivo::layout::FacePixels(control);
            all.push_back({outlineLabel(control),
                           QRect(pixels.x, pixels.y, pixels.width, pixels.height),
                           control.kind == ControlKind::kKey});
        }
        return all;
    }();
    return controls;
}

}  // namespace facegen
