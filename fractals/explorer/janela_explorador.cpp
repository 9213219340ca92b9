#include "janela_explorador.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPinchGesture>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "fractals/catalogo.h"
#include "fractals/explorer/barra_de_reproducao.h"
#include "fractals/explorer/saida_do_explorador.h"
#include "fractals/explorer/quadro_escalado.h"
#include "fractals/shell/acessibilidade.h"
#include "fractals/shell/controls.h"

namespace velquora {

namespace {

// One notch of the wheel (15 degrees) zooms by this much; a touchpad sends
// fractions of a notch.
constexpr double PassoDaRoda = 1.25;
// The zoom keys and buttons double or halve.
constexpr double PassoDasTeclas = 2;
// Zooming out stops at a quarter of the fitted view, zooming in where the
// views stop.
const double MenorLog10 = std::max(std::log10(0.25), Vista::MenorLog10Ampliacao);
constexpr double MaiorLog10 = Vista::MaiorLog10Ampliacao;

// Hidden this long after the pointer last moved, in full screen.
constexpr int EsperaDosControles = 2500;

const QLocale& Brasil() {
  static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  return brasil;
}

// The 32-bit image, not shared, that a widget's painter draws on, and where
// the widget's upper-left device pixel lies in it; nothing when the painter
// draws elsewhere, or scaled otherwise than by `razao`.
QImage* ImagemDoPintor(QPainter& p, qreal razao, QPoint* origem) {
  QPaintEngine* motor = p.paintEngine();
  if (motor == nullptr || motor->type() != QPaintEngine::Raster) return nullptr;
  QPaintDevice* dispositivo = motor->paintDevice();
  if (dispositivo == nullptr || dispositivo->devType() != QInternal::Image) return nullptr;
  auto* imagem = static_cast<QImage*>(dispositivo);
  const QTransform t = p.deviceTransform();
  if (imagem->depth() != 32 || !imagem->isDetached() || t.type() > QTransform::TxScale || t.m11() != razao ||
      t.m22() != razao || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy())) {
    return nullptr;
  }
  *origem = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  return imagem;
}

bool EhJogoDoCaos(const FiguraExplorada& figura) { return figura.fractal == QLatin1String("sierpinski-pontos"); }

// The view is a picture for screen readers, as the windows' drawing boxes are.
QAccessibleInterface* FabricaDoExplorador(const QString&, QObject* objeto) {
  if (auto* area = qobject_cast<AreaDoExplorador*>(objeto)) return new QAccessibleWidget(area, QAccessible::Graphic);
  return nullptr;
}

}  // namespace

QString NomeDoFractal(const QString& fractal) {
  const FractalDoCatalogo* f = ProcuraFractal(fractal);
  return f != nullptr ? QString::fromUtf8(f->botao) : fractal;
}

QString NomeDescrito(const QString& fractal) {
  const FractalDoCatalogo* f = ProcuraFractal(fractal);
  return f != nullptr ? QString::fromUtf8(f->figura) : fractal;
}

QString TextoDaAmpliacao(double log10Ampliacao) {
  const double vezes = std::pow(10.0, log10Ampliacao);
  if (vezes >= 999999.5) return QStringLiteral("10^%1×").arg(std::llround(log10Ampliacao));
  if (vezes >= 9.995) return Brasil().toString(static_cast<qlonglong>(std::llround(vezes))) + QStringLiteral("×");
  QString texto = Brasil().toString(vezes, 'f', 2);
  while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
  if (texto.endsWith(Brasil().decimalPoint())) texto.chop(1);
  return texto + QStringLiteral("×");
}

// ---------------------------------------------------------------------------

ControleDeNivel::ControleDeNivel(QWidget* pai) : QSpinBox(pai) {
  // A level typed digit by digit is drawn once, at Enter or on leaving.
  setKeyboardTracking(false);
}

void ControleDeNivel::setMaiorNivel(int maior) { setRange(0, std::max(0, maior) + 1); }

int ControleDeNivel::nivel() const { return value() == maximum() ? NivelAtePixel : value(); }

void ControleDeNivel::setNivel(int nivel) { setValue(nivel == NivelAtePixel ? maximum() : std::min(nivel, maximum() - 1)); }

QString ControleDeNivel::textFromValue(int valor) const {
  return valor == maximum() ? QStringLiteral("até o pixel") : QString::number(valor);
}

