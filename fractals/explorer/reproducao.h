#pragma once
// Playing the construction in the explorer, as a teacher shows it: level by
// level ("Níveis"), one stage each interval from the level shown up to the
// last of the level control, or piece by piece ("Traçado"), the level's
// pieces in the order the generator draws them over the interval. A speed
// in seconds per stage, pause, steps and restart; play never starts by
// itself. Time comes from a clock that tests move by hand.

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "surface/gravacao.h"

namespace velquora {

// The time play runs on, in milliseconds from any start.
class Relogio {
 public:
  virtual ~Relogio() = default;
  virtual qint64 agora() const = 0;
};

// Where play stands at each moment of its clock, with no widget. The window
// calls atualiza() at every frame while it plays.
class Reproducao : public QObject {
  Q_OBJECT

 public:
  enum class Modo { Niveis, Tracado };

  // The speeds offered, in seconds per stage.
  static constexpr double Velocidades[] = {4, 2, 1, 0.5, 0.25};

  explicit Reproducao(QObject* pai = nullptr);

  // Not owned; nullptr is the real clock.
  void setRelogio(const Relogio* relogio);

  void setUltimoNivel(int ultimo);
  int ultimoNivel() const { return ultimo_; }
  // The level shown, set by the user: play goes on from it. Unlike play's
  // own steps, it is not signalled.
  void setNivel(int nivel);
  int nivel() const { return nivel_; }

  void setModo(Modo modo);
  Modo modo() const { return modo_; }
  void setSegundosPorEtapa(double segundos);
  double segundosPorEtapa() const { return segundos_; }
  void setRepetir(bool repetir);
  bool repetir() const { return repetir_; }

  // The pieces of the level traced: how many there are, how many show.
  void setTotalDePecas(qint64 total);
  qint64 totalDePecas() const { return total_; }
  qint64 pecas() const { return pecas_; }

  bool tocando() const { return tocando_; }

  void reproduz();
  void pausa();
  void alterna();
  void anterior();
  void proximo();
  // Back to level 0, or to the first piece while tracing.
  void recomeca();
  // While paused: `n` pieces more (or fewer, n < 0).
  void avancaPecas(qint64 n);

  // Brings play to where its clock says.
  void atualiza();

 signals:
  void nivelMudou(int nivel);
  void pecasMudaram(qint64 pecas, qint64 total);
  void estadoMudou(bool tocando);

 private:
  qint64 agora() const;
  // Play goes on from here and now.
  void reancora();
  void mudaNivel(int nivel);
  void mudaPecas(qint64 pecas);
  void para();

  const Relogio* relogio_ = nullptr;
  QElapsedTimer real_;
  QTimer quadros_;
  Modo modo_ = Modo::Niveis;
  int ultimo_ = 0;
  int nivel_ = 0;
  double segundos_ = 1;
  bool repetir_ = false;
  bool tocando_ = false;
  qint64 total_ = 0;
  qint64 pecas_ = 0;
  qint64 inicio_ = 0;
  int nivelDoInicio_ = 0;
  qint64 pecasDoInicio_ = 0;
};

// The pieces a window's generator draws at one level, in its order, each
// once, and the first k of them drawn through the project's rasteriser into
// an image that fits the figure into an area, as the box places it.
class Tracado {
 public:
  // Records the single-level window of `fractal` at `nivel` (the tree at
  // `angulo`, the chaos game with `pontos`).
  void grava(const QString& fractal, int nivel, int angulo, qint64 pontos);

  // Pieces drawn before the first one counted (the Sierpinski triangle's
  // black triangle), and those counted.
  const std::vector<Peca>& pecas() const { return pecas_; }
  qint64 base() const { return base_; }
  qint64 total() const { return static_cast<qint64>(pecas_.size()) - base_; }
  const QPoint* cantos(const Peca& p) const { return cantos_.data() + p.primeiro; }
  QSize tamanhoDaCaixa() const { return caixa_; }

  // The figure with its first `k` counted pieces, on `tamanho` device pixels
  // at `razao`; drawn on from the last image when k grew.
  const QImage& imagem(QSize tamanho, qreal razao, qint64 k);

 private:
  void desenha(qint64 de, qint64 ate);

  std::vector<Peca> pecas_;
  std::vector<QPoint> cantos_;
  qint64 base_ = 0;
  QSize caixa_;
  QRgb fundo_ = 0xFFFFFFFF;
  QImage imagem_;
  qreal razao_ = 1;
  qint64 desenhadas_ = -1;
  double escala_ = 1;
  QPointF desvio_;
};

}  // namespace velquora
