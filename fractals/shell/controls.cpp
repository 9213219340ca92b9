#include "controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <cmath>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

namespace velquora {

namespace {

bool eEnter(const QKeyEvent* evento) { return evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter; }

// No Shift, Ctrl or Alt held; the keypad's own flag does not count.
bool semModificador(const QKeyEvent* evento) { return (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

// The program's focus mark just inside the control's rectangle, on the
// colour it is drawn over: only once the keyboard has moved the focus in the
// window, as the style frames a focused button.
void desenhaFoco(QWidget* controle, QPalette::ColorRole fundo) {
  if (!controle->window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
  QPainter p(controle);
  DesenhaMarcaDeFoco(p, controle->rect(), controle->palette().color(fundo), controle->palette().color(QPalette::Highlight));
}

double luminancia(const QColor& c) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

class Estilo : public QProxyStyle {
 public:
  Estilo() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcao, QPainter* pintor,
                     const QWidget* widget) const override {
    if (elemento == PE_FrameFocusRect) {
      DesenhaMarcaDeFoco(*pintor, opcao->rect, opcao->palette.color(QPalette::Window),
                         opcao->palette.color(QPalette::Highlight));
      return;
    }
    if (elemento == PE_PanelButtonCommand && (opcao->state & State_HasFocus)) {
      // The style's own mark, a thin line at the edge, gives way to the
      // program's ring.
      const auto* botao = qstyleoption_cast<const QStyleOptionButton*>(opcao);
      QStyleOptionButton semFoco = botao != nullptr ? *botao : QStyleOptionButton();
      if (botao == nullptr) semFoco.QStyleOption::operator=(*opcao);
      semFoco.state &= ~State_HasFocus;
      QProxyStyle::drawPrimitive(elemento, &semFoco, pintor, widget);
      if (opcao->state & State_KeyboardFocusChange) {
        DesenhaMarcaDeFoco(*pintor, opcao->rect.adjusted(2, 2, -2, -2), opcao->palette.color(QPalette::Button),
                           opcao->palette.color(QPalette::Highlight));
      }
      return;
    }
    QProxyStyle::drawPrimitive(elemento, opcao, pintor, widget);
  }
};

}  // namespace

double Contraste(const QColor& a, const QColor& b) {
  const double la = luminancia(a), lb = luminancia(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor CorDeFoco(const QColor& fundo, const QColor& destaque) {
  // Towards black on a light colour, towards white on a dark one, a tenth at
  // a time, until it stands out enough.
  const QColor alvo = luminancia(fundo) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
  QColor cor = destaque;
  for (int passo = 1; passo <= 10 && Contraste(cor, fundo) < 4.5; ++passo) {
    const double t = passo / 10.0;
    cor = QColor::fromRgbF(float(destaque.redF() * (1 - t) + alvo.redF() * t),
                           float(destaque.greenF() * (1 - t) + alvo.greenF() * t),
                           float(destaque.blueF() * (1 - t) + alvo.blueF() * t));
  }
  return cor;
}

void DesenhaMarcaDeFoco(QPainter& pintor, const QRect& area, const QColor& fundo, const QColor& destaque) {
  pintor.save();
  const QColor cor = CorDeFoco(fundo, destaque);
  // Two logical pixels on every side.
  const QRegion anel = QRegion(area) - QRegion(area.adjusted(2, 2, -2, -2));
  for (const QRect& q : anel) pintor.fillRect(q, cor);
  pintor.restore();
}

QStyle* EstiloDoPrograma() { return new Estilo; }

QFont Arial(double pontos) {
  QFont fonte(QStringLiteral("Arial"));
  fonte.setBold(true);
  fonte.setPixelSize(PixelsDaFonte(pontos));
  return fonte;
}

QLabel* CriaRotulo(QWidget* pai, const char* nome, const QString& texto, Twips lugar, double pontos, Cor corTexto,
                   Qt::Alignment alinhamento) {
  auto* rotulo = new QLabel(texto, pai);
  rotulo->setObjectName(QLatin1String(nome));
  rotulo->setGeometry(lugar.pixels());
  rotulo->setFont(Arial(pontos));
  rotulo->setAlignment(alinhamento);
  QPalette paleta = rotulo->palette();
  paleta.setColor(QPalette::WindowText, QColor(Vermelho(corTexto), Verde(corTexto), Azul(corTexto)));
  rotulo->setPalette(paleta);
  return rotulo;
}

BotaoComando::BotaoComando(QWidget* pai, const char* nome, const QString& texto, Twips lugar, double pontos)
    : QPushButton(texto, pai) {
  setObjectName(QLatin1String(nome));
  setGeometry(lugar.pixels());
  setFont(Arial(pontos));
  setAutoDefault(false);
}

QRect BotaoComando::areaDaLegenda() const {
  QStyleOptionButton opcao;
  initStyleOption(&opcao);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, this).adjusted(2, 0, -2, 0);
}

QStringList BotaoComando::linhasDaLegenda() const {
  const QString legenda = text();
  if (legenda == legendaMedida_ && size() == tamanhoMedido_ && font() == fonteMedida_ && style() == estiloMedido_) {
    return linhas_;
  }
  QTextLayout leiaute(legenda, font());
  QTextOption opcao;
  opcao.setWrapMode(QTextOption::WordWrap);
  leiaute.setTextOption(opcao);
  QStringList linhas;
  leiaute.beginLayout();
  for (QTextLine linha = leiaute.createLine(); linha.isValid(); linha = leiaute.createLine()) {
    linha.setLineWidth(areaDaLegenda().width());
    linhas << legenda.mid(linha.textStart(), linha.textLength()).trimmed();
  }
  leiaute.endLayout();
  linhas_ = linhas;
  legendaMedida_ = legenda;
  tamanhoMedido_ = size();
  fonteMedida_ = font();
  estiloMedido_ = style();
  return linhas;
}

void BotaoComando::keyPressEvent(QKeyEvent* evento) {
  if (eEnter(evento) && semModificador(evento)) {
    if (!evento->isAutoRepeat()) click();
    evento->accept();
    return;
  }
  QPushButton::keyPressEvent(evento);
}

void BotaoComando::paintEvent(QPaintEvent*) {
  // The style draws the button without its text; the caption is laid out
  // here, each line centred and the block centred in the button.
  QStylePainter p(this);
  QStyleOptionButton opcao;
  initStyleOption(&opcao);
  opcao.text.clear();
  // The program's focus mark in place of the style's thin line.
  const bool foco = (opcao.state & QStyle::State_HasFocus) && window()->testAttribute(Qt::WA_KeyboardFocusChange);
  opcao.state &= ~QStyle::State_HasFocus;
  p.drawControl(QStyle::CE_PushButton, opcao);
  if (foco) DesenhaMarcaDeFoco(p, rect().adjusted(2, 2, -2, -2), palette().color(QPalette::Button), palette().color(QPalette::Highlight));
  const QRect area = areaDaLegenda();
  const QStringList linhas = linhasDaLegenda();
  const int alturaLinha = fontMetrics().height();
  QRect linha(area.left(), area.top() + (area.height() - alturaLinha * static_cast<int>(linhas.size())) / 2,
              area.width(), alturaLinha);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  for (const QString& texto : linhas) {
    p.drawText(linha, Qt::AlignCenter, texto);
    linha.translate(0, alturaLinha);
  }
}

BarraHorizontal::BarraHorizontal(QWidget* pai) : QScrollBar(Qt::Horizontal, pai) {}

void BarraHorizontal::keyPressEvent(QKeyEvent* evento) {
  const bool esquerda = evento->key() == Qt::Key_Left;
  if ((esquerda || evento->key() == Qt::Key_Right) && semModificador(evento)) {
    // In a right-to-left layout the bar's arrows swap sides, and so do the keys.
    const bool desce = esquerda != isRightToLeft();
    triggerAction(desce ? SliderSingleStepSub : SliderSingleStepAdd);
    evento->accept();
    return;
  }
  QScrollBar::keyPressEvent(evento);
}

void BarraHorizontal::paintEvent(QPaintEvent* evento) {
  QScrollBar::paintEvent(evento);
  if (hasFocus()) desenhaFoco(this, QPalette::Button);
}

QScrollBar* CriaBarra(QWidget* pai, const char* nome, Twips lugar, int minimo, int maximo, QLabel* rotulo) {
  auto* barra = new BarraHorizontal(pai);
  barra->setObjectName(QLatin1String(nome));
  barra->setGeometry(lugar.pixels());
  barra->setRange(minimo, maximo);
  barra->setSingleStep(1);
  barra->setPageStep(1);
  barra->setTracking(false);
  barra->setFocusPolicy(Qt::StrongFocus);
  if (rotulo != nullptr) rotulo->setBuddy(barra);
  return barra;
}

RotuloClicavel::RotuloClicavel(QWidget* pai, const char* nome, const QString& texto, Twips lugar, double pontos)
    : QLabel(texto, pai) {
  setObjectName(QLatin1String(nome));
  setGeometry(lugar.pixels());
  setFont(Arial(pontos));
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, Qt::white);
  paleta.setColor(QPalette::WindowText, Qt::black);
  setPalette(paleta);
}

void RotuloClicavel::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() == Qt::LeftButton) pressionado_ = true;
  evento->accept();
}

void RotuloClicavel::mouseReleaseEvent(QMouseEvent* evento) {
  // A click is a press and a release of the left button on the label.
  const bool clique = pressionado_ && evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint());
  pressionado_ = false;
  evento->accept();
  if (clique) emit clicked();
}

void RotuloClicavel::keyPressEvent(QKeyEvent* evento) {
  if ((evento->key() == Qt::Key_Space || eEnter(evento)) && semModificador(evento)) {
    evento->accept();
    if (!evento->isAutoRepeat()) emit clicked();
    return;
  }
  QLabel::keyPressEvent(evento);
}

void RotuloClicavel::paintEvent(QPaintEvent* evento) {
  QLabel::paintEvent(evento);
  if (hasFocus()) desenhaFoco(this, QPalette::Window);
}

}  // namespace velquora