int ControleDeNivel::valueFromText(const QString& texto) const {
  if (!texto.isEmpty() && !texto.front().isDigit()) return maximum();
  return texto.toInt();
}

QValidator::State ControleDeNivel::validate(QString& texto, int& posicao) const {
  const QString ate = textFromValue(maximum());
  if (!texto.isEmpty() && !texto.front().isDigit()) {
    if (texto.compare(ate, Qt::CaseInsensitive) == 0) return QValidator::Acceptable;
    return ate.startsWith(texto, Qt::CaseInsensitive) ? QValidator::Intermediate : QValidator::Invalid;
  }
  return QSpinBox::validate(texto, posicao);
}

void ControleDeNivel::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Home && evento->modifiers() == Qt::NoModifier) return setValue(minimum());
  if (evento->key() == Qt::Key_End && evento->modifiers() == Qt::NoModifier) return setValue(maximum());
  QSpinBox::keyPressEvent(evento);
}

// ---------------------------------------------------------------------------

AreaDoExplorador::AreaDoExplorador(const FiguraExplorada& figura, QWidget* pai)
    : QWidget(pai), figura_(figura), nivel_(figura.nivel) {
  static const bool fabrica = [] {
    QAccessible::installFactory(FabricaDoExplorador);
    return true;
  }();
  Q_UNUSED(fabrica);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_AcceptTouchEvents);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setCursor(Qt::OpenHandCursor);
  grabGesture(Qt::PinchGesture);
  setAccessibleName(QStringLiteral("Vista da figura"));
  connect(&renderizador_, &RenderizadorDeVistas::quadroPronto, this, &AreaDoExplorador::recebe);
  connect(&antecipadas_, &EtapasAntecipadas::pronto, this, [this](const EtapasAntecipadas::Quadro& q) {
    if (!esperaAntecipado_ || !vista_ || q.nivel != nivel_ || q.razao != razao_ || !(q.vista == *vista_)) return;
    esperaAntecipado_ = false;
    recebe(q.imagem, q.vista, q.resumo);
  });
  connect(this, &AreaDoExplorador::mudou, this, [this] {
    const QString d = descricao();
    if (d != accessibleDescription()) Descreve(this, d);
  });
}

void AreaDoExplorador::setFigura(const FiguraExplorada& figura) {
  renderizador_.para();
  antecipadas_.esquece();
  esperaAntecipado_ = false;
  figura_ = figura;
  nivel_ = figura.nivel;
  vista_.reset();
  vistaDoQuadro_.reset();
  quadro_ = QImage();
  resumo_ = ResumoDoQuadro();
  if (acompanhaTamanho()) pedeQuadro();
  update();
  emit mudou();
}

void AreaDoExplorador::setNivel(int nivel) {
  if (nivel == nivel_) return;
  nivel_ = nivel;
  esperaAntecipado_ = false;
  if (vista_ && !pedidoPendente_) {
    // A stage drawn ahead shows now; one still being drawn ahead is waited
    // for rather than begun again.
    if (const EtapasAntecipadas::Quadro* q = antecipadas_.procura(*vista_, nivel_, razao_)) {
      renderizador_.para();
      recebe(q->imagem, q->vista, q->resumo);
      return;
    }
    if (antecipadas_.emCurso(*vista_, nivel_, razao_)) {
      renderizador_.para();
      esperaAntecipado_ = true;
      emit mudou();
      return;
    }
  }
  pedeQuadro();
  emit mudou();
}

bool AreaDoExplorador::antecipado(int nivel) const {
  return vista_ && antecipadas_.procura(*vista_, nivel, razao_) != nullptr;
}

void AreaDoExplorador::antecipa(int nivel) {
  if (vista_ && !EhJogoDoCaos(figura_)) antecipadas_.antecipa(figura_, *vista_, nivel, razao_);
}

QSize AreaDoExplorador::tamanhoNoDispositivo() const {
  const qreal r = devicePixelRatioF();
  return QSize(static_cast<int>(std::lround(width() * r)), static_cast<int>(std::lround(height() * r)));
}

