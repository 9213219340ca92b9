#pragma once
// Which pixels each shape covers, written once per shape. Every rule is a
// template over two policies, chosen once per primitive, as Qt's cosmetic
// stroker picks `drawLine<drawPixel, Dasher>` once per stroke:
//
//  - the clip policy: `Dentro` for a shape known to lie wholly inside the
//    image (no check at all), `Recortado` for any other (rows, runs and
//    pixels cut to the image);
//  - the store policy: `Simples` writes a run pixel by pixel, `Rapida` with
//    the stores that pay on the figures' short runs (no branch on the run's
//    length, overlapping 16-byte stores where the processor has them).
//
// `Recortado` with `Simples` is the plain statement of each rule; the others
// give the same pixels quicker (tst_rasteriser checks that, shape by shape).
// Coordinates are device pixels: (0, 0) is the upper-left corner of the
// upper-left pixel, whose centre is (0.5, 0.5). A pixel is covered when its
// centre is, as in Qt's aliased drawing.

#include <QRgb>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <QtGlobal>

namespace velquora {

// floor for values well inside the int range, without a library call.
inline int piso(double v) {
  const int i = static_cast<int>(v);
  return i - (v < i);
}

namespace formas {

// floor for any value, brought first into a range around the image that int
// holds.
inline int pisoLimitado(double v) { return piso(std::clamp(v, -1e8, 1e8)); }

// The first and last pixel whose centre lies in [a, b].
inline int primeiroCentro(double a) { return -pisoLimitado(0.5 - a); }  // ceil(a - 0.5)
inline int ultimoCentro(double b) { return pisoLimitado(b - 0.5); }

// The 32-bit image drawn into.
struct Alvo {
  uchar* bits = nullptr;
  std::ptrdiff_t passo = 0;
  int largura = 0;
  int altura = 0;
  QRgb* linha(int y) const { return reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(y) * passo); }
};

// ------------------------------------------------------------ clip policies

// A shape that lies wholly inside the image: nothing is checked.
struct Dentro {
  static bool dentroDe(int, int) { return true; }
  static void faixa(int&, int&, int) {}
  static bool trecho(const Alvo&, int, int&, int&) { return true; }
};

// Any shape: rows, runs and pixels cut to the image.
struct Recortado {
  static bool dentroDe(int i, int n) { return static_cast<unsigned>(i) < static_cast<unsigned>(n); }
  // A range of rows or columns [a, b] cut to [0, n).
  static void faixa(int& a, int& b, int n) {
    a = std::max(a, 0);
    b = std::min(b, n - 1);
  }
  // The run x0..x1 of row y cut to the image; false when the row is outside.
  static bool trecho(const Alvo& alvo, int y, int& x0, int& x1) {
    if (!dentroDe(y, alvo.altura)) return false;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, alvo.largura - 1);
    return true;
  }
};

// ----------------------------------------------------------- store policies

// One store per pixel.
struct Simples {
  static void corre(QRgb* inicio, int n, QRgb cor) {
    for (int k = 0; k < n; ++k) inicio[k] = cor;
  }
  // A run of at most 8 pixels.
  static void curto(QRgb* inicio, int n, QRgb cor) { corre(inicio, n, cor); }
};

// The stores that pay on short runs.
struct Rapida {
  // n pixels from `inicio`, n at most 8 (n <= 0 stores the first one), in
  // eight stores whatever n is: the surplus ones repeat the first pixel, so
  // that no branch depends on the run's length.
  static void oitoOuMenos(QRgb* inicio, int n, QRgb cor) {
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) inicio[k < n ? k : 0] = cor;
  }
  // n pixels (none when n <= 0): up to 8 as `curto` stores them, longer
  // runs four pixels to a store where the processor has 16-byte stores (the
  // last store overlapping the one before), else in blocks of eight.
  static void corre(QRgb* inicio, int n, QRgb cor) {
    if (n <= 0) return;
    if (n <= 8) return curto(inicio, n, cor);
#ifdef __SSE2__
    const __m128i quatro = _mm_set1_epi32(static_cast<int>(cor));
    for (int k = 0; k + 4 <= n; k += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(inicio + k), quatro);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(inicio + n - 4), quatro);
