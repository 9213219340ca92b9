#pragma once
// The explorer: the figure of one drawing box in a window of its own, to zoom
// into without end, pan, and show on a projector's full screen. The window
// never draws: it asks the renderer for each view and, until the frame
// comes, shows the last one scaled to the new view. Below the figure runs a
// bar with the level ("Nível:"), the zoom buttons and the magnification
// read-out; in full screen the bar lies over the figure and shows while the
// pointer moves.

#include <QAction>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

#include "fractals/explorer/renderizador_de_vistas.h"
#include "fractals/explorer/vista.h"

namespace velquora {

// The fractal's name as the main menu's button says it, for the title; and
// as the windows' descriptions say it, for screen readers.
QString NomeDoFractal(const QString& fractal);
QString NomeDescrito(const QString& fractal);

// "1×", "2,5×", "1.000×", "10^18×": the magnification as the read-out and
// the description say it, from its power of ten.
QString TextoDaAmpliacao(double log10Ampliacao);

// The explorer's level control: 0 up to the figure's highest level, and past
// it "até o pixel".
class ControleDeNivel : public QSpinBox {
  Q_OBJECT

 public:
  explicit ControleDeNivel(QWidget* pai = nullptr);
  void setMaiorNivel(int maior);
  // The level to draw: a number, or NivelAtePixel.
  int nivel() const;
  void setNivel(int nivel);

 protected:
  QString textFromValue(int valor) const override;
  int valueFromText(const QString& texto) const override;
  QValidator::State validate(QString& texto, int& posicao) const override;
  // Home and End go to level 0 and to "até o pixel".
  void keyPressEvent(QKeyEvent* evento) override;
};

// The figure itself: takes the wheel, pinches, drags and arrow keys, keeps
// the view wanted and the last frame made.
class AreaDoExplorador : public QWidget {
  Q_OBJECT

 public:
  explicit AreaDoExplorador(const FiguraExplorada& figura, QWidget* pai = nullptr);

  void setFigura(const FiguraExplorada& figura);
  void setNivel(int nivel);
  // Draws the frame of `nivel` in the view shown ahead of its time, for
  // play: when the level comes, its frame shows at once.
  void antecipa(int nivel);
  // Whether the frame of `nivel` in the view shown is drawn and waiting.
  bool antecipado(int nivel) const;

  // Zooms by `fator` around a point of the area in logical pixels, or
  // around its centre; the zoom stays between a little under the fitted
  // view and the deepest the view can go.
  void amplia(double fator, std::optional<QPointF> emLogico = std::nullopt);
  // Moves the figure by a vector of logical pixels.
  void desloca(QPointF logico);
  void encaixa();

  double log10Ampliacao() const;
  // The view wanted, the level asked for (or NivelAtePixel) and the level
  // the last frame drew.
  const std::optional<Vista>& vista() const { return vista_; }
  int nivel() const { return nivel_; }
  int nivelMostrado() const { return nivel_ != NivelAtePixel ? nivel_ : resumo_.nivel; }
  bool podeReduzir() const;
  bool podeAmpliar() const;
  // What the view shows, for screen readers.
  QString descricao() const;
  // Frames received since the window opened, for whoever waits for one.
  int quadrosRecebidos() const { return quadros_; }
  // The last frame received, in device pixels.
  const QImage& quadro() const { return quadro_; }

  QSize sizeHint() const override { return {1024, 640}; }

 signals:
  // The view, the level or the frame shown changed.
  void mudou();
  // The pointer moved over the figure.
  void ponteiroMoveu();

 protected:
  bool event(QEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void wheelEvent(QWheelEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;

 private:
  QSize tamanhoNoDispositivo() const;
  // Follows the area's size and ratio; false before the area has a size.
  bool acompanhaTamanho();
  // Asks for the frame of the view once the events now waiting have run,
  // so that a burst of wheel steps makes one request.
  void pedeQuadro();
  void enviaPedido();
  void recebe(const QImage& quadro, const Vista& vista, const ResumoDoQuadro& resumo);

  FiguraExplorada figura_;
  int nivel_ = 0;
  RenderizadorDeVistas renderizador_;
  EtapasAntecipadas antecipadas_;
  // The level shown waits for its frame from antecipadas_.
  bool esperaAntecipado_ = false;
  std::optional<Vista> vista_;
  qreal razao_ = 1;
  bool encaixada_ = true;
  QImage quadro_;
  std::optional<Vista> vistaDoQuadro_;
  ResumoDoQuadro resumo_;
  QColor fundo_ = Qt::white;
  bool pedidoPendente_ = false;
  bool arrastando_ = false;
  QPointF ultimoPonto_;
  int quadros_ = 0;
};

class BarraDeReproducao;
class SaidaDoExplorador;

class JanelaExplorador : public QWidget {
  Q_OBJECT

 public:
  // `perto` is a window on the screen the explorer should open on.
  explicit JanelaExplorador(const FiguraExplorada& figura, QWidget* perto = nullptr);

  const FiguraExplorada& figura() const { return figura_; }
  // Shows another figure, from the fitted view at its level.
  void setFigura(const FiguraExplorada& figura);

  AreaDoExplorador* area() const { return area_; }
  ControleDeNivel* controleDeNivel() const { return nivel_; }
  QLabel* leituraDaAmpliacao() const { return ampliacao_; }
  // The bar, the play bar and the numbers (when asked for) show; in full
  // screen they come and go together, with the pointer.
  bool controlesVisiveis() const;
  SaidaDoExplorador* saida() const { return saida_; }
  BarraDeReproducao* reproducao() const { return reproducao_; }

  void alternaTelaCheia();

 protected:
  void changeEvent(QEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QAction* criaAcao(const QString& texto, QList<QKeySequence> teclas);
  QToolButton* criaBotao(QAction* acao);
  void atualiza();
  void aplicaTelaCheia(bool cheia);
  void posicionaBarra();
  // Whether `w` is one of the controls that lie over the figure in full
  // screen, or inside one.
  bool ehControle(const QWidget* w) const;
  void mostraControles();
  void escondeControles();

  FiguraExplorada figura_;
  AreaDoExplorador* area_ = nullptr;
  QWidget* barra_ = nullptr;
  QHBoxLayout* leiauteDaBarra_ = nullptr;
  QVBoxLayout* leiaute_ = nullptr;
  QHBoxLayout* meio_ = nullptr;
  ControleDeNivel* nivel_ = nullptr;
  QLabel* ampliacao_ = nullptr;
  QAction* ampliar_ = nullptr;
  QAction* reduzir_ = nullptr;
  QAction* encaixar_ = nullptr;
  QAction* telaCheia_ = nullptr;
  QAction* sairDaTelaCheia_ = nullptr;
  QTimer esconde_;
  bool cheia_ = false;
  SaidaDoExplorador* saida_ = nullptr;
  BarraDeReproducao* reproducao_ = nullptr;
};

}  // namespace velquora
