#include "exato.h"

#include <bit>
#include <cmath>
#include <string>

namespace velquora {

namespace {

constexpr int BitsFracao = 448;
// Twice a part, for carries and remainders.
__extension__ typedef unsigned __int128 Dupla;

}  // namespace

Exato Exato::negado() const {
  Exato r;
  Dupla vai = 1;
  for (int i = Partes - 1; i >= 0; --i) {
    const Dupla s = static_cast<Dupla>(~p_[i]) + vai;
    r.p_[i] = static_cast<std::uint64_t>(s);
    vai = s >> 64;
  }
  return r;
}

Exato Exato::operator+(const Exato& b) const {
  Exato r;
  Dupla vai = 0;
  for (int i = Partes - 1; i >= 0; --i) {
    const Dupla s = static_cast<Dupla>(p_[i]) + b.p_[i] + vai;
    r.p_[i] = static_cast<std::uint64_t>(s);
    vai = s >> 64;
  }
  return r;
}

Exato Exato::operator-(const Exato& b) const {
  Exato r;
  std::uint64_t empresta = 0;
  for (int i = Partes - 1; i >= 0; --i) {
    const std::uint64_t d = p_[i] - b.p_[i];
    r.p_[i] = d - empresta;
    empresta = (p_[i] < b.p_[i]) | (d < empresta);
  }
  return r;
}

Exato Exato::metade() const {
  Exato r;
  const std::uint64_t sinal = negativo() ? 1 : 0;
  std::uint64_t entra = sinal;
  for (int i = 0; i < Partes; ++i) {
    r.p_[i] = (p_[i] >> 1) | (entra << 63);
    entra = p_[i] & 1;
  }
  return r;
}

void Exato::divide(std::uint32_t d) {
  Dupla resto = 0;
  for (int i = 0; i < Partes; ++i) {
    const Dupla atual = (resto << 64) | p_[i];
    p_[i] = static_cast<std::uint64_t>(atual / d);
    resto = atual % d;
  }
}

Exato Exato::deDouble(double v) {
  Exato r;
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const int expoente = static_cast<int>((bits >> 52) & 0x7FF);
  if (expoente == 0x7FF || (bits << 1) == 0) return r;  // not a number, infinite, or zero
  // |v| = mantissa 2^(e - 52): a subnormal has no hidden bit.
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int e = expoente - 1023;
  if (expoente == 0) {
    e = -1022;
  } else {
    mantissa |= std::uint64_t{1} << 52;
  }
  // The mantissa's lowest bit sits at bit (e - 52 + 448) of the 512.
  const int desloca = e - 52 + BitsFracao;
  if (desloca + 53 > 511) return r;  // out of range: callers keep |v| small
  if (desloca <= -53) return r;
  if (desloca < 0) {
    r.p_[Partes - 1] = mantissa >> (-desloca);
  } else {
    const int parte = Partes - 1 - desloca / 64;
    const int bit = desloca % 64;
    r.p_[parte] = mantissa << bit;
    if (bit > 11 && parte > 0) r.p_[parte - 1] = mantissa >> (64 - bit);
  }
  return v < 0 ? r.negado() : r;
}

double Exato::paraDouble() const {
  // Powers of two are exact in a double: a part's weight is one.
  static const auto Peso = [] {
    std::array<double, Partes> p{};
    for (int i = 0; i < Partes; ++i) p[i] = std::ldexp(1.0, 64 * (Partes - 1 - i) - BitsFracao);
    return p;
  }();
  const bool menos = negativo();
  const Exato m = menos ? negado() : *this;
  // The two highest parts that are not zero hold far more than a double's
  // 53 bits.
  int i = 0;
  while (i < Partes && m.p_[i] == 0) ++i;
  if (i == Partes) return 0;
  double v = static_cast<double>(m.p_[i]) * Peso[i];
  if (i + 1 < Partes) v += static_cast<double>(m.p_[i + 1]) * Peso[i + 1];
  return menos ? -v : v;
}

std::optional<Exato> Exato::deDecimal(std::string_view t) {
  std::size_t i = 0;
  bool menos = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) menos = t[i++] == '-';
  std::string digitos;
  int ponto = -1;  // digits before the point
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      digitos.push_back(c);
    } else if (c == '.' && ponto < 0) {
      ponto = static_cast<int>(digitos.size());
    } else {
      break;
    }
  }
  if (digitos.empty()) return std::nullopt;
  if (ponto < 0) ponto = static_cast<int>(digitos.size());
  long expoente = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool expMenos = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) expMenos = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
      if (expoente < 100000) expoente = expoente * 10 + (t[i] - '0');
    }
    if (expMenos) expoente = -expoente;
  }
  if (i != t.size()) return std::nullopt;
  // Leading zeros say nothing; the point moves with the exponent.
  const std::size_t primeiro = digitos.find_first_not_of('0');
  if (primeiro == std::string::npos) return Exato{};
  const long antes = ponto + expoente - static_cast<long>(primeiro);  // digits of the whole part
  digitos.erase(0, primeiro);
  if (antes > 15) return std::nullopt;
  if (antes < -200) return Exato{};  // below what the number holds
  Exato r;
  // The whole part, exactly.
  std::uint64_t inteiro = 0;
  for (long k = 0; k < antes; ++k) {
    inteiro = inteiro * 10 + (k < static_cast<long>(digitos.size()) ? digitos[static_cast<std::size_t>(k)] - '0' : 0);
  }
  if (inteiro >= (std::uint64_t{1} << 50)) return std::nullopt;
  // The fraction, from its last digit: f = (f + d) / 10 at each.
  const long fim = static_cast<long>(digitos.size());
  for (long k = fim - 1; k >= std::max(antes, 0L); --k) {
    r.p_[0] += static_cast<std::uint64_t>(digitos[static_cast<std::size_t>(k)] - '0');
    r.divide(10);
  }
  for (long k = antes; k < 0; ++k) r.divide(10);  // zeros after the point
  r.p_[0] += inteiro;
  return menos ? r.negado() : r;
}

}  // namespace velquora
