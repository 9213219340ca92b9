#pragma once
// The way from a drawing box to its explorer: "Explorar figura" in the box's
// menu (under "Copiar figura"), Ctrl+E while the box has the focus, and a
// double click on the box, all while it shows a figure. The boxes that lie
// on it (a window that stacks boxes) open the same explorer. One explorer
// per box at most; it closes with the box's window.

#include <QAction>
#include <QObject>
#include <QPointer>
#include <optional>

#include "fractals/explorer/janela_explorador.h"
#include "fractals/explorer/vista.h"

namespace velquora {

class AcoesDaFigura;
class PictureBox;

class AcessoAoExplorador : public QObject {
  Q_OBJECT

 public:
  // `sobre` are the boxes that lie on `caixa` and stand for it.
  AcessoAoExplorador(PictureBox* caixa, const QList<PictureBox*>& sobre);
  ~AcessoAoExplorador() override;

  // What the box shows now; nothing, once it is cleared.
  void mostra(const FiguraExplorada& figura);
  void esvazia();
  const std::optional<FiguraExplorada>& figura() const { return figura_; }

  // Opens the explorer on what the box shows, or brings it to the front.
  void abre();
  JanelaExplorador* explorador() const { return janela_; }
  QAction* acao() const { return acao_; }
  // "Salvar figura…" and "Imprimir…".
  AcoesDaFigura* acoesDaFigura() const { return acoes_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  PictureBox* caixa_;
  QAction* acao_;
  AcoesDaFigura* acoes_;
  std::optional<FiguraExplorada> figura_;
  QPointer<JanelaExplorador> janela_;
};

}  // namespace velquora
