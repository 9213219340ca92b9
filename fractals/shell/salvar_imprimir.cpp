#include "salvar_imprimir.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "fractals/catalogo.h"
#include "fractals/saida.h"
#include "fractals/shell/escrita.h"
#include "surface/picture_box.h"

namespace velquora {

namespace {

// The folder the last file went to, offered first the next time.
QString& UltimaPasta() {
  static QString pasta = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return pasta;
}

// The wait cursor while a figure is drawn again and written.
class Ocupado {
 public:
  Ocupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ocupado() { QApplication::restoreOverrideCursor(); }
  Ocupado(const Ocupado&) = delete;
  Ocupado& operator=(const Ocupado&) = delete;
};

bool EscrevePng(const QImage& imagem, QIODevice& destino) { return !imagem.isNull() && imagem.save(&destino, "PNG"); }

}  // namespace

QString NomeDoPng(const QString& tamanho, QSize pixels) {
  return QStringLiteral("Imagem PNG, %1: %2 × %3 pixels (*.png)").arg(tamanho).arg(pixels.width()).arg(pixels.height());
}

std::optional<QString> SalvaComDialogo(QWidget* pai, const QString& titulo, const QString& sugestao,
                                       const std::vector<FormatoDeArquivo>& formatos) {
  if (formatos.empty()) return std::nullopt;
  QFileDialog dialogo(pai, titulo);
  dialogo.setObjectName(QStringLiteral("dialogoSalvar"));
  dialogo.setOption(QFileDialog::DontUseNativeDialog);
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setFileMode(QFileDialog::AnyFile);
  QStringList filtros;
  for (const FormatoDeArquivo& f : formatos) filtros << f.nome;
  dialogo.setNameFilters(filtros);
  if (!UltimaPasta().isEmpty() && QFileInfo(UltimaPasta()).isDir()) dialogo.setDirectory(UltimaPasta());
  dialogo.setDefaultSuffix(formatos.front().terminacao);
  dialogo.selectFile(sugestao + QLatin1Char('.') + formatos.front().terminacao);
  // The name typed follows the type chosen.
  QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&](const QString& filtro) {
    for (const FormatoDeArquivo& f : formatos) {
      if (f.nome == filtro) dialogo.setDefaultSuffix(f.terminacao);
    }
  });
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
  const QString arquivo = dialogo.selectedFiles().front();
  const QString terminacao = QFileInfo(arquivo).suffix().toLower();

  // The type chosen, unless the name ends in another type's ending.
  const FormatoDeArquivo* formato = nullptr;
  for (const FormatoDeArquivo& f : formatos) {
    if (f.nome == dialogo.selectedNameFilter() && f.terminacao == terminacao) formato = &f;
  }
  for (const FormatoDeArquivo& f : formatos) {
    if (formato == nullptr && f.terminacao == terminacao) formato = &f;
  }
  if (formato == nullptr) formato = &formatos.front();
  UltimaPasta() = QFileInfo(arquivo).absolutePath();

  std::optional<FalhaDeEscrita> falha = ConfereDestino(arquivo);
  if (!falha) {
    const Ocupado ocupado;
    falha = GravaArquivo(arquivo, formato->escreve);
  }
  if (falha) {
    QMessageBox caixa(QMessageBox::Critical, titulo, QStringLiteral("O arquivo não foi salvo."), QMessageBox::Ok, pai);
    caixa.setObjectName(QStringLiteral("falhaAoSalvar"));
    QString motivo = falha->mensagem;
    if (!motivo.isEmpty()) motivo[0] = motivo[0].toUpper();
    caixa.setInformativeText(motivo + QLatin1Char('.'));
    caixa.exec();
    return std::nullopt;
  }
  return arquivo;
}

bool ImprimeComDialogo(QWidget* pai, const QString& documento, const std::function<bool(QPrinter&)>& imprime) {
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setDocName(documento);
  impressora.setCreator(QStringLiteral("Velquora"));
  QPrintDialog dialogo(&impressora, pai);
  dialogo.setObjectName(QStringLiteral("dialogoImprimir"));
  dialogo.setWindowTitle(QStringLiteral("Imprimir"));
  if (dialogo.exec() != QDialog::Accepted) return false;
  bool impresso = false;
  {
    const Ocupado ocupado;
    impresso = imprime(impressora);
  }
  if (!impresso) {
    QMessageBox caixa(QMessageBox::Critical, QStringLiteral("Imprimir"), QStringLiteral("A figura não foi impressa."),
                      QMessageBox::Ok, pai);
    caixa.setObjectName(QStringLiteral("falhaAoImprimir"));
    const QString onde = impressora.outputFileName();
    caixa.setInformativeText(onde.isEmpty() ? QStringLiteral("A impressora não aceitou o trabalho.")
                                            : QStringLiteral("Não é possível escrever \"%1\".").arg(onde));
    caixa.exec();
  }
  return impresso;
}

