#include "acesso_ao_explorador.h"

#include <QMouseEvent>

#include "fractals/shell/salvar_imprimir.h"
#include "surface/picture_box.h"

namespace velquora {

namespace {

bool Iguais(const FiguraExplorada& a, const FiguraExplorada& b) {
  return a.fractal == b.fractal && a.sequencia == b.sequencia && a.painel == b.painel && a.nivel == b.nivel &&
         a.angulo == b.angulo && a.pontos == b.pontos && a.tamanho == b.tamanho;
}

}  // namespace

AcessoAoExplorador::AcessoAoExplorador(PictureBox* caixa, const QList<PictureBox*>& sobre)
    : QObject(caixa), caixa_(caixa) {
  QList<PictureBox*> caixas{caixa};
  for (PictureBox* outra : sobre) {
    if (outra != caixa && !caixas.contains(outra)) caixas << outra;
  }
  acao_ = new QAction(QStringLiteral("Explorar figura"), this);
  acao_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  acao_->setEnabled(false);
  connect(acao_, &QAction::triggered, this, &AcessoAoExplorador::abre);
  // Greyed out here, not by the box: the box counts a figure half drawn,
  // and the explorer needs to know which figure it is.
  for (PictureBox* c : caixas) {
    c->acrescentaAoMenu(acao_, false);
    c->installEventFilter(this);
  }
  // "Salvar figura…" and "Imprimir…" follow.
  acoes_ = new AcoesDaFigura(this, caixas);
}

AcessoAoExplorador::~AcessoAoExplorador() {
  // The box's window is going: its explorer goes with it, its frame under
  // way abandoned.
  delete janela_.data();
}

void AcessoAoExplorador::mostra(const FiguraExplorada& figura) {
  figura_ = figura;
  acao_->setEnabled(true);
  acoes_->mostra(figura);
}

void AcessoAoExplorador::esvazia() {
  figura_.reset();
  acao_->setEnabled(false);
  acoes_->esvazia();
}

void AcessoAoExplorador::abre() {
  if (!figura_) return;
  if (janela_ == nullptr) {
    janela_ = new JanelaExplorador(*figura_, caixa_->window());
  } else if (!Iguais(janela_->figura(), *figura_)) {
    // The box shows another figure now: the explorer takes it up.
    janela_->setFigura(*figura_);
  }
  if (janela_->isMinimized()) janela_->showNormal();
  janela_->show();
  janela_->raise();
  janela_->activateWindow();
}

bool AcessoAoExplorador::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonDblClick && figura_ &&
      static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
    abre();
    return true;
  }
  return QObject::eventFilter(objeto, evento);
}

}  // namespace velquora