#else
    if (n > 16) {
      std::fill(inicio, inicio + n, cor);
      return;
    }
    oitoOuMenos(inicio, 8, cor);
    oitoOuMenos(inicio + 8, n - 8, cor);
#endif
  }
  // n pixels, n at most 8; n <= 0 stores one pixel at `inicio`, which must
  // then be a place that may take it. From four pixels on, two stores of
  // four that overlap as much as they must; below, three single stores, the
  // surplus ones repeating the first pixel.
  static void curto(QRgb* inicio, int n, QRgb cor) {
#ifdef __SSE2__
    if (n >= 4) {
      const __m128i quatro = _mm_set1_epi32(static_cast<int>(cor));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(inicio), quatro);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(inicio + n - 4), quatro);
      return;
    }
    inicio[0] = cor;
    inicio[n >= 2 ? 1 : 0] = cor;
    inicio[n >= 3 ? 2 : 0] = cor;
#else
    oitoOuMenos(inicio, n, cor);
#endif
  }
};

// ------------------------------------------------------------------ helpers

template <class Corte>
inline void pixel(const Alvo& alvo, int x, int y, QRgb cor) {
  if (Corte::dentroDe(x, alvo.largura) && Corte::dentroDe(y, alvo.altura)) alvo.linha(y)[x] = cor;
}

// Pixels x0..x1 of row y.
template <class Corte, class Grava>
inline void trecho(const Alvo& alvo, int y, int x0, int x1, QRgb cor) {
  if (!Corte::trecho(alvo, y, x0, x1)) return;
  Grava::corre(alvo.linha(y) + x0, x1 - x0 + 1, cor);
}

// sqrt(max(0, r2 - a * a)) and the same of b, to the bit, in one
// instruction where the processor has one for two.
inline void meiasCordas(double r2, double a, double b, double& ma, double& mb) {
#ifdef __SSE2__
  const __m128d v = _mm_set_pd(b, a);
  const __m128d m = _mm_sqrt_pd(_mm_max_pd(_mm_sub_pd(_mm_set1_pd(r2), _mm_mul_pd(v, v)), _mm_setzero_pd()));
  ma = _mm_cvtsd_f64(m);
  mb = _mm_cvtsd_f64(_mm_unpackhi_pd(m, m));
#else
  ma = std::sqrt(std::max(0.0, r2 - a * a));
  mb = std::sqrt(std::max(0.0, r2 - b * b));
#endif
}

// ------------------------------------------------------ a one-pixel segment

