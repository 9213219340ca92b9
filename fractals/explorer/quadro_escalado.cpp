#include "quadro_escalado.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace velquora {

bool DesenhaQuadroEscalado(const QImage& quadro, double sx, double sy, double tx, double ty, QImage& destino,
                           const QRect& alvo, QRgb fundo) {
  if (quadro.depth() != 32 || destino.depth() != 32 || quadro.isNull()) return false;
  if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(tx) ||
      !std::isfinite(ty)) {
    return false;
  }
  const QRect r = alvo.intersected(destino.rect());
  if (r.isEmpty()) return true;
  const int w = quadro.width(), h = quadro.height(), n = r.width();
  // The frame's column under each pixel's centre; the map keeps x's
  // direction, so those the frame reaches are one run [primeira, ultima].
  std::vector<int> colunas(static_cast<std::size_t>(n));
  int primeira = n, ultima = -1;
  for (int i = 0; i < n; ++i) {
    const double u = std::floor((r.left() + i + 0.5 - tx) / sx);
    if (u >= 0 && u < w) {
      colunas[static_cast<std::size_t>(i)] = static_cast<int>(u);
      primeira = std::min(primeira, i);
      ultima = i;
    }
  }
  // Moved, not scaled: each row a copy of a run of the frame's.
  const bool deslocado = ultima >= primeira && colunas[static_cast<std::size_t>(ultima)] -
                                                       colunas[static_cast<std::size_t>(primeira)] ==
                                                   ultima - primeira;
  const qsizetype passo = destino.bytesPerLine();
  uchar* base = destino.bits() + static_cast<qsizetype>(r.left()) * 4;
  const QRgb* linhaAnterior = nullptr;
  int fonteAnterior = -1;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* d = reinterpret_cast<QRgb*>(base + y * passo);
    const double v = std::floor((y + 0.5 - ty) / sy);
    if (!(v >= 0 && v < h) || ultima < primeira) {
      std::fill(d, d + n, fundo);
      linhaAnterior = nullptr;
      continue;
    }
    const int fonte = static_cast<int>(v);
    if (fonte == fonteAnterior && linhaAnterior != nullptr) {
      std::memcpy(d, linhaAnterior, static_cast<std::size_t>(n) * 4);
      continue;
    }
    const auto* s = reinterpret_cast<const QRgb*>(quadro.constScanLine(fonte));
    std::fill(d, d + primeira, fundo);
    if (deslocado) {
      std::memcpy(d + primeira, s + colunas[static_cast<std::size_t>(primeira)],
                  static_cast<std::size_t>(ultima - primeira + 1) * 4);
    } else {
      const int* c = colunas.data();
      for (int i = primeira; i <= ultima; ++i) d[i] = s[c[i]];
    }
    std::fill(d + ultima + 1, d + n, fundo);
    linhaAnterior = d;
    fonteAnterior = fonte;
  }
  return true;
}

}  // namespace velquora