bool AreaDoExplorador::acompanhaTamanho() {
  const QSize dispositivo = tamanhoNoDispositivo();
  if (dispositivo.isEmpty()) return false;
  const qreal r = devicePixelRatioF();
  if (vista_ && vista_->tamanho() == dispositivo && razao_ == r) return false;
  // A fitted view stays fitted, whatever the window's size; one the user
  // moved keeps its scale and centre.
  if (!vista_ || encaixada_) {
    vista_ = Vista::Encaixada(figura_, dispositivo);
    razao_ = r;
    encaixada_ = true;
    return true;
  }
  vista_->redimensiona(dispositivo);
  // On a screen of another ratio the figure keeps its size in logical pixels.
  if (razao_ != r) vista_->amplia(r / razao_, QPointF(dispositivo.width(), dispositivo.height()) / 2);
  razao_ = r;
  return true;
}

void AreaDoExplorador::pedeQuadro() {
  esperaAntecipado_ = false;
  if (pedidoPendente_) return;
  pedidoPendente_ = true;
  QMetaObject::invokeMethod(this, &AreaDoExplorador::enviaPedido, Qt::QueuedConnection);
}

void AreaDoExplorador::enviaPedido() {
  pedidoPendente_ = false;
  if (vista_) renderizador_.pede(figura_, *vista_, nivel_, razao_);
}

void AreaDoExplorador::recebe(const QImage& quadro, const Vista& vista, const ResumoDoQuadro& resumo) {
  quadro_ = quadro;
  vistaDoQuadro_ = vista;
  resumo_ = resumo;
  ++quadros_;
  // What lies beyond the frame, while it is shown moved or smaller.
  fundo_ = QColor::fromRgb(resumo.fundo);
  update();
  emit mudou();
}

double AreaDoExplorador::log10Ampliacao() const { return vista_ ? vista_->log10Ampliacao() : 0; }
bool AreaDoExplorador::podeReduzir() const { return log10Ampliacao() > MenorLog10 + 1e-9; }
bool AreaDoExplorador::podeAmpliar() const { return log10Ampliacao() < MaiorLog10 - 1e-9; }

void AreaDoExplorador::amplia(double fator, std::optional<QPointF> emLogico) {
  if (!vista_ || !(fator > 0) || !std::isfinite(fator)) return;
  const double antes = vista_->log10Ampliacao();
  const double depois = std::clamp(antes + std::log10(fator), MenorLog10, MaiorLog10);
  if (std::abs(depois - antes) < 1e-12) return;
  const QPointF ponto = emLogico.value_or(QPointF(width(), height()) / 2);
  vista_->amplia(std::pow(10.0, depois - antes), ponto * razao_);
  encaixada_ = false;
  update();
  pedeQuadro();
  emit mudou();
}

void AreaDoExplorador::desloca(QPointF logico) {
  if (!vista_ || logico.isNull()) return;
  vista_->desloca(logico * razao_);
  encaixada_ = false;
  update();
  pedeQuadro();
  emit mudou();
}

void AreaDoExplorador::encaixa() {
  const QSize dispositivo = tamanhoNoDispositivo();
  if (dispositivo.isEmpty()) return;
  vista_ = Vista::Encaixada(figura_, dispositivo);
  razao_ = devicePixelRatioF();
  encaixada_ = true;
  update();
  pedeQuadro();
  emit mudou();
}

QString AreaDoExplorador::descricao() const {
  if (EhJogoDoCaos(figura_)) {
    return DescreveFigura(NomeDescrito(figura_.fractal), resumo_.pontosNaVista, "ponto", "pontos") +
           QStringLiteral(" na vista");
  }
  QString nivel;
  if (nivel_ != NivelAtePixel) {
    nivel = QString::number(nivel_);
  } else if (quadros_ > 0) {
    nivel = QString::number(resumo_.nivel);
  } else {
    nivel = QStringLiteral("até o pixel");
  }
  return QStringLiteral("%1, nível %2, ampliação %3")
      .arg(NomeDescrito(figura_.fractal), nivel, TextoDaAmpliacao(log10Ampliacao()));
}

bool AreaDoExplorador::event(QEvent* evento) {
  if (evento->type() == QEvent::Gesture) {
    auto* gesto = static_cast<QGestureEvent*>(evento);
    if (auto* pinca = static_cast<QPinchGesture*>(gesto->gesture(Qt::PinchGesture))) {
      if (pinca->changeFlags() & QPinchGesture::CenterPointChanged) {
        desloca(pinca->centerPoint() - pinca->lastCenterPoint());
      }
      if (pinca->changeFlags() & QPinchGesture::ScaleFactorChanged) {
        amplia(pinca->scaleFactor(), mapFromGlobal(pinca->centerPoint()));
      }
      gesto->accept(pinca);
    }
    return true;
  }
  if (evento->type() == QEvent::NativeGesture) {
    auto* gesto = static_cast<QNativeGestureEvent*>(evento);
    if (gesto->gestureType() == Qt::ZoomNativeGesture) {
      amplia(1 + gesto->value(), gesto->position());
      return true;
    }
    if (gesto->gestureType() == Qt::SmartZoomNativeGesture) {
      encaixa();
      return true;
    }
  }
  return QWidget::event(evento);
}

