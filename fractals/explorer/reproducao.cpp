#include "reproducao.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "fractals/catalogo.h"
#include "fractals/saida.h"
#include "surface/rasteriser.h"

namespace velquora {

namespace {

// A frame of play every 16 ms, the screen's pace.
constexpr int IntervaloDosQuadros = 16;

QRgb emQRgb(Cor c) { return qRgb(Vermelho(c), Verde(c), Azul(c)); }

}  // namespace

Reproducao::Reproducao(QObject* pai) : QObject(pai) {
  real_.start();
  quadros_.setTimerType(Qt::PreciseTimer);
  quadros_.setInterval(IntervaloDosQuadros);
  connect(&quadros_, &QTimer::timeout, this, &Reproducao::atualiza);
}

void Reproducao::setRelogio(const Relogio* relogio) {
  relogio_ = relogio;
  reancora();
}

qint64 Reproducao::agora() const { return relogio_ != nullptr ? relogio_->agora() : real_.elapsed(); }

void Reproducao::reancora() {
  inicio_ = agora();
  nivelDoInicio_ = nivel_;
  pecasDoInicio_ = pecas_;
}

void Reproducao::setUltimoNivel(int ultimo) {
  ultimo_ = std::max(0, ultimo);
  if (nivel_ > ultimo_) mudaNivel(ultimo_);
}

void Reproducao::setNivel(int nivel) {
  nivel = std::clamp(nivel, 0, ultimo_);
  if (nivel == nivel_) return;
  // Told, not telling: whoever set it shows it already.
  nivel_ = nivel;
  pecas_ = 0;
  reancora();
}

void Reproducao::mudaNivel(int nivel) {
  if (nivel == nivel_) return;
  nivel_ = nivel;
  // Each level is traced from its first piece.
  pecas_ = 0;
  emit nivelMudou(nivel_);
}

void Reproducao::mudaPecas(qint64 pecas) {
  pecas = std::clamp<qint64>(pecas, 0, total_);
  if (pecas == pecas_) return;
  pecas_ = pecas;
  emit pecasMudaram(pecas_, total_);
}

void Reproducao::setModo(Modo modo) {
  if (modo == modo_) return;
  modo_ = modo;
  reancora();
}

void Reproducao::setSegundosPorEtapa(double segundos) {
  if (!(segundos > 0)) return;
  // The stage under way keeps what it has shown.
  atualiza();
  segundos_ = segundos;
  reancora();
}

void Reproducao::setRepetir(bool repetir) { repetir_ = repetir; }

void Reproducao::setTotalDePecas(qint64 total) {
  total_ = std::max<qint64>(0, total);
  pecas_ = std::min(pecas_, total_);
  reancora();
  emit pecasMudaram(pecas_, total_);
}

void Reproducao::reproduz() {
  if (tocando_) return;
  // Played to the end: from the start again.
  if (modo_ == Modo::Niveis && nivel_ >= ultimo_) mudaNivel(0);
  if (modo_ == Modo::Tracado && pecas_ >= total_) mudaPecas(0);
  tocando_ = true;
  reancora();
  quadros_.start();
  emit estadoMudou(true);
}

void Reproducao::pausa() {
  if (!tocando_) return;
  atualiza();
  para();
}

void Reproducao::para() {
  if (!tocando_) return;
  tocando_ = false;
  quadros_.stop();
  emit estadoMudou(false);
}

void Reproducao::alterna() { tocando_ ? pausa() : reproduz(); }

void Reproducao::anterior() {
  if (nivel_ > 0) mudaNivel(nivel_ - 1);
  reancora();
}

void Reproducao::proximo() {
  if (nivel_ < ultimo_) mudaNivel(nivel_ + 1);
  reancora();
}

void Reproducao::recomeca() {
  if (modo_ == Modo::Tracado) {
    mudaPecas(0);
  } else {
    mudaNivel(0);
  }
  reancora();
}

void Reproducao::avancaPecas(qint64 n) {
  if (tocando_) return;
  mudaPecas(pecas_ + n);
  reancora();
}

void Reproducao::atualiza() {
  if (!tocando_) return;
  const double etapa = segundos_ * 1000;
  const qint64 decorrido = std::max<qint64>(0, agora() - inicio_);
  if (modo_ == Modo::Niveis) {
    const qint64 alvo = nivelDoInicio_ + static_cast<qint64>(std::floor(decorrido / etapa));
    if (repetir_) {
      mudaNivel(static_cast<int>(alvo % (ultimo_ + 1)));
    } else if (alvo >= ultimo_) {
      mudaNivel(ultimo_);
      para();
    } else {
      mudaNivel(static_cast<int>(alvo));
    }
    return;
  }
  // The whole level over one stage's time.
  const qint64 alvo = pecasDoInicio_ + static_cast<qint64>(std::floor(decorrido / etapa * static_cast<double>(total_)));
  if (alvo < total_) return mudaPecas(alvo);
  mudaPecas(total_);
  if (!repetir_) return para();
  // Again from the first piece, the time past the end carried over.
  const qint64 sobra = decorrido - static_cast<qint64>(std::ceil((total_ - pecasDoInicio_) * etapa / std::max<qint64>(1, total_)));
  inicio_ = agora() - std::max<qint64>(0, sobra);
  pecasDoInicio_ = 0;
  pecas_ = 0;
  emit pecasMudaram(0, total_);
}

// ---------------------------------------------------------------------------

void Tracado::grava(const QString& fractal, int nivel, int angulo, qint64 pontos) {
  pecas_.clear();
  cantos_.clear();
  base_ = 0;
  desenhadas_ = -1;
  imagem_ = QImage();
  const FractalDoCatalogo* f = ProcuraFractal(fractal);
  if (f == nullptr) return;
  Pedido pedido;
  pedido.nivel = std::clamp(nivel, 0, std::max(0, f->nivelMaximo));
  pedido.angulo = angulo;
  if (pontos > 0) pedido.pontos = static_cast<int>(std::min<qint64>(pontos, PontosMaximos));
  const std::unique_ptr<SingleLevelWindow> janela = f->criaJanela();
  PictureBox* caixa = SuperficieDe(*janela);
  caixa->setRazaoFixa(1);
  Gravacao gravacao(*caixa);
  Gera(*janela, pedido);
  caixa_ = caixa->tamanhoImagem();
  fundo_ = emQRgb(caixa->BackColor());
  // A piece the generator draws again is traced once, where it first comes.
  std::set<std::tuple<float, float, float, float>> vistas;
  for (const Peca& p : gravacao.pecas()) {
    if (f->redesenha && p.tipo == Peca::Linha && !vistas.emplace(p.u[0], p.u[1], p.u[2], p.u[3]).second) continue;
    Peca copia = p;
    if (p.tipo == Peca::Poligono) {
      copia.primeiro = static_cast<int>(cantos_.size());
      cantos_.insert(cantos_.end(), gravacao.cantos(p), gravacao.cantos(p) + p.quantos);
    }
    pecas_.push_back(copia);
  }
  // What comes before the pieces the numbers count is the figure's ground.
  const qint64 contadas = f->temNivel() ? f->pecasDaEtapa(pedido.nivel) : static_cast<qint64>(pecas_.size());
  base_ = std::max<qint64>(0, static_cast<qint64>(pecas_.size()) - contadas);
}

const QImage& Tracado::imagem(QSize tamanho, qreal razao, qint64 k) {
  k = std::clamp<qint64>(k, 0, total());
  if (imagem_.size() != tamanho || razao_ != razao || k < desenhadas_ || desenhadas_ < 0) {
    imagem_ = QImage(tamanho, QImage::Format_RGB32);
    Rasteriser::encheImagem(imagem_, fundo_);
    razao_ = razao;
    // The box's area fitted and centred, as the explorer fits it.
    escala_ = caixa_.isEmpty() ? 1
                               : std::min(double(tamanho.width()) / caixa_.width(), double(tamanho.height()) / caixa_.height());
    desvio_ = QPointF((tamanho.width() - caixa_.width() * escala_) / 2, (tamanho.height() - caixa_.height() * escala_) / 2);
    desenhadas_ = 0;
    desenha(0, base_);
  }
  desenha(base_ + desenhadas_, base_ + k);
  desenhadas_ = k;
  return imagem_;
}

void Tracado::desenha(qint64 de, qint64 ate) {
  if (de >= ate || imagem_.isNull()) return;
  Rasteriser r(imagem_);
  const auto em = [&](QPointF p) { return p * escala_ + desvio_; };
  for (qint64 i = de; i < ate && i < static_cast<qint64>(pecas_.size()); ++i) {
    const Peca& p = pecas_[static_cast<std::size_t>(i)];
    // Pens as wide as the fitted figure makes them.
    const int pena = std::max(1, static_cast<int>(std::lround(p.largura * escala_)));
    const QRgb cor = emQRgb(p.cor);
    const QRgb cheia = emQRgb(p.preenchimento);
    switch (p.tipo) {
      case Peca::Linha: {
        const QPointF a = em(p.a), b = em(p.b);
        r.linha(a.x(), a.y(), b.x(), b.y(), pena, cor);
        break;
      }
      case Peca::Circulo: {
        const QPointF c = em(p.a);
        r.circulo(c.x(), c.y(), p.b.x() * escala_, p.cheia ? &cheia : nullptr, cor, pena);
        break;
      }
      case Peca::Ponto: {
        const QPointF c = em(p.a);
        r.quadrado(static_cast<int>(std::floor(c.x())), static_cast<int>(std::floor(c.y())),
                   std::max(1, static_cast<int>(std::lround(p.largura * escala_))), cor);
        break;
      }
      case Peca::Poligono: {
        QPointF d[16];
        const int n = std::min(p.quantos, 16);
        for (int j = 0; j < n; ++j) d[j] = em(QPointF(cantos(p)[j]));
        r.poligono(d, n, p.cheia ? &cheia : nullptr, cor, pena);
        break;
      }
    }
  }
}

}  // namespace velquora
