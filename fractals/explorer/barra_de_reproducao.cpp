#include "barra_de_reproducao.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

#include "fractals/catalogo.h"
#include "fractals/explorer/janela_explorador.h"

namespace velquora {

namespace {

const QLocale& Brasil() {
  static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  return brasil;
}

// Lies over the explorer's view while tracing and shows the pieces drawn so
// far; the view's own keys and wheel go through to it.
class VistaDoTracado : public QWidget {
 public:
  VistaDoTracado(BarraDeReproducao* barra, QWidget* area) : QWidget(area), barra_(barra) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(QRectF(rect()), barra_->imagemDoTracado());
  }

 private:
  BarraDeReproducao* barra_;
};

}  // namespace

BarraDeReproducao::BarraDeReproducao(JanelaExplorador* janela)
    : QWidget(janela), janela_(janela), area_(janela->area()), controle_(janela->controleDeNivel()) {
  setObjectName(QStringLiteral("reproducao"));
  vistaDoTracado_ = new VistaDoTracado(this, janela->area());
  janela->area()->installEventFilter(this);
  janela->controleDeNivel()->installEventFilter(this);
  painel_ = new PainelDeNumeros(janela);
  painel_->hide();

  reproduzir_ = criaAcao(QStringLiteral("Reproduzir"), {QKeySequence(Qt::Key_Space)});
  anterior_ = criaAcao(QStringLiteral("Nível anterior"), {QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_BracketLeft)});
  proximo_ = criaAcao(QStringLiteral("Próximo nível"), {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_BracketRight)});
  recomecar_ = criaAcao(QStringLiteral("Recomeçar"), {QKeySequence(Qt::Key_Home)});
  numeros_ = criaAcao(QStringLiteral("Números"), {QKeySequence(Qt::CTRL | Qt::Key_N)});
  numeros_->setCheckable(true);
  connect(reproduzir_, &QAction::triggered, &reproducao_, &Reproducao::alterna);
  connect(anterior_, &QAction::triggered, &reproducao_, &Reproducao::anterior);
  connect(proximo_, &QAction::triggered, &reproducao_, &Reproducao::proximo);
  connect(recomecar_, &QAction::triggered, &reproducao_, &Reproducao::recomeca);
  connect(numeros_, &QAction::toggled, this, [this](bool ver) {
    painel_->setVisible(ver);
    if (ver) mostraNumeros();
  });

  // Two rows, so that the window stays as narrow as a small screen.
  auto* linhas = new QVBoxLayout(this);
  linhas->setContentsMargins(0, 6, 0, 0);
  linhas->setSpacing(0);
  auto* leiaute = new QHBoxLayout;
  leiaute->setContentsMargins(9, 0, 9, 0);
  linhas->addLayout(leiaute);
  const auto botao = [&](QAction* acao) {
    auto* b = new QToolButton(this);
    b->setDefaultAction(acao);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAccessibleName(acao->text());
    leiaute->addWidget(b);
    ordem_ << b;
    return b;
  };
  botaoReproduzir_ = botao(reproduzir_);
  // Wide enough for "Pausar" and "Reproduzir" alike.
  botaoReproduzir_->setMinimumWidth(botaoReproduzir_->sizeHint().width());
  botao(anterior_);
  botao(proximo_);
  botao(recomecar_);

  auto* rotuloVelocidade = new QLabel(QStringLiteral("Velocidade:"), this);
  velocidade_ = new QComboBox(this);
  velocidade_->setObjectName(QStringLiteral("velocidade"));
  velocidade_->setAccessibleName(QStringLiteral("Velocidade, segundos por etapa"));
  for (double s : Reproducao::Velocidades) velocidade_->addItem(Brasil().toString(s) + QStringLiteral(" s"), s);
  velocidade_->setCurrentIndex(2);
  rotuloVelocidade->setBuddy(velocidade_);
  reproducao_.setSegundosPorEtapa(velocidade_->currentData().toDouble());
  connect(velocidade_, &QComboBox::currentIndexChanged, this,
          [this] { reproducao_.setSegundosPorEtapa(velocidade_->currentData().toDouble()); });
  leiaute->addSpacing(8);
  leiaute->addWidget(rotuloVelocidade);
  leiaute->addWidget(velocidade_);
  ordem_ << velocidade_;

  leiaute->addStretch(1);
  leiaute = new QHBoxLayout;
  leiaute->setContentsMargins(9, 0, 9, 0);
  linhas->addLayout(leiaute);
  auto* rotuloModo = new QLabel(QStringLiteral("Modo:"), this);
  modo_ = new QComboBox(this);
  modo_->setObjectName(QStringLiteral("modo"));
  modo_->setAccessibleName(QStringLiteral("Modo"));
  modo_->addItem(QStringLiteral("Níveis"));
  modo_->addItem(QStringLiteral("Traçado"));
  rotuloModo->setBuddy(modo_);
  connect(modo_, &QComboBox::currentIndexChanged, this, &BarraDeReproducao::mudaModo);
  leiaute->addWidget(rotuloModo);
  leiaute->addWidget(modo_);
  ordem_ << modo_;
  // On the second row, so that the first stays narrower than a small
  // screen.
  leiaute->addSpacing(8);
  repetir_ = new QCheckBox(QStringLiteral("Repetir"), this);
  repetir_->setObjectName(QStringLiteral("repetir"));
  connect(repetir_, &QCheckBox::toggled, &reproducao_, &Reproducao::setRepetir);
  leiaute->addWidget(repetir_);
  ordem_ << repetir_;


  contador_ = new QLabel(this);
  contador_->setObjectName(QStringLiteral("contador"));
  contador_->setMinimumWidth(contador_->fontMetrics().horizontalAdvance(QStringLiteral("999.999 de 999.999 segmentos")));
  leiaute->addWidget(contador_);
  leiaute->addStretch(1);
  botao(numeros_);

  connect(&reproducao_, &Reproducao::estadoMudou, this, &BarraDeReproducao::mostraEstado);
  connect(&reproducao_, &Reproducao::nivelMudou, this, [this](int nivel) {
    janela_->controleDeNivel()->setNivel(nivel);
    if (reproducao_.modo() == Reproducao::Modo::Tracado) regravaTracado();
    antecipaProxima();
  });
  connect(&reproducao_, &Reproducao::pecasMudaram, this, &BarraDeReproducao::mostraPecas);
  // The numbers follow the level the view shows.
  connect(janela->area(), &AreaDoExplorador::mudou, this, &BarraDeReproducao::mostraNumeros);
  connect(janela->controleDeNivel(), &QSpinBox::valueChanged, this, [this] {
    // Too deep to trace: the control shows the level traced instead, and
    // its own change brings play there.
    if (reproducao_.modo() == Reproducao::Modo::Tracado && limitaAoTracado()) return;
    const int nivel = janela_->controleDeNivel()->nivel();
    reproducao_.setNivel(nivel == NivelAtePixel ? reproducao_.ultimoNivel() : nivel);
    if (reproducao_.modo() == Reproducao::Modo::Tracado) regravaTracado();
  });
  mostraEstado(false);
}

