#pragma once
// Makes the explorer's frames off the user-interface thread. A request under
// way is abandoned as soon as a newer one comes, and the destructor abandons
// and waits for whatever is under way, so a window can close at any moment.

#include <QImage>
#include <QObject>
#include <memory>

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

}  // namespace velquora
