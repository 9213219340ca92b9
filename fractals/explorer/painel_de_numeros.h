#pragma once
// The explorer's numbers ("Números", Ctrl+N): for the level shown, the same
// headings and values as the renderer's table (fractals/catalogo.h), one a
// line, as text a screen reader reads; levels too deep to count are computed
// from the rule and say so.

#include <QLabel>
#include <QMap>
#include <QWidget>

#include "fractals/catalogo.h"
#include "fractals/explorer/vista.h"

namespace velquora {

class PainelDeNumeros : public QWidget {
  Q_OBJECT

 public:
  explicit PainelDeNumeros(QWidget* pai = nullptr);

  // The figure and the level to show the numbers of.
  void mostra(const FiguraExplorada& figura, int nivel);
  // The lines shown, heading first: "Nível: 3", "Segmentos: 64", ...
  QStringList linhas() const { return linhas_; }
  QLabel* texto() const { return texto_; }

 private:
  QLabel* titulo_;
  QLabel* texto_;
  QStringList linhas_;
  FiguraExplorada figura_;
  int nivel_ = -2;
  // Each level counted once: counting draws the figure again.
  QMap<int, Etapa> etapas_;
};

}  // namespace velquora