void AreaDoExplorador::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  if (acompanhaTamanho()) {
    pedeQuadro();
    emit mudou();
  }
}

void AreaDoExplorador::paintEvent(QPaintEvent* evento) {
  // A move to a screen of another ratio shows first here.
  if (acompanhaTamanho()) pedeQuadro();
  QPainter p(this);
  // The last frame, scaled or moved to the view wanted, stands in until the
  // new one comes, and the figure's background beyond it: nearest pixels,
  // written straight into the image the painter draws on (the window's
  // backing store) over only the region asked for, which keeps a wheel step
  // within a frame's time even at 3840 x 2160.
  bool pintado = false;
  QPoint origem;
  QImage* destino = ImagemDoPintor(p, razao_, &origem);
  if (destino != nullptr && !quadro_.isNull() && vista_ && vistaDoQuadro_) {
    const QTransform t = *vista_ == *vistaDoQuadro_ ? QTransform() : vista_->deQuadro(*vistaDoQuadro_);
    const QRect area(origem, tamanhoNoDispositivo());
    pintado = true;
    for (const QRect& r : evento->region()) {
      const QRect alvo =
          QRectF(origem + QPointF(r.topLeft()) * razao_, QSizeF(r.size()) * razao_).toAlignedRect() & area;
      pintado = pintado && DesenhaQuadroEscalado(quadro_, t.m11(), t.m22(), t.dx() + origem.x(),
                                                 t.dy() + origem.y(), *destino, alvo, fundo_.rgb());
    }
  }
  if (!pintado) {
    p.fillRect(rect(), fundo_);
    if (!quadro_.isNull() && vista_ && vistaDoQuadro_) {
      p.save();
      // In device pixels: a frame of the view shown is copied pixel for pixel.
      p.scale(1 / razao_, 1 / razao_);
      if (!(*vista_ == *vistaDoQuadro_)) p.setTransform(vista_->deQuadro(*vistaDoQuadro_), true);
      p.drawImage(QRectF(QPointF(0, 0), QSizeF(quadro_.size())), quadro_, QRectF(quadro_.rect()));
      p.restore();
    }
  }
  // The program's focus mark, but not over a figure shown full screen.
  if (hasFocus() && !window()->isFullScreen()) {
    DesenhaMarcaDeFoco(p, rect(), fundo_, palette().color(QPalette::Highlight));
  }
}

void AreaDoExplorador::focusInEvent(QFocusEvent* evento) {
  QWidget::focusInEvent(evento);
  update();
}

void AreaDoExplorador::focusOutEvent(QFocusEvent* evento) {
  QWidget::focusOutEvent(evento);
  update();
}

void AreaDoExplorador::wheelEvent(QWheelEvent* evento) {
  const double passos = evento->angleDelta().y() / 8 / 15.0;
  if (passos != 0) amplia(std::pow(PassoDaRoda, passos), evento->position());
  evento->accept();
}

void AreaDoExplorador::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton) return QWidget::mousePressEvent(evento);
  arrastando_ = true;
  ultimoPonto_ = evento->position();
  setCursor(Qt::ClosedHandCursor);
}

void AreaDoExplorador::mouseMoveEvent(QMouseEvent* evento) {
  emit ponteiroMoveu();
  if (!arrastando_) return;
  desloca(evento->position() - ultimoPonto_);
  ultimoPonto_ = evento->position();
}

void AreaDoExplorador::mouseReleaseEvent(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton || !arrastando_) return QWidget::mouseReleaseEvent(evento);
  arrastando_ = false;
  setCursor(Qt::OpenHandCursor);
}

