/*
 * Returns the solver's tables, counts and switches to their start values.
 */
#include "model/solvertables.h"

namespace kd {

void Resetsolvertables() {
  Xguess = {};
  Xfaca = {};
  Xfacb = {};
  Typx = {};
  Inacc1 = {};
  Inacc2 = {};
  Bx = {};
  Pxset = {};
  Mp2ss = {};
  Mp2x = {};
  Xvarlimn = {};
  Xvarlimd = {};
  Nxvarlim = 0;
  Sfnhip = {};
  Sfnhk = {};
  Sfnhix = {};
  Nsfnh = 0;
  Pxco2 = 0;
  Xco2set = false;
  Nisset = 0;
  Nismodeset = 0;
  Onlyxco2set = false;
  Starset = false;
  Onlyoneset = false;
  Nothingset = false;
  Nothingmodeset = false;
  Typp = Typpdefault;
  Typt = Typtdefault;
  Projc = {};
  Rankdeficit = 0;
  Compk = {};
  Nmuloops = 0;
  Omupos = 0;
  Mupos = 0;
  Onlmu = 0;
  Jrow = 0;
  Jcol = 0;
  // Gmin is null afterwards, so the grid has to be made again before any code reads it.
  Gmin.reset();
  Ngmin = 0;
  Kgmin = 0;
}

}  // namespace kd
