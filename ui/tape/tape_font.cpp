#include "ui/tape/tape_font.h"

#include <QStringView>
#include <algorithm>
#include <cmath>

namespace tallivo::ui {

// Made one size at a time, when first asked for: most tapes never need a smaller size, and
// each size costs the font's glyph metrics.  Room for every size is kept from the first, so a
// step once made never moves.
const TapeFont::Step& TapeFont::StepOf(int wanted) const {
    steps_.reserve(layout::kAmountFontSteps);
    const QFont& base = tape_.font();
    for (int step = static_cast<int>(steps_.size()); step <= wanted; ++step) {
        const double share = layout::AmountFontShare(step);
        QFont sized = base;
        if (base.pointSizeF() > 0) {
            sized.setPointSizeF(base.pointSizeF() * share);
        } else {
            sized.setPixelSize(
                std::max(1, static_cast<int>(std::lround(base.pixelSize() * share))));
        }
        const QFontMetricsF metrics(sized, tape_.viewport());
        qreal widest = 0;
        qreal narrowest = metrics.horizontalAdvance(QLatin1Char('0'));
        for (char digit = '0'; digit <= '9'; ++digit) {
            const qreal width = metrics.horizontalAdvance(QLatin1Char(digit));
            widest = std::max(widest, width);
            narrowest = std::min(narrowest, width);
        }
        steps_.push_back({sized, metrics, widest, widest == narrowest});
    }
    return steps_.at(static_cast<std::size_t>(wanted));
}

double TapeFont::TextWidth(int step, std::u16string_view text) const {
    return StepOf(step).metrics.horizontalAdvance(
        QStringView(text.data(), static_cast<qsizetype>(text.size())).toString());
}

double TapeFont::CharWidth(int step, char16_t c) const {
    return StepOf(step).metrics.horizontalAdvance(QChar(c));
}

}  // namespace tallivo::ui
