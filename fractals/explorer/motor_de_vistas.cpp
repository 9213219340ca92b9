#include "motor_de_vistas.h"

#include <algorithm>

#include "surface/rasteriser.h"

namespace velquora {

MotorDeVistas::MotorDeVistas(Entrega entrega) : entrega_(std::move(entrega)), fio_([this] { corre(); }) {}

MotorDeVistas::~MotorDeVistas() {
  {
    std::lock_guard trava(mutex_);
    fim_ = true;
    proximo_.reset();
    interrompe_ = true;
  }
  acorda_.notify_one();
  fio_.join();
}

void MotorDeVistas::pede(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao,
                         std::uint64_t numero) {
  {
    std::lock_guard trava(mutex_);
    proximo_ = Pedido{figura, vista, nivel, razao, numero};
    interrompe_ = true;
  }
  acorda_.notify_one();
}

void MotorDeVistas::para() {
  {
    std::lock_guard trava(mutex_);
    proximo_.reset();
    interrompe_ = true;
  }
  acorda_.notify_one();
}

void MotorDeVistas::corre() {
  for (;;) {
    Pedido p;
    {
      std::unique_lock trava(mutex_);
      acorda_.wait(trava, [this] { return fim_ || proximo_.has_value(); });
      if (fim_) return;
      p = std::move(*proximo_);
      proximo_.reset();
      interrompe_ = false;
    }
    atende(p);
  }
}

void MotorDeVistas::atende(const Pedido& p) {
  const QSize tamanho = p.vista.tamanho();
  if (tamanho.isEmpty() || tamanho.width() > 16384 || tamanho.height() > 16384) return;
  QImage imagem(tamanho, QImage::Format_RGB32);
  if (imagem.isNull()) return;
  const auto entrega = [&](const ResumoDoQuadro& resumo) {
    QImage quadro = imagem.copy();
    quadro.setDevicePixelRatio(p.razao);
    entrega_(quadro, p.vista, resumo, p.numero);
  };
  if (!EJogoDoCaos(p.figura)) {
    const auto resumo = DesenhaQuadro(p.figura, p.vista, p.nivel, p.razao, imagem, interrompe_);
    if (resumo && !interrompe_) entrega(*resumo);
    return;
  }
  // The chaos game: its first frame at the whole figure's density, then
  // frames of more points while no other request comes.
  Rasteriser::encheImagem(imagem, 0xFFFFFFFF);
  JogoNaVista jogo(p.figura, p.vista, p.razao);
  if (!jogo.comeca(imagem, interrompe_)) return;
  for (;;) {
    ResumoDoQuadro resumo;
    resumo.pontosNaVista = jogo.pontosNaVista();
    resumo.pecas = resumo.pontosNaVista;
    resumo.completo = jogo.terminado();
    if (interrompe_) return;
    entrega(resumo);
    if (resumo.completo) return;
    const qint64 n = jogo.pontosNaVista();
    if (!jogo.joga(imagem, std::max(2 * n, n + 100000), interrompe_)) return;
  }
}

}  // namespace velquora
