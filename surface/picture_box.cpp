#include "picture_box.h"

#include <QAction>
#include <QBackingStore>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "surface/twips.h"

namespace velquora {

PictureBox::PictureBox(QWidget* pai) : QWidget(pai) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setArea(this);
  auto* copiar = new QAction(QStringLiteral("Copiar figura"), this);
  copiar->setShortcut(QKeySequence::Copy);
  connect(copiar, &QAction::triggered, this, &PictureBox::copiaFigura);
  acrescentaAoMenu(copiar);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void PictureBox::acrescentaAoMenu(QAction* acao, bool precisaDeFigura) {
  acao->setShortcutContext(Qt::WidgetShortcut);
  addAction(acao);
  if (precisaDeFigura) {
    precisamDeFigura_ << acao;
    acao->setEnabled(temFigura());
  }
}

bool PictureBox::temFigura() const {
  if (!vazia()) return true;
  for (const PictureBox* dentro : findChildren<PictureBox*>()) {
    if (!dentro->vazia()) return true;
  }
  return false;
}

void PictureBox::atualizaAcoes() {
  for (PictureBox* caixa = this; caixa != nullptr; caixa = qobject_cast<PictureBox*>(caixa->parentWidget())) {
    const bool tem = caixa->temFigura();
    if (tem == caixa->tinhaFigura_) continue;
    caixa->tinhaFigura_ = tem;
    for (QAction* acao : caixa->precisamDeFigura_) acao->setEnabled(tem);
    emit caixa->figuraMudou(tem);
  }
}

void PictureBox::vaziaMudou() { atualizaAcoes(); }

void PictureBox::keyPressEvent(QKeyEvent* evento) {
  // Shift+F10 opens the context menu, as the Menu key does, under the box's
  // middle.
  if (evento->key() == Qt::Key_F10 && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
    const QPoint meio = rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, meio, mapToGlobal(meio), evento->modifiers());
    QCoreApplication::sendEvent(this, &menu);
    evento->accept();
    return;
  }
  QWidget::keyPressEvent(evento);
}

QImage PictureBox::figuraMostrada() {
  // Taken from the window, so that what lies on top of the box (the boxes a
  // window stacks on a white panel) is copied as it shows.
  QRect visivel = visibleRegion().boundingRect();
  if (visivel.isEmpty()) visivel = rect();
  return window()->grab(QRect(mapTo(window(), visivel.topLeft()), visivel.size())).toImage();
}

void PictureBox::copiaFigura() { QGuiApplication::clipboard()->setImage(figuraMostrada()); }

double PictureBox::pixelsPorUnidade() const {
  const auto* caixa = dynamic_cast<const PictureBox*>(parentWidget());
  if (caixa != nullptr && caixa->ScaleMode() == UnidadePixels) return EscalaDoLeiaute();
  return EscalaDoLeiaute() / TwipsPorPixel;
}

QSize PictureBox::tamanhoDaArea() const {
  const double k = EscalaDoLeiaute();
  if (k == 1) return size();
  return QSize(static_cast<int>(ArredondaPar(width() / k)), static_cast<int>(ArredondaPar(height() / k)));
}

int PictureBox::emPixels(double valor) const {
  return static_cast<int>(ArredondaPar(valor * pixelsPorUnidade()));
}

double PictureBox::Width() const { return width() / pixelsPorUnidade(); }
double PictureBox::Height() const { return height() / pixelsPorUnidade(); }

void PictureBox::setWidth(double largura) { resize(emPixels(largura), height()); }
void PictureBox::setHeight(double altura) { resize(width(), emPixels(altura)); }

void PictureBox::Move(double esquerda, double topo) { move(emPixels(esquerda), emPixels(topo)); }

void PictureBox::Move(double esquerda, double topo, double largura, double altura) {
  setGeometry(emPixels(esquerda), emPixels(topo), emPixels(largura), emPixels(altura));
}

QRect PictureBox::emLogico(const QRect& dispositivo) const {
  // Device pixels of the image to a logical pixel of the widget.
  const qreal r = razaoMedida_ / EscalaDoLeiaute();
  if (r == 1) return dispositivo;
  // The image may sit up to a device pixel off the box's logical corner.
  const int x0 = static_cast<int>(std::floor(dispositivo.left() / r)) - 1;
  const int y0 = static_cast<int>(std::floor(dispositivo.top() / r)) - 1;
  const int x1 = static_cast<int>(std::ceil((dispositivo.right() + 1) / r)) + 1;
  const int y1 = static_cast<int>(std::ceil((dispositivo.bottom() + 1) / r)) + 1;
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)).intersected(rect());
}