void AreaDoExplorador::keyPressEvent(QKeyEvent* evento) {
  // The arrows move the view a tenth of its size, as a map does.
  const double dx = width() / 10.0;
  const double dy = height() / 10.0;
  switch (evento->key()) {
    case Qt::Key_Left: return desloca({dx, 0});
    case Qt::Key_Right: return desloca({-dx, 0});
    case Qt::Key_Up: return desloca({0, dy});
    case Qt::Key_Down: return desloca({0, -dy});
    default: return QWidget::keyPressEvent(evento);
  }
}

// ---------------------------------------------------------------------------

JanelaExplorador::JanelaExplorador(const FiguraExplorada& figura, QWidget* perto) : QWidget(nullptr), figura_(figura) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("JanelaExplorador"));

  area_ = new AreaDoExplorador(figura, this);
  area_->setObjectName(QStringLiteral("area"));
  area_->installEventFilter(this);

  barra_ = new QWidget(this);
  barra_->setObjectName(QStringLiteral("barra"));
  barra_->setAutoFillBackground(true);
  barra_->installEventFilter(this);

  auto* rotulo = new QLabel(QStringLiteral("Nível:"), barra_);
  nivel_ = new ControleDeNivel(barra_);
  nivel_->setObjectName(QStringLiteral("nivel"));
  nivel_->setAccessibleName(QStringLiteral("Nível"));
  rotulo->setBuddy(nivel_);

  QList<QKeySequence> deAmpliar = QKeySequence::keyBindings(QKeySequence::ZoomIn);
  deAmpliar << QKeySequence(Qt::CTRL | Qt::Key_Plus) << QKeySequence(Qt::CTRL | Qt::Key_Equal)
            << QKeySequence(Qt::Key_Plus) << QKeySequence(Qt::KeypadModifier | Qt::Key_Plus);
  QList<QKeySequence> deReduzir = QKeySequence::keyBindings(QKeySequence::ZoomOut);
  deReduzir << QKeySequence(Qt::CTRL | Qt::Key_Minus) << QKeySequence(Qt::Key_Minus)
            << QKeySequence(Qt::KeypadModifier | Qt::Key_Minus);
  QList<QKeySequence> deTelaCheia = QKeySequence::keyBindings(QKeySequence::FullScreen);
  deTelaCheia.prepend(QKeySequence(Qt::Key_F11));

  reduzir_ = criaAcao(QStringLiteral("Reduzir"), deReduzir);
  ampliar_ = criaAcao(QStringLiteral("Ampliar"), deAmpliar);
  encaixar_ = criaAcao(QStringLiteral("Encaixar"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
  telaCheia_ = criaAcao(QStringLiteral("Tela cheia"), deTelaCheia);
  telaCheia_->setCheckable(true);
  sairDaTelaCheia_ = criaAcao(QStringLiteral("Sair da tela cheia"), {QKeySequence(Qt::Key_Escape)});
  sairDaTelaCheia_->setEnabled(false);
  connect(reduzir_, &QAction::triggered, area_, [this] { area_->amplia(1 / PassoDasTeclas); });
  connect(ampliar_, &QAction::triggered, area_, [this] { area_->amplia(PassoDasTeclas); });
  connect(encaixar_, &QAction::triggered, area_, &AreaDoExplorador::encaixa);
  connect(telaCheia_, &QAction::triggered, this, &JanelaExplorador::alternaTelaCheia);
  connect(sairDaTelaCheia_, &QAction::triggered, this, [this] {
    if (cheia_) alternaTelaCheia();
  });

  ampliacao_ = new QLabel(barra_);
  ampliacao_->setObjectName(QStringLiteral("ampliacao"));
  // Wide enough for the longest read-out, so the bar never jumps.
  ampliacao_->setMinimumWidth(
      ampliacao_->fontMetrics().horizontalAdvance(QStringLiteral("Ampliação: 999.999× ")));

  leiauteDaBarra_ = new QHBoxLayout(barra_);
  leiauteDaBarra_->addWidget(rotulo);
  leiauteDaBarra_->addWidget(nivel_);
  leiauteDaBarra_->addSpacing(12);
  QToolButton* botaoReduzir = criaBotao(reduzir_);
  QToolButton* botaoAmpliar = criaBotao(ampliar_);
  QToolButton* botaoEncaixar = criaBotao(encaixar_);
  leiauteDaBarra_->addWidget(botaoReduzir);
  leiauteDaBarra_->addWidget(botaoAmpliar);
  leiauteDaBarra_->addWidget(botaoEncaixar);
  leiauteDaBarra_->addWidget(ampliacao_);
  leiauteDaBarra_->addStretch(1);
  saida_ = new SaidaDoExplorador(this);
  leiauteDaBarra_->addWidget(saida_->botao());
  QToolButton* botaoTelaCheia = criaBotao(telaCheia_);
  leiauteDaBarra_->addWidget(botaoTelaCheia);

  // Play and the numbers beside the figure.
  reproducao_ = new BarraDeReproducao(this);
  meio_ = new QHBoxLayout;
  meio_->addWidget(area_, 1);
  meio_->addWidget(reproducao_->painel());
  reproducao_->setAutoFillBackground(true);
  reproducao_->painel()->setAutoFillBackground(true);
  for (QWidget* w : std::initializer_list<QWidget*>{reproducao_, reproducao_->painel()}) w->installEventFilter(this);

  leiaute_ = new QVBoxLayout(this);
  leiaute_->setContentsMargins(0, 0, 0, 0);
  leiaute_->setSpacing(0);
  leiaute_->addLayout(meio_, 1);
  leiaute_->addWidget(reproducao_);
  leiaute_->addWidget(barra_);

  setTabOrder(area_, nivel_);
  setTabOrder(nivel_, botaoReduzir);
  setTabOrder(botaoReduzir, botaoAmpliar);
  setTabOrder(botaoAmpliar, botaoEncaixar);
  setTabOrder(botaoEncaixar, saida_->botao());
  setTabOrder(saida_->botao(), botaoTelaCheia);
  QWidget* antes = botaoTelaCheia;
  for (QWidget* w : reproducao_->ordemDeTab()) {
    setTabOrder(antes, w);
    antes = w;
  }

  connect(nivel_, &QSpinBox::valueChanged, area_, [this] { area_->setNivel(nivel_->nivel()); });
  connect(area_, &AreaDoExplorador::mudou, this, &JanelaExplorador::atualiza);
  connect(area_, &AreaDoExplorador::ponteiroMoveu, this, [this] {
    if (cheia_) mostraControles();
  });
  esconde_.setSingleShot(true);
  esconde_.setInterval(EsperaDosControles);
  connect(&esconde_, &QTimer::timeout, this, &JanelaExplorador::escondeControles);

  setFigura(figura);
  area_->setFocus();

  const QScreen* tela = perto != nullptr ? perto->screen() : QGuiApplication::primaryScreen();
  const QRect livre = tela != nullptr ? tela->availableGeometry() : QRect(0, 0, 1024, 720);
  resize(QSize(1024, 720).boundedTo(livre.size()));
  move(livre.center() - QPoint(width() / 2, height() / 2));
}

void JanelaExplorador::setFigura(const FiguraExplorada& figura) {
  figura_ = figura;
  setWindowTitle(QStringLiteral("Explorar: ") + NomeDoFractal(figura.fractal));
  {
    const QSignalBlocker calado(nivel_);
    nivel_->setMaiorNivel(MaiorNivelExplorado(figura));
    nivel_->setNivel(figura.nivel);
  }
  // The chaos game has points, not levels.
  const bool temNivel = !EhJogoDoCaos(figura);
  nivel_->setVisible(temNivel);
  if (QWidget* rotulo = leiauteDaBarra_->itemAt(0)->widget()) rotulo->setVisible(temNivel);
  area_->setFigura(figura);
  atualiza();
  if (reproducao_ != nullptr) reproducao_->acompanha();
}

QAction* JanelaExplorador::criaAcao(const QString& texto, QList<QKeySequence> teclas) {
  QList<QKeySequence> unicas;
  for (const QKeySequence& t : teclas) {
    if (!t.isEmpty() && !unicas.contains(t)) unicas << t;
  }
  auto* acao = new QAction(texto, this);
  acao->setShortcuts(unicas);
  acao->setShortcutContext(Qt::WindowShortcut);
  if (!unicas.isEmpty()) {
    acao->setToolTip(QStringLiteral("%1 (%2)").arg(texto, unicas.front().toString(QKeySequence::NativeText)));
  }
  addAction(acao);
  return acao;
}

QToolButton* JanelaExplorador::criaBotao(QAction* acao) {
  auto* botao = new QToolButton(barra_);
  botao->setDefaultAction(acao);
  botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
  botao->setFocusPolicy(Qt::StrongFocus);
  botao->setAccessibleName(acao->text());
  return botao;
}

void JanelaExplorador::atualiza() {
  ampliacao_->setText(QStringLiteral("Ampliação: ") + TextoDaAmpliacao(area_->log10Ampliacao()));
  ampliar_->setEnabled(area_->podeAmpliar());
  reduzir_->setEnabled(area_->podeReduzir());
}

void JanelaExplorador::alternaTelaCheia() { setWindowState(windowState() ^ Qt::WindowFullScreen); }

void JanelaExplorador::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  if (evento->type() == QEvent::WindowStateChange) aplicaTelaCheia(windowState() & Qt::WindowFullScreen);
}

