#include "rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velquora {

using namespace formas;

namespace {

// Cuts the segment to the rectangle [x0, x1] x [y0, y1] (Liang-Barsky).
// False when nothing of it is left.
bool cortaSegmento(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1, double y1) {
  const double dx = bx - ax, dy = by - ay;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double t = q[i] / p[i];
      if (p[i] < 0) {
        t0 = std::max(t0, t);
      } else {
        t1 = std::min(t1, t);
      }
      if (t0 > t1) return false;
    }
  }
  const double nax = ax + t0 * dx, nay = ay + t0 * dy;
  bx = ax + t1 * dx;
  by = ay + t1 * dy;
  ax = nax;
  ay = nay;
  return true;
}

// How far beyond a segment's ends its pixels may lie: the corner of a
// sloping square end, half the width times the square root of 2, and a pixel
// for rounding.
double alcanceDaPena(int largura) { return largura * 0.7072 + 1; }

bool finitos(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

}  // namespace

Rasteriser::Rasteriser(QImage& imagem) {
  alvo_.bits = imagem.bits();
  alvo_.passo = imagem.bytesPerLine();
  alvo_.largura = imagem.width();
  alvo_.altura = imagem.height();
}

QRect Rasteriser::recorta(double x0, double y0, double x1, double y1) const {
  const int a = std::max(pisoLimitado(x0), 0), b = std::max(pisoLimitado(y0), 0);
  const int c = std::min(pisoLimitado(x1), alvo_.largura - 1), d = std::min(pisoLimitado(y1), alvo_.altura - 1);
  return a <= c && b <= d ? QRect(QPoint(a, b), QPoint(c, d)) : QRect();
}

template <class Corte>
void Rasteriser::segmento(double x1, double y1, double x2, double y2, int largura, QRgb cor) {
  if (largura <= 1) {
    linhaFina<Corte>(alvo_, x1, y1, x2, y2, cor);
  } else {
    linhaLarga<Corte, Rapida>(alvo_, x1, y1, x2, y2, largura, cor);
  }
}

void Rasteriser::tracaDentro(double x1, double y1, double x2, double y2, int largura, QRgb cor) {
  segmento<Dentro>(x1, y1, x2, y2, largura, cor);
}

void Rasteriser::traca(double x1, double y1, double x2, double y2, int largura, QRgb cor) {
  if (alvo_.bits == nullptr) return;
  // Most segments lie wholly inside (a coordinate that is not a number fails
  // the test).
  if (dentro(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), Rasteriser::margemDaPena(largura))) {
    segmento<Dentro>(x1, y1, x2, y2, largura, cor);
    return;
  }
  // Nothing outside a margin of the image can touch it: a segment that
  // reaches beyond it is cut to it.
  const double m = largura + 2.0;
  if (!dentro(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), -m)) {
    if (!finitos(x1, y1, x2, y2)) return;
    if (!cortaSegmento(x1, y1, x2, y2, -m, -m, alvo_.largura + m, alvo_.altura + m)) return;
    // Ends of astronomic size leave the cut ends far off, the precision of
    // their arithmetic lost: such a segment has no place to be drawn.
    if (!dentro(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), -(m + 1))) return;
  }
  segmento<Recortado>(x1, y1, x2, y2, largura, cor);
}

QRect Rasteriser::linha(double x1, double y1, double x2, double y2, int largura, QRgb cor) {
  traca(x1, y1, x2, y2, largura, cor);
  if (alvo_.bits == nullptr || !finitos(x1, y1, x2, y2)) return {};
  const double h = alcanceDaPena(largura);
  return recorta(std::min(x1, x2) - h, std::min(y1, y2) - h, std::max(x1, x2) + h, std::max(y1, y2) + h);
}

