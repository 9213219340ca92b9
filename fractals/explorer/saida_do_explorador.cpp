#include "saida_do_explorador.h"

#include <QMenu>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "fractals/explorer/janela_explorador.h"
#include "fractals/explorer/saida_da_vista.h"
#include "fractals/saida.h"
#include "fractals/shell/salvar_imprimir.h"

namespace velquora {

namespace {

// A printed view is drawn at this many dots an inch, whatever the printer's.
constexpr double PontosPorPolegada = 300;

}  // namespace

VistaNoTamanho VistaEm(const Vista& vista, QSizeF logico, QSize tamanho) {
  const QSize antes = vista.tamanho();
  VistaNoTamanho v{vista, 1};
  if (antes.isEmpty() || logico.isEmpty() || tamanho.isEmpty()) return v;
  v.vista.redimensiona(tamanho);
  const double k = std::min(double(tamanho.width()) / antes.width(), double(tamanho.height()) / antes.height());
  v.vista.amplia(k, QPointF(tamanho.width(), tamanho.height()) / 2);
  v.razao = std::min(tamanho.width() / logico.width(), tamanho.height() / logico.height());
  return v;
}

SaidaDoExplorador::SaidaDoExplorador(JanelaExplorador* janela) : QObject(janela), janela_(janela) {
  const auto acao = [&](const QString& texto, QKeySequence tecla) {
    auto* a = new QAction(texto, this);
    if (!tecla.isEmpty()) {
      a->setShortcut(tecla);
      a->setToolTip(QStringLiteral("%1 (%2)").arg(texto, tecla.toString(QKeySequence::NativeText)));
    }
    a->setShortcutContext(Qt::WindowShortcut);
    janela->addAction(a);
    janela->area()->addAction(a);
    return a;
  };
  salvar_ = acao(QStringLiteral("Salvar figura…"), QKeySequence(Qt::CTRL | Qt::Key_S));
  imprimir_ = acao(QStringLiteral("Imprimir…"), QKeySequence(Qt::CTRL | Qt::Key_P));
  folha_ = acao(QStringLiteral("Salvar folha de trabalho…"), {});
  janela->area()->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(salvar_, &QAction::triggered, this, [this] { salvaFigura(); });
  connect(imprimir_, &QAction::triggered, this, [this] { imprime(); });
  connect(folha_, &QAction::triggered, this, [this] { salvaFolha(); });

  auto* menu = new QMenu(janela);
  menu->addActions({salvar_, imprimir_, folha_});
  botao_ = new QToolButton(janela);
  botao_->setObjectName(QStringLiteral("arquivo"));
  botao_->setText(QStringLiteral("Salvar e imprimir"));
  botao_->setAccessibleName(botao_->text());
  botao_->setMenu(menu);
  botao_->setPopupMode(QToolButton::InstantPopup);
  botao_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  botao_->setFocusPolicy(Qt::StrongFocus);
  // Room for the menu's arrow beside the caption.
  botao_->setMinimumWidth(botao_->sizeHint().width() + botao_->fontMetrics().height());
}

std::optional<QString> SaidaDoExplorador::salvaFigura() {
  AreaDoExplorador* area = janela_->area();
  if (!area->vista()) return std::nullopt;
  const FiguraExplorada figura = janela_->figura();
  const Vista vista = *area->vista();
  const int nivel = area->nivel();
  const QSizeF logico = area->size();
  const QSize janela = area->size();
  std::vector<FormatoDeArquivo> formatos;
  const auto png = [&](const QString& nome, QSize tamanho) {
    formatos.push_back({NomeDoPng(nome, tamanho), QStringLiteral("png"), [=](QIODevice& d) {
                          const VistaNoTamanho v = VistaEm(vista, logico, tamanho);
                          return GravaVista(figura, v.vista, nivel, false, d, v.razao);
                        }});
  };
  png(QStringLiteral("tamanho da janela"), janela);
  png(QStringLiteral("duas vezes a janela"), janela * 2);
  png(QStringLiteral("quatro vezes a janela"), janela * 4);
  png(QStringLiteral("Full HD"), QSize(1920, 1080));
  png(QStringLiteral("4K"), QSize(3840, 2160));
  formatos.push_back({QStringLiteral("SVG em vetores, tamanho da janela (*.svg)"), QStringLiteral("svg"),
                      [=](QIODevice& d) {
                        const VistaNoTamanho v = VistaEm(vista, logico, janela);
                        return GravaVista(figura, v.vista, nivel, true, d, v.razao);
                      }});
  FiguraExplorada nomeada = figura;
  nomeada.nivel = area->nivelMostrado();
  return SalvaComDialogo(janela_, QStringLiteral("Salvar figura"), NomeSugerido(nomeada), formatos);
}

bool SaidaDoExplorador::imprime() {
  AreaDoExplorador* area = janela_->area();
  if (!area->vista()) return false;
  const FiguraExplorada figura = janela_->figura();
  const Vista vista = *area->vista();
  const int nivel = area->nivel();
  const QSizeF logico = area->size();
  FiguraExplorada mostrada = figura;
  mostrada.nivel = area->nivelMostrado();
  QStringList linhas = NumerosDaFigura(mostrada);
  if (!linhas.isEmpty()) linhas[0] = area->descricao();
  return ImprimeComDialogo(janela_, area->descricao(), [&](QPrinter& impressora) {
    return ImprimePagina(
        impressora, logico,
        [&](QPainter& p, const QRectF& alvo) {
          // Drawn at the page's size, never an enlarged frame.
          const double k = std::min(1.0, PontosPorPolegada / impressora.logicalDpiX());
          const QSize tamanho(std::max(1, int(std::lround(alvo.width() * k))), std::max(1, int(std::lround(alvo.height() * k))));
          const VistaNoTamanho v = VistaEm(vista, logico, tamanho);
          const QImage imagem = ImagemDaVista(figura, v.vista, nivel, v.razao);
          p.setRenderHint(QPainter::SmoothPixmapTransform);
          p.drawImage(alvo, imagem);
        },
        linhas);
  });
}

std::optional<QString> SaidaDoExplorador::salvaFolha() { return SalvaFolhaDeTrabalho(janela_, janela_->figura()); }

}  // namespace velquora
