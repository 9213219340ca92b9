#include "saida_da_vista.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <atomic>

#include "fractals/explorer/gerador_de_vistas.h"

namespace velquora {

QImage ImagemDaVista(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao) {
  QImage imagem(vista.tamanho(), QImage::Format_RGB32);
  if (imagem.isNull()) return {};
  const std::atomic<bool> nunca{false};
  if (EJogoDoCaos(figura)) {
    // A still view of the chaos game: as full as the explorer leaves it.
    imagem.fill(Qt::white);
    JogoNaVista jogo(figura, vista, razao);
    jogo.comeca(imagem, nunca);
    jogo.joga(imagem, JogoNaVista::PontosParaEncher, nunca);
  } else if (!DesenhaQuadro(figura, vista, nivel, razao, imagem, nunca)) {
    return {};
  }
  return imagem;
}

bool GravaVista(const FiguraExplorada& figura, const Vista& vista, int nivel, bool svg, QIODevice& destino,
                qreal razao) {
  if (!svg) {
    const QImage imagem = ImagemDaVista(figura, vista, nivel, razao);
    return !imagem.isNull() && imagem.save(&destino, "PNG");
  }
  // The view's pieces as vectors, in device pixels, cut where its frames cut
  // them; the chaos game's points stay the frame's pixels.
  const QSize tamanho = vista.tamanho();
  if (tamanho.isEmpty() || tamanho.width() > 16384 || tamanho.height() > 16384) return false;
  const QImage pontos = EJogoDoCaos(figura) ? ImagemDaVista(figura, vista, nivel, razao) : QImage();
  if (EJogoDoCaos(figura) && pontos.isNull()) return false;
  QSvgGenerator gerador;
  gerador.setOutputDevice(&destino);
  gerador.setResolution(96);
  gerador.setSize(tamanho);
  gerador.setViewBox(QRect(QPoint(0, 0), tamanho));
  gerador.setTitle(figura.fractal);
  QPainter pintor(&gerador);
  if (!pontos.isNull()) {
    pintor.drawImage(QPoint(0, 0), pontos);
  } else if (!DesenhaVetores(figura, vista, nivel, razao, pintor)) {
    pintor.end();
    return false;
  }
  return pintor.end();
}

}  // namespace velquora
