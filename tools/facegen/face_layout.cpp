/*
 * Derives the face's geometry from the shared control layout, so that the drawing and the window
 * agree on where things are. FaceKeys joins each key's cap rectangle from the layout with a tone,
 * symbol and legend written here, and KeysOutsideTheirCaps checks those caps against the click
 * targets that KeyTarget looks up. WindowControls turns the control table into labelled rectangles
 * for the outlines. Both lists are built on the first call and then shared by reference.
 */
#include "face_layout.h"

#include "layout/key_caps.h"

using namespace Qt::StringLiterals;

namespace facegen {
namespace {

using tallivo::layout::ControlKind;
using tallivo::layout::ControlRow;

// The key's number, with the window's own caption where it draws one; the panel's names.
QString OutlineLabel(const ControlRow& control) {
    switch (control.kind) {
        case ControlKind::kKey: {
            const QString number = QString::number(control.index);
            // A key numbered 16 with the text "A" is labelled "16 A"; without text it is just
            // "16".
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
            // These controls still get an outline, only with no name in it.
            return {};
    }
    return {};
}

// Key `number` with its cap where the layout puts it.
FaceKey Drawn(int number, KeyTone tone, KeySymbol symbol, QAnyStringView legend) {
    // value() throws for a number without a cap, so a bad entry in FaceKeys cannot pass as an
    // empty key.
    const tallivo::layout::FineRect cap = tallivo::layout::KeyCap(number).value();
    return {number, QRectF(cap.x, cap.y, cap.width, cap.height), tone, symbol, legend.toString()};
}

}  // namespace

const std::vector<FaceKey>& FaceKeys() {
    using enum KeyTone;
    using enum KeySymbol;
    // Look keys up by their number field, not by position: 24 and 25 are not in the list, so key
    // 26 stands at index 24.
    static const std::vector<FaceKey> keys = {
        Drawn(0, kDigit, kText, "0"),
        Drawn(1, kDigit, kText, "1"),
        Drawn(2, kDigit, kText, "2"),
        Drawn(3, kDigit, kText, "3"),
        Drawn(4, kDigit, kText, "4"),
        Drawn(5, kDigit, kText, "5"),
        Drawn(6, kDigit, kText, "6"),
        Drawn(7, kDigit, kText, "7"),
        Drawn(8, kDigit, kText, "8"),
        Drawn(9, kDigit, kText, "9"),
        Drawn(10, kDigit, kText, "00"),
        Drawn(11, kDigit, kPoint, ""),
        Drawn(12, kYellow, kText, "CE"),
        Drawn(13, kBlue, kText, QString(QChar(0x00D7))),
        Drawn(14, kBlue, kText, "="),
        Drawn(15, kBlue, kText, QString(QChar(0x00F7))),
        Drawn(16, kYellow, kText, "ON/C"),
        Drawn(17, kOperator, kText, "+"),
        Drawn(18, kOperator, kText, QString(QChar(0x2212))),
        Drawn(19, kOperator, kText, "%"),
        Drawn(20, kMemory, kText, "*"),
        Drawn(21, kMemory, kDiamond, ""),
        Drawn(22, kMemory, kText, "M+"),
        Drawn(23, kMemory, kText, QString(u"M"_s) + QChar(0x2212)),
        Drawn(26, kFeed, kFeedArrow, ""),
    };
    return keys;
}

std::optional<QRect> KeyTarget(int number) {
    const std::optional<tallivo::layout::Rect> target = tallivo::layout::KeyTarget(number);
    if (!target) {
        return std::nullopt;
    }
    return QRect(target->x, target->y, target->width, target->height);
}

std::vector<int> KeysOutsideTheirCaps() {
    constexpr qreal kSlack = 3;
    std::vector<int> outside;
    for (const FaceKey& key : FaceKeys()) {
        const std::optional<QRect> target = KeyTarget(key.number);
        // The missing target is tested first, as it must not be dereferenced. With a cap whose
        // left edge is at 100, a target starting at 97 still passes and one at 96 is reported.
        if (!target ||
            !key.cap.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(QRectF(*target))) {
            outside.push_back(key.number);
        }
    }
    return outside;
}

const std::vector<WindowControl>& WindowControls() {
    // The lambda runs once and keeps the table's order.
    static const std::vector<WindowControl> controls = [] {
        std::vector<WindowControl> all;
        for (const ControlRow& control : tallivo::layout::ControlTable()) {
            const tallivo::layout::Rect pixels = tallivo::layout::FacePixels(control);
            all.push_back({OutlineLabel(control),
                           QRect(pixels.x, pixels.y, pixels.width, pixels.height),
                           control.kind == ControlKind::kKey});
        }
        return all;
    }();
    return controls;
}

}  // namespace facegen
