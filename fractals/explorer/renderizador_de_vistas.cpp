#include "renderizador_de_vistas.h"

#include "fractals/explorer/motor_de_vistas.h"

namespace velquora {

struct RenderizadorDeVistas::Trabalho {
  std::uint64_t ultimo = 0;  // the newest request, read on the user-interface thread only
  std::unique_ptr<MotorDeVistas> motor;
};

RenderizadorDeVistas::RenderizadorDeVistas(QObject* pai) : QObject(pai), t_(std::make_unique<Trabalho>()) {
  qRegisterMetaType<Vista>("velquora::Vista");
  qRegisterMetaType<ResumoDoQuadro>("velquora::ResumoDoQuadro");
}

// The worker stops and is waited for before anything it could still post
// goes; what it posted already goes with this object.
RenderizadorDeVistas::~RenderizadorDeVistas() { t_->motor.reset(); }

void RenderizadorDeVistas::pede(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao) {
  if (!t_->motor) {
    // Frames are handed from the worker's thread to this object's, where
    // only the answer to the newest request is shown.
    t_->motor = std::make_unique<MotorDeVistas>(
        [this](const QImage& quadro, const Vista& v, const ResumoDoQuadro& resumo, std::uint64_t numero) {
          QMetaObject::invokeMethod(
              this,
              [this, quadro, v, resumo, numero] {
                if (numero == t_->ultimo) emit quadroPronto(quadro, v, resumo);
              },
              Qt::QueuedConnection);
        });
  }
  t_->motor->pede(figura, vista, nivel, razao, ++t_->ultimo);
}

void RenderizadorDeVistas::para() {
  ++t_->ultimo;
  if (t_->motor) t_->motor->para();
}

// ---------------------------------------------------------------------------

namespace {

bool Mesmo(const EtapasAntecipadas::Quadro& q, const Vista& vista, int nivel, qreal razao) {
  return q.nivel == nivel && q.razao == razao && q.vista == vista;
}

}  // namespace

EtapasAntecipadas::EtapasAntecipadas(QObject* pai) : QObject(pai) {
  connect(&renderizador_, &RenderizadorDeVistas::quadroPronto, this,
          [this](const QImage& imagem, const Vista& vista, const ResumoDoQuadro& resumo) {
            if (!pedido_ || !(pedido_->vista == vista)) return;
            Quadro q = std::move(*pedido_);
            pedido_.reset();
            q.imagem = imagem;
            q.resumo = resumo;
            prontos_[1] = std::move(prontos_[0]);
            prontos_[0] = std::move(q);
            emit pronto(*prontos_[0]);
          });
}

void EtapasAntecipadas::antecipa(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao) {
  if (nivel == NivelAtePixel || procura(vista, nivel, razao) != nullptr || emCurso(vista, nivel, razao)) return;
  pedido_ = Quadro{QImage(), vista, nivel, razao, ResumoDoQuadro()};
  renderizador_.pede(figura, vista, nivel, razao);
}

const EtapasAntecipadas::Quadro* EtapasAntecipadas::procura(const Vista& vista, int nivel, qreal razao) const {
  for (const auto& q : prontos_) {
    if (q && Mesmo(*q, vista, nivel, razao)) return &*q;
  }
  return nullptr;
}

bool EtapasAntecipadas::emCurso(const Vista& vista, int nivel, qreal razao) const {
  return pedido_ && Mesmo(*pedido_, vista, nivel, razao);
}

void EtapasAntecipadas::esquece() {
  renderizador_.para();
  pedido_.reset();
  for (auto& q : prontos_) q.reset();
}

}  // namespace velquora