QString NomeSugerido(const FiguraExplorada& figura) {
  const FractalDoCatalogo* f = ProcuraFractal(figura.fractal);
  if (f == nullptr) return QStringLiteral("figura");
  if (!f->temNivel()) return QStringLiteral("%1-%2-pontos").arg(QLatin1String(f->nome)).arg(PedidoDaFigura(figura).pontos);
  return QStringLiteral("%1-nivel-%2").arg(QLatin1String(f->nome)).arg(figura.nivel);
}

std::optional<QString> SalvaFiguraDaCaixa(QWidget* pai, const FiguraExplorada& figura) {
  const QSize tamanho = figura.tamanho;
  std::vector<FormatoDeArquivo> formatos;
  const auto png = [&](const QString& nome, int vezes) {
    formatos.push_back({NomeDoPng(nome, tamanho * vezes), QStringLiteral("png"),
                        [figura, vezes](QIODevice& d) { return EscrevePng(ImagemDaFigura(figura, vezes), d); }});
  };
  png(QStringLiteral("tamanho da janela"), 1);
  png(QStringLiteral("duas vezes a janela"), 2);
  png(QStringLiteral("quatro vezes a janela"), 4);
  formatos.push_back({QStringLiteral("Desenho vetorial SVG (*.svg)"), QStringLiteral("svg"),
                      [figura](QIODevice& d) { return SvgDaFigura(figura, d); }});
  return SalvaComDialogo(pai, QStringLiteral("Salvar figura"), NomeSugerido(figura), formatos);
}

bool ImprimeFiguraDaCaixa(QWidget* pai, const FiguraExplorada& figura) {
  return ImprimeComDialogo(pai, TituloDaFigura(figura),
                           [&](QPrinter& impressora) { return ImprimeFigura(figura, impressora); });
}

std::optional<QString> SalvaFolhaDeTrabalho(QWidget* pai, const FiguraExplorada& figura) {
  const FractalDoCatalogo* f = ProcuraFractal(figura.fractal);
  if (f == nullptr) return std::nullopt;
  const Pedido pedido = PedidoDaFigura(figura);
  std::vector<FormatoDeArquivo> formatos{
      {QStringLiteral("Documento PDF, A4 (*.pdf)"), QStringLiteral("pdf"),
       [f, pedido](QIODevice& d) { return Folha(*f, pedido, d) > 0; }}};
  return SalvaComDialogo(pai, QStringLiteral("Salvar folha de trabalho"),
                         QStringLiteral("%1-folha-de-trabalho").arg(QLatin1String(f->nome)), formatos);
}

// ---------------------------------------------------------------------------

AcoesDaFigura::AcoesDaFigura(QObject* dono, const QList<PictureBox*>& caixas) : QObject(dono), caixas_(caixas) {
  salvar_ = new QAction(QStringLiteral("Salvar figura…"), this);
  salvar_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  imprimir_ = new QAction(QStringLiteral("Imprimir…"), this);
  imprimir_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  for (QAction* acao : {salvar_, imprimir_}) {
    // Greyed out until the window says which figure the box shows.
    acao->setEnabled(false);
    for (PictureBox* caixa : caixas_) caixa->acrescentaAoMenu(acao, false);
  }
  connect(salvar_, &QAction::triggered, this, [this] {
    if (figura_) SalvaFiguraDaCaixa(janela(), *figura_);
  });
  connect(imprimir_, &QAction::triggered, this, [this] {
    if (figura_) ImprimeFiguraDaCaixa(janela(), *figura_);
  });
}

QWidget* AcoesDaFigura::janela() const { return caixas_.isEmpty() ? nullptr : caixas_.front()->window(); }

void AcoesDaFigura::mostra(const FiguraExplorada& figura) {
  figura_ = figura;
  salvar_->setEnabled(true);
  imprimir_->setEnabled(true);
}

void AcoesDaFigura::esvazia() {
  figura_.reset();
  salvar_->setEnabled(false);
  imprimir_->setEnabled(false);
}

}  // namespace velquora
