#pragma once
// Makes the explorer's frames off the user-interface thread. A request under
// way is abandoned as soon as a newer one comes, and the destructor abandons
// and waits for whatever is under way, so a window can close at any moment.

#include <QImage>
#include <QObject>
#include <memory>
#include <optional>

#include "fractals/explorer/gerador_de_vistas.h"
#include "fractals/explorer/vista.h"

namespace velquora {

class RenderizadorDeVistas : public QObject {
  Q_OBJECT

 public:
  explicit RenderizadorDeVistas(QObject* pai = nullptr);
  ~RenderizadorDeVistas() override;

  // Asks for the frame of `vista` at `nivel` (or NivelAtePixel), in device
  // pixels at ratio `razao`. The chaos game keeps sending frames with more
  // points while the view stays the same, until the view holds 1.000.000.
  void pede(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao);
  // Abandons whatever is under way; no frame comes until the next request.
  void para();

 signals:
  void quadroPronto(const QImage& quadro, const velquora::Vista& vista, const velquora::ResumoDoQuadro& resumo);

 private:
  struct Trabalho;
  std::unique_ptr<Trabalho> t_;
};

// Frames made ahead of their time, for play: while one stage shows, the next
// is drawn on a renderer of its own, so that when its time comes the frame
// is there to show at once. Holds the frame asked for last and the one
// before it.
class EtapasAntecipadas : public QObject {
  Q_OBJECT

 public:
  struct Quadro {
    QImage imagem;
    Vista vista;
    int nivel = 0;
    qreal razao = 1;
    ResumoDoQuadro resumo;
  };

  explicit EtapasAntecipadas(QObject* pai = nullptr);

  // Draws the frame of `vista` at `nivel` unless it is held or under way.
  void antecipa(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao);
  // The frame held for that view and level, if any.
  const Quadro* procura(const Vista& vista, int nivel, qreal razao) const;
  // Whether that frame is being drawn now.
  bool emCurso(const Vista& vista, int nivel, qreal razao) const;
  // Forgets every frame and abandons the one under way (another figure).
  void esquece();

 signals:
  void pronto(const velquora::EtapasAntecipadas::Quadro& quadro);

 private:
  RenderizadorDeVistas renderizador_;
  std::optional<Quadro> pedido_;
  std::optional<Quadro> prontos_[2];
};

}  // namespace velquora
