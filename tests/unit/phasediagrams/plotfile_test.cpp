// The plotting-program file's lines of a phase-diagram calculation: the label
// of each kind of equilibrium, and rows with fixed compositional variables, a
// bulk-composition proportion and properties of the row.
#include "phasediagrams/plotfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "io/ioglobal.h"
#include "model/diagramrun.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phasemarks.h"
#include "model/phaserecords.h"
#include "model/solvertables.h"
#include "phasediagrams/assemblage.h"
#include "phasediagrams/windows.h"
#include "support/kdtest.h"

namespace kd {
namespace {

// An assemblage of the solution phase g and the pure phase q, P solved, with
// the compositional variables x(g) (solved, 0.25) and y(g) (fixed, 0.125).
struct Plotfile {
  kdtest::Tempfolder folder;
  kdtest::Console console;
  Plotfile() {
    Resetcontrolrecords();
    Resetassemblage();
    Resetsolvertables();
    Resetphasemarks();
    Prec0 = std::make_unique<Prec0block>();
    Prec1 = std::make_unique<Prec1block>();
    Npss = 1;
    Np0 = 1;
    Np = 2;
    (*Prec1)[1].phname = "g";
    (*Prec0)[1].phname = "q";
    Inphase[1] = true;
    Inphase[2] = true;
    Nx = 4;
    Nxp = 0;
    Xname[3] = "x(g)";
    Xname[4] = "y(g)";
    Bx[1] = true;
    Bx[3] = true;
    X[3] = 0.25;
    X[4] = 0.125;
    Ovariance = 2;
    Variance = 1;
    Ofile.Bind("kddr.txt");
    Ofile.Create();
    Whatsopen = Toplot;
    Controlio.makeo = true;
  }
  ~Plotfile() {
    Resetassemblage();
    Resetsolvertables();
    Resetphasemarks();
    Resetkdglobal();
    Resetcontrolrecords();
    Resetdiagramrun();
  }
  std::string Plot() {
    Ofile.Close();
    return kdtest::Readfile("kddr.txt");
  }
};

TEST(Printheadermath, LabelOfEachKind) {
  struct Case {
    Yesnoask exbuff;
    int32_t pxco2;
    bool xco2set;
    int32_t variance, ovariance;
    const char* label;
  };
  const std::vector<Case> cases = {
      {Yes, 3, true, 1, 1, "u<k>   g q   univariant\n\nbegin  end\n\n"},
      {Yes, 0, false, 1, 2, "i<k>   g q \n\n"},
      {Yes, 0, false, 2, 2, "u<k>   g q   divariant\n\nbegin  end\n\n"},
      {Yes, 0, false, 0, 0, "<name>   g q   invariant\n\n"},
      {No, 3, true, 0, 1, "u<k>   g q \n\nbegin  end\n\n"},
      {No, 3, false, 1, 1, "i<k>   g q   univariant\n\n"},
      {No, 3, false, 2, 3, "u<k>   g q   trivariant\n\nbegin  end\n\n"},
      {No, 0, false, 0, 0, "i<k>   g q   invariant\n\n"},
      {No, 0, false, 1, 2, "u<k>   g q \n\nbegin  end\n\n"},
      {No, 0, false, 2, 2, "d<k>   g q   divariant\n\n"},
      {No, 0, false, 2, 3, "t<k>   g q   trivariant\n\nbegin  end\n\n"},
      {No, 0, false, 3, 3, "<name>   g q \n\n"},
  };
  for (const Case& c : cases) {
    Plotfile file;
    Control1.plotvex = Yes;
    Control1.exbuff = c.exbuff;
    Pxco2 = c.pxco2;
    Xco2set = c.xco2set;
    Variance = c.variance;
    Ovariance = c.ovariance;
    Printheadermath();
    EXPECT_EQ(file.Plot(), "\n% ------------------------------\n" + std::string(c.label)) << c.label;
  }
}

TEST(Printheadermath, CmathSeparatorOnlyWithPlotvexNo) {
  for (Yesnoask plotvex : {No, Yes, Ask}) {
    Plotfile file;
    Control1.cmath = Yes;
    Control1.plotvex = plotvex;
    Printheadermath();
    Printrowmath(2.5, 1173);  // K: the file shows 900 C
    const std::string plot = file.Plot();
    EXPECT_EQ(plot.find("(*---") != std::string::npos, plotvex == No) << plot;
    EXPECT_EQ(plot.find("{{2.500, 900.00}, \n") != std::string::npos, plotvex == No) << plot;
  }
}

TEST(Printrowmath, Rows) {
  struct Case {
    const char* what;
    void (*set)();
    const char* lines;
  };
  const std::vector<Case> cases = {
      {"plotvex: the fixed variable after %", [] { Control1.plotvex = Yes; }, "2.50 900.0  % y(g) = 0.125\n"},
      {"plotvex: a proportion 0 of several bulk compositions",
       [] {
         Control1.plotvex = Yes;
         Ncomp = 101;
       },
       "0 2.50 900.0  % y(g) = 0.125\n"},
      {"smath: no proportion 0 in front",
       [] {
         Control1.smath = Yes;
         Ncomp = 101;
       },
       "{2.50, 900.0, 0.125},\n"},
      {"smath: two fixed variables",
       [] {
         Control1.smath = Yes;
         Bx[3] = false;
       },
       "{2.50, 900.0, 0.25, 0.125},\n"},
      {"smath at tabsmath ask: tab-separated", [] { Control1.smath = Yes, Control1.tabsmath = Ask; },
       "2.50\t900.0\t0.125\n"},
      {"plotvex: volume and entropy only as the row computed them",
       [] {
         Control1.plotvex = Yes;
         Control1.calcv = Yes;
         Control1.calcs = Yes;
         Vsys = 41.5;
         Ssys = 0.25;
         Ssysrow = true;
       },
       "2.50 900.0  % y(g) = 0.125 0.25000\n"},
      {"txmath: a divariant row writes nothing",
       [] {
         Control1.txmath = Yes;
         Variance = 2;
       },
       ""},
      {"txmath: univariant", [] { Control1.txmath = Yes; }, "{1,  1, 2.50, 900.0,  {\"g\", \"q\"}},\n"},
  };
  for (const Case& c : cases) {
    Plotfile file;
    Vsysrow = false;
    Ssysrow = false;
    Ah2osysrow = false;
    c.set();
    Printrowmath(2.5, 1173);  // K: the file shows 900 C
    EXPECT_EQ(file.Plot(), c.lines) << c.what;
  }
}


// Two chemical-potential axes with starting values: MgO (x) typed as -616
// with a start of 1, Al2O3 (y) typed as -306 with a start of -1. Whichever
// axis is the outer loop, the row shows each axis's own value as typed.
TEST(Printrowmath, ChemicalPotentialAxesWhateverTheLoopOrder) {
  for (const char* xouter : {"yes", "no"}) {
    Plotfile file;
    Td = std::make_unique<Tdblock>();
    const char* const components[3] = {"Al2O3", "SiO2", "MgO"};
    for (int32_t c = 1; c <= 3; ++c) {
      Compname[c] = components[c - 1];
      Compdiv[c] = 1;
    }
    Nuv = 3;
    Ncv = 3;
    Control1.setmuaxes = Yes;
    Muaxisx = "MgO";
    Muaxisy = "Al2O3";
    Muzerox = 1;
    Muzeroy = -1;
    const std::string windows = std::string(xouter) == "yes" ? "-616\n-306\n" : "-306\n-616\n";
    file.console.Type(std::string(xouter) + "\n" + windows);
    ASSERT_EQ(kdtest::Stopstatus([] { Setupmu(); }), kdtest::Returned) << file.console.Screen();
    ASSERT_EQ(Ncv, 5);
    // The grid loop puts the outer value on the last end-member but one and
    // the inner value on the last.
    (*Td)[Ncv - 1][1] = Olmu[1];
    (*Td)[Ncv][1] = Lmu[1];
    Control1.plotvex = Yes;
    Printrowmath(2.5, 1173);
    EXPECT_EQ(file.Plot(), "2.50 900.0  % y(g) = 0.125    -616.00    -306.00\n") << "outer loop on mu(MgO): " << xouter;
    Td.reset();
  }
}

}  // namespace
}  // namespace kd
