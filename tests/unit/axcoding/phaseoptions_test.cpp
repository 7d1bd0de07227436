/*
 * Tests how end-member options are read. Getoption maps option words to codes, and the fields each
 * option carries land in pure-phase records or in an Endmemberrecord. Pure phases are read through
 * a whole section with Section::Run. Solution end-member options are read directly by
 * Reademoptions in the Emoptions fixture, which opens the datafile and starts the token stream
 * first. Rational and real values end as integer coefficients over one shared divisor.
 */
#include "axcoding/phaseoptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axcoding/axtest.h"
#include "axcoding/phasesection.h"

namespace kd {
namespace {

using kdtest::Section;

// Reads the options of an end-member named name of a phase with nvar
// variables from the words given; the words end with a name that is no option.
struct Emoptions {
  Section s;
  Endmemberrecord em;
  int status = -1;
  Emoptions(const std::string& name, const std::string& words, int32_t nvar = 2)
      : s(words + " next\n*\n") {
    em.emname = name;
    // Open and Reademoptions run under Stopstatus so that a fatal stop is caught; status becomes
    // -1 when reading returns normally.
    status = kdtest::Stopstatus([&] {
      s.Open();
      Reademoptions(em, nvar);
    });
  }
};

// Matching is case sensitive, so "dqf" and "Make" give 0. "unlandau" also gives 0, since it is a
// word read inside DQF.
TEST(Getoption, WordsAndCodes) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"gamma", 1}, {"bulk", 2},    {"DQF", 3},  {"make", 4}, {"check", 5},
      {"thermo", 6}, {"exclude", 7}, {"dqf", 0}, {"Make", 0}, {"unlandau", 0}};
  for (const auto& [word, code] : cases) EXPECT_EQ(Getoption(word), code) << word;
}

