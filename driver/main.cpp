#include <iostream>

#include "io/arr.h"
#include "io/ioglobal.h"
#include "io/platform.h"

int main() {
  kd::init_Ioglobal();
  try {
    kd::platform::Output() << "KORVANDELL 3.25" << "\n";
  } catch (const kd::Runend& end) {
    kd::platform::Output().flush();
    return end.status;
  }
  kd::platform::Output().flush();
  return 0;
}
