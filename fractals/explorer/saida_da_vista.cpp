#include "saida_da_vista.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <atomic>
#include <map>

#include "fractals/explorer/gerador_de_vistas.h"
#include "surface/rasteriser.h"

namespace velquora {

QImage ImagemDaVista(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao) {
  QImage imagem(vista.tamanho(), QImage::Format_RGB32);
  if (imagem.isNull()) return {};
  const std::atomic<bool> nunca{false};
  if (EJogoDoCaos(figura)) {
    // A still view of the chaos game: as full as the explorer leaves it.
    Rasteriser::encheImagem(imagem, 0xFFFFFFFF);
    JogoNaVista jogo(figura, vista, razao);
    jogo.comeca(imagem, nunca);
    jogo.joga(imagem, JogoNaVista::PontosParaEncher, nunca);
  } else if (!DesenhaQuadro(figura, vista, nivel, razao, imagem, nunca)) {
    return {};
  }
  return imagem;
}

namespace {

// The chaos game's points as they landed in the frame, as vectors: one path
// for each colour, a rectangle for each run of a row's pixels of that colour
// (a point is a one-pixel square), every rectangle starting with a move
// relative to where the one before left the pen.
QByteArray SvgDosPontos(const QImage& quadro, QRgb fundo) {
  struct Caminho {
    QByteArray d;
    int x = 0, y = 0;
  };
  std::map<QRgb, Caminho> caminhos;
  for (int y = 0; y < quadro.height(); ++y) {
    const QRgb* linha = reinterpret_cast<const QRgb*>(quadro.constScanLine(y));
    for (int x = 0; x < quadro.width();) {
      const QRgb cor = linha[x] | 0xff000000u;
      int fim = x + 1;
      while (fim < quadro.width() && (linha[fim] | 0xff000000u) == cor) ++fim;
      if (cor != (fundo | 0xff000000u)) {
        auto [c, novo] = caminhos.try_emplace(cor);
        Caminho& k = c->second;
        k.d += novo ? 'M' + QByteArray::number(x) + ' ' + QByteArray::number(y)
                    : 'm' + QByteArray::number(x - k.x) + ' ' + QByteArray::number(y - k.y);
        const QByteArray n = QByteArray::number(fim - x);
        k.d += 'h' + n + "v1h-" + n + 'z';
        k.x = x;
        k.y = y;
      }
      x = fim;
    }
  }
  QByteArray svg;
  for (const auto& [cor, c] : caminhos) {
    svg += "<path fill=\"" + QColor::fromRgb(cor).name().toLatin1() + "\" stroke=\"none\" d=\"" + c.d + "\"/>\n";
  }
  return svg;
}

}  // namespace

bool GravaVista(const FiguraExplorada& figura, const Vista& vista, int nivel, bool svg, QIODevice& destino,
                qreal razao) {
  if (!svg) {
    const QImage imagem = ImagemDaVista(figura, vista, nivel, razao);
    return !imagem.isNull() && imagem.save(&destino, "PNG");
  }
  // The view's pieces as vectors, in device pixels, cut where its frames cut
  // them; the chaos game's points as the squares they landed on.
  const QSize tamanho = vista.tamanho();
  if (tamanho.isEmpty() || tamanho.width() > 16384 || tamanho.height() > 16384) return false;
  const QImage pontos = EJogoDoCaos(figura) ? ImagemDaVista(figura, vista, nivel, razao) : QImage();
  if (EJogoDoCaos(figura) && pontos.isNull()) return false;
  QBuffer documento;
  documento.open(QIODevice::WriteOnly);
  QSvgGenerator gerador;
  gerador.setOutputDevice(&documento);
  gerador.setResolution(96);
  gerador.setSize(tamanho);
  gerador.setViewBox(QRect(QPoint(0, 0), tamanho));
  gerador.setTitle(figura.fractal);
  QPainter pintor(&gerador);
  if (!pontos.isNull()) {
    pintor.fillRect(QRect(QPoint(0, 0), tamanho), Qt::white);
  } else if (!DesenhaVetores(figura, vista, nivel, razao, pintor)) {
    pintor.end();
    return false;
  }
  if (!pintor.end()) return false;
  QByteArray& texto = documento.buffer();
  if (!pontos.isNull()) {
    // QSvgGenerator would write an element for every square; the paths go
    // in after everything it wrote.
    const qsizetype fim = texto.lastIndexOf("</svg>");
    if (fim < 0) return false;
    texto.insert(fim, SvgDosPontos(pontos, qRgb(255, 255, 255)));
  }
  return destino.write(texto) == texto.size();
}

}  // namespace velquora