// The ends are taken in 1/64 pixel, cut toward zero, as the painter takes
// them; each end is then lengthened by half a pixel along the major axis
// (the square end). One pixel per row (or column) whose centre the
// lengthened segment spans along that axis. Across it, the pixel holding the
// segment at the row's centre when the segment leans one way, at the row's
// upper (or left) edge when it leans the other: the painter's rounding, kept
// so that the two draw the same pixels. Ends must lie within about 1e7
// pixels of the image.
template <class Corte>
void linhaFina(const Alvo& alvo, double x1, double y1, double x2, double y2, QRgb cor) {
  auto em64 = [](double v) { return static_cast<int>(v * 64); };
  int a1 = em64(x1), b1 = em64(y1), a2 = em64(x2), b2 = em64(y2);
  if (a1 == a2 && b1 == b2) {
    pixel<Corte>(alvo, (a1 + 32) >> 6, (b1 + 32) >> 6, cor);
    return;
  }
  const bool vertical = std::abs(a2 - a1) < std::abs(b2 - b1);
  // Along the major axis (m) and across it (c).
  int m1 = vertical ? b1 : a1, m2 = vertical ? b2 : a2;
  int c1 = vertical ? a1 : b1, c2 = vertical ? a2 : b2;
  if (m1 > m2) {
    std::swap(m1, m2);
    std::swap(c1, c2);
  }
  const double inclinacao = static_cast<double>(c2 - c1) / (m2 - m1);
  const int inicio = m1 - 32;
  const double cruzInicio = c1 - 32 * inclinacao;
  int k0 = (inicio + 32) >> 6, k1 = ((m2 + 64) >> 6) - 1;
  Corte::faixa(k0, k1, vertical ? alvo.altura : alvo.largura);
  const double referencia = inclinacao > 0 ? 32 : 0;
  double c = (cruzInicio + (k0 * 64 + referencia - inicio) * inclinacao) * (1.0 / 64);
  if (vertical) {
    for (int k = k0; k <= k1; ++k, c += inclinacao) {
      const int i = piso(c);
      if (Corte::dentroDe(i, alvo.largura)) alvo.linha(k)[i] = cor;
    }
  } else {
    for (int k = k0; k <= k1; ++k, c += inclinacao) {
      const int j = piso(c);
      if (Corte::dentroDe(j, alvo.altura)) alvo.linha(j)[k] = cor;
    }
  }
}

// ---------------------------------------------------------- a wide segment

// The rectangle of the segment lengthened by half the width at either end:
// |(p - meio) . u| <= a along the segment, |(p - meio) . n| <= h across it.
// On each row the two conditions bound x to an interval.
template <class Corte, class Grava>
void linhaLarga(const Alvo& alvo, double x1, double y1, double x2, double y2, double largura, QRgb cor) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double h = largura / 2;
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  // Special case: level or upright (the tree's branches at a right angle,
  // most of the Peano curve, a third of the Koch curve). The rectangle is
  // aligned with the pixels, and its length is the sum below, no square root
  // needed. Shorter than a pixel (the last levels of the tree): whichever
  // way it turns, the rectangle is within a fraction of a pixel of the
  // square of its ends' box widened by the pen, which is drawn instead.
  constexpr double quase = 1e-12;
  const double soma = std::abs(dx) + std::abs(dy);  // at most sqrt(2) times the length
  const bool deitada = std::abs(dy) <= quase * soma, empe = std::abs(dx) <= quase * soma;
  const bool curta = soma < 1;
  if (deitada || empe || curta) {
    const double a = soma / 2 + h;
    const double meiaX = curta ? std::abs(dx) / 2 + h : empe ? h : a;
    const double meiaY = curta ? std::abs(dy) / 2 + h : empe ? a : h;
    int i0 = primeiroCentro(mx - meiaX), i1 = ultimoCentro(mx + meiaX);
    int j0 = primeiroCentro(my - meiaY), j1 = ultimoCentro(my + meiaY);
    Corte::faixa(i0, i1, alvo.largura);
    Corte::faixa(j0, j1, alvo.altura);
    for (int j = j0; j <= j1; ++j) Grava::corre(alvo.linha(j) + i0, i1 - i0 + 1, cor);
    return;
  }
  // The general case. With u = (dx, dy) / comprimento: along, x ux + yc uy
  // in [-a, a]; across, -x uy + yc ux in [-h, h]. On each row both bound x
  // to an interval whose middle moves by a fixed step from one row to the
  // next. Two divisions, neither waiting for the square root.
  const double comprimento = std::sqrt(dx * dx + dy * dy);
  const double a = comprimento / 2 + h;
  const double invDx = 1 / dx, invDy = 1 / dy;
  // The rows it reaches: |uy| a + |ux| h = |dy| / 2 + h (|dx| + |dy|) /
  // comprimento from the middle, at most |dy| / 2 + h sqrt(2); rows of the
  // margin find their interval empty.
  const double alcanceY = std::abs(dy) / 2 + h * 1.4142135623730951;
  int j0 = primeiroCentro(my - alcanceY), j1 = ultimoCentro(my + alcanceY);
  Corte::faixa(j0, j1, alvo.altura);
  const double aX = std::abs(a * comprimento * invDx), hY = std::abs(h * comprimento * invDy);
  const double passoAlong = -dy * invDx, passoAcross = dx * invDy;
  // In pixel terms: the pixels of row j run from ceil(mx + lo - 0.5) to
  // floor(mx + hi - 0.5); the middles are kept shifted by mx - 0.5.
  const double yc = j0 + 0.5 - my;
  double meioAlong = yc * passoAlong + mx - 0.5, meioAcross = yc * passoAcross + mx - 0.5;
  constexpr int desvio = 1 << 22;
  const double larguraD = alvo.largura, ultimaColunaD = alvo.largura - 1;
  QRgb sumidouro[1];
  for (int j = j0; j <= j1; ++j, meioAlong += passoAlong, meioAcross += passoAcross) {
    const double lo = std::max(meioAlong - aX, meioAcross - hY);
    const double hi = std::min(meioAlong + aX, meioAcross + hY);
    // Along an almost upright segment the interval of the along condition
    // runs far off on rows just past its ends, beyond what int holds: the
    // ends are brought into the image (an empty row stays empty) before
    // they are converted, whatever the clip policy, and being above -desvio
    // then, truncation after the shift is the floor.
    const double loNaImagem = std::min(std::max(lo, 0.0), larguraD);
    const double hiNaImagem = std::max(std::min(hi, ultimaColunaD), -1.0);
    const int i0 = desvio - static_cast<int>(desvio - loNaImagem);
    const int i1 = static_cast<int>(hiNaImagem + desvio) - desvio;
    const int n = i1 - i0 + 1;
    if (n <= 8) {
      // A short run, the usual one. An empty row (one in twelve, at the
      // corners) stores into a sink instead of branching around.
      Grava::curto(n > 0 ? alvo.linha(j) + i0 : sumidouro, n, cor);
    } else {
      Grava::corre(alvo.linha(j) + i0, n, cor);
    }
  }
}

