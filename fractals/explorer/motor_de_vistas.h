#pragma once
// The worker behind the explorer's renderer, with nothing of Qt's objects or
// widgets: one thread that takes the newest request under a mutex, draws it
// while checking whether a newer one has come or it has been told to stop,
// and hands each finished frame to a function on its own thread. The chaos
// game goes on sending frames with more points until its view is full.

#include <QImage>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "fractals/explorer/gerador_de_vistas.h"
#include "fractals/explorer/vista.h"

namespace velquora {

class MotorDeVistas {
 public:
  // Called on the worker's thread with each frame, its view, its summary
  // and the number of the request it answers.
  using Entrega = std::function<void(const QImage&, const Vista&, const ResumoDoQuadro&, std::uint64_t)>;

  explicit MotorDeVistas(Entrega entrega);
  // Stops whatever is under way and waits for the thread.
  ~MotorDeVistas();
  MotorDeVistas(const MotorDeVistas&) = delete;
  MotorDeVistas& operator=(const MotorDeVistas&) = delete;

  // Replaces whatever is under way or waiting by this request, numbered
  // `numero`. May be called from any thread.
  void pede(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao, std::uint64_t numero);
  // Abandons whatever is under way or waiting.
  void para();

 private:
  struct Pedido {
    FiguraExplorada figura;
    Vista vista;
    int nivel = 0;
    qreal razao = 1;
    std::uint64_t numero = 0;
  };

  void corre();
  void atende(const Pedido& p);

  Entrega entrega_;
  std::mutex mutex_;
  std::condition_variable acorda_;
  std::optional<Pedido> proximo_;
  bool fim_ = false;
  // Set by every new request and by para(): the frame under way is dropped.
  std::atomic<bool> interrompe_{false};
  std::thread fio_;
};

}  // namespace velquora
