#pragma once
// The shortest decimal digits that read back to a given double, the digits
// every number in our JSON is written with. Among several of the same length
// the one nearest the double wins, halves to even.
namespace zorv::json {

struct Digits {
    // The digits, then zeros up to at least 33 places: enough that 17 bytes
    // can be copied from any digit, and the zeros of a whole number are there.
    char text[40];
    int first = 0;  // index of the first digit in text
    int count = 0;
    int exponent = 0;  // decimal exponent of the first digit

    const char* digits() const { return text + first; }
};

// `magnitude` is finite and above zero. No trailing zeros in the digits.
Digits shortest_digits(double magnitude);

}  // namespace zorv::json