// Told only when what changed since the last paint grows: most primitives
// fall inside what is already waiting to be repainted. The first time, a
// repaint is asked for; what changes until the window repaints is added then
// (eventFilter), so that only the pixels drawn are copied and flushed, not
// the margin the growth runs ahead with.
void PictureBox::desenhou(const QRect&) {
  if (pedido_) return;
  pedido_ = true;
  pedeOAlterado();
}

void PictureBox::pedeOAlterado() {
  const QRect alterado = ImageCanvas::alterado();
  if (!alterado.isEmpty()) update(emLogico(alterado));
}

void PictureBox::vigiaJanela() {
  QWidget* janela = window();
  if (janela == janelaVigiada_ || janela == this) return;
  if (janelaVigiada_ != nullptr) janelaVigiada_->removeEventFilter(this);
  janelaVigiada_ = janela;
  janela->installEventFilter(this);
}

bool PictureBox::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::UpdateRequest && pedido_ && objeto == janelaVigiada_) pedeOAlterado();
  return QWidget::eventFilter(objeto, evento);
}

void PictureBox::mostraAgora() {
  const QRect alterado = ImageCanvas::alterado();
  if (alterado.isEmpty()) return;
  pedido_ = false;  // all of it asked for here
  repaint(emLogico(alterado));
}

QRect PictureBox::areaNaJanela() const {
  const qreal r = razaoDaTela();
  const QPoint o = mapTo(window(), QPoint(0, 0));
  const int esquerda = emDispositivo(o.x(), r);
  const int topo = emDispositivo(o.y(), r);
  return QRect(QPoint(esquerda, topo),
               QPoint(emDispositivo(o.x() + width(), r) - 1, emDispositivo(o.y() + height(), r) - 1));
}

void PictureBox::mede() const {
  razaoMedida_ = razaoDaTela() * EscalaDoLeiaute();
  dispositivoMedido_ = areaNaJanela().size();
  tamanhoMedido_ = size();
  lugarMedido_ = pos();
}

void PictureBox::setRazaoFixa(qreal razao) {
  razaoFixa_ = razao > 0 ? razao : 0;
  mede();
  remede();
}

qreal PictureBox::razaoDaArea() const {
  if (size() != tamanhoMedido_ || pos() != lugarMedido_) mede();
  return razaoMedida_;
}

QSize PictureBox::tamanhoNoDispositivo() const {
  if (size() != tamanhoMedido_ || pos() != lugarMedido_) mede();
  return dispositivoMedido_;
}

bool PictureBox::event(QEvent* evento) {
  // A new screen may bring a new ratio; a new parent, a new place.
  if (evento->type() == QEvent::ScreenChangeInternal || evento->type() == QEvent::ParentChange ||
      evento->type() == QEvent::Show) {
    mede();
    remede();
    vigiaJanela();
  }
  // A box that is a window of its own is asked to repaint itself.
  if (evento->type() == QEvent::UpdateRequest && pedido_) pedeOAlterado();
  return QWidget::event(evento);
}

namespace {

// Copies the device pixels `dispositivo` of the image, whose first pixel
// lies at `origem` on the device, straight into the window's backing store,
// row by row, within the clip the window system gave the repaint, when the
// painter draws into a 32-bit raster image untransformed but for the ratio:
// a box that another widget overlaps has a clip of several rectangles, and
// through it the painter blends span by span on threads of its own, which
// the drawing thread waits for. False when it cannot, for the painter to do
// it.
bool copiaParaOQuadro(QPainter& p, const QImage& imagem, QRect dispositivo, QPoint origem) {
  QPaintEngine* motor = p.paintEngine();
  auto* destino = motor != nullptr && motor->type() == QPaintEngine::Raster ? dynamic_cast<QImage*>(motor->paintDevice())
                                                                             : nullptr;
  if (destino == nullptr || imagem.format() != QImage::Format_RGB32 ||
      p.deviceTransform().type() > QTransform::TxScale ||
      (destino->format() != QImage::Format_RGB32 && destino->format() != QImage::Format_ARGB32 &&
       destino->format() != QImage::Format_ARGB32_Premultiplied)) {
    return false;
  }
  dispositivo = dispositivo.intersected(destino->rect()).intersected(imagem.rect().translated(origem));
  const QRegion recorte = motor->systemClip();  // device pixels; empty when there is none
  const QRegion regiao = recorte.isEmpty() ? QRegion(dispositivo) : recorte.intersected(dispositivo);
  for (const QRect& alvo : regiao) {
    for (int y = alvo.top(); y <= alvo.bottom(); ++y) {
      std::memcpy(destino->scanLine(y) + alvo.left() * 4,
                  imagem.constScanLine(y - origem.y()) + (alvo.left() - origem.x()) * 4,
                  static_cast<std::size_t>(alvo.width()) * 4);
    }
  }
  return true;
}

}  // namespace

