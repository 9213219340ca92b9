#include "quadro_escalado.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace velquora {

namespace {

// Writes pixel i of the n from d as cor(i), past the caches where the
// processor can: the image is written whole and read next by the screen,
// and a store that went through the cache would first read each line it
// writes, a third more memory traffic on a frame of 33 MB. A smaller frame
// stays in the cache for the screen to read, and a short run, whose lines the
// neighbouring runs write too, goes through it as well.
template <class Cor>
inline void Escreve(QRgb* d, int n, [[maybe_unused]] bool grande, Cor cor) {
  int i = 0;
#ifdef __SSE2__
  if (!grande || n < 64) {
    for (; i < n; ++i) d[i] = cor(i);
    return;
  }
  for (; i < n && (reinterpret_cast<std::uintptr_t>(d + i) & 15) != 0; ++i) d[i] = cor(i);
  for (; i + 4 <= n; i += 4) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_setr_epi32(static_cast<int>(cor(i)), static_cast<int>(cor(i + 1)),
                                    static_cast<int>(cor(i + 2)), static_cast<int>(cor(i + 3))));
  }
#endif
  for (; i < n; ++i) d[i] = cor(i);
}

}  // namespace

bool DesenhaQuadroEscalado(const QImage& quadro, double sx, double sy, double tx, double ty, QImage& destino,
                           const QRect& alvo, QRgb fundo) {
  if (quadro.depth() != 32 || destino.depth() != 32 || quadro.isNull()) return false;
  if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(tx) || !std::isfinite(ty)) {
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
  const int* c = colunas.data();
  // Moved, not scaled: each row a run of the frame's, copied as it is
  // (the C library's copy is the quickest there).
  const bool deslocado = ultima >= primeira && c[ultima] - c[primeira] == ultima - primeira;
  const auto comFundo = [fundo](int) { return fundo; };
  const bool grande = static_cast<qint64>(n) * r.height() * 4 > (16 << 20);
  const qsizetype passo = destino.bytesPerLine();
  uchar* base = destino.bits() + static_cast<qsizetype>(r.left()) * 4;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* d = reinterpret_cast<QRgb*>(base + y * passo);
    const double v = std::floor((y + 0.5 - ty) / sy);
    if (!(v >= 0 && v < h) || ultima < primeira) {
      Escreve(d, n, grande, comFundo);
      continue;
    }
    const auto* s = reinterpret_cast<const QRgb*>(quadro.constScanLine(static_cast<int>(v)));
    Escreve(d, primeira, grande, comFundo);
    if (deslocado) {
      std::memcpy(d + primeira, s + c[primeira], static_cast<std::size_t>(ultima - primeira + 1) * 4);
    } else {
      const int* c0 = c + primeira;
      Escreve(d + primeira, ultima - primeira + 1, grande, [s, c0](int i) { return s[c0[i]]; });
    }
    Escreve(d + ultima + 1, n - ultima - 1, grande, comFundo);
  }
#ifdef __SSE2__
  if (grande) _mm_sfence();
#endif
  return true;
}

}  // namespace velquora
