/*
 * Tests for Readcontrol1, the reader of solution-phase script lines, run through
 * kdtest::Scriptfixture, whose Read runs a reader over a script text and whose Screen returns what
 * was printed. Choicewords takes a snapshot of every yes/no/ask word in Controlg and Control1, and
 * Changes compares two snapshots, so a test can name exactly which words a script moved. Problem
 * lines are gathered under one heading and reported as the keyword followed by one of three fixed
 * texts. Besides choice words, the tests cover chemical potentials, isopleths, excess and omit
 * lists, variance, projection planes, and the setbulk and rbi composition lines, some of whose
 * counts outlast one script.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "control/controlrecords.h"
#include "control/controltest.h"
#include "control/diagramscript.h"

namespace kd {
namespace {

using Script1test = kdtest::Scriptfixture;

// Printed once, before the first problem line of a script.
const std::string Heading = "\nScript problems\n";

// Builds one problem line: an opening quote, the keyword, then a text that begins with the closing
// quote. Report("foo", Unknown) is therefore the quoted keyword, " unrecognised" and a newline.
std::string Report(const std::string& keyword, const std::string& text) { return "\"" + keyword + text + "\n"; }
const char* const Noinfo = "\" not followed by any info (default used)";
const char* const Incorrect = "\" followed by incorrect info";
const char* const Unknown = "\" unrecognised";

// Every choice word of the records a solution-phase script fills, by name.
std::map<std::string, Yesnoask> Choicewords() {
  // The map stores each word by value, so a snapshot stays as it was when the records change
  // later.
  const Controlgrecord& g = Controlg;
  const Control1record& c = Control1;
  return {
      {"defsdaparams", g.defsdaparams}, {"usedefsda", g.usedefsda}, {"setTwindow", g.setTwindow},
      {"setPwindow", g.setPwindow}, {"setTinterval", g.setTinterval},
      {"setPinterval", g.setPinterval}, {"calctatp", g.calctatp}, {"modesbynle", c.modesbynle},
      {"nlerehelp", c.nlerehelp}, {"seta", c.seta}, {"lnarange", c.lnarange}, {"setmu", c.setmu},
      {"setmuaxes", c.setmuaxes}, {"setiso", c.setiso}, {"setmodeiso", c.setmodeiso},
      {"zeromodeiso", c.zeromodeiso}, {"startguess", c.startguess}, {"onebyone", c.onebyone},
      {"calcsdnle", c.calcsdnle}, {"allphases", c.allphases}, {"fluidexcess", c.fluidexcess},
      {"setexcess", c.setexcess}, {"setvar", c.setvar}, {"moreprec", c.moreprec},
      {"omitr", c.omitr}, {"omit", c.omit}, {"setproject", c.setproject}, {"project", c.project},
      {"pseudosection", c.pseudosection}, {"setbulk", c.setbulk}, {"splitbulk", c.splitbulk},
      {"onebulk", c.onebulk}, {"nomodeinfo", c.nomodeinfo}, {"projcomp", c.projcomp},
      {"projallcomp", c.projallcomp}, {"allr", c.allr}, {"setetl", c.setetl}, {"fifi", c.fifi},
      {"exbuff", c.exbuff}, {"lsqds", c.lsqds}, {"oldmethod", c.oldmethod}, {"calcg", c.calcg},
      {"pelmo", c.pelmo}, {"dogmin", c.dogmin}, {"onedog", c.onedog}, {"calcrho", c.calcrho},
      {"calcv", c.calcv}, {"calch", c.calch}, {"calcs", c.calcs}, {"rhosolids", c.rhosolids},
      {"calcah2o", c.calcah2o}, {"calcmu", c.calcmu}, {"incthermo", c.incthermo},
      {"incnler", c.incnler}, {"incax", c.incax}, {"gmath", c.gmath}, {"rmath", c.rmath},
      {"cmath", c.cmath}, {"txmath", c.txmath}, {"smath", c.smath}, {"xinsmath", c.xinsmath},
      {"tabsmath", c.tabsmath}, {"plotvex", c.plotvex}, {"noeinfo", c.noeinfo},
      {"printguessform", c.printguessform}, {"printbulkinfo", c.printbulkinfo}, {"rbi", c.rbi}};
}

// The words of now that differ from before, as "name=value ...".
std::string Changes(const std::map<std::string, Yesnoask>& before, const std::map<std::string, Yesnoask>& now) {
  std::string changed;
  // at() throws for a name that before lacks; both maps come from Choicewords, so their keys
  // always match.
  for (const auto& [name, value] : now)
    if (before.at(name) != value) changed += name + "=" + std::to_string(value) + " ";
  return changed;
}

// A keyword that only answers a question in advance sets the choice word of
// its own name to the line's word, none meaning yes, and leaves every other
// choice word as the script found it; "pseudo" is another name of
// "pseudosection".
TEST_F(Script1test, ChoiceKeywordsSetTheirOwnWordAndNoOther) {
  // Every keyword here stands for a choice word of the same name, except pseudo.
  const char* const keywords[] = {
      "calcg", "calch", "calcv", "calcs", "calcrho", "rhosolids", "calcah2o", "calcmu", "calctatp",
      "calcsdnle", "rmath", "gmath", "cmath", "txmath", "smath", "xinsmath", "tabsmath", "plotvex",
      "noeinfo", "nlerehelp", "moreprec", "modesbynle", "zeromodeiso", "onebyone", "project",
      "projcomp", "projallcomp", "pseudosection", "pseudo", "splitbulk", "onebulk", "nomodeinfo",
      "allr", "omitr", "allphases", "fluidexcess", "lsqds", "defsdaparams", "usedefsda", "pelmo",
      "dogmin", "onedog", "oldmethod", "printguessform", "printbulkinfo", "incthermo", "incax",
      "incnler"};
  // A missing word counts as yes, and the three explicit words give Yes, No and Ask.
  const std::pair<const char*, Yesnoask> choices[] = {{"", Yes}, {" yes", Yes}, {" no", No}, {" ask", Ask}};
  // An empty first read gives the reset records, and fresh holds them as the baseline for every
  // case.
  Read(Readcontrol1, "");
  const std::map<std::string, Yesnoask> fresh = Choicewords();
  for (const std::string keyword : keywords) {
    const std::string word = keyword == "pseudo" ? "pseudosection" : keyword;
    ASSERT_EQ(fresh.count(word), 1u) << keyword;
    for (const auto& [text, value] : choices) {
      // Each read starts from that reset state, so only this line's effect is compared. Comparing
      // change lists rather than whole maps shows any extra word that moved.
      Read(Readcontrol1, keyword + text + "\n");
      std::map<std::string, Yesnoask> expected = fresh;
      expected[word] = value;
      EXPECT_EQ(Changes(fresh, Choicewords()), Changes(fresh, expected)) << keyword << text;
    }
  }
  EXPECT_EQ(Screen(), "");
}

TEST_F(Script1test, AcceptedKeywordsChangeNothing) {
  Read(Readcontrol1, "");
  const std::map<std::string, Yesnoask> before = Choicewords();
  // These keywords are accepted without a problem report and move no choice word.
  Read(Readcontrol1, "ptmath\nusebogus no\nfluidpresent\nsetallcomps ask\nreadguess\n");
  EXPECT_EQ(Screen(), "");
  EXPECT_EQ(Changes(before, Choicewords()), "");
  // A default-constructed record is the reference for rmath and allphases as well.
  Control1record fresh;
  EXPECT_EQ(Control1.rmath, fresh.rmath);
  EXPECT_EQ(Control1.allphases, fresh.allphases);
}

TEST_F(Script1test, InfolevelReports) {
  // A bare infolevel is reported as having no info and keeps 1, and 200 is reported as incorrect.
  // A word such as yes is passed over silently, and a bare calctype is reported like a bare
  // infolevel.
  struct {
    const char* script;
    int32_t infolevel;
    std::string screen;
  } cases[] = {
      {"infolevel\n", 1, Heading + Report("infolevel", Noinfo) + "\n"},
      {"infolevel 200\n", 1, Heading + Report("infolevel", Incorrect) + "\n"},
      {"infolevel yes\n", 1, ""},
      {"infolevel 3\n", 3, ""},
      {"calctype\n", 1, Heading + Report("calctype", Noinfo) + "\n"},
  };
  for (const auto& c : cases) {
    // Empties the collected output so each case's screen is compared on its own.
    Clearscreen();
    Read(Readcontrol1, c.script);
    EXPECT_EQ(Control1.infolevel, c.infolevel) << c.script;
    EXPECT_EQ(Screen(), c.screen) << c.script;
  }
  Read(Readcontrol1, "calctype 4\n");
  EXPECT_EQ(Controlg.calctype, 4);
}

TEST_F(Script1test, UnrecognisedLinesShareOneHeading) {
  // Two unknown keywords give two report lines under a single heading and one closing blank line.
  Read(Readcontrol1, "foo 1\nprintcov\n");
  EXPECT_EQ(Screen(), Heading + Report("foo", Unknown) + Report("printcov", Unknown) + "\n");
}

TEST_F(Script1test, ProblemsReachTheMainOutputAndLogWhenOpen) {
  Out.Bind("kdo.txt");
  Out.Create();
  Logfile.Bind("kdlog.txt");
  Logfile.Create();
  // With the main output and log open as well as the screen, the same report text reaches both
  // files.
  Whatsopen = Toscreen + Tomain + Tolog;
  Read(Readcontrol1, "bogus\n");
  // The files are closed before their text is read back.
  Out.Close();
  Logfile.Close();
  std::string expected = Heading + Report("bogus", Unknown) + "\n";
  EXPECT_EQ(kdtest::Readfile("kdo.txt"), expected);
  EXPECT_EQ(kdtest::Readfile("kdlog.txt"), expected);
}

TEST_F(Script1test, EndLineBeginsWithAnAsterisk) {
  // A line whose first character is an asterisk ends the script, so calcv after it keeps 1.
  Read(Readcontrol1, "calcg\n*stop here\ncalcv\n");
  EXPECT_EQ(Control1.calcg, 0);
  EXPECT_EQ(Control1.calcv, 1);
}

TEST_F(Script1test, ModeInvertsItsChoice) {
  // mode sets nomodeinfo with yes and no swapped: a bare mode or mode yes gives 1, mode no gives
  // 0, and ask stays 2.
  const std::pair<const char*, Yesnoask> cases[] = {{"mode\n", 1}, {"mode yes\n", 1}, {"mode no\n", 0}, {"mode ask\n", 2}};
  for (const auto& [line, value] : cases) {
    Read(Readcontrol1, line);
    EXPECT_EQ(Control1.nomodeinfo, value) << line;
  }
}

TEST_F(Script1test, ExbuffAndFifiNeedAnH2OCO2Fluid) {
  // With a pure H2O fluid both words end at 1 whatever the line says; with Fluidphase the line's
  // words apply, giving exbuff 0 and fifi 2.
  Fluidtype = Fluidh2o;
  Read(Readcontrol1, "exbuff\nfifi ask\n");
  EXPECT_EQ(Control1.exbuff, 1);
  EXPECT_EQ(Control1.fifi, 1);
  Fluidtype = Fluidphase;
  Read(Readcontrol1, "exbuff\nfifi ask\n");
  EXPECT_EQ(Control1.exbuff, 0);
  EXPECT_EQ(Control1.fifi, 2);
}

TEST_F(Script1test, MakepsAndMakeoStayForTheRun) {
  // makeps and makeo are plain bools. ask and no give false, a bare keyword or yes gives true, and
  // an empty script leaves them as they were.
  Controlio.makeps = true;
  Read(Readcontrol1, "makeps ask\nmakeo no\n");
  EXPECT_FALSE(Controlio.makeps);
  EXPECT_FALSE(Controlio.makeo);
  Read(Readcontrol1, "");
  EXPECT_FALSE(Controlio.makeps);
  EXPECT_FALSE(Controlio.makeo);
  Read(Readcontrol1, "makeps\nmakeo yes\n");
  EXPECT_TRUE(Controlio.makeps);
  EXPECT_TRUE(Controlio.makeo);
}

TEST_F(Script1test, SetmuTakesWholePairs) {
  // Only whole name-value pairs are taken, so the trailing O2 is dropped; the accepted value is
  // echoed with two decimals.
  Read(Readcontrol1, "setmu H2O -250.5 O2\n");
  EXPECT_EQ(Control1.setmu, 0);
  EXPECT_EQ(Nmunames, 1);
  EXPECT_EQ(Nmu, 1);
  EXPECT_EQ(Munames[1], "H2O");
  EXPECT_EQ(Fixedmus[1], -250.5);
  EXPECT_EQ(Screen(), "mu(H2O) =    -250.50\n");

  Clearscreen();
  // A value that is not a number leaves no pair, so setmu stays 1 and nothing is echoed.
  Read(Readcontrol1, "setmu H2O x\n");
  EXPECT_EQ(Control1.setmu, 1);
  EXPECT_EQ(Nmunames, 0);
  EXPECT_EQ(Nmu, 0);
  EXPECT_EQ(Screen(), "");

  // Two pairs give Nmu 2; setmuaxes with a single name is not accepted and stays 1.
  Read(Readcontrol1, "setmu a 1 b 2\nsetmuaxes q\n");
  EXPECT_EQ(Nmu, 2);
  EXPECT_EQ(Control1.setmuaxes, 1);
}

TEST_F(Script1test, SetmuaxesAndSetmuzeroEchoOnTheScreen) {
  // Two axis names and two zero values give Nmu 2, and both pairs are echoed, one line each.
  Read(Readcontrol1, "setmuaxes H2O CO2\nsetmuzero -300 -400.25\n");
  EXPECT_EQ(Control1.setmuaxes, 0);
  EXPECT_EQ(Nmu, 2);
  EXPECT_EQ(Muaxisx, "H2O");
  EXPECT_EQ(Muaxisy, "CO2");
  EXPECT_EQ(Muzerox, -300);
  EXPECT_EQ(Muzeroy, -400.25);
  EXPECT_EQ(Screen(), "mu axes:    H2O   CO2\nmu zeros:    -300.00   -400.25\n");
  // Reset by the next script.
  Read(Readcontrol1, "");
  EXPECT_TRUE(Muaxisx.empty());
  EXPECT_EQ(Muzerox, 0);
  EXPECT_EQ(Nmu, 0);
}

TEST_F(Script1test, MoreChemicalPotentialsThanFitAreLeftOut) {
  std::string line = "setmu";
  // Seventeen pairs are more than fit, so the whole line is refused rather than cut short.
  for (int i = 1; i <= 17; ++i) line += " m" + std::to_string(i) + " " + std::to_string(i);
  Read(Readcontrol1, line + "\n");
  EXPECT_EQ(Screen(), Heading + Report("setmu", Incorrect) + "\n");
  EXPECT_EQ(Control1.setmu, 1);
  EXPECT_EQ(Nmunames, 0);
  EXPECT_EQ(Nmu, 0);
}

TEST_F(Script1test, IsoplethsAndTieLine) {
  // The second setiso value is held as the float 0.5f. setmodeiso takes ask before its phase name,
  // setetl keeps its second name in etlname2, and seta puts its name in Lnaname.
  Read(Readcontrol1,
       "setiso x(g) 0.1 0.5 0.1\nsetmodeiso ask g 0 1\nsetetl g ky\nseta H2O\n");
  EXPECT_EQ(Control1.setiso, 0);
  EXPECT_EQ(Control1.isoname, "x(g)");
  EXPECT_EQ(Control1.isovalues[2], double(0.5f));
  EXPECT_EQ(Control1.setmodeiso, 2);
  EXPECT_EQ(Control1.modeisoname, "g");
  EXPECT_EQ(Control1.modeisovalues[2], 0);
  EXPECT_EQ(Control1.etlname2, "ky");
  EXPECT_EQ(Control1.seta, 0);
  EXPECT_EQ(Lnaname, "H2O");
  EXPECT_EQ(Screen(), "");
}

TEST_F(Script1test, ExcessAndOmitLists) {
  // Both excess names are stored, while omit keeps nine of the eleven names given.
  Read(Readcontrol1, "setexcess q ky\nomit a b c d e f g h i j k\n");
  EXPECT_EQ(Control1.nexcess, 2);
  EXPECT_EQ(Control1.nomit, 9);
  EXPECT_EQ(Control1.omitnames[9], "i");
  // A bare setexcess sets yes with no names. ignore acts as omit, so no gives omit 1, and
  // omitnames still holds the earlier "a" rather than x.
  Read(Readcontrol1, "setexcess\nignore no x\n");
  EXPECT_EQ(Control1.setexcess, 0);
  EXPECT_EQ(Control1.nexcess, 0);
  EXPECT_EQ(Control1.omit, 1);
  EXPECT_EQ(Control1.omitnames[1], "a");
}

TEST_F(Script1test, SetvarNamesTheVariance) {
  // divariant gives Variance 2 and sextivariant 6, and setvariance is taken as setvar. A bare
  // setvar sets 1, and an unknown word such as bivariant is reported and leaves Variance at 6.
  Read(Readcontrol1, "setvar divariant\n");
  EXPECT_EQ(Variance, 2);
  EXPECT_EQ(Control1.setvar, 0);
  Read(Readcontrol1, "setvariance ask sextivariant\n");
  EXPECT_EQ(Variance, 6);
  EXPECT_EQ(Control1.setvar, 2);
  Read(Readcontrol1, "setvar\n");
  EXPECT_EQ(Control1.setvar, 1);
  Read(Readcontrol1, "setvar bivariant\n");
  EXPECT_EQ(Control1.setvar, 1);
  EXPECT_EQ(Variance, 6);
  EXPECT_EQ(Screen(), Heading + Report("setvar", Incorrect) + "\n");
}

TEST_F(Script1test, VarstartIsPassedOverInSilence) {
  // After a script whose varstart lines carry no usable number, varstart is 2, and none of those
  // lines is reported.
  Read(Readcontrol1, "varstart 5\n");
  EXPECT_EQ(Control1.varstart, 5);
  Read(Readcontrol1, "varstart\nvarstart x\nvarstart 300\n");
  EXPECT_EQ(Control1.varstart, 2);
  EXPECT_EQ(Screen(), "");
}

TEST_F(Script1test, WindowKeywordsReportWrongNumbers) {
  // A one-number setTwindow is reported, yet its choice word reads 0; the two-number setPwindow
  // stores 2 as Plow.
  Read(Readcontrol1, "setTwindow 500\nsetPwindow 2 8\n");
  EXPECT_EQ(Screen(), Heading + Report("setTwindow", Incorrect) + "\n");
  EXPECT_EQ(Controlg.setTwindow, 0);
  EXPECT_EQ(Plow, 2);
}

TEST_F(Script1test, ProjectionPlane) {
  // The first row fixes three values per row. The ky row's extra value does not stop it being
  // stored, while the two-value ab row is reported and leaves setproject at 1.
  Read(Readcontrol1, "setproject q 1 0 0\nsetproject ky 0 1 0 5\nsetproject ab 1/2 1/2\n");
  EXPECT_EQ(Nprojplane, 2);
  EXPECT_EQ(Control1.projcount, 3);
  EXPECT_EQ(Control1.projlines, 2);
  EXPECT_EQ(Projnames[2], "ky");
  EXPECT_EQ(Projplane[2][2], 1.0f);
  EXPECT_EQ(Control1.setproject, 1);
  EXPECT_EQ(Screen(), Heading + Report("setproject", Incorrect) + "\n");
}

TEST_F(Script1test, ProjectionPlaneCapacities) {
  std::string script;
  // Nine rows are one more than the eight planes kept, so the ninth is reported while setproject
  // stays 0.
  for (int i = 1; i <= 9; ++i) script += "setproject p" + std::to_string(i) + " 1 2\n";
  Read(Readcontrol1, script);
  EXPECT_EQ(Nprojplane, 8);
  EXPECT_EQ(Control1.setproject, 0);
  EXPECT_EQ(Screen(), Heading + Report("setproject", Incorrect) + "\n");

  Clearscreen();
  std::string line = "setproject big";
  // A single row of seventeen numbers is refused outright, leaving no plane.
  for (int i = 1; i <= 17; ++i) line += " 1";
  Read(Readcontrol1, line + "\n");
  EXPECT_EQ(Nprojplane, 0);
  EXPECT_EQ(Control1.setproject, 1);
  EXPECT_EQ(Screen(), Heading + Report("setproject", Incorrect) + "\n");
}

TEST_F(Script1test, TwoBulkLinesMakeARange) {
  // Each row is scaled to sum to 100, so 1 1 2 becomes 25 25 50 and 2 1 1 becomes 50 25 25; the
  // two rows are the ends of the range, and Ncomp is 101.
  Read(Readcontrol1, "setbulk 1 1 2\nsetbulk 2 1 1\n");
  EXPECT_EQ(Ncomp, 101);
  EXPECT_EQ(Control1.setbulk, 0);
  EXPECT_EQ(Control1.bulkcount, 3);
  EXPECT_EQ(Comp1[1], 25);
  EXPECT_EQ(Comp1[3], 50);
  EXPECT_EQ(Comp2[1], 50);
  EXPECT_EQ(Comp2[2], 25);
  // The row length survives into the next script.
  Read(Readcontrol1, "");
  EXPECT_EQ(Control1.bulkcount, 3);
  EXPECT_EQ(Ncomp, 0);
}

TEST_F(Script1test, BulkLineFailures) {
  // A row summing to 0, a one-number row and a seventeen-number row are each reported, and none of
  // them gives a composition.
  Read(Readcontrol1, "setbulk 0 0\n");
  EXPECT_EQ(Control1.setbulk, 1);
  EXPECT_EQ(Screen(), Heading + Report("setbulk", Incorrect) + "\n");
  Clearscreen();
  Read(Readcontrol1, "setbulk 1\n");
  EXPECT_EQ(Control1.setbulk, 1);
  EXPECT_EQ(Ncomp, 0);
  EXPECT_EQ(Screen(), Heading + Report("setbulk", Incorrect) + "\n");
  Clearscreen();
  std::string line = "setbulk";
  for (int i = 1; i <= 17; ++i) line += " 1";
  Read(Readcontrol1, line + "\n");
  EXPECT_EQ(Ncomp, 0);
  EXPECT_EQ(Screen(), Heading + Report("setbulk", Incorrect) + "\n");
}

TEST_F(Script1test, BulkInfoBlockMixesCompositions) {
  // The first line gives weights 1 and 3, and the next two are compositions scaled to 100. The mix
  // is 0.25·(50,50) + 0.75·(0,100) = (12.5, 87.5), a single composition of two entries.
  Read(Readcontrol1, "rbi yes 1 3\nrbi 1 1\nrbi 0 2\n");
  EXPECT_EQ(Comp1[1], 12.5);
  EXPECT_EQ(Comp1[2], 87.5);
  EXPECT_EQ(Ncomp, 1);
  EXPECT_EQ(Control1.setbulk, 0);
  EXPECT_EQ(Control1.rbi, 0);
  EXPECT_EQ(Control1.bulkcount, 2);
  EXPECT_EQ(Screen(), "");
  // After a completed block later rbi lines only store their choice.
  Read(Readcontrol1, "readbulkinfo 1 1\nreadbulkinfo 2 2\nreadbulkinfo 4 4\nrbi ask 9 9\n");
  EXPECT_EQ(Control1.rbi, 2);
  EXPECT_EQ(Comp1[1], 50);
  EXPECT_EQ(Screen(), "");
}

TEST_F(Script1test, BulkInfoFailures) {
  // The zero weights are reported; the next rbi line still leaves rbi 0 and Ncomp 1.
  Read(Readcontrol1, "rbi 0 0\nrbi 1 1\n");
  EXPECT_EQ(Control1.rbi, 0);
  EXPECT_EQ(Ncomp, 1);
  EXPECT_EQ(Screen(), Heading + Report("rbi", Incorrect) + "\n");
  Clearscreen();
  // A no line starts no block, so its numbers and the following line give no composition and
  // nothing is reported.
  Read(Readcontrol1, "rbi no 1 1\nrbi 1 1\n");
  EXPECT_EQ(Control1.rbi, 0);
  EXPECT_EQ(Ncomp, 0);
  EXPECT_EQ(Screen(), "");
}

TEST_F(Script1test, BulkInfoAfterBulkLinesIsLeftOut) {
  // Once setbulk lines have given the composition, a later rbi line is refused and Comp1 keeps the
  // setbulk values.
  Read(Readcontrol1, "setbulk 1 1 2\nsetbulk 2 1 1\nrbi 1 2 3\n");
  EXPECT_EQ(Ncomp, 101);
  EXPECT_EQ(Control1.rbi, 1);
  EXPECT_EQ(Control1.setbulk, 0);
  EXPECT_EQ(Comp1[1], 25);
  EXPECT_EQ(Screen(), Heading + Report("rbi", Incorrect) + "\n");
  Clearscreen();
  Read(Readcontrol1, "setbulk 1 1\nrbi 1 3\n");
  EXPECT_EQ(Ncomp, 1);
  EXPECT_EQ(Comp1[1], 50);
  EXPECT_EQ(Screen(), Heading + Report("rbi", Incorrect) + "\n");
}

TEST_F(Script1test, BulkLineIsLeftOutOnlyWhileABulkInfoBlockExpectsLines) {
  struct {
    const char* script;
    int32_t ncomp, setbulk;
    double comp1, comp2;
    std::string screen;
  } cases[] = {
      // weights only: Comp1 is cleared and no composition length is known yet
      {"rbi 1 1\nsetbulk 5 5\n", 1, 1, 0, 0, Heading + Report("setbulk", Incorrect) + "\n"},
      // inside a block, which still completes
      {"rbi 1 3\nrbi 1 1\nsetbulk 5 5\nrbi 0 2\n", 1, 0, 12.5, 0, Heading + Report("setbulk", Incorrect) + "\n"},
      // after a completed block the line gives the second composition
      {"rbi 1 1\nrbi 1 1\nrbi 1 3\nsetbulk 1 3\n", 101, 0, 37.5, 25, ""},
      // after a block abandoned by a "no" line: the composition length is the block's
      {"rbi 1 1\nrbi 1 3\nrbi no\nsetbulk 1 3\n", 101, 0, 12.5, 25, ""},
      // after a block abandoned at a composition line that sums to 0
      {"rbi 1 1\nrbi 0 0\nsetbulk 1 3\n", 101, 0, 0, 25, Heading + Report("rbi", Incorrect) + "\n"},
      // after a failed weights line no composition length is known: Comp2 keeps
      // what it held, yet the line counts as the second composition
      {"rbi 0 0\nsetbulk 5 5\n", 101, 0, 0, 0, Heading + Report("rbi", Incorrect) + "\n"},
  };
  for (const auto& c : cases) {
    // Each case starts from fully reset records, so no composition length or block state carries
    // over from the case before.
    Resetcontrolrecords();
    Clearscreen();
    Read(Readcontrol1, c.script);
    EXPECT_EQ(Ncomp, c.ncomp) << c.script;
    EXPECT_EQ(Control1.setbulk, c.setbulk) << c.script;
    EXPECT_EQ(Comp1[1], c.comp1) << c.script;
    EXPECT_EQ(Comp2[1], c.comp2) << c.script;
    EXPECT_EQ(Screen(), c.screen) << c.script;
  }
}

TEST_F(Script1test, BulkInfoCompositionLineTooLong) {
  std::string line = "rbi";
  for (int i = 1; i <= 17; ++i) line += " 1";
  // Weights 2 2, then a seventeen-number composition is refused. The two 1 1 lines still complete
  // the block, and (50,50) with (50,50) gives 50.
  Read(Readcontrol1, "rbi 2 2\n" + line + "\nrbi 1 1\nrbi 1 1\n");
  EXPECT_EQ(Ncomp, 1);
  EXPECT_EQ(Control1.setbulk, 0);
  EXPECT_EQ(Comp1[1], 50);
  EXPECT_EQ(Screen(), Heading + Report("rbi", Incorrect) + "\n");
}

}  // namespace
}  // namespace kd
