#include "model/endmembers.h"

namespace kd {

void Resetendmembers() {
  Nne = 0;
  Ne = 0;
  Landaut = {};
  Smax = {};
  Vmax = {};
  Charge1list = {};
  Charge2list = {};
  Nsite = {};
  Sdactivity = {};
  Varlna = {};
  Nu = 0;
  Compdiv = {};
  Pdata.Close();
  Datanew = false;
  Fourline = false;
  Threealphaterms = false;
  Properdkdt = false;
  Nbthd = 0;
  Checksum = 0;
}

}  // namespace kd
