/*
 * Empties the value lists, their counts and the special positions.
 */
#include "model/valuelists.h"

namespace kd {

void Resetvaluelists() {
  Lt.Fill(0);
  Lp.Fill(0);
  Lxco2.Fill(0);
  Lxh2o.Fill(0);
  Llna.Fill(0);
  Lmu.Fill(0);
  Nlt = Nlp = Nlx = Nllna = Nlmu = 0;
  // A Logconv of 1 takes log activities to be natural logarithms already.
  Logconv = 1;
  Lnanotln = false;
  Aqsipos = Lnaposp = H2ocol = Co2col = Lnacol = Fluidpos = 0;
}

}  // namespace kd