// ------------------------------------------------------- a one-pixel circle

// A circle of centre (cx, cy) and radius r, filled with *preenchimento when
// it is given, outlined with a one-pixel pen. The fill is every pixel whose
// centre lies within r. The outline goes as a one-pixel pen goes round: one
// pixel per row where the circle runs steeper than 45 degrees (rows within
// `oitavo` of the centre), one per column where it runs flatter (columns
// within it); the two overlap by half a pixel so that none is missing where
// they meet. Where the pen crosses a row (column) is taken at its centre
// where the circle, run top to bottom or left to right, goes down or right,
// and at its upper or left edge where it goes up or left: the painter's
// rounding of its one-pixel lines.
template <class Corte, class Grava>
void circuloFino(const Alvo& alvo, double cx, double cy, double r, const QRgb* preenchimento, QRgb contorno) {
  const double oitavo = r / std::sqrt(2.0) + 0.5;
  const double r2 = r * r;
  // Row by row: the fill's run and the steep pixels, which share a root.
  const double alto = preenchimento != nullptr ? std::max(r, oitavo) : oitavo;
  int j0 = primeiroCentro(cy - alto), j1 = ultimoCentro(cy + alto);
  Corte::faixa(j0, j1, alvo.altura);
  for (int j = j0; j <= j1; ++j) {
    const double d = j + 0.5 - cy;
    const double borda = j - cy;
    double noCentro, naBorda;
    meiasCordas(r2, d, borda, noCentro, naBorda);
    if (preenchimento != nullptr && std::abs(d) <= r) {
      trecho<Corte, Grava>(alvo, j, primeiroCentro(cx - noCentro), ultimoCentro(cx + noCentro), *preenchimento);
    }
    if (std::abs(d) <= oitavo) {
      pixel<Corte>(alvo, pisoLimitado(cx - (d > 0 ? noCentro : naBorda)), j, contorno);
      pixel<Corte>(alvo, pisoLimitado(cx + (d < 0 ? noCentro : naBorda)), j, contorno);
    }
  }
  // Column by column: the flat arcs.
  int i0 = primeiroCentro(cx - oitavo), i1 = ultimoCentro(cx + oitavo);
  Corte::faixa(i0, i1, alvo.largura);
  for (int i = i0; i <= i1; ++i) {
    const double centro = i + 0.5 - cx, borda = i - cx;
    double emCima, emBaixo;
    meiasCordas(r2, centro > 0 ? centro : borda, centro < 0 ? centro : borda, emCima, emBaixo);
    pixel<Corte>(alvo, i, pisoLimitado(cy - emCima), contorno);
    pixel<Corte>(alvo, i, pisoLimitado(cy + emBaixo), contorno);
  }
}

