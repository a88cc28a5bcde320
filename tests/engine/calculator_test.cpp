#include <gtest/gtest.h>

#include "engine/calculator.h"
#include "engine/memory_panel.h"

namespace tallivo {
namespace {

TEST(Calculator, TypicalRoad) {
    MemoryPanel panel;
    Calculator calc(panel);
    calc.SetDecimals(2);
    for (CharCode c : {'1', '2', '+', '3', '+', 'g'}) {
        calc.TranslateKey(c);
        EXPECT_EQ(c, 0);
    }
    EXPECT_EQ(panel.tape(), (std::vector<std::string>{" +   12.00", " +   3.00", " ---------------",
                                                      " GT   15.00", ""}));
    EXPECT_EQ(panel.entry(), "15.00");
}

}  // namespace
}  // namespace tallivo