QAction* BarraDeReproducao::criaAcao(const QString& texto, const QList<QKeySequence>& teclas) {
  auto* acao = new QAction(texto, this);
  acao->setShortcuts(teclas);
  acao->setShortcutContext(Qt::WindowShortcut);
  acao->setToolTip(QStringLiteral("%1 (%2)").arg(texto, teclas.front().toString(QKeySequence::NativeText)));
  janela_->addAction(acao);
  return acao;
}

QList<QWidget*> BarraDeReproducao::ordemDeTab() const { return ordem_ + QList<QWidget*>{painel_->texto()}; }

int BarraDeReproducao::maiorTracavel() const {
  const FractalDoCatalogo* f = ProcuraFractal(janela_->figura().fractal);
  return f != nullptr ? std::max(0, f->nivelMaximo) : 0;
}

bool BarraDeReproducao::limitaAoTracado() {
  ControleDeNivel* controle = janela_->controleDeNivel();
  const int nivel = controle->nivel();
  const FractalDoCatalogo* f = ProcuraFractal(janela_->figura().fractal);
  if (f == nullptr || !f->temNivel()) return false;
  if (nivel != NivelAtePixel && nivel <= maiorTracavel()) {
    if (nivel < maiorTracavel()) limitado_ = false;
    return false;
  }
  limitado_ = true;
  controle->setNivel(maiorTracavel());
  return true;
}

void BarraDeReproducao::acompanha() {
  const FiguraExplorada& figura = janela_->figura();
  const bool temNivel = figura.fractal != QLatin1String("sierpinski-pontos");
  limitado_ = false;
  if (reproducao_.modo() == Reproducao::Modo::Tracado) limitaAoTracado();
  const int ultimo = janela_->controleDeNivel()->maximum() - 1;
  reproducao_.setUltimoNivel(reproducao_.modo() == Reproducao::Modo::Tracado ? std::min(ultimo, maiorTracavel()) : ultimo);
  const int nivel = janela_->controleDeNivel()->nivel();
  reproducao_.setNivel(nivel == NivelAtePixel ? reproducao_.ultimoNivel() : nivel);
  // The chaos game has points, not levels: its points are traced.
  for (QAction* a : {anterior_, proximo_}) a->setEnabled(temNivel);
  if (!temNivel) modo_->setCurrentIndex(1);
  modo_->setEnabled(temNivel);
  if (reproducao_.modo() == Reproducao::Modo::Tracado) regravaTracado();
  if (painel_->isVisible()) mostraNumeros();
}

