#pragma once
// The explorer's frames, made without any widget and on any thread: the
// figure's tree of copies walked from the whole figure, a subtree skipped
// where its bound misses the view, a piece drawn whole where it is under the
// pen's width (a device pixel at ratio 1; finer detail would vanish under the
// pen) or at the level asked for, through the project's rasteriser.
// Points stay exact while a copy is far larger than the view and become
// doubles relative to the view's centre below that, so the work of a frame
// depends on the view's size, not on its zoom or level.

#include <QImage>
#include <QMetaType>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "fractals/explorer/vista.h"

class QPainter;

namespace velquora {

// What a finished frame shows, for the view's description and the read-outs.
struct ResumoDoQuadro {
  int nivel = 0;                 // the level drawn (the deepest reached at "até o pixel")
  qint64 pecas = 0;              // pieces drawn in the view
  qint64 pontosNaVista = 0;      // the chaos game's points in view
  bool completo = true;          // false while the chaos game goes on adding points
  QRgb fundo = 0xFFFFFFFF;       // the figure's background, shown beyond a frame moved or made smaller
};

// The frame of `vista` at `nivel` (or NivelAtePixel) with pens of the given
// ratio, into `imagem` (32-bit, the view's size). Nothing when `parar` was
// set meanwhile, the figure is unknown or the image does not fit the view.
// For the chaos game this is its first frame, at the whole figure's density.
std::optional<ResumoDoQuadro> DesenhaQuadro(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao,
                                            QImage& imagem, const std::atomic<bool>& parar);

// The same frame as DesenhaQuadro's pieces, cut where its frames cut them, drawn
// as vectors in device pixels through `pintor` (an SVG generator's, the
// view's size); nothing for the chaos game, whose frames are points.
std::optional<ResumoDoQuadro> DesenhaVetores(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao,
                                             QPainter& pintor);

// Whether the figure is the chaos game's, whose frames go on gaining points
// while the view stays.
bool EJogoDoCaos(const FiguraExplorada& figura);

// The chaos game played inside the deepest copy of the triangle that holds
// what the view shows: every point lands in that copy, at the density the
// whole figure shows, and those in view are plotted.
class JogoNaVista {
 public:
  static constexpr qint64 PontosParaEncher = 1000000;

  JogoNaVista(const FiguraExplorada& figura, const Vista& vista, qreal razao);
  ~JogoNaVista();
  JogoNaVista(const JogoNaVista&) = delete;
  JogoNaVista& operator=(const JogoNaVista&) = delete;

  // The first frame: as many points played as the whole figure's density
  // gives the copy. False when `parar` was set meanwhile.
  bool comeca(QImage& imagem, const std::atomic<bool>& parar);
  // Plays on into `imagem` until `alvo` points lie in view, the view is
  // full, or the game has played as many points as any view needs. False
  // when `parar` was set meanwhile.
  bool joga(QImage& imagem, qint64 alvo, const std::atomic<bool>& parar);
  // The points the first frame plays.
  qint64 alvoInicial() const;
  qint64 pontosNaVista() const;
  // Whether more points would change nothing: the view is full, or as many
  // points have been played as a view that shows a sliver of the figure
  // gets.
  bool terminado() const;
  // The copy the game plays in: its depth below the whole triangle.
  int profundidade() const;

 private:
  bool joga(QImage& imagem, qint64 alvo, qint64 jogadas, const std::atomic<bool>& parar);

  struct Estado;
  std::unique_ptr<Estado> e_;
};

}  // namespace velquora

Q_DECLARE_METATYPE(velquora::ResumoDoQuadro)
