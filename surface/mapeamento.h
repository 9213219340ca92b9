#pragma once
// Where a surface's coordinates fall on a grid of pixels, and how wide its
// pens are there: the one mapping that the canvas, a recording of it and
// any view drawn at another size share. A value, cheap to copy and to keep
// per view or per thread.
//
// The grid is `celulasPorPixel` cells to a logical pixel: logical pixels at
// 1, device pixels at the screen's ratio (fractional ones included). A point
// maps to (coordinate - origem) * fator on each axis; y grows downward on
// the grid, so a user system whose y grows upward has a negative fatorY.

#include <QPointF>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace velquora {

class Mapeamento {
 public:
  // Logical pixels at ratio 1, origin at the upper-left corner.
  Mapeamento() = default;

  // The user system of Scale (x1, y1)-(x2, y2), given as its upper-left
  // corner (x1, y1) and its extent (x2 - x1, y2 - y1), over a grid of
  // `grade` cells: the corners fall on the grid's corners whatever its
  // ratio. (Invert the y axis with a negative height: y then grows upward.)
  static Mapeamento escala(double esquerda, double topo, double largura, double altura, QSizeF grade,
                           double celulasPorPixel) {
    Mapeamento m;
    m.origemX_ = esquerda;
    m.origemY_ = topo;
    m.fatorX_ = grade.width() / largura;
    m.fatorY_ = grade.height() / altura;
    m.limiteX_ = grade.width();
    m.limiteY_ = grade.height();
    m.meioPixel_ = 0.5 * celulasPorPixel;
    m.razao_ = celulasPorPixel;
    return m;
  }

  // A system of `porPixel` units to a logical pixel (15 for twips, 1 for
  // pixels), origin at the upper-left corner, y down.
  static Mapeamento unidades(double porPixel, double celulasPorPixel) {
    Mapeamento m;
    m.fatorX_ = m.fatorY_ = celulasPorPixel == 1 ? 1.0 / porPixel : celulasPorPixel / porPixel;
    m.razao_ = celulasPorPixel;
    return m;
  }

  // Where a point falls on the grid. The far edges of a user scale belong
  // to it: a coordinate that maps onto the boundary past the last pixel
  // (rounding aside) goes to the middle of that last pixel, or it would not
  // be drawn at all. Other systems have no far edge.
  QPointF ponto(double x, double y) const {
    return QPointF(dentroDaArea((x - origemX_) * fatorX_, limiteX_), dentroDaArea((y - origemY_) * fatorY_, limiteY_));
  }
  // A length along the horizontal axis (a circle's radius), in cells.
  double comprimento(double v) const { return std::abs(v * fatorX_); }
  double fatorX() const { return fatorX_; }
  double fatorY() const { return fatorY_; }
  // Cells to a logical pixel.
  double razao() const { return razao_; }

  // A pen of `largura` logical pixels in whole cells: rounded, a half going
  // up, and at least one.
  int pena(int largura) const { return std::max(1, celulas(largura, razao_)); }

  // Where a pen of `largura` logical pixels is put, from the mapped point:
  // so that it covers the same logical pixels as at ratio 1. There a
  // one-pixel line at y covers the pixel row from y to y + 1 and wider pens
  // are centred on y; a pen of w cells covers w / 2 either side of where it
  // is put, and a one-cell pen again the row below.
  double desvioDaPena(int largura) const {
    const double centro = largura == 1 ? 0.5 * razao_ : 0.0;
    const double desvio = pena(largura) == 1 ? centro - 0.5 : centro;
    if (razao_ == 1) return desvio;
    // At other ratios an edge of a pen often falls exactly on the centre of
    // a pixel (a 2-pixel pen is 3 device pixels at 150 %), and whether that
    // pixel is covered would then hang on the last bit of the coordinate:
    // two segments of one vertical line could differ by a pixel. A
    // sixteenth of a pixel further decides every such tie the same way.
    constexpr double Desempate = 1.0 / 16;
    return desvio + Desempate;
  }

  // Cells of a logical length at a ratio: a logical edge at `v` falls on the
  // cell edge nearest v x razao, a half going up, as the window system
  // places widgets.
  static int celulas(double v, double razao) { return static_cast<int>(std::floor(v * razao + 0.5)); }

 private:
  double dentroDaArea(double v, double limite) const {
    return std::abs(v - limite) <= 1e-9 * limite ? limite - meioPixel_ : v;
  }

  double origemX_ = 0, origemY_ = 0, fatorX_ = 1, fatorY_ = 1;
  double limiteX_ = -1, limiteY_ = -1, meioPixel_ = 0;
  double razao_ = 1;
};

}  // namespace velquora