// --------------------------------------------------------------- a wide ring

// A circle outlined with a pen of width 2h > 1: the ring of pixels whose
// centres lie within h of the circle, and, when *preenchimento is given, the
// fill of the pixels whose centres lie inside the ring's inner edge (the
// ring covers every fill pixel beyond it). One pass over the rows: the
// ring's part left of the inner edge, the fill between, the ring's part
// right of it; or the ring's whole run where the row misses the inner edge.
template <class Corte, class Grava>
void anel(const Alvo& alvo, double cx, double cy, double r, double h, const QRgb* preenchimento, QRgb contorno) {
  const double fora = r + h, dentro = r - h;
  int j0 = primeiroCentro(cy - fora), j1 = ultimoCentro(cy + fora);
  Corte::faixa(j0, j1, alvo.altura);
  for (int j = j0; j <= j1; ++j) {
    const double d = j + 0.5 - cy;
    const double t = std::sqrt(std::max(0.0, fora * fora - d * d));
    const double s2 = dentro > 0 ? dentro * dentro - d * d : -1;
    const int a = primeiroCentro(cx - t), b = ultimoCentro(cx + t);
    if (s2 <= 0) {
      trecho<Corte, Grava>(alvo, j, a, b, contorno);
    } else {
      const double s = std::sqrt(s2);
      const int e = ultimoCentro(cx - s), f = primeiroCentro(cx + s);
      trecho<Corte, Grava>(alvo, j, a, e, contorno);
      if (preenchimento != nullptr) trecho<Corte, Grava>(alvo, j, e + 1, f - 1, *preenchimento);
      trecho<Corte, Grava>(alvo, j, f, b, contorno);
    }
  }
}

// ------------------------------------------------------------ a polygon fill

