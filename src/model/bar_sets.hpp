#pragma once
#include <optional>

namespace zorv::model {

// Groups of reinforcing bars inside element rows. Diameters and spacings in
// millimetres, lengths in metres; every value may be not given.

struct Mesh {
    std::optional<double> dia;
    std::optional<double> spacing;
    bool operator==(const Mesh&) const = default;
};

struct Bars {
    std::optional<double> n;
    std::optional<double> dia;
    bool operator==(const Bars&) const = default;
};

struct ExtraBars {
    std::optional<double> n;
    std::optional<double> dia;
    std::optional<double> length;
    bool operator==(const ExtraBars&) const = default;
};

struct Stirrup {
    std::optional<double> dia;
    std::optional<double> spacing;
    std::optional<double> legs;
    bool operator==(const Stirrup&) const = default;
};

struct BeamStirrup {
    std::optional<double> dia;
    std::optional<double> spacing;
    std::optional<double> legs;
    std::optional<double> dense_spacing;
    std::optional<double> dense_length;
    bool operator==(const BeamStirrup&) const = default;
};

struct BeamExtras {
    ExtraBars top1;
    ExtraBars top2;
    ExtraBars bot1;
    ExtraBars bot2;
    bool operator==(const BeamExtras&) const = default;
};

}  // namespace zorv::model
