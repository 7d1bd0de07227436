#!/usr/bin/env bash
# Runs three scripted phase-diagram calculations in the H2O-CO2 fluid with
# cc, q and wo, each several times, and prints per calculation the CPU
# milliseconds per run (user + system of the program):
#   a minimum-G search over a 20 x 20 P-T grid;
#   modes over 101 bulk compositions with uncertainties and chemical
#   potentials (T calculated at the mode of wo held at 0.2);
#   a univariant line over 101 temperatures.
#   bash bench/menu1.sh [runs]      (default 10; builds Release first)
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
. "$top/bench/cputime.sh"
Benchsetup
cp "$top/examples/first-run/kdds.txt" "$work/"
# The phases of the example's fluid datafile, without its script.
phases=$(sed -n '/^fluid 2/,/^\*/p' "$top/examples/first-run/kddfl.txt")

datafile() {  # suffix, script lines
  { printf '%s\n%% the script\n' "$phases"; printf '%s\n' "$2"; printf '*\n'; } >"$work/kdd$1.txt"
}

datafile gmin 'setvariance yes divariant
allphases yes
fluidexcess no
setPwindow yes 1 10.5
setPinterval yes 0.5
setTwindow yes 500 880
setTinterval yes 20
setbulk yes 1 0.8 1 1
calcg yes
dogmin yes
setmodeiso no
onebyone no
setetl no
infolevel 1'

datafile modes 'setvariance yes divariant
setmodeiso yes
zeromodeiso no
allphases yes
fluidexcess no
setPwindow yes 4 4
setPinterval yes 1
setTwindow yes 500 800
setTinterval yes 100
modesbynle yes
setbulk yes 1 0.8 1 1
setbulk yes 1 1.2 1 1
calcsdnle yes
calcmu yes
pseudosection yes
onebyone no
setetl no
infolevel 1'

datafile line 'setvariance yes divariant
allphases yes
fluidexcess no
setTwindow yes 500 800
setTinterval yes 3
calctatp no
setPwindow yes 0.1 20
setiso yes x(CO2) 0.5 0.5 1
pseudosection no
onebyone no
setetl no
infolevel 1'

cd "$work"
bench() {  # label, datafile suffix, typed answers
  printf 'newmessages no\ndatasuffix %s\n' "$2" >kdprefs.txt
  printf "$3" >stdin
  Cputime "$top/build-release/korvandell" "$runs" "$1"
}

bench "menu 1, minimum G on 20 x 20 P-T points" gmin '1\n\n\nno\nyes\n'
bench "menu 1, modes over 101 bulk compositions" modes '1\n\n\nwo\n0\n0.2\nyes\n0 1\n100\nno\nyes\n'
bench "menu 1, univariant line over 101 temperatures" line '1\n\n\nno\nyes\n'
