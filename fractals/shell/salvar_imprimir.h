#pragma once
// "Salvar figura…" (Ctrl+S) and "Imprimir…" (Ctrl+P) for what a drawing box
// shows, under "Copiar figura" in its menu, and the dialogs behind them,
// which the explorer opens too. Saving opens Qt's own file dialog (the same
// on every desktop, in Portuguese) whose file types are the formats and
// sizes offered; typing a full path and Enter saves. Every file goes through
// the one writing path (fractals/shell/escrita.h) and a failure is told in a
// message box, with nothing left behind. Printing opens Qt's print dialog,
// which prints to a PDF file where there is no printer.

#include <QAction>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "fractals/explorer/vista.h"

class QPrinter;

namespace velquora {

class PictureBox;

// One kind of file a save dialog offers: its name as the dialog lists it
// ("Imagem PNG, 1370 × 890 pixels (*.png)"), its ending, and what writes it.
struct FormatoDeArquivo {
  QString nome;
  QString terminacao;
  std::function<bool(QIODevice&)> escreve;
};

// "Imagem PNG, tamanho da janela: 685 × 445 pixels (*.png)".
QString NomeDoPng(const QString& tamanho, QSize pixels);

// Asks for a file in a dialog titled `titulo`, offering `formatos` (the
// first chosen unless the user picks another), the name `sugestao` and its
// ending proposed, and writes it as the chosen type says; a name ending in
// another offered type's ending is written as that type. Returns the file
// written, or nothing when the user gave up or the write failed (then a
// message box said why).
std::optional<QString> SalvaComDialogo(QWidget* pai, const QString& titulo, const QString& sugestao,
                                       const std::vector<FormatoDeArquivo>& formatos);

// Opens Qt's print dialog, titled "Imprimir", and prints with `imprime` when
// it is accepted; `imprime` returns false when the printer refused, which a
// message box tells. Returns whether it printed.
bool ImprimeComDialogo(QWidget* pai, const QString& documento, const std::function<bool(QPrinter&)>& imprime);

// The name a saved file is offered under: "curva-koch-nivel-3".
QString NomeSugerido(const FiguraExplorada& figura);

// Saves what a drawing box shows: PNG at the box's size, twice and four
// times it, drawn at that resolution, or SVG in vectors.
std::optional<QString> SalvaFiguraDaCaixa(QWidget* pai, const FiguraExplorada& figura);
// Prints it fitted to the page, with its numbers under it.
bool ImprimeFiguraDaCaixa(QWidget* pai, const FiguraExplorada& figura);
// The A4 worksheet of the figure's fractal, as velquora-render --folha.
std::optional<QString> SalvaFolhaDeTrabalho(QWidget* pai, const FiguraExplorada& figura);

// The two actions of a drawing box's menu, with their keys while the box
// has the focus, enabled while it shows a figure.
class AcoesDaFigura : public QObject {
  Q_OBJECT

 public:
  // Added to `caixas` (the box and those lying on it) after what they have.
  AcoesDaFigura(QObject* dono, const QList<PictureBox*>& caixas);

  void mostra(const FiguraExplorada& figura);
  void esvazia();

  QAction* salvar() const { return salvar_; }
  QAction* imprimir() const { return imprimir_; }

 private:
  QWidget* janela() const;

  QList<PictureBox*> caixas_;
  QAction* salvar_;
  QAction* imprimir_;
  std::optional<FiguraExplorada> figura_;
};

}  // namespace velquora
