#!/bin/sh
# The figures against their limits on the five screens the bars are set for,
# each offscreen and in an X server (Xvfb, Qt's xcb platform): 1920 x 1080 at
# 100 %, 125 % and 150 %, 3840 x 2160 at 200 %, and 800 x 600, where the
# program shrinks its layouts to fit. The first run also measures start-up
# and memory. Exits non-zero when any run has something above its bar.
#   sh bench/telas.sh BUILD_DIR
set -u
programa="$1/bench/bench_figuras"
export XDG_RUNTIME_DIR="$(cd "$1" && pwd)/tests/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
acima=0
primeira=1
configuracao=$(mktemp)
trap 'rm -f "$configuracao"' EXIT
for tela in 1920x1080:1 1920x1080:1.25 1920x1080:1.5 3840x2160:2 800x600:1; do
  tamanho=${tela%:*}
  fator=${tela#*:}
  largura=${tamanho%x*}
  altura=${tamanho#*x}
  if [ $primeira = 1 ]; then so=; primeira=0; else so=--so-figuras; fi
  printf '{"screens":[{"name":"tela","x":0,"y":0,"width":%s,"height":%s,"logicalDpi":96,"logicalBaseDpi":96}]}\n' \
    "$largura" "$altura" > "$configuracao"
  QT_QPA_PLATFORM="offscreen:configfile=$configuracao" QT_SCALE_FACTOR=$fator "$programa" $so || acima=1
  xvfb-run -a -s "-screen 0 ${tamanho}x24 -nolisten tcp" \
    env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$fator "$programa" --so-figuras || acima=1
done
exit $acima