void PictureBox::paintEvent(QPaintEvent* evento) {
  mede();
  // Read where it is, not copied: drawing goes on into it afterwards.
  const QImage& quadro = imagemParaMostrar();
  QPainter p(this);
  // Shown when painted into the window's backing store (not a grab) over all
  // that changed and can be seen; what a smaller repaint left out is asked
  // for again, once.
  QBackingStore* loja = backingStore();
  if (loja != nullptr && p.paintEngine() != nullptr && p.paintEngine()->paintDevice() == loja->paintDevice()) {
    const QRect alterado = emLogico(ImageCanvas::alterado());
    const QRegion& pintada = evento->region();
    if (alterado.isEmpty() || reenviado_ || (pintada.rectCount() == 1 && pintada.boundingRect().contains(alterado)) ||
        ((QRegion(alterado) & visibleRegion()) - pintada).isEmpty()) {
      mostrouTudo();
      pedido_ = false;
      reenviado_ = false;
    } else {
      pedido_ = true;
      reenviado_ = true;
      QMetaObject::invokeMethod(this, &PictureBox::pedeOAlterado, Qt::QueuedConnection);
    }
  }
  const QTransform t = p.deviceTransform();
  const qreal r = t.m11();
  // The image holds the box's device pixels; its ratio is the screen's times
  // the layout's scale (below 1 on a small screen), so that the figure's
  // units fill it.
  const bool destaTela = qFuzzyCompare(quadro.devicePixelRatio(), r * EscalaDoLeiaute());
  if (r == 1 && destaTela) {
    const QPoint origem(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    if (copiaParaOQuadro(p, quadro, evento->rect().translated(origem), origem)) return;
    const QRect area = evento->rect().intersected(quadro.rect());
    p.drawImage(area.topLeft(), quadro, area);
    return;
  }
  // Copied pixel for pixel: the image's first device pixel goes where the
  // box's first whole device pixel is, which may lie half a pixel off its
  // logical corner.
  const double esquerda = std::floor(t.dx() + 0.5);
  const double topo = std::floor(t.dy() + 0.5);
  // A grab of the box alone may place it a pixel differently from its
  // window: what the image does not reach is background.
  if (std::floor(t.dx() + width() * r + 0.5) - esquerda > quadro.width() ||
      std::floor(t.dy() + height() * r + 0.5) - topo > quadro.height()) {
    p.fillRect(rect(), QColor(Vermelho(BackColor()), Verde(BackColor()), Azul(BackColor())));
  }
  const QPointF canto((esquerda - t.dx()) / r, (topo - t.dy()) / r);
  if (!destaTela) {
    // Drawn at another ratio (the window has just moved to another
    // screen): scaled, until it is drawn again.
    p.drawImage(QRectF(canto, QSizeF(quadro.size()) / r), quadro);
    return;
  }
  // The device pixels of the part asked for.
  const QRect area = evento->rect().intersected(rect());
  const QRect dispositivo(QPoint(static_cast<int>(std::floor(t.dx() + area.left() * r)),
                                 static_cast<int>(std::floor(t.dy() + area.top() * r))),
                          QPoint(static_cast<int>(std::ceil(t.dx() + (area.right() + 1) * r)) - 1,
                                 static_cast<int>(std::ceil(t.dy() + (area.bottom() + 1) * r)) - 1));
  const QPoint origem(static_cast<int>(esquerda), static_cast<int>(topo));
  if (copiaParaOQuadro(p, quadro, dispositivo, origem)) return;
  if (r != std::floor(r)) {
    // At a fractional ratio, in device pixels: only the device pixels of
    // the part asked for, copied one for one. (Drawn in logical units, the
    // painter would take its scaling path for every repaint of the whole
    // image.)
    const QRect fonte = dispositivo.translated(-origem).intersected(quadro.rect());
    p.setWorldTransform(QTransform::fromScale(1 / r, 1 / r));
    p.drawImage(QRectF(esquerda + fonte.left() - t.dx(), topo + fonte.top() - t.dy(), fonte.width(), fonte.height()),
                quadro, QRectF(fonte));
    return;
  }
  // At a whole ratio, only the part asked for: logical pixels are whole
  // device pixels of the image.
  const QRect fonte = QRect(area.topLeft() * r, area.size() * r).intersected(quadro.rect());
  p.drawImage(QRectF(canto + QPointF(fonte.topLeft()) / r, QSizeF(fonte.size()) / r), quadro, fonte);
}

}  // namespace velquora
