#pragma once
// The one way the program writes a file a user asked for (a figure, a
// worksheet, a table), from the renderer's command line or from a window:
// what is to be written is made in memory, then written beside its place and
// renamed over it at the end (QSaveFile), every write and the rename
// checked. A failure leaves no file and says why in one Portuguese line.
// "-" is the standard output, for pipes.

#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace velquora {

inline constexpr char SaidaPadrao[] = "-";

struct FalhaDeEscrita {
  enum Tipo {
    NaoEArquivo,  // something that is not a regular file is there: refused
    Escrita,      // the folder, the permissions or the disk
  };
  Tipo tipo = Escrita;
  QString mensagem;  // "não é possível escrever "x.svg": o disco está cheio"
};

// Whether `caminho` may be written, before anything is drawn: nothing there
// yet or a regular file (after following links), in a folder that exists.
// A link to a device or a folder is refused, never replaced.
std::optional<FalhaDeEscrita> ConfereDestino(const QString& caminho);

// Writes to `caminho` (or the standard output for "-") what `escreve` puts in
// the device it is given; `escreve` returns false when it could not make it
// (a PNG encoder's failure). Nothing is left of a failed write.
std::optional<FalhaDeEscrita> GravaArquivo(const QString& caminho, const std::function<bool(QIODevice&)>& escreve);

}  // namespace velquora
