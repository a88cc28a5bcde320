#pragma once

#include <optional>
#include <string_view>

#include "tape/tape_record.h"

namespace tallivo::tape::test {

// One correction of a tape line, as the tests ask a record for it.
enum class Edit { kAmount, kSign, kVoid, kInsert };

struct EditCall {
    Edit edit = Edit::kAmount;
    engine::TapeIndex line = 0;
    std::string_view amount;                    // of a new amount or an inserted item
    engine::KeyNumber key = engine::key::kAdd;  // of an inserted item
};

inline std::optional<EditRefusal> Apply(TapeRecord& record, const EditCall& call) {
    switch (call.edit) {
        case Edit::kAmount:
            return record.EditAmount(call.line, call.amount, engine::NumberMarks{});
        case Edit::kSign:
            return record.ChangeSign(call.line);
        case Edit::kVoid:
            return record.VoidItem(call.line);
        case Edit::kInsert:
            return record.InsertItemBefore(call.line, call.amount, engine::NumberMarks{}, call.key);
    }
    return std::nullopt;
}

}  // namespace tallivo::tape::test
