#pragma once
// Both fuzz targets: a Qt warning is a finding, as an abort the fuzzer
// reports with its input. Qt warns when the code hands it values it should
// not have handed on.

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace velquora {

inline void FalhaNoAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
  if (tipo == QtDebugMsg || tipo == QtInfoMsg) return;
  std::fprintf(stderr, "Qt warned: %s\n", qPrintable(texto));
  std::abort();
}

}  // namespace velquora

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler(velquora::FalhaNoAviso);
  return 0;
}