// Recipes are scaled over a common divisor: 1/2 1/3 1/6 gives makediv 6 with 3, 2, 1, and 0.25 and
// 3 give makediv 4 with 1 and 12. Code 4 acts like the word make, and the same name (py) may
// appear twice. Na+ and Cl- at 1/2 each record charges 1 and 1.
TEST(Pureoptions, MakeRecipes) {
  Section s(
      "a1 1 a1 make 1 q 1\n"
      "a2 1 a2 4 3 py 1/2 alm 1/3 gr 1/6\n"
      "a3 1 a3 make 2 py 0.25 py 3\n"
      "a4 1 a4 make 2 Na+ 1/2 Cl- 1/2\n"
      "*\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  const Purephaserecord& a1 = (*Prec0)[1];
  EXPECT_EQ(a1.nmake, 1);
  EXPECT_EQ(a1.makediv, 1);
  EXPECT_EQ(a1.makecoef[1], 1);
  const Purephaserecord& a2 = (*Prec0)[2];
  EXPECT_EQ(a2.nmake, 3);
  EXPECT_EQ(a2.makediv, 6);
  EXPECT_EQ(a2.makecoef[1], 3);
  EXPECT_EQ(a2.makecoef[2], 2);
  EXPECT_EQ(a2.makecoef[3], 1);
  EXPECT_EQ(a2.makename[3], "gr");
  const Purephaserecord& a3 = (*Prec0)[3];
  EXPECT_EQ(a3.makediv, 4);
  EXPECT_EQ(a3.makecoef[1], 1);
  EXPECT_EQ(a3.makecoef[2], 12);
  const Purephaserecord& a4 = (*Prec0)[4];
  EXPECT_EQ(a4.charge1, 1);
  EXPECT_EQ(a4.charge2, 1);
}

// With thermo, the end-member name need not be in the dataset, and nmake is set to -1.
TEST(Pureoptions, ThermoAcceptsAnyName) {
  Section s("notinset 1 notinset thermo\n*\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_EQ((*Prec0)[1].nmake, -1);
}

TEST(Pureoptions, DqfWithAndWithoutUnlandau) {
  // unlandau before the numbers clears landau for the first phase. The DQF a, b and c are taken in
  // that order, and 1/2 gives 0.5.
  Section s("a 1 ky DQF unlandau 1 2 3 b 1 sill 3 -1.5 0.25 1/2\n*\n");
  ASSERT_EQ(s.Run(), -1) << s.Screen();
  EXPECT_FALSE((*Prec0)[1].landau);
  EXPECT_EQ((*Prec0)[1].dqfb, 2.0f);
  EXPECT_TRUE((*Prec0)[2].landau);
  EXPECT_EQ((*Prec0)[2].dqfa, -1.5f);
  EXPECT_EQ((*Prec0)[2].dqfb, 0.25f);
  EXPECT_EQ((*Prec0)[2].dqfc, 0.5f);
}

TEST(Pureoptions, Stops) {
  struct Case {
    const char* text;
    const char* where;
    const char* what;
  };
  // The pure-phase reader refuses gamma, bulk, check and the codes 7 and 9 with one message. make
  // needs between 1 and 5 end-members, and a compound must be two charged species in mean form
  // with balanced charge.
  const std::vector<Case> cases = {
      {"a 1 ky gamma", "reading", "wrong code for additional info for ky"},
      {"a 1 ky bulk", "reading", "wrong code for additional info for ky"},
      {"a 1 ky check 1", "reading", "wrong code for additional info for ky"},
      {"a 1 ky 7", "reading", "wrong code for additional info for ky"},
      {"a 1 ky 9", "reading", "wrong code for additional info for ky"},
      {"a 1 a make 0", "setup phases", "too few end-members to construct a"},
      {"a 1 a make 6", "setup phases", "too many end-members to construct a (max = 5) "},
      {"a 1 a make 2 py 1/11 alm 1/13", "li2si", "longint -> shortint conversion failed"},
      {"a 1 a make 1 kyanite 1", "reading", "kyanite not in \"kdds.txt\""},
      {"a 1 a make 1 1 1", "reading",
       "expecting a name; got: 1 - names of end-members to construct a"},
      {"a 1 a make 1 ky x", "reading",
       "expecting a rational (4); got: x - coeffs of end-members to construct a"},
      {"a 1 a DQF 1 2", "reading", "unexpected end of input: c in a+bT+cP in DQF term fora"},
      {"a 1 a DQF unlandau x", "reading",
       "expecting a single (1); got: x - a in a+bT+cP in DQF term fora"},
      {"a 1 a make 2 Ca++ 1/3 Cl- 2/3", "setupphases", "compound not in mean form"},
      {"a 1 a make 2 Ca++ 1/2 Cl- 1/2", "setupphases", "compound not charged-balanced"},
      {"a 1 a make 2 Na+ 1/2 q 1/2", "setupphases", "all species in a compound must be charged"},
      {"a 1 a make 3 q 1 Na+ 1 Cl- 1", "setupphases",
       "must be just 2 charged species in a compound"},
      // Coefficients that pass the reader but whose scaled values leave 32 bits.
      {"a 1 a make 2 py 2147483646 alm 1/2", "setup phases", "make coefficient too large for a"},
  };
  for (const Case& c : cases) {
    // Each case gets its own Section, so the globals reset between cases.
    Section s(std::string(c.text) + "\n*\n");
    EXPECT_EQ(s.Run(), Statusfatal) << c.text;
    EXPECT_TRUE(s.Bombedwith(c.where, c.what)) << c.text << "\n" << s.Screen();
  }
}

TEST(Endmemberoptions, AcceptedCodesAndFields) {
  // With nvar 2, the first check takes 1 and 1/2. The 5 that follows is read as the code for
  // check, and its 0 -1/3 replace the first values, giving divisor 3 with 0 and -1.
  Emoptions o("py", "gamma bulk 6 DQF unlandau 1 2 3 exclude check 1 1/2 5 0 -1/3");
  ASSERT_EQ(o.status, -1) << o.s.Screen();
  EXPECT_FALSE(o.em.landau);
  EXPECT_EQ(o.em.dqfa, 1.0f);
  EXPECT_EQ(o.em.dqfc, 3.0f);
  EXPECT_TRUE(o.em.excluded);
  // The second check replaces the first.
  EXPECT_EQ(o.em.checkdiv, 3);
  EXPECT_EQ(o.em.checkx[1], 0);
  EXPECT_EQ(o.em.checkx[2], -1);
  EXPECT_EQ(o.em.nmake, 0);
  EXPECT_EQ(Curtoken, "next");
}

TEST(Endmemberoptions, CheckValuesScaledByTheirDivisor) {
  // With nvar 3, the values 1/2, 1/3 and 0.25 share divisor 12 and become 6, 4 and 3.
  Emoptions o("py", "check 1/2 1/3 0.25", 3);
  ASSERT_EQ(o.status, -1) << o.s.Screen();
  EXPECT_EQ(o.em.checkdiv, 12);
  EXPECT_EQ(o.em.checkx[1], 6);
  EXPECT_EQ(o.em.checkx[2], 4);
  EXPECT_EQ(o.em.checkx[3], 3);
}

TEST(Endmemberoptions, NoOptionsLeavesTheDefaults) {
  // With no words, reading stops at "next" at once. landau stays on, there is no check or recipe,
  // and nothing is excluded.
  Emoptions o("py", "");
  ASSERT_EQ(o.status, -1) << o.s.Screen();
  EXPECT_TRUE(o.em.landau);
  EXPECT_EQ(o.em.checkdiv, 0);
  EXPECT_EQ(o.em.nmake, 0);
  EXPECT_FALSE(o.em.excluded);
}

TEST(Endmemberoptions, CompoundsInMeanForm) {
  // Ca++ 1/3 Cl- 2/3 is in mean form, with charges 2 and 1, makediv 3 and Cl- at 2. The following
  // check 1 0 gets its own divisor of 1.
  Emoptions nacl("nacl", "make 2 Na+ 1/2 Cl- 1/2");
  ASSERT_EQ(nacl.status, -1) << nacl.s.Screen();
  EXPECT_EQ(nacl.em.charge1, 1);
  EXPECT_EQ(nacl.em.charge2, 1);
  // Check values read after the recipe do not disturb its coefficients.
  Emoptions cacl("cacl", "make 2 Ca++ 1/3 Cl- 2/3 check 1 0");
  ASSERT_EQ(cacl.status, -1) << cacl.s.Screen();
  EXPECT_EQ(cacl.em.charge1, 2);
  EXPECT_EQ(cacl.em.charge2, 1);
  EXPECT_EQ(cacl.em.makediv, 3);
  EXPECT_EQ(cacl.em.makecoef[2], 2);
  EXPECT_EQ(cacl.em.checkdiv, 1);
}

TEST(Endmemberoptions, Stops) {
  struct Case {
    const char* name;
    const char* words;
    const char* where;
    const char* what;
  };
  // A charged name such as H+ may not be an end-member, and a name outside the dataset stops
  // before any option is read. The last case supplies one check value, so "next" arrives where the
  // second rational is expected.
  const std::vector<Case> cases = {
      {"py", "8", "setup phases", "wrong code in info for py"},
      {"py", "make 0", "setup phases", "too few  end-members to construct py"},
      {"py", "make 6", "setup phases", "too many  end-members to construct py (max = 5) "},
      {"cacl", "make 2 Ca++ 1/2 Cl- 1/2", "setupphases", "compound not charged-balanced"},
      {"cacl", "make 2 Ca++ 1/2 Cl- 1/3", "setupphases", "compound not in mean form"},
      {"H+", "", "setupphases", "charged species not allowed as end-members"},
      {"xx", "", "reading", "xx not in \"kdds.txt\""},
      {"py", "check 2147483646 1/2", "setup phases", "check value too large for py"},
      {"py", "check 1", "reading",
       "expecting a rational (4); got: next - coeffs in x defining pure end-members for py"},
  };
  for (const Case& c : cases) {
    Emoptions o(c.name, c.words);
    EXPECT_EQ(o.status, Statusfatal) << c.words;
    EXPECT_TRUE(o.s.Bombedwith(c.where, c.what)) << c.words << "\n" << o.s.Screen();
  }
}

}  // namespace
}  // namespace kd
