#pragma once
// The picture box of a window: a widget that shows an ImageCanvas. Drawing
// goes into the image and stays there (persistent drawing) until Cls; the
// widget only copies the image to the screen. Its context menu (right click,
// the Menu key or Shift+F10) offers "Copiar figura" (also Ctrl+C while it has
// focus), which puts what the box shows on the clipboard at the screen's
// device resolution; greyed out while the box shows no figure. Windows add
// their own actions under it.

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;

#include "image_canvas.h"

namespace velquora {

class PictureBox : public QWidget, public ImageCanvas {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* pai = nullptr);

  // Outer size and position in the unit of the container: pixels inside a
  // picture box whose ScaleMode is 3, twips anywhere else. Sizes are brought
  // to whole pixels, a half going to the even neighbour. Pixels are the
  // program's: with a layout scale below 1 the widget is that much smaller,
  // and the drawing follows through its ratio.
  double Width() const;
  double Height() const;
  void setWidth(double largura);
  void setHeight(double altura);
  void Move(double esquerda, double topo);
  void Move(double esquerda, double topo, double largura, double altura);

  using ImageCanvas::setBackColor;

  // Whether the window frames the box with a thin line just outside it. The
  // box itself is all drawing area.
  bool temMoldura() const { return moldura_; }
  void setMoldura(bool moldura) { moldura_ = moldura; }

  // What the box shows on the screen, whatever lies on it included, cut to
  // the part its containers let through, in device pixels; and that put on
  // the clipboard.
  QImage figuraMostrada();
  void copiaFigura();

  // Whether the box shows a figure: something drawn on it, or on a box it
  // holds, since they were last cleared.
  bool temFigura() const;

  // Adds an action to the box's context menu, under "Copiar figura" and the
  // actions added before it; its shortcut works while the box has focus.
  // With `precisaDeFigura` it is greyed out, as "Copiar figura" is, while
  // the box shows no figure.
  void acrescentaAoMenu(QAction* acao, bool precisaDeFigura = true);

 signals:
  // temFigura() changed.
  void figuraMudou(bool temFigura);

 public:

  // The device pixels the box covers in its window's backing store: its
  // logical edges, each brought to the nearest device edge as the window
  // system does, so that boxes and frames meet without gap or overlap at any
  // ratio.
  QRect areaNaJanela() const;

  // Draws at `razao` device pixels per logical pixel whatever the screen's,
  // for a figure made again at another resolution (a file, a page); 0
  // follows the screen again. What is drawn afterwards takes the ratio.
  void setRazaoFixa(qreal razao);

 protected:
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void vaziaMudou() override;
  void paintEvent(QPaintEvent* evento) override;
  QSize tamanhoDaArea() const override;
  qreal razaoDaArea() const override;
  QSize tamanhoNoDispositivo() const override;
  void desenhou(const QRect& alterado) override;
  void mostraAgora() override;

 private:
  double pixelsPorUnidade() const;
  int emPixels(double valor) const;
  // Measures the ratio and the device area again; what is drawn follows at
  // the next drawing or repaint.
  void mede() const;

  // The logical rectangle of the box that device pixels of the image cover.
  QRect emLogico(const QRect& dispositivo) const;

  qreal razaoDaTela() const { return razaoFixa_ > 0 ? razaoFixa_ : devicePixelRatioF(); }

  bool moldura_ = true;
  qreal razaoFixa_ = 0;

  // A repaint of what the drawing changed is asked for once, at its first
  // change since the box was last shown; just before the window repaints,
  // the box asks for all it changed meanwhile, to the pixel (the window is
  // watched for that). Only a repaint into the window's backing store
  // counts as shown.
  void vigiaJanela();
  void pedeOAlterado();
  bool pedido_ = false;
  bool reenviado_ = false;
  QPointer<QWidget> janelaVigiada_;

  // Greys out or enables the actions that need a figure, here and in the
  // boxes that hold this one.
  void atualizaAcoes();
  QList<QAction*> precisamDeFigura_;
  bool tinhaFigura_ = false;

  // The window's ratio and the box's device size, measured for this logical
  // size and place: asking the window for them at every line would cost more
  // than the line.
  mutable QSize tamanhoMedido_{-1, -1};
  mutable QPoint lugarMedido_;
  mutable qreal razaoMedida_ = 1;
  mutable QSize dispositivoMedido_;
};

}  // namespace velquora
