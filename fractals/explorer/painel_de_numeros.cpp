#include "painel_de_numeros.h"

#include <QVBoxLayout>

#include "fractals/saida.h"

namespace velquora {

PainelDeNumeros::PainelDeNumeros(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("numeros"));
  setAccessibleName(QStringLiteral("Números"));
  setAutoFillBackground(true);
  titulo_ = new QLabel(QStringLiteral("Números"), this);
  QFont negrito = titulo_->font();
  negrito.setBold(true);
  titulo_->setFont(negrito);
  texto_ = new QLabel(this);
  texto_->setObjectName(QStringLiteral("textoDosNumeros"));
  texto_->setTextFormat(Qt::PlainText);
  texto_->setWordWrap(true);
  // Read by screen readers and reachable by Tab, as text that can be selected.
  texto_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  texto_->setFocusPolicy(Qt::StrongFocus);
  texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* leiaute = new QVBoxLayout(this);
  leiaute->addWidget(titulo_);
  leiaute->addWidget(texto_, 1);
  setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Comprimento (unidades): 9.999.999,99")) + 24);
}

void PainelDeNumeros::mostra(const FiguraExplorada& figura, int nivel) {
  const bool outra = figura.fractal != figura_.fractal || figura.angulo != figura_.angulo || figura.pontos != figura_.pontos;
  if (!outra && nivel == nivel_) return;
  if (outra) etapas_.clear();
  figura_ = figura;
  nivel_ = nivel;
  const FractalDoCatalogo* f = ProcuraFractal(figura.fractal);
  if (f == nullptr) return;
  if (!etapas_.contains(nivel)) {
    Pedido pedido = PedidoDaFigura(figura);
    pedido.nivel = std::max(0, nivel);
    etapas_.insert(nivel, EtapaDoPedido(*f, pedido));
  }
  const Etapa& e = etapas_[nivel];
  const QStringList titulos = TitulosDosNumeros(*f), valores = ValoresDosNumeros(*f, e);
  linhas_.clear();
  for (int i = 0; i < titulos.size() && i < valores.size(); ++i) linhas_ << titulos[i] + QStringLiteral(": ") + valores[i];
  if (e.pelaRegra) linhas_ << NotaDaRegra();
  if (f->notaDaContagem != nullptr) linhas_ << QString::fromUtf8(f->notaDaContagem);
  texto_->setText(linhas_.join(QLatin1Char('\n')));
  texto_->setAccessibleName(linhas_.join(QStringLiteral("; ")));
}

}  // namespace velquora