void JanelaExplorador::aplicaTelaCheia(bool cheia) {
  telaCheia_->setChecked(cheia);
  sairDaTelaCheia_->setEnabled(cheia);
  if (cheia == cheia_) return;
  cheia_ = cheia;
  QWidget* painel = reproducao_->painel();
  if (cheia) {
    // The figure takes the whole screen; the bars lie over its foot, the
    // numbers over its right side.
    leiaute_->removeWidget(reproducao_);
    leiaute_->removeWidget(barra_);
    meio_->removeWidget(painel);
    posicionaBarra();
    mostraControles();
  } else {
    esconde_.stop();
    meio_->addWidget(painel);
    leiaute_->addWidget(reproducao_);
    leiaute_->addWidget(barra_);
    barra_->show();
    reproducao_->show();
    painel->setVisible(reproducao_->numeros()->isChecked());
    area_->setCursor(Qt::OpenHandCursor);
  }
}

void JanelaExplorador::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  if (cheia_) posicionaBarra();
}

bool JanelaExplorador::controlesVisiveis() const {
  return barra_->isVisible() && reproducao_->isVisible() &&
         reproducao_->painel()->isVisible() == reproducao_->numeros()->isChecked();
}

void JanelaExplorador::posicionaBarra() {
  const int altura = barra_->sizeHint().height();
  barra_->setGeometry(0, height() - altura, width(), altura);
  const int alturaDoPlay = reproducao_->sizeHint().height();
  reproducao_->setGeometry(0, barra_->y() - alturaDoPlay, width(), alturaDoPlay);
  QWidget* painel = reproducao_->painel();
  const int largura = std::min(painel->sizeHint().width(), width() / 2);
  painel->setGeometry(width() - largura, 0, largura, std::max(0, reproducao_->y()));
  for (QWidget* w : std::initializer_list<QWidget*>{barra_, reproducao_, painel}) w->raise();
}

