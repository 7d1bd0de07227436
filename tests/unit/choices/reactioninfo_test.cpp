// Reaction-information lists: when they are written, and their exact lines.
#include "choices/reactioninfo.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "choices/choicestest.h"
#include "control/controlrecords.h"
#include "io/ioglobal.h"
#include "model/endmembers.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/reactions.h"
#include "model/valuelists.h"

namespace kd {
namespace {

using kdtest::Addpure;
using kdtest::Addsolution;
using kdtest::Choices;

// The phase choices' dialogue with the plotting-program file open as well, the
// lists asked for, and the working end-members A, B and C with H, S and V only,
// so that G = H - T S + P V exactly: A = B has dG = 2 - T/32 - P/4 and A = C
// has dG = -15 - 15T/32 + P (kJ).
struct Lists : Choices {
  Lists() {
    Resetreactions();
    Td = std::make_unique<Tdblock>();
    R = std::make_unique<Rblock>();
    Ofile.Bind("kddr.txt");
    Ofile.Create();
    Whatsopen |= Toplot;
    Controlio.makeo = true;
    Control1.rmath = Yes;
    Add("A", {10, 0.03125f, 1.0f});
    Add("B", {12, 0.0625f, 0.75f});
    Add("C", {-5, 0.5f, 2.0f});
  }
  ~Lists() {
    Td.reset();
    R.reset();
  }
  static void Add(const char* name, std::initializer_list<float> td) {
    const int32_t i = ++Ncv;
    Nne = Ncv;
    Name[i] = name;
    Activity[i] = 1;
    Landaut[i] = 0;
    Smax[i] = -1;
    Vmax[i] = -1;
    int32_t k = 0;
    for (float x : td) (*Td)[i][++k] = x;
  }
  static void Reactions(std::initializer_list<std::initializer_list<int32_t>> rows) {
    for (const auto& row : rows) {
      ++Nr;
      int32_t j = 0;
      for (int32_t nu : row) (*R)[Nr][++j] = nu;
    }
  }
  static void Grid(std::initializer_list<float> t, std::initializer_list<float> p) {
    for (float x : t) Lt[++Nlt] = x;
    for (float x : p) Lp[++Nlp] = x;
  }
  std::string Plot() {
    Ofile.Close();
    return kdtest::Readfile("kddr.txt");
  }
};

TEST(Printrinfo, TwoReactionsOnATwoByTwoGrid) {
  Lists l;
  Addsolution("ss", {"A", "B"});
  Addpure("c", "C");
  Lists::Reactions({{-1, 1, 0}, {-1, 0, 1}});
  Lists::Grid({640, 672}, {4, 8});
  Printrinfo();
  EXPECT_EQ(l.Plot(),
            "\n{\"A\",\"B\",\"C\"}\n"
            "{{-1,1,0},\n"
            "{-1,0,1}}\n\n"
            "{640.000,672.000}\n"
            "{4.000,8.000}\n"
            "{{{-19.000,-20.000},\n"
            "{-20.000,-21.000}\n"
            "},\n"
            "{{-311.000,-307.000},\n"
            "{-326.000,-322.000}\n"
            "}}\n");
  EXPECT_EQ(l.Screen(), "");
  EXPECT_EQ(l.Main(), "");
}

TEST(Printrinfo, OneReactionAtOneGridPoint) {
  Lists l;
  Addsolution("ss", {"A", "B"});
  Addsolution("cc", {"C", "D"});
  Lists::Reactions({{-1, 1, 0}});
  Lists::Grid({800.5f}, {6});
  Printrinfo();
  // 2 - 800.5/32 - 6/4 = -24.515625, shown with 3 decimals.
  EXPECT_EQ(l.Plot(),
            "\n{\"A\",\"B\",\"C\",\"D\"}\n"
            "{{-1,1,0}}\n\n"
            "{800.500}\n"
            "{6.000}\n"
            "{{{-24.516}\n"
            "}}\n");
}

TEST(Printrinfo, NoReactions) {
  Lists l;
  Addpure("a", "A");
  Lists::Grid({700}, {5});
  Printrinfo();
  EXPECT_EQ(l.Plot(), "\n{\"A\"}\n{}\n\n{700.000}\n{5.000}\n{}\n");
}

TEST(Printrinfo, NothingWithoutBothSwitches) {
  struct Case {
    bool makeo;
    Yesnoask rmath;
  };
  for (const Case& k : {Case{false, Yes}, Case{true, No}, Case{true, Ask}}) {
    Lists l;
    Addsolution("ss", {"A", "B"});
    Lists::Reactions({{-1, 1, 0}});
    Lists::Grid({640}, {4});
    Controlio.makeo = k.makeo;
    Control1.rmath = k.rmath;
    // With no dG to compute, a call would stop the run on a temperature of 0.
    Lt[1] = 0;
    Printrinfo();
    EXPECT_EQ(l.Plot(), "");
    EXPECT_EQ(l.Screen(), "");
  }
}

}  // namespace
}  // namespace kd