// Scanlines through the pixel centres; a pixel is inside when its centre is,
// by the odd-even rule, the edges taken half-open in y.
template <class Corte, class Grava>
void preenchePoligono(const Alvo& alvo, const QPointF* cantos, int quantos, double y0, double y1, QRgb cor) {
  struct Aresta {
    double yMin, yMax, x0, y0, dxdy;
  };
  constexpr int NaPilha = 16;
  Aresta naPilha[NaPilha];
  double xsNaPilha[NaPilha];
  std::vector<Aresta> arestasNoMonte;
  std::vector<double> xsNoMonte;
  Aresta* arestas = naPilha;
  double* xs = xsNaPilha;
  if (quantos > NaPilha) {
    arestasNoMonte.resize(static_cast<std::size_t>(quantos));
    xsNoMonte.resize(static_cast<std::size_t>(quantos));
    arestas = arestasNoMonte.data();
    xs = xsNoMonte.data();
  }
  int n = 0;
  for (int k = 0; k < quantos; ++k) {
    const QPointF& p = cantos[k];
    const QPointF& q = cantos[(k + 1) % quantos];
    // Edges that cross no row centre take no part.
    if (primeiroCentro(std::min(p.y(), q.y())) > ultimoCentro(std::max(p.y(), q.y()))) continue;
    arestas[n++] = {std::min(p.y(), q.y()), std::max(p.y(), q.y()), p.x(), p.y(), (q.x() - p.x()) / (q.y() - p.y())};
  }
  int j0 = primeiroCentro(y0), j1 = ultimoCentro(y1);
  Corte::faixa(j0, j1, alvo.altura);
  for (int j = j0; j <= j1; ++j) {
    const double yc = j + 0.5;
    int cruzamentos = 0;
    for (int k = 0; k < n; ++k) {
      const Aresta& e = arestas[k];
      if (e.yMin <= yc && yc < e.yMax) xs[cruzamentos++] = e.x0 + (yc - e.y0) * e.dxdy;
    }
    if (cruzamentos == 2) {
      if (xs[0] > xs[1]) std::swap(xs[0], xs[1]);
    } else {
      std::sort(xs, xs + cruzamentos);
    }
    for (int k = 0; k + 1 < cruzamentos; k += 2) {
      // Centres in [a, b).
      trecho<Corte, Grava>(alvo, j, primeiroCentro(xs[k]), primeiroCentro(xs[k + 1]) - 1, cor);
    }
  }
}

// ----------------------------------------------------------- a triangle fill

// The polygon rule for three corners, the two crossings of each row kept in
// registers instead of gathered and sorted: the same pixels, each crossing
// computed as the polygon rule computes it. At a row's centre either no side
// or two sides are crossed (the sides are taken half-open in y: a side is
// crossed when its ends lie on either side of the centre).
template <class Corte, class Grava>
void preencheTriangulo(const Alvo& alvo, const QPointF* c, double y0, double y1, QRgb cor) {
  double px[3], py[3], qy[3], dxdy[3];
  for (int k = 0; k < 3; ++k) {
    const QPointF& p = c[k];
    const QPointF& q = c[(k + 1) % 3];
    px[k] = p.x(), py[k] = p.y(), qy[k] = q.y();
    dxdy[k] = (q.x() - p.x()) / (q.y() - p.y());
  }
  int j0 = primeiroCentro(y0), j1 = ultimoCentro(y1);
  Corte::faixa(j0, j1, alvo.altura);
  for (int j = j0; j <= j1; ++j) {
    const double yc = j + 0.5;
    const bool corta0 = (py[0] <= yc) != (qy[0] <= yc), corta1 = (py[1] <= yc) != (qy[1] <= yc);
    if (!corta0 && !corta1) continue;
    // The two sides crossed: the first and the second, or the one of them
    // crossed and the third.
    const int a = corta0 ? 0 : 1, b = corta0 && corta1 ? 1 : 2;
    double xa = px[a] + (yc - py[a]) * dxdy[a], xb = px[b] + (yc - py[b]) * dxdy[b];
    if (xa > xb) std::swap(xa, xb);
    // Centres in [xa, xb).
    trecho<Corte, Grava>(alvo, j, primeiroCentro(xa), primeiroCentro(xb) - 1, cor);
  }
}

// ------------------------------------------------------------------ a square

// The square of `lado` pixels whose upper-left pixel is (x, y).
template <class Corte, class Grava>
void quadrado(const Alvo& alvo, int x, int y, int lado, QRgb cor) {
  // Special case: one pixel, a point at ratio 1.
  if (lado == 1) {
    pixel<Corte>(alvo, x, y, cor);
    return;
  }
  int j0 = y, j1 = y + lado - 1;
  Corte::faixa(j0, j1, alvo.altura);
  for (int j = j0; j <= j1; ++j) trecho<Corte, Grava>(alvo, j, x, x + lado - 1, cor);
}

}  // namespace formas
}  // namespace velquora
