#pragma once
// Readers of a remote answer object (err_no, err_msg, results).
//   isZero:         err_no is the number 0 or a text that reads as 0 ("0").
//   isNonEmptyZero: also non-empty first, where the number 0 counts as empty:
//                   the text "0" passes, the number 0 fails.
//   rows:           a row list given as an array, or as an object whose values
//                   are the rows (keys ignored); anything else is no rows.
#include "platform/runtime/Value.h"

class ServiceAnswer {
public:
    static bool isZero(const kp::Value& errNo);
    static bool isNonEmptyZero(const kp::Value& errNo);
    // The answer's err_no under each test; an answer that is no object fails.
    static bool succeeded(const kp::Value& answer);
    static bool succeededNonEmpty(const kp::Value& answer);

    static kp::Value rows(const kp::Value& list);
    // A field of `results`, or null.
    static kp::Value result(const kp::Value& answer, const char* field);
};