void BarraDeReproducao::antecipaProxima() {
  if (!reproducao_.tocando() || reproducao_.modo() != Reproducao::Modo::Niveis) return;
  const int nivel = reproducao_.nivel();
  if (nivel < reproducao_.ultimoNivel()) {
    janela_->area()->antecipa(nivel + 1);
  } else if (reproducao_.repetir()) {
    janela_->area()->antecipa(0);
  }
}

void BarraDeReproducao::mostraEstado(bool tocando) {
  antecipaProxima();
  const QString texto = tocando ? QStringLiteral("Pausar") : QStringLiteral("Reproduzir");
  reproduzir_->setText(texto);
  reproduzir_->setToolTip(QStringLiteral("%1 (%2)").arg(texto, QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)));
  botaoReproduzir_->setAccessibleName(texto);
}

void BarraDeReproducao::mudaModo() {
  const bool tracando = modo_->currentIndex() == 1;
  reproducao_.pausa();
  reproducao_.setModo(tracando ? Reproducao::Modo::Tracado : Reproducao::Modo::Niveis);
  // Levels by level go as deep as the control; tracing, as the window.
  limitado_ = false;
  if (tracando) limitaAoTracado();
  const int ultimo = janela_->controleDeNivel()->maximum() - 1;
  reproducao_.setUltimoNivel(tracando ? std::min(ultimo, maiorTracavel()) : ultimo);
  if (tracando) {
    regravaTracado();
    vistaDoTracado_->setGeometry(janela_->area()->rect());
    vistaDoTracado_->show();
  } else {
    vistaDoTracado_->hide();
    contador_->clear();
  }
}

void BarraDeReproducao::regravaTracado() {
  const FiguraExplorada& figura = janela_->figura();
  const int nivel = reproducao_.nivel();
  if (nivel != nivelGravado_ || figura.fractal != fractalGravado_) {
    tracado_.grava(figura.fractal, nivel, figura.angulo, figura.pontos);
    nivelGravado_ = nivel;
    fractalGravado_ = figura.fractal;
    reproducao_.setTotalDePecas(tracado_.total());
  }
  mostraPecas();
}

QImage BarraDeReproducao::imagemDoTracado() {
  const qreal r = vistaDoTracado_->devicePixelRatioF();
  const QSize tamanho(static_cast<int>(std::lround(vistaDoTracado_->width() * r)),
                      static_cast<int>(std::lround(vistaDoTracado_->height() * r)));
  return tracado_.imagem(tamanho, r, reproducao_.pecas());
}

void BarraDeReproducao::mostraPecas() {
  if (reproducao_.modo() != Reproducao::Modo::Tracado) return;
  const FractalDoCatalogo* f = ProcuraFractal(janela_->figura().fractal);
  const qint64 total = reproducao_.totalDePecas();
  const char* nome = f == nullptr ? "peças" : (total == 1 ? f->peca : f->pecas);
  QString texto = QStringLiteral("%1 de %2 %3")
                      .arg(Brasil().toString(reproducao_.pecas()), Brasil().toString(total), QString::fromUtf8(nome));
  if (limitado_) texto += QStringLiteral(" (nível %1, o mais fundo que se traça)").arg(reproducao_.nivel());
  contador_->setText(texto);
  contador_->setAccessibleName(contador_->text());
  vistaDoTracado_->update();
}

void BarraDeReproducao::mostraNumeros() {
  if (!painel_->isVisible()) return;
  painel_->mostra(janela_->figura(), janela_->area()->nivelMostrado());
}

bool BarraDeReproducao::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == area_) {
    if (evento->type() == QEvent::Resize) vistaDoTracado_->setGeometry(area_->rect());
    if (evento->type() == QEvent::KeyPress && reproducao_.modo() == Reproducao::Modo::Tracado && !reproducao_.tocando()) {
      auto* tecla = static_cast<QKeyEvent*>(evento);
      if (tecla->key() == Qt::Key_Right) {
        reproducao_.avancaPecas(tecla->modifiers() & Qt::ShiftModifier ? 10 : 1);
        return true;
      }
      if (tecla->key() == Qt::Key_Left) {
        reproducao_.avancaPecas(tecla->modifiers() & Qt::ShiftModifier ? -10 : -1);
        return true;
      }
    }
  }
  // The level control takes Space as text: it still pauses play.
  if (objeto == controle_ && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
    reproducao_.alterna();
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}

}  // namespace velquora
