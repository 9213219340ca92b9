#pragma once
// A coordinate of the figure held exactly enough for any zoom the explorer
// offers: a fixed-point number of 512 bits, 64 before the point and 448 after
// it (about 10^-134). Points of the figure's tree of copies are kept in it
// while a copy is much larger than the view, so that two copies meeting at a
// point meet there at 10^30 as at 1x; below that the view's own doubles take
// over, relative to the view's centre.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velquora {

class Exato {
 public:
  Exato() = default;
  // The double itself, exactly (bits below 2^-448 are dropped); |v| must be
  // below 2^62.
  static Exato deDouble(double v);
  // A decimal number: optional sign, digits with an optional point, an
  // optional exponent ("-50.000001", "1e-30"). Nothing when the text is not
  // such a number or its size reaches 10^15.
  static std::optional<Exato> deDecimal(std::string_view texto);

  // The nearest double, near enough: the value of a difference of close
  // points is what the view needs.
  double paraDouble() const;

  Exato operator+(const Exato& b) const;
  Exato operator-(const Exato& b) const;
  Exato operator+(double b) const { return *this + deDouble(b); }
  Exato operator-(double b) const { return *this - deDouble(b); }
  // Half the value (rounded down in the last bit).
  Exato metade() const;
  bool operator==(const Exato& b) const = default;

 private:
  static constexpr int Partes = 8;
  // Two's complement, most significant part first; the value is this
  // integer times 2^-448.
  std::array<std::uint64_t, Partes> p_{};

  bool negativo() const { return (p_[0] >> 63) != 0; }
  Exato negado() const;
  // Divides the (non-negative) number by a small integer, rounding down.
  void divide(std::uint32_t d);
};

struct PontoExato {
  Exato x, y;
  bool operator==(const PontoExato& b) const = default;
};

}  // namespace velquora
