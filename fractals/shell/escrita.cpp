#include "escrita.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace velquora {

namespace {

QString aspas(const QString& s) { return QStringLiteral("\"%1\"").arg(s); }

FalhaDeEscrita falha(FalhaDeEscrita::Tipo tipo, const QString& caminho, const QString& motivo) {
  const QString onde = caminho == QLatin1String(SaidaPadrao) ? QStringLiteral("na saída padrão") : aspas(caminho);
  return {tipo, QStringLiteral("não é possível escrever %1: %2").arg(onde, motivo)};
}

// Why a write failed, from the system's error number, in Portuguese.
QString motivo(int erro) {
  switch (erro) {
    case ENOSPC: return QStringLiteral("o disco está cheio");
    case EFBIG: return QStringLiteral("o arquivo passa do tamanho que o sistema permite");
    case EDQUOT: return QStringLiteral("a cota de disco acabou");
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("sem permissão de escrita");
    case EPIPE: return QStringLiteral("a saída foi fechada");
    case ENOENT: return QStringLiteral("a pasta não existe");
    default: return QStringLiteral("erro de escrita");
  }
}

std::optional<FalhaDeEscrita> escreveNaSaidaPadrao(const QByteArray& bytes) {
  QFile saida;
  if (!saida.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
    return falha(FalhaDeEscrita::Escrita, QLatin1String(SaidaPadrao), QStringLiteral("a saída está fechada"));
  }
  errno = 0;
  if (saida.write(bytes) != bytes.size() || !saida.flush()) {
    return falha(FalhaDeEscrita::Escrita, QLatin1String(SaidaPadrao), motivo(errno));
  }
  return std::nullopt;
}

}  // namespace

std::optional<FalhaDeEscrita> ConfereDestino(const QString& caminho) {
  if (caminho == QLatin1String(SaidaPadrao)) return std::nullopt;
  const QFileInfo info(caminho);
  // QFileInfo follows links: a link to a device is a device here.
  if (info.exists() && !info.isFile()) {
    return falha(FalhaDeEscrita::NaoEArquivo, caminho,
                 info.isDir() ? QStringLiteral("é uma pasta") : QStringLiteral("não é um arquivo comum"));
  }
  // A link that leads nowhere yet is written where it leads.
  const QFileInfo destino = info.isSymLink() ? QFileInfo(info.symLinkTarget()) : info;
  if (!destino.absoluteDir().exists()) return falha(FalhaDeEscrita::Escrita, caminho, QStringLiteral("a pasta não existe"));
  return std::nullopt;
}

std::optional<FalhaDeEscrita> GravaArquivo(const QString& caminho, const std::function<bool(QIODevice&)>& escreve) {
  if (std::optional<FalhaDeEscrita> f = ConfereDestino(caminho)) return f;
  QBuffer memoria;
  memoria.open(QIODevice::WriteOnly);
  if (!escreve(memoria)) return falha(FalhaDeEscrita::Escrita, caminho, QStringLiteral("a figura não pôde ser feita"));
  const QByteArray& bytes = memoria.data();
  if (caminho == QLatin1String(SaidaPadrao)) return escreveNaSaidaPadrao(bytes);

  QSaveFile arquivo(caminho);
  errno = 0;
  if (!arquivo.open(QIODevice::WriteOnly)) {
    return falha(FalhaDeEscrita::Escrita, caminho, errno != 0 ? motivo(errno) : QStringLiteral("sem permissão de escrita"));
  }
  errno = 0;
  if (arquivo.write(bytes) != bytes.size() || !arquivo.flush() || arquivo.error() != QFileDevice::NoError) {
    const int erro = errno;
    arquivo.cancelWriting();
    arquivo.commit();  // removes what was written
    return falha(FalhaDeEscrita::Escrita, caminho, motivo(erro));
  }
  errno = 0;
  if (!arquivo.commit()) return falha(FalhaDeEscrita::Escrita, caminho, motivo(errno));
  return std::nullopt;
}

}  // namespace velquora