QRect Rasteriser::circulo(double cx, double cy, double r, const QRgb* preenchimento, QRgb contorno, int largura) {
  tracaCirculo(cx, cy, r, preenchimento, contorno, largura);
  if (alvo_.bits == nullptr || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return {};
  const double alcance = std::abs(r) + largura / 2.0 + 1;
  return recorta(cx - alcance, cy - alcance, cx + alcance, cy + alcance);
}

void Rasteriser::tracaCirculo(double cx, double cy, double r, const QRgb* preenchimento, QRgb contorno,
                              int largura) {
  if (alvo_.bits == nullptr || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return;
  r = std::abs(r);
  const double h = largura / 2.0;
  const double alcance = r + h + 1;
  if (cx + alcance < 0 || cy + alcance < 0 || cx - alcance > alvo_.largura || cy - alcance > alvo_.altura) return;
  const bool inteiro = dentro(cx - alcance, cy - alcance, cx + alcance, cy + alcance, 1);
  if (largura <= 1) {
    if (inteiro) {
      circuloFino<Dentro, Rapida>(alvo_, cx, cy, r, preenchimento, contorno);
    } else {
      circuloFino<Recortado, Rapida>(alvo_, cx, cy, r, preenchimento, contorno);
    }
  } else if (inteiro) {
    anel<Dentro, Rapida>(alvo_, cx, cy, r, h, preenchimento, contorno);
  } else {
    anel<Recortado, Rapida>(alvo_, cx, cy, r, h, preenchimento, contorno);
  }
}

namespace {

// The box of a polygon's corners.
void caixaDosCantos(const QPointF* cantos, int quantos, double& x0, double& y0, double& x1, double& y1) {
  x0 = x1 = cantos[0].x();
  y0 = y1 = cantos[0].y();
  for (int k = 1; k < quantos; ++k) {
    x0 = std::min(x0, cantos[k].x());
    x1 = std::max(x1, cantos[k].x());
    y0 = std::min(y0, cantos[k].y());
    y1 = std::max(y1, cantos[k].y());
  }
}

}  // namespace

QRect Rasteriser::poligono(const QPointF* cantos, int quantos, const QRgb* preenchimento, QRgb contorno,
                           int largura) {
  if (alvo_.bits == nullptr || quantos < 2) return {};
  double x0, y0, x1, y1;
  caixaDosCantos(cantos, quantos, x0, y0, x1, y1);
  if (!finitos(x0, x1, y0, y1)) return {};
  const bool inteiro = dentro(x0, y0, x1, y1, Rasteriser::margemDaPena(largura));
  if (preenchimento != nullptr && quantos >= 3) enche(cantos, quantos, y0, y1, inteiro, *preenchimento);
  for (int k = 0; k < quantos; ++k) {
    const QPointF& p = cantos[k];
    const QPointF& q = cantos[(k + 1) % quantos];
    // A side that is the one before again (the sides of a polygon shrunk to
    // a point, as the deepest holes of a figure are) is drawn once; so is
    // one that goes back along it, when the pen is wider than a pixel (a
    // wide segment's pixels do not depend on its direction).
    if (k > 0 && q.x() == cantos[k - 1].x() && q.y() == cantos[k - 1].y() &&
        ((p.x() == q.x() && p.y() == q.y()) || largura > 1)) {
      continue;
    }
    if (inteiro) {
      segmento<Dentro>(p.x(), p.y(), q.x(), q.y(), largura, contorno);
    } else {
      traca(p.x(), p.y(), q.x(), q.y(), largura, contorno);
    }
  }
  const double h = alcanceDaPena(largura);
  return recorta(x0 - h, y0 - h, x1 + h, y1 + h);
}

void Rasteriser::preenche(const QPointF* cantos, int quantos, QRgb cor) {
  if (alvo_.bits == nullptr || quantos < 3) return;
  double x0, y0, x1, y1;
  caixaDosCantos(cantos, quantos, x0, y0, x1, y1);
  if (!finitos(x0, x1, y0, y1)) return;
  enche(cantos, quantos, y0, y1, dentro(x0, y0, x1, y1, 1), cor);
}

void Rasteriser::enche(const QPointF* cantos, int quantos, double y0, double y1, bool inteiro, QRgb cor) {
  if (quantos == 3 && inteiro) {
    preencheTriangulo<Dentro, Rapida>(alvo_, cantos, y0, y1, cor);
  } else if (quantos == 3) {
    preencheTriangulo<Recortado, Rapida>(alvo_, cantos, y0, y1, cor);
  } else if (inteiro) {
    preenchePoligono<Dentro, Rapida>(alvo_, cantos, quantos, y0, y1, cor);
  } else {
    preenchePoligono<Recortado, Rapida>(alvo_, cantos, quantos, y0, y1, cor);
  }
}

void Rasteriser::encheArea(QImage& imagem, const QRect& area, QRgb cor) {
  const QRect r = area.intersected(imagem.rect());
  if (r.isEmpty()) return;  // an area of no size, and no memory
  // A grey (white, above all) is one byte repeated: the C library's fill,
  // in one go when the rows are whole.
  const bool cinza = cor == (cor & 0xFFu) * 0x01010101u;
  const auto passo = static_cast<std::size_t>(imagem.bytesPerLine());
  if (cinza && r.width() == imagem.width() && passo == static_cast<std::size_t>(r.width()) * 4) {
    std::memset(imagem.scanLine(r.top()), static_cast<int>(cor & 0xFFu), passo * static_cast<std::size_t>(r.height()));
    return;
  }
  for (int y = r.top(); y <= r.bottom(); ++y) {
    QRgb* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y)) + r.left();
    if (cinza) {
      std::memset(linha, static_cast<int>(cor & 0xFFu), static_cast<std::size_t>(r.width()) * 4);
    } else {
      formas::Rapida::corre(linha, r.width(), cor);
    }
  }
}

QRect Rasteriser::quadrado(int x, int y, int lado, QRgb cor) {
  if (alvo_.bits == nullptr || lado < 1) return {};
  const QRect r = QRect(x, y, lado, lado).intersected(QRect(0, 0, alvo_.largura, alvo_.altura));
  if (r.isEmpty()) return {};
  if (r.width() == lado && r.height() == lado) {
    formas::quadrado<Dentro, Rapida>(alvo_, x, y, lado, cor);
  } else {
    formas::quadrado<Recortado, Rapida>(alvo_, x, y, lado, cor);
  }
  return r;
}

}  // namespace velquora
