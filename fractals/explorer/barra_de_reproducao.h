#pragma once
// The explorer's play bar: "Reproduzir" / "Pausar" (Space), "Nível
// anterior" / "Próximo nível" (Page Up / Page Down, [ / ]), "Recomeçar"
// (Home), "Velocidade" in seconds per stage, "Repetir", the mode ("Níveis"
// or "Traçado", the pieces drawn so far: "312 de 4.096 segmentos", Right and
// Shift+Right one and ten pieces more while paused) and "Números" (Ctrl+N),
// the panel of the level's numbers beside the figure.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "fractals/explorer/painel_de_numeros.h"
#include "fractals/explorer/reproducao.h"

namespace velquora {

class JanelaExplorador;

class BarraDeReproducao : public QWidget {
  Q_OBJECT

 public:
  explicit BarraDeReproducao(JanelaExplorador* janela);

  Reproducao& reproducao() { return reproducao_; }
  const Tracado& tracado() const { return tracado_; }
  PainelDeNumeros* painel() const { return painel_; }
  QToolButton* botaoReproduzir() const { return botaoReproduzir_; }
  QComboBox* modo() const { return modo_; }
  QComboBox* velocidade() const { return velocidade_; }
  QCheckBox* repetir() const { return repetir_; }
  QLabel* contador() const { return contador_; }
  QAction* numeros() const { return numeros_; }
  // What the view shows while tracing, in device pixels.
  QImage imagemDoTracado();
  // The bar's controls in Tab order, then the numbers.
  QList<QWidget*> ordemDeTab() const;

  // The figure or its level changed in the window.
  void acompanha();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QAction* criaAcao(const QString& texto, const QList<QKeySequence>& teclas);
  void mostraEstado(bool tocando);
  // While playing level by level, the next stage is drawn ahead.
  void antecipaProxima();
  void mudaModo();
  void regravaTracado();
  // The deepest level "Traçado" can draw: the window's own deepest, whose
  // generator makes the pieces. While tracing, the level control never
  // goes past it; true when it had to be brought back to it.
  int maiorTracavel() const;
  bool limitaAoTracado();
  void mostraPecas();
  void mostraNumeros();

  JanelaExplorador* janela_;
  // What the filter watches, kept apart from the window: their events come
  // while the window is being taken apart too, when it is no longer one.
  QWidget* area_;
  QWidget* controle_;
  Reproducao reproducao_;
  Tracado tracado_;
  QWidget* vistaDoTracado_ = nullptr;
  PainelDeNumeros* painel_ = nullptr;
  QAction* reproduzir_ = nullptr;
  QAction* anterior_ = nullptr;
  QAction* proximo_ = nullptr;
  QAction* recomecar_ = nullptr;
  QAction* numeros_ = nullptr;
  QToolButton* botaoReproduzir_ = nullptr;
  QList<QWidget*> ordem_;
  QComboBox* velocidade_ = nullptr;
  QCheckBox* repetir_ = nullptr;
  QComboBox* modo_ = nullptr;
  QLabel* contador_ = nullptr;
  int nivelGravado_ = -2;
  // The level control was brought back to the deepest traced level.
  bool limitado_ = false;
  QString fractalGravado_;
};

}  // namespace velquora
