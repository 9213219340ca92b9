#pragma once
// What the explorer looks at: the figure a drawing box showed, and the part of
// it in view at any depth. A view keeps the path of copies from the whole
// figure down to the deepest copy that holds it, and a transform near 1 from
// that copy to the screen, so that zooming never runs out of precision.

#include <QPointF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <vector>

namespace velquora {

// What a drawing box shows, as the explorer takes it over: enough to draw the
// same figure again at any size and depth.
struct FiguraExplorada {
  // The catalogue's command-line name: "curva-koch", "floco-de-neve",
  // "sierpinski", "sierpinski-pontos", "cantor", "peano", "tetracirculo",
  // "arvore".
  QString fractal;
  bool sequencia = false;  // drawn in a level-sequence window
  int painel = 0;          // that window's panel, 0 (Fig1) to 3 (Fig4)
  int nivel = 0;           // the level shown
  int angulo = 90;         // the tree's branching angle, in degrees
  qint64 pontos = 0;       // the chaos game's points drawn
  QSize tamanho;           // the box's drawing area, in logical pixels
};

// The explorer's level that draws every part of the view down to the detail
// of one device pixel.
inline constexpr int NivelAtePixel = -1;

// The highest numbered level the explorer offers for a figure; past it comes
// "até o pixel".
int MaiorNivelExplorado(const FiguraExplorada& figura);

class Vista {
 public:
  // The whole figure placed in an area of `tamanho` device pixels as the box
  // places it in its own area, scaled to fit.
  static Vista Encaixada(const FiguraExplorada& figura, QSize tamanho);

  // Magnifies by `fator` (above 1 closer) around a point of the area, in
  // device pixels; that point of the figure stays where it is.
  void amplia(double fator, QPointF emPixels);
  // Moves the figure by a vector of device pixels.
  void desloca(QPointF pixels);
  // The area changed size: the figure keeps its scale and its centre.
  void redimensiona(QSize tamanho);

  QSize tamanho() const;
  // The magnification against the fitted view, as a power of ten, at any
  // depth (3 for 1.000×).
  double log10Ampliacao() const;

  // Where the pixels of a frame made for `anterior` fall in this view: the
  // last frame shown scaled at once while the new one is made. Identity
  // when the two views are equal.
  QTransform deQuadro(const Vista& anterior) const;

  bool operator==(const Vista& outra) const;

 private:
  struct Dados;
  std::shared_ptr<const Dados> d_;
};

}  // namespace velquora
