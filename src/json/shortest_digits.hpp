#pragma once
// The shortest decimal digits that read back to a given double, the digits
// every number in our JSON is written with. Among several of the same length
// the one nearest the double wins, halves to even.
namespace zorv::json {

struct Digits {
    char text[24];
    int first = 0;  // index of the first digit in text
    int count = 0;
    int exponent = 0;  // decimal exponent of the first digit

    const char* digits() const { return text + first; }
};

// `magnitude` is finite and above zero. No trailing zeros in the digits.
Digits shortest_digits(double magnitude);

}  // namespace zorv::json
