#pragma once
// What the explorer looks at: the figure a drawing box showed, and the part of
// it in view at any depth. A view keeps its centre as an exact point of the
// figure (fractals/explorer/exato.h) and its scales as doubles; the renderer
// walks the figure's tree of copies exactly down to the copies of about the
// view's size and in the view's own doubles below them, so zooming never
// runs out of precision.

#include <QMetaType>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "fractals/explorer/exato.h"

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

// The figure of a fractal's single-level window as it stands after "Gerar"
// at `nivel` (the tree at `angulo`, the chaos game with `pontos`), with the
// size of that window's drawing box. An empty name for an unknown fractal.
FiguraExplorada FiguraDaJanela(const QString& fractal, int nivel = 0, int angulo = 90, qint64 pontos = 10000);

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

  // The view that shows exactly the rectangle of the figure with corners
  // `canto1` (upper left) and `canto2` (lower right), in the figure's own
  // units and in the order of its window's Scale, on `tamanho` device pixels.
  // Nothing when the rectangle is empty, mirrored against the window's
  // axes, or beyond the zoom the explorer offers (from 10^-3 to 10^100 of
  // the fitted view's).
  static std::optional<Vista> DosCantos(const FiguraExplorada& figura, const PontoExato& canto1,
                                        const PontoExato& canto2, QSize tamanho);

  // The view of the rectangle given as text, "X1,Y1,X2,Y2": decimal numbers
  // of up to 40 significant digits, in the order of DosCantos. Nothing, and
  // the reason in Portuguese in *erro, when the text is not four such numbers
  // or the rectangle is refused.
  static std::optional<Vista> DeTexto(const FiguraExplorada& figura, QStringView cantos, QSize tamanho,
                                      QString* erro = nullptr);

  // For the renderer: the point of the figure at the centre of the area, and
  // device pixels per unit of the figure along x and y (y negative where the
  // figure's y grows upward).
  const PontoExato& centro() const;
  double escalaX() const;
  double escalaY() const;

  // The closest and farthest magnifications offered, as powers of ten.
  static constexpr double MenorLog10Ampliacao = -3;
  static constexpr double MaiorLog10Ampliacao = 100;

  // What a view holds; opaque to its users.
  struct Dados;

 private:
  std::shared_ptr<const Dados> d_;
};

}  // namespace velquora

Q_DECLARE_METATYPE(velquora::Vista)