bool JanelaExplorador::ehControle(const QWidget* w) const {
  for (const QWidget* c : std::initializer_list<const QWidget*>{barra_, reproducao_, reproducao_->painel()}) {
    if (w != nullptr && (w == c || c->isAncestorOf(w))) return true;
  }
  return false;
}

void JanelaExplorador::mostraControles() {
  QWidget* painel = reproducao_->painel();
  if (!barra_->isVisible() || !reproducao_->isVisible() || painel->isVisible() != reproducao_->numeros()->isChecked()) {
    posicionaBarra();
    barra_->show();
    reproducao_->show();
    painel->setVisible(reproducao_->numeros()->isChecked());
    area_->setCursor(Qt::OpenHandCursor);
  }
  esconde_.start();
}

void JanelaExplorador::escondeControles() {
  if (!cheia_) return;
  // Not from under the pointer, nor while the keyboard is in the controls.
  QWidget* painel = reproducao_->painel();
  if (barra_->underMouse() || reproducao_->underMouse() || (painel->isVisible() && painel->underMouse()) ||
      ehControle(focusWidget())) {
    esconde_.start();
    return;
  }
  barra_->hide();
  reproducao_->hide();
  painel->hide();
  area_->setCursor(Qt::BlankCursor);
}

bool JanelaExplorador::eventFilter(QObject* objeto, QEvent* evento) {
  if (cheia_ && evento->type() == QEvent::KeyPress) {
    // Tab out of the figure brings the controls back before the focus moves.
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (objeto == area_ && (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab)) mostraControles();
    if (ehControle(qobject_cast<QWidget*>(objeto))) esconde_.start();
  }
  if (cheia_ && evento->type() == QEvent::MouseMove && ehControle(qobject_cast<QWidget*>(objeto))) esconde_.start();
  return QWidget::eventFilter(objeto, evento);
}

}  // namespace velquora
