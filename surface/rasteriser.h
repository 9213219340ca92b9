#pragma once
// Aliased drawing written straight into a 32-bit image, for exactly the
// primitives the figures are made of: lines of a whole number of pixels,
// filled and outlined circles, filled and outlined polygons, and squares.
// Qt's painter draws the same shapes through general paths, at several times
// the cost; these follow its rules for aliased drawing (a pixel is covered
// when its centre is) closely enough that the two differ only in some edge
// pixels.
//
// Everything here is in device pixels of the image: (0, 0) is the upper-left
// corner of the upper-left pixel, whose centre is (0.5, 0.5). Every call
// returns the rectangle of pixels it may have changed, clipped to the image.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <cstdint>

#include "formas.h"

namespace velquora {

// Usable on any QImage of Format_RGB32 or Format_ARGB32 (colours are stored
// as they are given), from any thread: it holds no state but the image's
// place, and uses no painter.
class Rasteriser {
 public:
  Rasteriser() = default;
  // Draws into the image from now on. The image must be 32-bit and stay
  // alive, unshared and unresized while it is drawn into.
  explicit Rasteriser(QImage& imagem);

  // A segment with square ends. Width 1 is one pixel per step along the
  // segment's major axis, at the row (or column) where the segment crosses
  // that step's pixel centre; a wider one covers the rectangle of the segment
  // lengthened by half the width at either end.
  QRect linha(double x1, double y1, double x2, double y2, int largura, QRgb cor);
  // The same, for a caller that knows already what it may change.
  void traca(double x1, double y1, double x2, double y2, int largura, QRgb cor);
  // The same, for a segment whose ends lie at least margemDaPena(largura)
  // pixels inside the image's edges: nothing is checked.
  void tracaDentro(double x1, double y1, double x2, double y2, int largura, QRgb cor);
  // How far a pen of `largura` may reach beyond a shape's coordinates: a
  // square end of a sloping wide line puts its corner half the width times
  // the square root of 2 away from the end, and a pixel is spared for the
  // rounding of the one-pixel rules.
  static double margemDaPena(int largura) { return largura * 0.7072 + 2; }

  // A circle of centre (cx, cy) and radius r: filled with *preenchimento when
  // it is given, then outlined in `contorno` with a line of `largura` pixels.
  QRect circulo(double cx, double cy, double r, const QRgb* preenchimento, QRgb contorno, int largura);
  // The same, for a caller that knows already what it may change.
  void tracaCirculo(double cx, double cy, double r, const QRgb* preenchimento, QRgb contorno, int largura);

  // A polygon: filled with *preenchimento when it is given, then outlined
  // with lines of `largura` pixels from each corner to the next and from the
  // last to the first.
  QRect poligono(const QPointF* cantos, int quantos, const QRgb* preenchimento, QRgb contorno, int largura);

  // The whole image in one colour, by the rasteriser's own stores.
  // QImage::fill takes the processor's widest vector stores, and on
  // processors with 512-bit ones it leaves their upper halves in use: every
  // 128-bit instruction after it then waits on them, and a generator run
  // just after a clear (its square roots, sines and cosines) takes five
  // times as long.
  static void encheImagem(QImage& imagem, QRgb cor) { encheArea(imagem, imagem.rect(), cor); }
  // The same, for the part of the image within `area`.
  static void encheArea(QImage& imagem, const QRect& area, QRgb cor);

  // A polygon's fill alone, by the same rule as poligono's.
  void preenche(const QPointF* cantos, int quantos, QRgb cor);

  // The square of `lado` pixels whose upper-left pixel is (x, y).
  QRect quadrado(int x, int y, int lado, QRgb cor);
  // The same, for a square wholly inside the image: nothing is checked.
  void tracaQuadradoDentro(int x, int y, int lado, QRgb cor) {
    formas::quadrado<formas::Dentro, formas::Rapida>(alvo_, x, y, lado, cor);
  }

 private:
  // Whether everything a shape spanning these coordinates, widened by
  // `margem` on every side, may cover lies inside the image (false for a
  // coordinate that is not a number).
  bool dentro(double x0, double y0, double x1, double y1, double margem) const {
    return x0 >= margem && y0 >= margem && x1 <= alvo_.largura - margem && y1 <= alvo_.altura - margem;
  }
  QRect recorta(double x0, double y0, double x1, double y1) const;
  // A polygon's fill, its corners spanning rows y0 to y1; `inteiro` when it
  // lies inside the image.
  void enche(const QPointF* cantos, int quantos, double y0, double y1, bool inteiro, QRgb cor);
  template <class Corte>
  void segmento(double x1, double y1, double x2, double y2, int largura, QRgb cor);

  formas::Alvo alvo_;
};

}  // namespace velquora
