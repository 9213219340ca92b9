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
  const QImage imagem = ImagemDaVista(figura, vista, nivel, razao);
  if (imagem.isNull()) return false;
  if (!svg) return imagem.save(&destino, "PNG");
  // The frame is made of device pixels: the SVG carries it as its one image,
  // at its size.
  QSvgGenerator gerador;
  gerador.setOutputDevice(&destino);
  gerador.setSize(imagem.size());
  gerador.setViewBox(QRect(QPoint(0, 0), imagem.size()));
  gerador.setTitle(figura.fractal);
  QPainter pintor(&gerador);
  pintor.drawImage(QPoint(0, 0), imagem);
  return pintor.end();
}

}  // namespace velquora
