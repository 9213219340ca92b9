#pragma once
// The explorer's "Salvar figura…" (Ctrl+S), "Imprimir…" (Ctrl+P) and "Salvar
// folha de trabalho…": in the view's right-click menu, on their keys, and in
// a button of the bar that Tab reaches. The view is saved as it shows, drawn
// again at the size chosen (the window's, twice or four times it, 1920 × 1080
// or 3840 × 2160) with pens to match, never an enlarged frame.

#include <QAction>
#include <QObject>
#include <QSize>
#include <QToolButton>
#include <optional>

#include "fractals/explorer/vista.h"

namespace velquora {

class JanelaExplorador;

// The view `vista` (made for an area of `logico` logical pixels) shown on
// `tamanho` device pixels: the same centre, the same part of the figure
// fitted in, and the ratio its pens are drawn at.
struct VistaNoTamanho {
  Vista vista;
  qreal razao = 1;
};
VistaNoTamanho VistaEm(const Vista& vista, QSizeF logico, QSize tamanho);

class SaidaDoExplorador : public QObject {
  Q_OBJECT

 public:
  explicit SaidaDoExplorador(JanelaExplorador* janela);

  QToolButton* botao() const { return botao_; }
  QAction* salvar() const { return salvar_; }
  QAction* imprimir() const { return imprimir_; }
  QAction* folha() const { return folha_; }

  std::optional<QString> salvaFigura();
  bool imprime();
  std::optional<QString> salvaFolha();

 private:
  JanelaExplorador* janela_;
  QAction* salvar_;
  QAction* imprimir_;
  QAction* folha_;
  QToolButton* botao_;
};

}  // namespace velquora
